#pragma once
// The implementation of transaction summaries. The history builds a summary
// by feeding it the messages of a span from the newest to the oldest: each
// message reverts one change in the summary's picture of the state before
// the span, so that after the oldest message the picture is that state.
// Then finish works out what differs from the current state.
//
// Every message is handled once, with ordered-map lookups by object id;
// details leave the lists they were put in by leaving a hole that finish
// closes, so that taking one out costs nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "opf/delta.h"

namespace opf {

class abstract_property;
class delta_impl;
class message;
class model;
class object;
class object_impl;
class vector_property;

// A value found by a lookup: lent by its holder, or made by the lookup and
// then owned here.
class found_value {
public:
    found_value() = default;
    static found_value lent(const abstract_property* value);
    static found_value owned(abstract_property* value);

    const abstract_property* get() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }
    // A value the caller owns: the owned one itself, else a copy.
    abstract_property* release_copy();
    // The owned value (null for a lent one); the value stays readable
    // through get() only as long as the caller keeps it.
    std::unique_ptr<abstract_property> take_owned() { return std::move(owned_); }

private:
    const abstract_property* value_ = nullptr;
    std::unique_ptr<abstract_property> owned_;
};

// The object's effective value, as its property lookup (with hooks) gives
// it; `holder` (optional) tells who holds it, null for a value hooks made.
found_value effective_value(const object* o, std::uint32_t property_id, object** holder = nullptr);

class detail_create_impl final : public delta_detail, public detail_create {
public:
    detail_create_impl(delta_impl* summary, object* o, object* owner);
    ~detail_create_impl() override = default;

    int kind() const override { return detail_kind::created; }
    std::string object_name() const override;
    std::uint32_t object_type() const override;
    std::uint32_t object_id() const override;
    opf::delta* delta() const override;
    delta_detail* parent() const override { return parent_; }
    std::vector<delta_detail*> children() const override;

    object* target() const { return object_; }
    object* creation_owner() const { return owner_; }
    void set_parent(detail_create_impl* parent) { parent_ = parent; }
    void add_child(detail_create_impl* child) { children_.push_back(child); }
    // Where the detail sits in the summary's created list while it is built.
    std::size_t list_slot = 0;

private:
    delta_impl* summary_;
    object* object_;
    object* owner_;
    detail_create_impl* parent_ = nullptr;
    std::vector<detail_create_impl*> children_;
};

// The original values of a deleted or modified object.
class detail_base_original_properties_impl : public delta_detail, public detail_base_original_properties {
public:
    std::uint32_t object_type() const override;
    std::uint32_t object_id() const override;
    opf::delta* delta() const override;

    bool has_original_entry(std::uint32_t property_id) const override;
    bool has_original_value(std::uint32_t property_id) const override;
    std::shared_ptr<abstract_property> original_value(std::uint32_t property_id,
                                                      original_properties_semantics* semantics) const override;
    std::string original_value_as_string(std::uint32_t property_id,
                                         original_properties_as_string_semantics* semantics) const override;

    // --- building --------------------------------------------------------
    object* target() const { return object_; }
    // Records the value the property had (lent or owned, see found_value).
    void set_original(std::uint32_t property_id, found_value value);
    // Records a value a message handed out (a copy the detail keeps).
    void set_original(std::uint32_t property_id, std::shared_ptr<abstract_property> value);
    void erase_original(std::uint32_t property_id);
    // The working copy of a vector value that vector-element messages edit
    // back to its original state; made on first need from the recorded
    // value, which it then replaces.
    vector_property& vector_copy(std::uint32_t property_id);
    void drop_vector_copy(std::uint32_t property_id);
    std::vector<object*>& original_inherits_from() { return original_inherits_from_; }
    const std::vector<object*>& original_inherits_from() const { return original_inherits_from_; }
    std::vector<std::uint32_t>& original_not_inheritable() { return original_not_inheritable_; }
    const std::vector<std::uint32_t>& original_not_inheritable() const { return original_not_inheritable_; }

