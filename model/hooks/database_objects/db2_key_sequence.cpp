#include "hooks/database_objects/db2_key_sequence.h"

#include <memory>
#include <string>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t key_sequence_column = 882;
constexpr std::uint32_t starting_from = 883;
constexpr std::uint32_t ending_at = 884;

// The bound's text; false when it has none.
bool keySequenceBound(const opf::object* o, std::uint32_t property_id, std::string& text) {
    return o->get_property_as_string(property_id, text);
}

bool keySequenceIncomplete(const opf::object* o, std::string* message, const char* sentence) {
    if (message == nullptr) return false;
    if (!message->empty()) *message += '\n';
    *message += "Key Sequence " + opf::object_full_path_name(o) + sentence;
    return false;
}

}  // namespace

bool NBXDB2KeySequence::isDB2KeySequence(std::uint32_t type) { return type == meta_type::key_sequence; }
bool NBXDB2KeySequence::isDB2KeySequence(const opf::object* o) { return o != nullptr && isDB2KeySequence(o->type()); }

opf::object* NBXDB2KeySequence::column(const opf::object* o) {
    return NBXObject::referenceProp(o, key_sequence_column);
}

bool NBXDB2KeySequence::usesColumn(const opf::object* o, const opf::object* column_object) {
    return column_object != nullptr && column(o) == column_object;
}

bool NBXDB2KeySequence::isComplete(const opf::object* o, std::string* message) {
    if (o == nullptr) return true;
    bool complete = true;
    if (!o->has_property(key_sequence_column)) {
        complete = keySequenceIncomplete(o, message, " has not been assigned a Column");
        if (message == nullptr) return false;
    }
    if (!o->has_property(ending_at)) complete = keySequenceIncomplete(o, message, " does not have an Ending At value.");
    return complete;
}

bool NBXDB2KeySequence::ns_post_prop_get_semantic::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == opf::property_id::name || (property_id == starting_from && !value_found);
}

// The name is the column and its bounds; a sequence starts from 1 unless it
// says otherwise.
bool NBXDB2KeySequence::ns_post_prop_get_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                         std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == starting_from) {
        if (value == nullptr) value = std::make_unique<opf::string_property>("1");
        return true;
    }
    if (property_id != opf::property_id::name) return true;
    const opf::object* key_column = column(o);
    std::string name = key_column != nullptr ? opf::object_name(key_column) : std::string();
    std::string bound;
    bool any = key_column != nullptr;
    if (keySequenceBound(o, starting_from, bound)) {
        name += " STARTING FROM " + bound;
        any = true;
    }
    if (keySequenceBound(o, ending_at, bound)) {
        name += " ENDING AT " + bound;
        any = true;
    }
    value = std::make_unique<opf::string_property>(any ? name : std::string("<empty>"));
    return true;
}

}  // namespace nbx::database_objects
