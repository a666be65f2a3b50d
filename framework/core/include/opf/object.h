#pragma once
// Model objects: every table, column, diagram, note and the model itself is
// an object whose kind is a numeric meta type id and whose data are property
// values addressed by numeric property ids.
//
// Every change made through this interface follows one protocol: the meta
// type's pre-hooks may veto; the same pre-hooks run on the objects that
// inherit the changed value; the change is applied; a change message is
// recorded in the model's history and sent to the object's observers and
// the inheriting objects' observers; then the post-hooks run. A veto rolls
// back the innermost open transaction of the model and the operation answers
// false.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "opf/observer.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/value_read.h"

namespace opf {

class binary_output;
class filter;
class model;
class sorter;

using property_map = std::map<std::uint32_t, std::shared_ptr<abstract_property>>;

// How deep objects may nest: the number of owners above an object, counted
// up to the root of the outermost model (whose depth is 0; a Library placed
// in a model counts on from its owner). Creating, placing or moving an object
// deeper is refused like a vetoed change, saving a deeper tree is refused,
// and the model files and copy buffers refuse deeper trees on reading, so
// every model that saves opens again. Real models are a few dozen levels
// deep at most. The walks of a tree that recurse (reading and writing the
// records, deletion, tear-down, compare, copy and paste) take up to about
// 0.7 KB of stack per level, 3.5 KB in a sanitizer build: at this depth they
// stay below a megabyte, far from the end of an 8 MB stack.
inline constexpr std::size_t max_object_depth = 256;

// Life states of an object.
enum object_state : std::int32_t {
    state_normal = 0,
    state_being_created = 1,
    state_being_deleted = 2,
    state_deleted = 3,  // kept alive for undo: no links, not in the id map
};

class object : public virtual observer, public virtual subject {
public:
    explicit object(std::uint32_t type) : type_(type) {}
    object(const object&) = delete;
    object& operator=(const object&) = delete;
    ~object() override = default;

    object* as_object() override { return this; }

    // Properties.
    [[nodiscard]] virtual bool set_property(std::uint32_t id, const abstract_property& value) = 0;
    // True also when there is no local value.
    [[nodiscard]] virtual bool delete_property(std::uint32_t id) = 0;
    // A value is found: local, inherited or supplied by hooks.
    virtual bool has_property(std::uint32_t id) const = 0;
    virtual bool has_local_property(std::uint32_t id) const = 0;
    virtual bool has_inherited_property(std::uint32_t id, bool deep) const = 0;
    // The effective value (a copy), null when none.
    virtual std::shared_ptr<abstract_property> get_property(std::uint32_t id) const = 0;
    // The effective value read in place, without a copy (opf/value_read.h):
    // local, inherited or supplied by the read hooks; empty when there is
    // none or a read hook vetoes the read.
    virtual value_ref read_property(std::uint32_t id) const;
    // The same, with the value's text as the text hooks shape it (emptied
    // when there is no value).
    virtual value_ref read_property_as_string(std::uint32_t id, std::string& text) const;
    // The effective value's text; false (text emptied) when there is none.
    virtual bool get_property_as_string(std::uint32_t id, std::string& text,
                                        std::shared_ptr<abstract_property>* value = nullptr) const = 0;
    // The object holding the effective value: this one, an inherits-from
    // object, or null.
    virtual object* property_source(std::uint32_t id) const = 0;
    virtual std::shared_ptr<abstract_property> get_local_property(std::uint32_t id) const = 0;
    virtual std::size_t local_properties(property_map& out) const = 0;
    // Every meta property of the type, in the meta type's order, that has an
    // effective value.
    virtual std::size_t all_properties(property_map& out) const = 0;
    // Reports a change of a value the object does not store.
    [[nodiscard]] virtual bool refresh_property(std::uint32_t id, const abstract_property* new_value,
                                                const abstract_property* old_value) = 0;

    // Vector properties.
    [[nodiscard]] virtual bool insert_vecprop_element(std::uint32_t id, const abstract_property& element,
                                                      std::uint32_t index) = 0;
    // Creates the vector first when it is missing.
    [[nodiscard]] virtual bool append_vecprop_element(std::uint32_t id, const abstract_property& element) = 0;
    [[nodiscard]] virtual bool delete_vecprop_element(std::uint32_t id, std::uint32_t index) = 0;
    [[nodiscard]] virtual bool set_vecprop_element(std::uint32_t id, const abstract_property& element,
                                                   std::uint32_t index) = 0;
    [[nodiscard]] virtual bool move_vecprop_element(std::uint32_t id, std::uint32_t from, std::uint32_t to) = 0;

    // Properties marked not inheritable on this object.
    [[nodiscard]] virtual bool set_not_inheritable(std::uint32_t id, bool mark) = 0;
    virtual bool is_not_inheritable(std::uint32_t id) const = 0;
    virtual std::vector<std::uint32_t> not_inheritable_properties() const = 0;

