#include "hooks/database_objects/sqs_partition_function.h"

#include <memory>

#include "hooks/database_objects/storage_completeness.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t boundary_side = 701;
constexpr std::uint32_t boundary_values = 702;
constexpr std::uint32_t input_datatype = 236;

}  // namespace

bool NBXSQSPartitionFunction::isSQSPartitionFunction(std::uint32_t type) {
    return type == meta_type::partition_function;
}
bool NBXSQSPartitionFunction::isSQSPartitionFunction(const opf::object* o) {
    return o != nullptr && isSQSPartitionFunction(o->type());
}

bool NBXSQSPartitionFunction::isComplete(const opf::object* o, std::string* message) {
    if (o == nullptr) return true;
    bool complete = true;
    if (opf::vector_prop_size(o, boundary_values) == 0) {
        complete = storageIncomplete(o, message, " does not have any boundary values");
        if (message == nullptr) return false;
    }
    if (!o->has_property(input_datatype))
        complete = storageIncomplete(o, message, " has not been assigned an input parameter type.");
    return complete;
}

bool NBXSQSPartitionFunction::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == boundary_side && !value_found;
}

// Boundaries belong to the partition on their LEFT unless the function says RIGHT.
bool NBXSQSPartitionFunction::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                      std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != boundary_side || value != nullptr || o->is_not_inheritable(boundary_side)) return true;
    value = std::make_unique<opf::bool_property>(false);
    return true;
}

}  // namespace nbx::database_objects
