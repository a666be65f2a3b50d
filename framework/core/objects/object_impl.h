#pragma once
// The implementation of model objects. Other parts of the framework (change
// messages, the model, the file readers, the compare and copy engines) hold
// this class to reach the raw primitives: the do_ operations change data
// without hooks, messages or notification (undo, redo, loading).

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "meta/meta_binding_changes.h"
#include "objects/back_link_list.h"
#include "objects/child_list.h"
#include "objects/mark_set.h"
#include "objects/property_store.h"
#include "objects/read_tracking.h"
#include "objects/short_object_list.h"
#include "objects/sole_or_list.h"
#include "opf/object.h"
#include "opf/sibling_order.h"
#include "values/value_pool.h"

namespace opf {

class io_reference_manager;
class message;
class meta_object;

// One inherited value of an object: the property id, the holder's stored
// value (not a copy) and the holder.
struct inherited_value {
    std::uint32_t property_id = 0;
    const abstract_property* value = nullptr;
    object* holder = nullptr;
};
using inherited_snapshot = std::vector<inherited_value>;

// Where a read through an object's inherits-from list ends for one property:
// the object holding the value (null: none does) and the entry it comes
// through, and whether no read hook on the way could shape what the read
// finds. Remembered by objects whose inheritance reaches further than their
// own entries (inherited_sources.cpp).
struct inherited_source {
    std::uint32_t property_id = 0;
    bool read_unshaped = false;
    object* holder = nullptr;
    object* via = nullptr;
};
struct inherited_sources {
    // The meta model state the sources were found in (see
    // meta_property_inheritance.h): they are forgotten when it moved on.
    std::uint64_t meta_changes = 0;
    std::vector<inherited_source> by_property;  // ascending by property id
};

class object_impl : public object, public observer_impl, public subject_impl {
public:
    // `leave_hooks_unset`: loading and copying set the hook table later;
    // `assign_id`: take the next id from the owner's model (1 for a model).
    // Throws std::runtime_error at the object id limit, changing nothing.
    object_impl(std::uint32_t type, object* owner, bool leave_hooks_unset, bool assign_id);
    ~object_impl() override;

    // Objects come from the pool of a model's small pieces (a file of
    // 10,000 tables makes 680,000 of them), from the area that keeps each
    // beside its store of values; the size is the one of the class made,
    // which a model's root exceeds, so it takes the general heap.
    static void* operator new(std::size_t size) { return value_pool::allocate(size, value_pool::area::objects); }
    static void operator delete(void* block, std::size_t size) noexcept {
        value_pool::release(block, size, value_pool::area::objects);
    }
    static void* operator new(std::size_t size, void* where) noexcept {
        (void)size;
        return where;
    }
    static void operator delete(void* block, void* where) noexcept {
        (void)block;
        (void)where;
    }

    // --- the object interface -------------------------------------------
    bool set_property(std::uint32_t id, const abstract_property& value) override;
    bool delete_property(std::uint32_t id) override;
    bool has_property(std::uint32_t id) const override;
    bool has_local_property(std::uint32_t id) const override;
    bool has_inherited_property(std::uint32_t id, bool deep) const override;
    std::shared_ptr<abstract_property> get_property(std::uint32_t id) const override;
    value_ref read_property(std::uint32_t id) const override;
    value_ref read_property_as_string(std::uint32_t id, std::string& text) const override;
    bool get_property_as_string(std::uint32_t id, std::string& text,
                                std::shared_ptr<abstract_property>* value = nullptr) const override;
    object* property_source(std::uint32_t id) const override;
    std::shared_ptr<abstract_property> get_local_property(std::uint32_t id) const override;
    std::size_t local_properties(property_map& out) const override;
    std::size_t all_properties(property_map& out) const override;
    bool refresh_property(std::uint32_t id, const abstract_property* new_value,
                          const abstract_property* old_value) override;

    bool insert_vecprop_element(std::uint32_t id, const abstract_property& element, std::uint32_t index) override;
    bool append_vecprop_element(std::uint32_t id, const abstract_property& element) override;
    bool delete_vecprop_element(std::uint32_t id, std::uint32_t index) override;
    bool set_vecprop_element(std::uint32_t id, const abstract_property& element, std::uint32_t index) override;
    bool move_vecprop_element(std::uint32_t id, std::uint32_t from, std::uint32_t to) override;

    bool set_not_inheritable(std::uint32_t id, bool mark) override;
    // The object's set of marks, for a holder that shares it (mark_set.h).
    const mark_set_handle& held_marks() const { return not_inheritable_; }
    bool is_not_inheritable(std::uint32_t id) const override;
    std::vector<std::uint32_t> not_inheritable_properties() const override;