    // The original value: the detail's own record, else the value the
    // object inherited before the span (the entries' original values).
    found_value find_original(std::uint32_t property_id) const;
    // The value the object inherited before the span, looked up through its
    // inherits-from list as it was then.
    found_value find_inherited_original(std::uint32_t property_id) const;
    // The original Name's text, "<unknown name>" without one.
    std::string original_name() const;

protected:
    detail_base_original_properties_impl(delta_impl* summary, object* o);
    ~detail_base_original_properties_impl() override;

    // No message of the span changed the property: a detail that reads
    // current values on demand finds its original value in the object.
    bool untouched(std::uint32_t property_id) const { return touched_.count(property_id) == 0; }
    void note_touched(std::uint32_t property_id) {
        if (reads_on_demand_) touched_.insert(property_id);
    }
    // The object's own current value, when the summary leaves the property in.
    found_value own_current_value(std::uint32_t property_id) const;

    delta_impl* summary_;
    object* object_;
    // Set for a modified detail that reads the values no message of the span
    // changed when they are asked for rather than when it is made.
    bool reads_on_demand_ = false;

private:
    struct original_entry {
        const abstract_property* value = nullptr;
        std::shared_ptr<const abstract_property> owned;  // empty for a lent value
    };
    std::map<std::uint32_t, original_entry> originals_;
    std::vector<object*> original_inherits_from_;
    std::map<std::uint32_t, std::unique_ptr<vector_property>> vector_copies_;
    std::vector<std::uint32_t> original_not_inheritable_;
    // The properties whose original record a message of the span set.
    std::set<std::uint32_t> touched_;
};

class detail_delete_impl final : public detail_delete, public detail_base_original_properties_impl {
public:
    detail_delete_impl(delta_impl* summary, object* o, object* owner_at_deletion);

    int kind() const override { return detail_kind::deleted; }
    std::string object_name() const override { return original_name(); }
    delta_detail* parent() const override { return parent_; }
    opf::object* owner() const override { return owner_; }
    std::vector<delta_detail*> children() const override;
    std::int32_t position() const override { return position_; }

    // The owner before the span: the owner at deletion, moved back through
    // every owner change of the span.
    object* original_owner() const { return original_owner_; }
    void set_original_owner(object* owner) { original_owner_ = owner; }
    void set_position(std::int32_t position) { position_ = position; }
    void set_owner(object* owner) { owner_ = owner; }
    void set_parent(detail_delete_impl* parent) { parent_ = parent; }
    void add_child(detail_delete_impl* child) { children_.push_back(child); }
    std::size_t list_slot = 0;

private:
    object* original_owner_;
    object* owner_ = nullptr;
    detail_delete_impl* parent_ = nullptr;
    std::vector<detail_delete_impl*> children_;
    std::int32_t position_ = -1;
};

class detail_modified_impl final : public detail_modified, public detail_base_original_properties_impl {
public:
    // Takes the snapshot: the object's own current values (unless the
    // summary reads them on demand) and its current inherits-from and
    // not-inheritable lists.
    detail_modified_impl(delta_impl* summary, object* o);

    int kind() const override { return detail_kind::modified; }
    std::string object_name() const override;
    std::vector<position_change*> child_order_changes() const override;
    std::vector<std::uint32_t> changed_properties() const override { return changed_properties_; }
    std::vector<position_change*> inherits_from_changes() const override;
    opf::object* old_owner() const override { return old_owner_; }

    // A move of the child from `from` to `to`, met newest first: it joins
    // the child's later moves into one change, which goes when the child is
    // back where it started and no sibling of its type came, went or moved
    // in between.
    void revert_child_move(object* child, std::int32_t from, std::int32_t to);
    // A child of that type added or taken away: positions met before and
    // after it no longer compare.
    void note_child_event(std::uint32_t child_type) { ++child_events_[child_type]; }
    void set_old_owner(object* owner) { old_owner_ = owner; }
    // Works out the changed properties and the net owner change; true when
    // anything is left that makes the object modified.
    bool settle();
    std::size_t list_slot = 0;

private:
    void settle_on_demand(const std::vector<meta_property*>& properties);
    // Whether a value the object inherits may differ from the one it
    // inherited before the span, its inherits-from list being `inherits_now`.
    bool inherited_values_may_differ(const std::vector<object*>& inherits_now) const;

