// What a column or column template holds in its child objects: its column
// check constraints and the list of valid values they name.

#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace nbx::columns {
namespace {

namespace type = meta_type;
constexpr std::uint32_t valid_values = 573;

}  // namespace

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