    bool add_child(object* child) override;
    bool remove_child(object* child) override;
    bool remove_children(const filter& f) override;
    std::size_t children(std::vector<object*>& out, const filter* f, const sorter* s) const override;
    using object::children;
    bool has_children() const override;
    std::size_t num_children_of_type(std::uint32_t type) const override;
    std::size_t num_children(const filter& f) const override;
    bool set_child_order(object* child, std::uint32_t position) override;
    std::int32_t child_position(const object* child) const override;
    object* child_at(std::uint32_t type, std::uint32_t n) const override;
    bool set_owner(object* new_owner) override;
    object* owner(std::uint32_t type = 0) const override;

    bool add_inherits_from(object* parent) override;
    bool insert_inherits_from(object* parent, std::uint32_t index) override;
    bool cancel_inherits_from(object* parent) override;
    bool cancel_inherits_from() override;
    bool replace_inherits_from(object* new_parent, std::uint32_t index) override;
    bool replace_inherits_from(object* new_parent, object* old_parent) override;
    bool inherits_from(const object* other, bool deep) const override;
    std::size_t inherits_from_list(std::vector<object*>& out, std::uint32_t type = 0) const override;
    using object::inherits_from_list;
    bool set_inherits_from_order(object* parent, std::uint32_t index) override;
    std::int32_t inherits_from_index(const object* parent) const override;
    object* inherits_from_at(std::uint32_t index) const override;

    bool semantics(int kind, std::vector<semantic_ptr>& out) const override;
    opf::semantic* semantic(int hook_id) const override;

    std::uint32_t id() const override {
        read_tracking::noted(this, read_tracking::read::identity);
        return id_;
    }
    // The id as the framework's own records take it (a watcher's id in an
    // observer message), which a replayed take writes anew for its object.
    std::uint32_t recorded_id() const { return id_; }
    std::int32_t state() const override {
        read_tracking::noted(this, read_tracking::read::structure);
        return state_;
    }
    opf::model* model() const override;
    // This object as a model: null except for a model's root.
    virtual opf::model* as_model() const { return nullptr; }

    std::vector<object*> referencing_objects() const override;
    std::vector<object*> inheriting_objects() const override;
    std::vector<object*> referenced_objects() const override;
    std::vector<std::uint32_t> properties_referencing(const object* target) const override;

    bool add_observer(observer* o) override;
    bool remove_observer(object* o) override;
    bool remove_observer(observer* o) override;
    // Changes of this list are recorded on the subjects.
    std::vector<subject*> observed_subjects() const override {
        read_tracking::noted(this, read_tracking::read::unsafe);
        return observer_impl::subjects();
    }
    bool check_consistency() override { return true; }

    // As a subject, attaching and detaching are the observer operations.
    bool attach(observer* o) override { return add_observer(o); }
    bool detach(observer* o) override { return remove_observer(o); }
    std::vector<observer*> observers() const override {
        read_tracking::noted(this, read_tracking::read::observers);
        return subject_impl::observers();
    }
    // Whether a given object watches this one is as much a state of the
    // watcher (a fresh object watches nothing).
    bool is_attached(const observer* o) const override {
        if (read_tracking::active != nullptr) [[unlikely]]
            read_tracking::note_watcher(this, o != nullptr ? o->as_object() : nullptr);
        return subject_impl::is_attached(o);
    }
    bool notify(const message& msg) override { return subject_impl::notify(msg); }
    // As an observer: runs the update hooks.
    bool notify(subject& sender, const message& msg) override;

    // --- lookups used across the framework ---------------------------------
    // The effective value; `is_new` tells whether the caller owns it.
    bool find_property(std::uint32_t id, const abstract_property*& value, bool& is_new,
                       object** holder = nullptr) const;
    // Local or inherited, without any hooks.
    const abstract_property* find_raw_property(std::uint32_t id, object** holder = nullptr) const;
    bool find_property_as_string(std::uint32_t id, std::string& text, const abstract_property*& value,
                                 bool& is_new) const;
    // Every meta property of the type with its raw effective value.
    std::map<std::uint32_t, const abstract_property*> raw_effective_properties() const;
    bool can_inherit_property(std::uint32_t id) const;
    // As find_raw_property, never trying the entry `skip`; `via` is the entry
    // of this object's list through which the value comes (this object for a
    // local value).
    const abstract_property* find_property_skipping(std::uint32_t id, const object* skip, object** holder = nullptr,
                                                    object** via = nullptr) const;
    // The inherited part of find_property_skipping, for a caller that knows
    // the property has no local value and may be inherited.
    const abstract_property* find_through_entries(std::uint32_t id, const object* skip, object** holder,
                                                  object** via) const;
    // Local, or found through the entries without hooks.
    bool has_local_or_inherited(std::uint32_t id) const;
    // The local value, null if there is none.
    const abstract_property* local_value(std::uint32_t id) const;

