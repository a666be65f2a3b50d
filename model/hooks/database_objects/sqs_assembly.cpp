#include "hooks/database_objects/sqs_assembly.h"

#include "hooks/database_objects/storage_completeness.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t assembly_specifiers = 713;
constexpr std::uint32_t scheme_partition_function = 703;
constexpr std::uint32_t scheme_filegroups = 705;

}  // namespace

bool NBXSQSAssembly::isAssembly(std::uint32_t type) { return type == meta_type::assembly; }
bool NBXSQSAssembly::isAssembly(const opf::object* o) { return o != nullptr && isAssembly(o->type()); }

bool NBXSQSAssembly::isComplete(const opf::object* o, std::string* message) {
    if (o == nullptr || opf::vector_prop_size(o, assembly_specifiers) > 0) return true;
    return storageIncomplete(o, message, " has not been assigned any specifiers or bits.");
}

bool NBXSQSPartitionScheme::isSQSPartitionScheme(std::uint32_t type) { return type == meta_type::partition_scheme; }
bool NBXSQSPartitionScheme::isSQSPartitionScheme(const opf::object* o) {
    return o != nullptr && isSQSPartitionScheme(o->type());
}

std::uint32_t NBXSQSPartitionScheme::filegroupPosition(const opf::object* scheme, const opf::object* filegroup) {
    if (scheme == nullptr) return static_cast<std::uint32_t>(-1);
    return opf::vector_prop_object_position(scheme, filegroup, scheme_filegroups);
}

bool NBXSQSPartitionScheme::isComplete(const opf::object* o, std::string* message) {
    if (o == nullptr) return true;
    bool complete = true;
    if (!o->has_property(scheme_partition_function)) {
        complete = storageIncomplete(o, message, " has not been assigned a partition function.");
        if (message == nullptr) return false;
    }
    if (opf::vector_prop_size(o, scheme_filegroups) == 0)
        complete = storageIncomplete(o, message, " has not been assigned any filegroups");
    return complete;
}

}  // namespace nbx::database_objects