    // Containment. Children are grouped by meta type id; positions count
    // among the children of the child's own type. Placing or moving an
    // object under itself, or so that some object of its sub-tree would lie
    // deeper than max_object_depth, is refused like a veto.
    [[nodiscard]] virtual bool add_child(object* child) = 0;
    [[nodiscard]] virtual bool remove_child(object* child) = 0;
    [[nodiscard]] virtual bool remove_children(const filter& f) = 0;
    virtual std::size_t children(std::vector<object*>& out, const filter* f, const sorter* s) const = 0;
    std::size_t children(std::vector<object*>& out) const { return children(out, nullptr, nullptr); }
    std::size_t children(std::vector<object*>& out, const filter& f) const { return children(out, &f, nullptr); }
    std::size_t children(std::vector<object*>& out, const sorter& s) const { return children(out, nullptr, &s); }
    std::size_t children(std::vector<object*>& out, const filter& f, const sorter& s) const {
        return children(out, &f, &s);
    }
    std::vector<object*> children() const {
        std::vector<object*> v;
        children(v);
        return v;
    }
    std::vector<object*> children(const filter& f) const {
        std::vector<object*> v;
        children(v, f);
        return v;
    }
    virtual bool has_children() const = 0;
    bool has_children(const filter& f) const { return num_children(f) != 0; }
    virtual std::size_t num_children_of_type(std::uint32_t type) const = 0;
    virtual std::size_t num_children(const filter& f) const = 0;
    [[nodiscard]] virtual bool set_child_order(object* child, std::uint32_t position) = 0;
    // -1 when not a child.
    virtual std::int32_t child_position(const object* child) const = 0;
    virtual object* child_at(std::uint32_t type, std::uint32_t n) const = 0;
    [[nodiscard]] virtual bool set_owner(object* new_owner) = 0;
    // 0: the owner; otherwise the nearest ancestor of that meta type.
    virtual object* owner(std::uint32_t type = 0) const = 0;

    // Inheritance of property values from other objects.
    [[nodiscard]] virtual bool add_inherits_from(object* parent) = 0;
    [[nodiscard]] virtual bool insert_inherits_from(object* parent, std::uint32_t index) = 0;
    [[nodiscard]] virtual bool cancel_inherits_from(object* parent) = 0;
    [[nodiscard]] virtual bool cancel_inherits_from() = 0;
    [[nodiscard]] virtual bool replace_inherits_from(object* new_parent, std::uint32_t index) = 0;
    [[nodiscard]] virtual bool replace_inherits_from(object* new_parent, object* old_parent) = 0;
    virtual bool inherits_from(const object* other, bool deep) const = 0;
    // Appends the entries of that meta type (0: every entry); answers the
    // vector's size.
    virtual std::size_t inherits_from_list(std::vector<object*>& out, std::uint32_t type = 0) const = 0;
    // The entries of that meta type (0 has no special meaning here).
    std::vector<object*> inherits_from_list(std::uint32_t type) const {
        std::vector<object*> v;
        if (type != 0) inherits_from_list(v, type);
        return v;
    }
    [[nodiscard]] virtual bool set_inherits_from_order(object* parent, std::uint32_t index) = 0;
    virtual std::int32_t inherits_from_index(const object* parent) const = 0;
    virtual object* inherits_from_at(std::uint32_t index) const = 0;

    // Hooks of the object's meta type (from the application meta model).
    virtual bool semantics(int kind, std::vector<semantic_ptr>& out) const = 0;
    virtual opf::semantic* semantic(int hook_id) const = 0;

    // The meta type id, fixed when the object is made. Asked of nearly every
    // object a hook meets, several times over: a load, not a virtual call.
    std::uint32_t type() const { return type_; }
    virtual std::uint32_t id() const = 0;
    virtual std::int32_t state() const = 0;
    // The model the object lies in (itself for a model), null when unplaced.
    virtual opf::model* model() const = 0;

    // In id order, each object once.
    virtual std::vector<object*> referencing_objects() const = 0;
    // In id order.
    virtual std::vector<object*> inheriting_objects() const = 0;
    virtual std::vector<object*> referenced_objects() const = 0;
    virtual std::vector<std::uint32_t> properties_referencing(const object* target) const = 0;

    [[nodiscard]] virtual bool add_observer(observer* o) = 0;
    [[nodiscard]] virtual bool remove_observer(object* o) = 0;
    [[nodiscard]] virtual bool remove_observer(observer* o) = 0;
    virtual std::vector<subject*> observed_subjects() const = 0;

    virtual bool check_consistency() = 0;

protected:
    // What every object is: its meta type and its id (the implementation
    // answers id(), which a recorded run of hooks notes). Kept side by side
    // here, in the interface's part of the object.
    const std::uint32_t type_;
    std::uint32_t id_ = 0;
};

// The effective value as T; `fallback` when there is none or it is of
// another class. A std::string is copied out; o.read_property(id).as<std::string>()
// reads it in place.
template <class T>
T value_of(const object& o, std::uint32_t id, T fallback = T{}) {
    const value_ref value = o.read_property(id);
    const T* typed = value.template as<T>();
    return typed ? *typed : std::move(fallback);
}

}  // namespace opf