    // --- the remembered sources of inherited values (inherited_sources.cpp) --
    // A read through a long chain of inheriting objects (a key column
    // migrated down a chain of tables) would cost the chain's length each
    // time; an object whose entries inherit themselves remembers where each
    // property's read ends. Every change that can move that end (a local
    // value appearing or going, a not-inheritable mark, the inherits-from
    // list, the hook table) forgets the affected sources of the object and
    // of everything inheriting from it.
    void forget_sources_below(std::uint32_t id);  // a local value or mark of `id` changed here
    void forget_all_sources_from_here();          // the inherits-from list or the hooks changed here
    // The local name changed: the owner's names in order follow.
    void note_name_changed() const;
    void forget_source(std::uint32_t id);
    void forget_sources();
    // The meta type in the meta model of the object's model (the application
    // meta model for an object without one); null for an unknown type. Every
    // inherited read asks for it, and finding it walks up to the model: the
    // type found is kept until a change that could give the object another
    // one (meta/meta_binding_changes.h).
    meta_object* meta() const {
        if (meta_count_ == meta_binding_changes::current()) return meta_;
        return find_meta();
    }

    // Sends a property message to the observers of the objects that inherit
    // the property, pointing the message at each of them in turn.
    bool notify_inheriting_objects(message& msg, std::uint32_t property_id);

    // --- raw primitives: no hooks, no messages, no notification -----------
    // The old local value is not freed: the caller owns it (returned).
    abstract_property* do_set_property(std::uint32_t id, abstract_property* value);
    // Takes the local value out without freeing it (returned; null if none).
    abstract_property* do_take_property(std::uint32_t id);
    bool do_delete_property(std::uint32_t id);
    bool do_set_vecprop_element(std::uint32_t id, abstract_property* element, std::uint32_t index,
                                abstract_property** old_element = nullptr);
    bool do_insert_vecprop_element(std::uint32_t id, abstract_property* element, std::uint32_t index);
    // do_insert_vecprop_element into the local vector already looked up.
    bool insert_into_vector(vector_property& vector, abstract_property* element, std::uint32_t index);
    bool do_delete_vecprop_element(std::uint32_t id, std::uint32_t index, abstract_property** removed = nullptr);
    bool do_move_vecprop_element(std::uint32_t id, std::uint32_t from, std::uint32_t to);
    bool do_set_not_inheritable(std::uint32_t id, bool mark);
    // Marks every id of the list at once (an object record read from a file).
    void do_add_not_inheritable_marks(const std::vector<std::uint32_t>& ids);
    // The same for the marks of a set that `marks` holds, shared where the
    // object has none of its own.
    void do_add_not_inheritable_marks(const mark_set_handle& marks);
    void do_add_child(object* child, std::uint32_t position);
    // Takes the child out of the list; its owner pointer stays. -1 if absent.
    std::int32_t do_remove_child(object* child);
    std::int32_t do_set_child_order(object* child, std::uint32_t position);
    bool do_add_inherits_from(object* parent);
    bool do_insert_inherits_from(object* parent, std::uint32_t index);
    bool do_replace_inherits_from(object* new_parent, std::uint32_t index);
    std::int32_t do_set_inherits_from_order(object* parent, std::uint32_t index);
    // Removes the entry at the index and this object from the entry's
    // inheriting list; false beyond the end.
    bool do_remove_inherits_from_at(std::uint32_t index);
    void remove_inheriting_object(object* o);
    void add_inheriting_object(object* o);
    void add_back_references(const abstract_property* value);
    void remove_back_references(const abstract_property* value);
    void add_referencing_object(object* o);
    // Every object referencing this one from the values a file read, in
    // address order, once per reference: one referenced by nobody yet takes
    // them as its list at once, at its final size.
    void take_referencing_objects(std::span<object* const> in_address_order);
    // Puts the back-links a batch appended into their places.
    void settle_back_links();
    void remove_referencing_object(object* o);
    // Membership in the live back-link lists (binary search).
    bool has_inheriting_object(const object* o) const;
    bool has_referencing_object(const object* o) const;

