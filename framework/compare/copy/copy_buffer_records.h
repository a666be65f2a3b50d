#pragma once
// The copy buffer in memory: one record per copied object, with its values
// kept apart from any model (references as source object ids), and the
// byte form that carries it between copiers. Internal to the copier.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "opf/guid.h"
#include "opf/property.h"

namespace opf {

class binary_input;
class binary_output;

// A value as the buffer keeps it: a reference by the source id of its
// target (0: no target), a vector as one record per element, anything else
// as a copy of the value.
struct value_record {
    std::uint32_t code = 0;
    std::uint32_t target_id = 0;
    std::vector<value_record> elements;
    std::shared_ptr<const abstract_property> value;
};
using value_records = std::map<std::uint32_t, value_record>;

struct copy_record {
    std::uint32_t type = 0;
    std::uint32_t id = 0;        // in the source model
    std::uint32_t owner_id = 0;  // 0 for a model
    std::uint32_t position = 0;  // among the owner's children of the same type
    bool selected = false;       // copied by the caller, not brought along
    value_records values;        // local values
    std::vector<std::uint32_t> inherits_from;
    std::vector<std::unique_ptr<copy_record>> children;
    value_records effective;  // effective values of properties not held locally
    std::vector<std::uint32_t> not_inheritable;

    copy_record* parent = nullptr;  // the record whose children hold this one
    std::uint64_t top_key = 0;      // non-zero while a top record
};

// The content of a copier that its byte form carries.
class copy_buffer {
public:
    guid source_model_id;
    std::uint32_t database_type = 0;
    std::vector<std::uint32_t> type_order;
    std::vector<std::uint32_t> user_values;

    // Every record of the buffer by source id (not owning). Ids are unique.
    copy_record* find(std::uint32_t id) const;
    void enter(copy_record* r) { by_id_[r->id] = r; }
    const std::map<std::uint32_t, copy_record*>& records_by_id() const { return by_id_; }

    // The records whose owner is not in the buffer, in the order they came.
    std::vector<copy_record*> top_records() const;
    void add_top(std::unique_ptr<copy_record> r);
    // Hands a top record over to a new holder.
    std::unique_ptr<copy_record> take_top(copy_record* r);
    bool empty() const { return top_.empty(); }

private:
    std::map<std::uint64_t, std::unique_ptr<copy_record>> top_;
    std::uint64_t next_top_key_ = 1;
    std::map<std::uint32_t, copy_record*> by_id_;
};

// The byte form (little-endian, no padding): the source model id, database
// type, type order, top records with their sub-trees, user values.
void write_copy_buffer(const copy_buffer& buffer, binary_output& out);
// Reads into an empty buffer. False for input that cannot be read (cut
// short, counts beyond what remains, unknown datatype codes, unknown or
// abstract meta types, repeated object ids, nesting too deep), with the
// reason in `reason`; `into` is then to be thrown away.
bool read_copy_buffer(binary_input& in, copy_buffer& into, std::string& reason);

// --- values -------------------------------------------------------------------

// The buffer's form of a value of a model.
value_record record_of(const abstract_property& value);
// The objects a reference or a vector of references points to, in order.
void referenced_targets(const abstract_property& value, std::vector<object*>& out);

// A value made back from its record for a model. A reference whose target
// is not pasted gives no value; a vector gives one when any element does,
// with null elements for the others. `complete`: the value exists and every
// element resolved.
struct made_value {
    std::unique_ptr<abstract_property> value;
    bool complete = false;
};
// Answers the live pasted object of a source id, null when there is none.
using target_lookup = std::function<object*(std::uint32_t)>;
made_value make_value(const value_record& record, const target_lookup& lookup);

// Same datatype and equal; null equals nothing.
bool same_value(const abstract_property* a, const abstract_property* b);

}  // namespace opf
