// Valid values of a column or column template: whether its datatype needs
// a list, its column check constraints and the list they name.

#include <string>
#include <vector>

#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/string_utils.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

}  // namespace

bool NBXColumnDomain::requiresValidValues(const opf::object* o) {
    if (o == nullptr) return false;
    std::string own;
    const std::string& name =
        database_objects::NBXTypeUser::builtinNameOf(database_objects::NBXTypeUser::builtinType(o), own);
    return opf::equals_no_case(name, "SET") || opf::equals_no_case(name, "ENUM");
}

bool NBXColumnDomain::requiresValidValues(const std::vector<opf::object*>& objects, bool* mixed) {
    if (mixed != nullptr) *mixed = false;
    if (objects.empty()) return false;
    const bool first = requiresValidValues(objects.front());
    for (std::size_t i = 1; i < objects.size(); ++i) {
        if (requiresValidValues(objects[i]) == first) continue;
        if (mixed != nullptr) *mixed = true;
        break;
    }
    return first;
}

opf::object* NBXColumnDomain::firstColumnCheckConstraint(const opf::object* o) {
    return o != nullptr ? o->child_at(type::column_check_constraint, 0) : nullptr;
}

opf::object* NBXColumnDomain::validValuesList(const opf::object* o) {
    if (o == nullptr) return nullptr;
    const std::size_t count = o->num_children_of_type(type::column_check_constraint);
    for (std::size_t i = 0; i < count; ++i) {
        const opf::object* constraint = o->child_at(type::column_check_constraint, static_cast<std::uint32_t>(i));
        if (NBXCheckConstraint::type(constraint) != NBXCheckConstraint::ValidValues) continue;
        if (opf::object* list = NBXObject::referenceProp(constraint, valid_values)) return list;
    }
    return nullptr;
}

}  // namespace nbx::columns
