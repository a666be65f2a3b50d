#pragma once
// Semantic hooks: behaviour attached to meta types. Each hook belongs to one
// event kind (0 to 44) and carries an id; a meta type holds at most one hook
// per kind with a given id, and derived meta types inherit hooks by id.
//
// A hook class derives from the interface of its kind (below), implements
// `id` and `do_it`, and answers false from `do_it` to stop: a pre-hook
// refuses the change, a post-hook makes the operation fail after the change
// (the operation then rolls back the model's innermost open transaction).
//
// Words used in the arguments: the originator is the object on which a
// change was requested (the object itself, or, when the change is passed on
// to objects inheriting the value, the object where it was requested; null
// for a refresh); the old holder is the object that held the value before
// the change (the object, an inherits-from object, or null). Old values are
// fresh copies owned by the call (empty when there was none).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace opf {

class abstract_property;
class message;
class model;
class object;
class subject;

class semantic {
public:
    semantic() = default;
    semantic(const semantic&) = default;
    // Assignment keeps the kind interface this object was built as.
    semantic& operator=(const semantic&) { return *this; }
    virtual ~semantic() = default;

    // The event kind, 0 to 44.
    virtual int type() const = 0;
    // Identifies the hook implementation.
    virtual int id() const = 0;

    // The kind whose interface (below) this hook derives from, or -1 for a
    // hook derived straight from this class. The dispatch reads it to call a
    // hook through its kind interface without a dynamic_cast on every call.
    int interface_kind() const noexcept { return interface_kind_; }

protected:
    // Only the kind interfaces below pass their kind here.
    explicit semantic(int interface_kind) noexcept : interface_kind_(interface_kind) {}

private:
    int interface_kind_ = -1;
};

using semantic_ptr = std::shared_ptr<semantic>;

inline constexpr int semantic_kind_count = 45;

// One hook list per kind, each in run order.
using semantics_table = std::array<std::vector<semantic_ptr>, semantic_kind_count>;

// The event kinds.
namespace semantic_kind {
inline constexpr int update = 0;
inline constexpr int obj_create = 1;
inline constexpr int obj_delete = 2;
inline constexpr int obj_pre_delete = 3;
inline constexpr int pre_prop_get = 4;
inline constexpr int post_prop_get = 5;
inline constexpr int post_prop_get_as_string = 6;
inline constexpr int pre_prop_set = 7;
inline constexpr int post_prop_set = 8;
inline constexpr int pre_prop_set_vecprop = 9;
inline constexpr int post_prop_set_vecprop = 10;
inline constexpr int pre_prop_insert_vecprop = 11;
inline constexpr int post_prop_insert_vecprop = 12;
inline constexpr int pre_prop_change_vecprop_elem_order = 13;
inline constexpr int post_prop_change_vecprop_elem_order = 14;
inline constexpr int pre_prop_delete = 15;
inline constexpr int post_prop_delete = 16;
inline constexpr int pre_prop_delete_vecprop = 17;
inline constexpr int post_prop_delete_vecprop = 18;
inline constexpr int pre_prop_set_not_inheritable = 19;
inline constexpr int post_prop_set_not_inheritable = 20;
inline constexpr int pre_add_child = 21;
inline constexpr int post_add_child = 22;
inline constexpr int pre_remove_child = 23;
inline constexpr int post_remove_child = 24;
inline constexpr int pre_set_child_order = 25;
inline constexpr int post_set_child_order = 26;
inline constexpr int pre_children_get = 27;
inline constexpr int post_children_get = 28;
inline constexpr int pre_add_inherits_from = 29;
inline constexpr int post_add_inherits_from = 30;
inline constexpr int pre_cancel_inherits_from = 31;
inline constexpr int post_cancel_inherits_from = 32;
inline constexpr int pre_replace_inherits_from = 33;
inline constexpr int post_replace_inherits_from = 34;
inline constexpr int pre_insert_inherits_from = 35;
inline constexpr int post_insert_inherits_from = 36;
inline constexpr int pre_set_inherits_from_order = 37;
inline constexpr int post_set_inherits_from_order = 38;
inline constexpr int pre_set_owner = 39;
inline constexpr int post_set_owner = 40;
inline constexpr int post_model_load = 41;
inline constexpr int post_end_transaction = 42;
inline constexpr int validate = 43;
inline constexpr int read_newer_model = 44;
}  // namespace semantic_kind

using shared_value = std::shared_ptr<abstract_property>;