    // The ids of the local values of the objects that a read through
    // `entries` can reach, ascending, once each: a read through the entries
    // runs no hooks, so every value it finds is one of these. False, with
    // nothing said, when more objects lie above than are worth gathering.
    static bool ids_held_above(std::span<object* const> entries, std::vector<std::uint32_t>& ids);
    inherited_snapshot inherited_properties() const;
    // A count that moves on with every change an inherited snapshot of any
    // object could see: a local value set, replaced or taken, a mark, an
    // inherits-from list changed, an object taken apart. Together with the
    // meta model counts it tells whether a snapshot taken earlier still
    // holds (the hooks and observers that ran in between changed nothing).
    static std::uint64_t inherited_state();
    static void note_inherited_change() { inherited_changes_.fetch_add(1, std::memory_order_relaxed); }
    // `live` is false when undo or redo replays an inheritance change: the
    // notices then carry no flag_a, like every other replayed message, so no
    // observer follows them up with changes of its own.
    // `after`, when given, receives the snapshot the notices were worked out
    // from.
    bool notify_inherited_property_changes(const inherited_snapshot& before, bool report_removals, bool live = true,
                                           inherited_snapshot* after = nullptr);
    // After an inheritance change: the post-set hooks (and post-delete hooks
    // for removals) for every inherited value that changed, with their
    // propagation.
    // `after`: the snapshot of the object as it is now when the caller holds
    // one that is still valid (inherited_state unchanged), else taken here.
    bool run_inherited_post_hooks(const inherited_snapshot& before, bool report_removals,
                                  const inherited_snapshot* after = nullptr);

    // --- nesting depth (object_impl_depth.cpp) -------------------------------
    // The owners above this object; a longer chain than max_object_depth
    // (or one that loops) answers max_object_depth + 1.
    std::size_t depth() const;
    // How many levels the sub-tree reaches below this object (0 without
    // children), looked at down to `limit` + 1 levels.
    std::size_t height(std::size_t limit) const;
    // Whether `child` with its sub-tree may be placed under this object:
    // every object stays within max_object_depth, and `child` is neither
    // this object nor one of its owners.
    bool has_room_for(const object_impl& child) const;
    // The same for an object without children.
    bool has_room_for_new_child() const { return depth() < max_object_depth; }

    // --- deletion -----------------------------------------------------------
    bool prepare_delete();
    bool clear_references();
    // Takes the sub-tree apart without hooks or messages (model closing).
    void teardown();

    // --- fields read and set by the framework, messages and readers ---------
    void set_state(std::int32_t state) { state_ = state; }
    void set_id(std::uint32_t id) { id_ = id; }
    void set_owner_pointer(object* owner) {
        if (owner == owner_) return;
        owner_ = owner;
        // The object and everything below it may now be in another model.
        meta_binding_changes::note();
    }
    void set_hooks(const semantics_table* hooks) {
        hooks_ = hooks;
        forget_all_sources_from_here();
    }
    const semantics_table* hooks() const { return hooks_; }
    // Sizes of the object's own lists, read without hooks.
    std::size_t child_count() const { return children_ ? children_->size() : 0; }
    std::size_t local_value_count() const { return properties_.size(); }
    // The ids of the local values, ascending, read without hooks.
    std::vector<std::uint32_t> local_value_ids() const {
        std::vector<std::uint32_t> ids;
        ids.reserve(properties_.size());
        for (const auto& local : properties_) ids.push_back(local.first);
        return ids;
    }
    // Reference values that point here, one per reference.
    std::size_t referencing_count() const { return referencing_.size(); }
    std::size_t inheriting_count() const { return inheriting_ ? inheriting_->size() : 0; }
    // The ids of the objects among this object's observers, ascending: what
    // its file record lists. Made from the observer list itself, which holds
    // the objects and other observers alike.
    std::vector<std::uint32_t> observer_ids() const;
    // Whether the object of that id watches this object.
    bool is_observed_by(std::uint32_t id) const;
    // Rolls back the innermost open transaction of the model, if any.
    void rollback_open_transaction() const;

    // --- the object record of the model files (object_record*.cpp) ---------
    // Writes the record of this object and its whole sub-tree: the XML form
    // into `element` when one is given (the stream is then not used), else
    // the binary form to `out`. Changes nothing; answers true.
    bool write(binary_output& out, xml_element* element) const;
    // Reads a record into this object, which the caller made with its meta
    // type and placed under its owner in a model; the objects read enter
    // that model's id map. The XML form is read from `element` when one is
    // given, else the binary form from `in`. Ids of other objects are left
    // in `refs` for resolving once every object exists. False for a damaged
    // record, with the reason in `reason` when given.
    bool read(binary_input& in, io_reference_manager& refs, const xml_element* element, std::string* reason = nullptr);
    // The record reader and writer work on the object's own lists.
    friend class object_record_io;
    // The children's names in order read the children's stored names.
    friend class child_names;