    // Records in order of their last change; a hole marks one taken out.
    std::vector<std::unique_ptr<position_change>> child_order_changes_;
    struct child_order_slot {
        std::size_t index = 0;     // in child_order_changes_
        std::uint64_t events = 0;  // the child events of its type when it was last changed
    };
    std::map<const object*, child_order_slot> child_order_slots_;
    // Children added, taken away or moved so far, by child type.
    std::map<std::uint32_t, std::uint64_t> child_events_;
    // The effective values read when the detail was made, in the order of
    // the object's properties: nothing changes the object while its summary
    // is made, so settle compares these rather than reading (with hooks)
    // every value again.
    struct current_value {
        std::uint32_t property_id = 0;
        const abstract_property* value = nullptr;
        std::shared_ptr<const abstract_property> owned;  // empty for a lent value
    };
    std::vector<current_value> currents_;
    std::vector<std::uint32_t> changed_properties_;
    mutable std::vector<std::unique_ptr<position_change>> inherits_from_changes_;
    mutable bool computed_ = false;
    object* old_owner_ = nullptr;
};

class delta_impl final : public delta {
public:
    // A summary that reads the values no message changed when they are
    // asked for, rather than every value of each modified object when it is
    // made: for a summary dropped before the model changes again.
    explicit delta_impl(opf::model* m, bool reads_on_demand = false);
    ~delta_impl() override;
    delta_impl(const delta_impl&) = delete;
    delta_impl& operator=(const delta_impl&) = delete;

    std::vector<delta_detail*> deleted() const override;
    std::vector<delta_detail*> created() const override;
    std::vector<delta_detail*> modified() const override;

    // Building: the messages of the span newest first, then finish.
    void add_message(const message& msg);
    void finish();
    // No created, deleted or modified detail.
    bool empty() const { return deleted_.empty() && created_.empty() && modified_.empty(); }

    opf::model* model() const { return model_; }
    bool reads_on_demand() const { return reads_on_demand_; }
    detail_delete_impl* deleted_detail(const object* o) const;
    detail_create_impl* created_detail(const object* o) const;
    detail_modified_impl* modified_detail(const object* o) const;
    // The deleted or modified detail of the object, if any.
    const detail_base_original_properties_impl* original_detail(const object* o) const;
    // "NULL" for none; the original name when the object has a deleted or
    // modified detail here; else its current name.
    std::string display_name(const object* o) const;

private:
    // The deleted detail, else the modified one (made when missing).
    detail_base_original_properties_impl& target_detail(object* o);
    detail_modified_impl& modified_detail_made(object* o);

    void on_created(const message& msg);
    void on_deleted(const message& msg);
    void on_property_set(const message& msg);
    void on_property_deleted(const message& msg);
    void on_vector_message(const message& msg);
    void on_not_inheritable(const message& msg);
    void on_inherits_message(const message& msg);
    void on_child_added_or_removed(const message& msg);
    void on_child_moved(const message& msg);
    void on_owner_set(const message& msg);

    void add_inheritors();
    void build_deleted_trees();

    opf::model* model_;
    bool reads_on_demand_;
    std::vector<detail_delete_impl*> deleted_;
    std::vector<detail_create_impl*> created_;
    std::vector<detail_modified_impl*> modified_;
    // Every deleted detail in the order made (holes where one was dropped);
    // finish arranges them in trees.
    std::vector<detail_delete_impl*> deleted_made_;
    std::map<std::uint32_t, std::unique_ptr<detail_delete_impl>> deleted_by_id_;
    std::map<std::uint32_t, std::unique_ptr<detail_create_impl>> created_by_id_;
    std::map<std::uint32_t, std::unique_ptr<detail_modified_impl>> modified_by_id_;
    // Created details by the id of their creation owner, waiting for that
    // owner's own creation to be met.
    std::map<std::uint32_t, std::vector<detail_create_impl*>> created_under_;
};

}  // namespace opf
