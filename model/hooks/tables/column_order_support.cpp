#include "hooks/tables/column_order_support.h"

#include <vector>

#include "hooks/keys/key_constraint.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/object_utils.h"

namespace nbx::tables::column_order {

bool inLogicalModel(const opf::object* table) { return NBXObject::isLogical(table); }

bool beingSynced(const opf::object* table) { return table->has_local_property(property::order_being_synced); }

bool syncOptionOn(const opf::object* table) {
    return NBXTableOrViewDomain::physicalAndLogicalOrderNeedToBeInSynch(table);
}

std::uint32_t keyColumnCount(const opf::object* key) {
    if (key == nullptr) return 0;
    std::vector<opf::object*> columns;
    keys::NBXKeyConstraint::columns(key, columns);
    return static_cast<std::uint32_t>(columns.size());
}

std::uint32_t logicalOrderSize(const opf::object* table) {
    return opf::vector_prop_size(table, property::logical_order);
}

std::unordered_set<const opf::object*> primaryKeyColumns(const opf::object* table) {
    std::vector<opf::object*> columns;
    getObjectVectorPropValue(NBXTableOrViewDomain::pkConstraint(table), property::key_columns, columns);
    return {columns.begin(), columns.end()};
}

bool isOrderedColumn(const opf::object* child) {
    const std::uint32_t t = child->type();
    return t == meta_type::column || t == meta_type::view_column || t == meta_type::mview_column;
}

}  // namespace nbx::tables::column_order