// --- the kind interfaces ----------------------------------------------------
// Each fixes its kind, so that a hook always sits in the list of the kind
// whose arguments it takes.

// A subject the object observes notified it; false makes the subject's
// notification answer false.
class update_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::update;
    update_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, subject* sender, const message& msg) = 0;
};

// After the object is created and registered, before it is placed under
// its owner.
class obj_create_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::obj_create;
    obj_create_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o) = 0;
};

// During deletion: after the children, values and inheritance links have
// gone, before the object itself goes.
class obj_delete_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::obj_delete;
    obj_delete_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o) = 0;
};

// Before deletion starts.
class obj_pre_delete_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::obj_pre_delete;
    obj_pre_delete_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o) = 0;
};

// Before a value is looked up; false: the property reads as absent.
class pre_prop_get_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_prop_get;
    pre_prop_get_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id) = 0;
};

// After the effective value is found. `value` is a candidate copy (null when
// nothing was found); the hook may replace it, the replaced one is freed.
// False: the property reads as absent.
class post_prop_get_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_prop_get;
    post_prop_get_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, std::unique_ptr<abstract_property>& value) = 0;
    // Whether the hook has anything to do with a read of the property, given
    // whether a value was found. A hook that answers false is not called for
    // that read, and a read that no hook wants hands out the stored value
    // without making the candidate copy. Every read, unless a hook says
    // otherwise.
    virtual bool reads(std::uint32_t property_id, bool value_found) const {
        (void)property_id;
        (void)value_found;
        return true;
    }
    // Whether the hook's read of the property only shapes the value it is
    // handed, as every read of a hook declared so does
    // (opf/shaping_read_hooks.h): for a hook that does more for some of the
    // properties it reads (asks a database plug-in) and only shapes others.
    // None, unless a hook says so.
    virtual bool only_shapes(std::uint32_t property_id) const {
        (void)property_id;
        return false;
    }
};

// After the value is turned into text; the hook may rewrite the text.
class post_prop_get_as_string_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_prop_get_as_string;
    post_prop_get_as_string_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, std::string& text, shared_value& value) = 0;
    // Whether the hook also shows something for the property when the
    // object has no value for it: it then runs with an empty text and no
    // value, and the text it leaves is what the read gives (the read still
    // answers false: there is no value). None, unless a hook says so.
    virtual bool shows_missing_value(std::uint32_t property_id) const {
        (void)property_id;
        return false;
    }
};

class pre_prop_set_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_prop_set;
    pre_prop_set_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, const abstract_property* new_value,
                       object* originator) = 0;
};

// Not run while the object is being deleted or deleted.
class post_prop_set_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_prop_set;
    post_prop_set_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, const abstract_property* new_value,
                       const shared_value& old_value, object* originator, object* old_holder) = 0;
};

class pre_prop_set_vecprop_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_prop_set_vecprop;
    pre_prop_set_vecprop_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, const abstract_property* element, std::uint32_t index,
                       object* originator) = 0;
};

class post_prop_set_vecprop_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_prop_set_vecprop;
    post_prop_set_vecprop_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, const abstract_property* element, std::uint32_t index,
                       const shared_value& old_element, object* originator) = 0;
};

class pre_prop_insert_vecprop_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_prop_insert_vecprop;
    pre_prop_insert_vecprop_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, const abstract_property* element, std::uint32_t position,
                       object* originator) = 0;
};

class post_prop_insert_vecprop_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_prop_insert_vecprop;
    post_prop_insert_vecprop_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, const abstract_property* element, std::uint32_t position,
                       object* originator) = 0;
};

class pre_prop_change_vecprop_elem_order_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_prop_change_vecprop_elem_order;
    pre_prop_change_vecprop_elem_order_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, std::uint32_t from, std::uint32_t to,
                       object* originator) = 0;
};

class post_prop_change_vecprop_elem_order_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_prop_change_vecprop_elem_order;
    post_prop_change_vecprop_elem_order_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, std::uint32_t from, std::uint32_t to,
                       object* originator) = 0;
};

class pre_prop_delete_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_prop_delete;
    pre_prop_delete_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, object* originator) = 0;
};

class post_prop_delete_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_prop_delete;
    post_prop_delete_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, const shared_value& old_value, object* originator) = 0;
};

class pre_prop_delete_vecprop_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_prop_delete_vecprop;
    pre_prop_delete_vecprop_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, std::uint32_t index, object* originator) = 0;
};

class post_prop_delete_vecprop_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_prop_delete_vecprop;
    post_prop_delete_vecprop_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, std::uint32_t index, const shared_value& old_element,
                       object* originator) = 0;
};

