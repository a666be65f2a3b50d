#include "hooks/database_objects/sqs_filegroup.h"

#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t filegroup_is_default = 755;
constexpr std::uint32_t contains_filestream = 756;
constexpr std::uint32_t model_default_filegroup = 734;
constexpr std::uint32_t model_default_filestream_filegroup = 1234;

bool holdsFilestream(const opf::object* filegroup) {
    return NBXObject::boolProp(filegroup, contains_filestream, false);
}

}  // namespace

bool NBXSQSFilegroup::isSQSFilegroup(std::uint32_t type) { return type == meta_type::filegroup; }
bool NBXSQSFilegroup::isSQSFilegroup(const opf::object* o) { return o != nullptr && isSQSFilegroup(o->type()); }

bool NBXSQSFilegroup::makeDefault(opf::object* filegroup, bool is_default) {
    opf::object* root = filegroup->model() != nullptr ? filegroup->model()->as_object() : nullptr;
    if (root == nullptr) return true;
    const bool filestream = holdsFilestream(filegroup);
    const std::uint32_t model_property = filestream ? model_default_filestream_filegroup : model_default_filegroup;
    if (!is_default) {
        if (NBXObject::referenceProp(root, model_property) == filegroup) (void)root->delete_property(model_property);
        return true;
    }
    std::vector<opf::object*> filegroups;
    opf::children_by_type(root, filegroups, meta_type::filegroup);
    for (opf::object* other : filegroups) {
        if (other == filegroup || holdsFilestream(other) != filestream) continue;
        if (!other->delete_property(filegroup_is_default)) return false;
    }
    (void)root->set_property(model_property, opf::reference_property(filegroup));
    return true;
}

bool NBXSQSFilegroup::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                              const opf::abstract_property* new_value, const opf::shared_value&,
                                              opf::object*, opf::object*) {
    switch (property_id) {
    case filegroup_is_default: {
        const auto* flag = dynamic_cast<const opf::bool_property*>(new_value);
        return makeDefault(o, flag != nullptr && flag->value());
    }
    case contains_filestream:
        // A filegroup that changes kind is no longer the default of the kind it left.
        (void)o->delete_property(filegroup_is_default);
        (void)makeDefault(o, false);
        return true;
    default: return true;
    }
}

}  // namespace nbx::database_objects
