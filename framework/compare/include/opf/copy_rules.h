#pragma once
// The rules through which the domain library steers copying and pasting of
// objects. The copier keeps its own clone of every rule it is given and
// deletes it when the rule is replaced or the copier goes; the caller keeps
// its own rule object.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "opf/property.h"

namespace opf {

class model;
class object;

// Decides which further objects come along when an object is copied.
class copy_rule {
public:
    copy_rule() = default;
    copy_rule(const copy_rule&) = default;
    copy_rule& operator=(const copy_rule&) = default;
    virtual ~copy_rule() = default;
    // True: every object listed in `also_copy` is copied too (not selected).
    virtual bool do_it(object* copied, std::vector<object*>& also_copy) = 0;
    virtual copy_rule* clone() const = 0;
};

// A record's values as they are about to be pasted, by property id: null for
// an object reference whose target is not pasted (yet); a vector with null
// elements where only some of its references resolve.
using paste_values = std::map<std::uint32_t, std::unique_ptr<abstract_property>>;

// Answers of a paste rule.
namespace paste_answer {
inline constexpr int paste = 0;          // paste normally
inline constexpr int delete_result = 1;  // delete result_object, then paste normally
inline constexpr int use_result = 2;     // result_object stands in for a new object
inline constexpr int defer = 3;          // retry the record later under the same owner
inline constexpr int mapped_result = 4;  // result_object stands for the record: nothing is pasted
inline constexpr int fail = 5;           // the record, and so the paste, fails
}  // namespace paste_answer

// Decides, before a record is pasted, whether and how it is pasted.
class paste_rule {
public:
    paste_rule() = default;
    paste_rule(const paste_rule&) = default;
    paste_rule& operator=(const paste_rule&) = default;
    virtual ~paste_rule() = default;
    // `inherits_from`: the record's inherits-from objects, null where one is
    // not pasted or deleted. `last_pass` is true in the final pass. Answers
    // one of paste_answer; anything else counts as paste_answer::paste.
    virtual int do_it(object* owner, std::uint32_t type, const paste_values& values,
                      const std::vector<object*>& inherits_from, bool last_pass, std::uint32_t source_id) = 0;
    // The object the answers 1, 2 and 4 name.
    virtual object* result_object() const = 0;
    virtual paste_rule* clone() const = 0;
};

// Answers of a property paste rule.
namespace property_paste_answer {
inline constexpr int set = 0;      // set the value now
inline constexpr int defer = 1;    // try again in a later pass
inline constexpr int handled = 2;  // the rule took care of it
}  // namespace property_paste_answer

// Decides, per value, whether a pasted value is set now.
class property_paste_rule {
public:
    property_paste_rule() = default;
    property_paste_rule(const property_paste_rule&) = default;
    property_paste_rule& operator=(const property_paste_rule&) = default;
    virtual ~property_paste_rule() = default;
    // `value` is null when a reference does not resolve (yet).
    virtual int do_it(object* pasted, std::uint32_t property_id, const abstract_property* value, bool last_pass) = 0;
    virtual property_paste_rule* clone() const = 0;
};

// A pasted child with the position it had among its owner's children of its
// type in the source model.
using positioned_children = std::vector<std::pair<object*, std::uint32_t>>;

// Puts pasted children of one type back into an order after a paste.
class object_order_rule {
public:
    object_order_rule() = default;
    object_order_rule(const object_order_rule&) = default;
    object_order_rule& operator=(const object_order_rule&) = default;
    virtual ~object_order_rule() = default;
    // False fails the paste.
    virtual bool do_it(object* owner, std::uint32_t child_type, const positioned_children& children) = 0;
    virtual object_order_rule* clone() const = 0;
};

// Asked once at the end of every paste, before it is committed or rolled back.
class end_transaction_rule {
public:
    end_transaction_rule() = default;
    end_transaction_rule(const end_transaction_rule&) = default;
    end_transaction_rule& operator=(const end_transaction_rule&) = default;
    virtual ~end_transaction_rule() = default;
    // False rolls the paste back.
    virtual bool do_it(model* target) = 0;
    virtual end_transaction_rule* clone() const = 0;
};

}  // namespace opf