class pre_prop_set_not_inheritable_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_prop_set_not_inheritable;
    pre_prop_set_not_inheritable_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, bool mark, object* originator) = 0;
};

// `value_before` is the effective value before the mark changed, or empty
// when no hook the change reaches reads it (reads_value_before).
class post_prop_set_not_inheritable_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_prop_set_not_inheritable;
    post_prop_set_not_inheritable_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::uint32_t property_id, const shared_value& value_before, bool mark,
                       object* originator) = 0;
    // Whether do_it looks at `value_before` when the mark of the property
    // changes. Finding that value costs a look-up through the inheritance and
    // a copy on every mark, and most hooks decide from the object as it is
    // after the change: when no hook the change reaches answers true, the
    // value is not read and every hook gets an empty one. True unless a hook
    // says otherwise.
    virtual bool reads_value_before(std::uint32_t property_id) const {
        (void)property_id;
        return true;
    }
};

class pre_add_child_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_add_child;
    pre_add_child_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* owner, object* child) = 0;
};

class post_add_child_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_add_child;
    post_add_child_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* owner, object* child) = 0;
};

class pre_remove_child_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_remove_child;
    pre_remove_child_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* owner, object* child) = 0;
};

class post_remove_child_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_remove_child;
    post_remove_child_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* owner, object* child) = 0;
};

class pre_set_child_order_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_set_child_order;
    pre_set_child_order_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* owner, object* child, std::uint32_t new_position) = 0;
};

class post_set_child_order_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_set_child_order;
    post_set_child_order_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* owner, object* child, std::uint32_t new_position, std::uint32_t old_position) = 0;
};

// False: the children list reads as empty.
class pre_children_get_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_children_get;
    pre_children_get_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o) = 0;
};

class post_children_get_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_children_get;
    post_children_get_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o) = 0;
};

class pre_add_inherits_from_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_add_inherits_from;
    pre_add_inherits_from_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* parent) = 0;
};

class post_add_inherits_from_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_add_inherits_from;
    post_add_inherits_from_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* parent) = 0;
};

class pre_cancel_inherits_from_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_cancel_inherits_from;
    pre_cancel_inherits_from_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* parent) = 0;
};

class post_cancel_inherits_from_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_cancel_inherits_from;
    post_cancel_inherits_from_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* parent) = 0;
};

class pre_replace_inherits_from_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_replace_inherits_from;
    pre_replace_inherits_from_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* new_parent, object* replaced_parent) = 0;
};

class post_replace_inherits_from_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_replace_inherits_from;
    post_replace_inherits_from_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* new_parent, object* replaced_parent) = 0;
};

class pre_insert_inherits_from_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_insert_inherits_from;
    pre_insert_inherits_from_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* parent, std::uint32_t position) = 0;
};

class post_insert_inherits_from_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_insert_inherits_from;
    post_insert_inherits_from_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* parent, std::uint32_t position) = 0;
};

class pre_set_inherits_from_order_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_set_inherits_from_order;
    pre_set_inherits_from_order_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* parent, std::uint32_t new_position) = 0;
};

class post_set_inherits_from_order_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_set_inherits_from_order;
    post_set_inherits_from_order_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* parent, std::uint32_t new_position, std::uint32_t old_position) = 0;
};

class pre_set_owner_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::pre_set_owner;
    pre_set_owner_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* new_owner) = 0;
};

class post_set_owner_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_set_owner;
    post_set_owner_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, object* new_owner, object* old_owner) = 0;
};

// On the model's meta type, after a model file was read; false fails the read.
class post_model_load_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_model_load;
    post_model_load_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(model* m, std::int32_t version, std::int32_t minor_version) = 0;
};

// On the model's meta type, after an outermost transaction ended; false
// undoes the transaction and ending it fails.
class post_end_transaction_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::post_end_transaction;
    post_end_transaction_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(model* m) = 0;
};

// Run by the domain itself, never by the framework: a hook appends what it
// finds wrong with the object to `report` and answers false.
class validate_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::validate;
    validate_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(object* o, std::string& report) = 0;
};

// On the model's meta type, when a file written by a newer meta model is
// refused; the answer is ignored.
class read_newer_model_semantic : public semantic {
public:
    static constexpr int kind = semantic_kind::read_newer_model;
    read_newer_model_semantic() : semantic(kind) {}
    int type() const final { return kind; }
    virtual bool do_it(std::int32_t version, std::int32_t minor_version) = 0;
};

}  // namespace opf
