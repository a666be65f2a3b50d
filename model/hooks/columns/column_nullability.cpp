#include "hooks/columns/column_nullability.h"

#include "hooks/columns/column_property_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::columns {
namespace {

using namespace column_property;

}  // namespace

bool NBXBaseColumnDomain::isBaseColumnDomain(std::uint32_t type) {
    switch (type) {
    case 7:
    case 15:
    case 63:
    case 78:
    case 79:
    case 119: return true;
    default: return false;
    }
}

bool NBXBaseColumnDomain::isBaseColumnDomain(const opf::object* o) {
    return o != nullptr && isBaseColumnDomain(o->type());
}

bool NBXBaseColumnDomain::isNotNull(const opf::object* o) {
    return o != nullptr && opf::value_of<bool>(*o, not_null, false);
}

bool NBXBaseColumnDomain::setNotNull(opf::object* o, bool value) {
    return o->set_property(not_null, opf::bool_property(value));
}

bool NBXColumns::nulls_allowed_rel(const std::vector<opf::object*>& columns) {
    if (columns.empty()) return true;
    for (const opf::object* column : columns)
        if (!NBXBaseColumnDomain::isNotNull(column)) return true;
    return false;
}

}  // namespace nbx::columns
