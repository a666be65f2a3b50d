#pragma once
// Copy and paste of object sub-trees. A copier is made for a model
// (opf::framework::new_copier); `copy` fills its copy buffer with records of
// objects, their values, children and inherits-from links; `write` and
// `read` move the buffer as bytes (the clipboard); `paste` creates the
// recorded objects under proposed owners in one undoable transaction
// "Paste Objects", re-aiming every reference at the pasted copy of its
// target. The domain library steers both directions through rules
// (opf/copy_rules.h).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "opf/copy_rules.h"
#include "opf/guid.h"

namespace opf {

class binary_input;
class binary_output;
class model;
class object;

// What a paste that answered true could not carry over. Each list holds
// source object ids of records of the buffer.
struct paste_report {
    // Top records that no proposed owner can hold: nothing of them was pasted.
    std::vector<std::uint32_t> records_without_owner;
    // Records that a paste rule still wanted to retry when the paste ended.
    std::vector<std::uint32_t> records_left_deferred;
    // Pasted objects deleted again because a reference they must have did
    // not resolve.
    std::vector<std::uint32_t> removed_incomplete;

    bool complete() const {
        return records_without_owner.empty() && records_left_deferred.empty() && removed_incomplete.empty();
    }
};

// (meta type id, source object id) of a selected top record.
using selected_object = std::pair<std::uint32_t, std::uint32_t>;

class copier {
public:
    copier() = default;
    copier(const copier&) = delete;
    copier& operator=(const copier&) = delete;
    virtual ~copier() = default;

    // Records the object with its sub-tree and what it pulls in. False when
    // the object is already in the buffer (nothing changes).
    virtual bool copy(object* o, bool selected) = 0;
    virtual bool add_user_value(std::uint32_t value) = 0;
    // Pastes the buffer into `target`: each top record under the first
    // candidate owner whose type may own it. After a successful paste the
    // pasted objects of the selected top records are appended to `pasted`
    // when given. False when the paste failed; nothing of it is then left in
    // the model. `report`, when given, says what a successful paste left out.
    virtual bool paste(model* target, const std::vector<object*>& owners, std::vector<object*>* pasted,
                       paste_report* report = nullptr) = 0;
    virtual void set_type_order(const std::vector<std::uint32_t>& types) = 0;
    virtual void set_copy_rule(std::uint32_t type, const copy_rule& rule) = 0;
    virtual void set_paste_rule(std::uint32_t type, const paste_rule& rule) = 0;
    // Replaces any rule of the same two types; rules run in the order set.
    virtual void set_object_order_rule(std::uint32_t owner_type, std::uint32_t child_type,
                                       const object_order_rule& rule) = 0;
    // The property's effective value is copied when the object holds none.
    virtual void add_effective_property(std::uint32_t type, std::uint32_t property_id) = 0;
    virtual void set_property_paste_rule(std::uint32_t type, const property_paste_rule& rule) = 0;
    virtual void set_end_transaction_rule(const end_transaction_rule& rule) = 0;
    // True when the owner's type may own the type of some top record.
    virtual bool can_paste_into(const object* owner) const = 0;
    virtual guid source_model_id() const = 0;
    virtual std::uint32_t database_type() const = 0;
    virtual void set_database_type(std::uint32_t type) = 0;
    // The model being pasted into; all zero outside a paste.
    virtual guid target_model_id() const = 0;
    virtual void selected_objects(std::vector<selected_object>& out) const = 0;
    virtual bool is_selected(std::uint32_t source_id) const = 0;
    virtual void user_values(std::vector<std::uint32_t>& out) const = 0;
    // Replaces the buffer by the one read; the user values read are
    // appended. The bytes may come from another process: damaged or
    // unreadable input answers false, with the reason in `reason` when
    // given, and leaves the copier as it was. Refused during a paste.
    virtual bool read(binary_input& in, std::string* reason = nullptr) = 0;
    virtual bool write(binary_output& out) const = 0;
};

}  // namespace opf