    // Whether one of this object's children of `child`'s type stands before
    // (after) `child` by name ignoring case (opf/sibling_order.h).
    named_sibling named_sibling_side(const object* child, bool previous) const;

private:
    // A local value's presence and a mark as the framework's own lookups ask
    // them: a lookup that notes its read for read_tracking.h once does not
    // note each step again (the public has_local_property and
    // is_not_inheritable do).
    bool holds_local(std::uint32_t id) const { return properties_.count(id) != 0; }
    bool holds_mark(std::uint32_t id) const { return not_inheritable_.contains(id); }

    // The pre-set and pre-delete checks of an inheritance change: the hooks
    // of the inherited values the change will alter, with their propagation.
    bool pre_set_inherited(std::uint32_t id, const abstract_property* value, object* holder);
    bool pre_delete_inherited(std::uint32_t id, object* holder);
    // Whether the entry can supply the property to this object, and its value.
    const abstract_property* supplied_by(object* entry, std::uint32_t id, object** holder) const;
    // The local value as a vector, null when it is missing or no vector.
    vector_property* local_vector(std::uint32_t id) const;
    // Looks the meta type up and keeps it (meta()).
    meta_object* find_meta() const;
    // Whether the pre-change checks of an inheritance change can call anyone.
    bool inheritance_checks_needed() const;
    // The raw walk through the entries, never trying `skip`.
    const abstract_property* walk_entries(std::uint32_t id, const object* skip, object*& holder, object*& via) const;
    // Whether this object remembers its sources: one of its entries inherits.
    bool remembers_sources() const;
    // The remembered source of the property, found and remembered first
    // when it is not yet; for an object that remembers its sources.
    const inherited_source* source_of(std::uint32_t id) const;
    // Whether no read hook of the entries a read through this object's
    // list passes, down to where it ends, shapes the property.
    bool reads_unshaped_through_entries(std::uint32_t id) const;
    bool read_unshaped(std::uint32_t id, bool value_found) const;
    // find_property's work, made in place where object_impl_lookup.cpp asks
    // (a read of a value hands it out through here).
    [[gnu::always_inline]] inline bool find_effective(std::uint32_t id, const abstract_property*& value, bool& is_new,
                                                      object** holder) const;

public:
    // What find_property answers where nothing can shape the read: no read
    // is noted, no pre-get hook runs, the local value is there (or none is
    // and nothing is inherited) and no post-get hook wants the read. True
    // with `local` the answer (null: no value, no holder; else the object
    // holds it, and the caller does not own it); false when find_property
    // must answer. Asked in place (objects/object_impl_detail.h), it spares
    // the framework's own reads of an entry or an old value a call.
    [[gnu::always_inline]] inline bool read_plainly(std::uint32_t id, const abstract_property*& local) const;

private:
    // Cancels one entry with its hooks, checks, message and notifications;
    // `removed` tells whether the entry went.
    bool cancel_one_inherits_from(object* parent, bool& removed);
    // Children of exactly one type: the range of their group.
    std::pair<std::size_t, std::size_t> child_group(std::uint32_t type) const;
    // Puts the child last in its type group; answers its position there.
    std::uint32_t append_child(object* child);
    // Tells the model when the child just placed under this object brings
    // an object of its sub-tree that is missing from the model's id map.
    void note_unlisted_in_placed(opf::model& m, const object_impl& child) const;
    // Detaches every observer and every observed subject without messages.
    void detach_all_raw();
    // Every observer lets go of this object, the last in the list first.
    void detach_observers_from_the_end();
    // Before a sub-tree is freed: every object of it lets go of its observers.
    void release_observers_of_sub_tree();

protected:
    property_store properties_;
    std::unique_ptr<child_list> children_;
    short_object_list inherits_from_;
    sole_or_list referencing_;
    std::unique_ptr<back_link_list> inheriting_;
    object* owner_ = nullptr;
    const semantics_table* hooks_ = nullptr;
    std::int32_t state_ = state_normal;
    // The meta type meta() found and the count of meta binding changes it
    // was found at (0: none kept).
    mutable std::uint32_t meta_count_ = 0;
    mark_set_handle not_inheritable_;
    mutable std::unique_ptr<inherited_sources> sources_;
    mutable meta_object* meta_ = nullptr;
    static std::atomic<std::uint64_t> inherited_changes_;
};

}  // namespace opf
