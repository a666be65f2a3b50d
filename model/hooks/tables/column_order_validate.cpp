// The consistency check of a table's column orders and primary key.

#include <string>
#include <vector>

#include "hooks/tables/column_order_support.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/object.h"

namespace nbx::tables {

using namespace column_order;

namespace {

bool fail(std::string& report, const char* reason) {
    if (!report.empty()) report += '\n';
    report += reason;
    return false;
}

}  // namespace

bool NBXTableOrView::validateColumnOrder(const opf::object* table, std::string& report) {
    if (table == nullptr) return true;
    std::vector<opf::object*> columns;
    NBXTableBase::columns(table, columns);
    std::vector<opf::object*> order;
    getObjectVectorPropValue(table, property::logical_order, order);
    if (!columns.empty()) {
        const std::unordered_set<const opf::object*> listed(order.begin(), order.end());
        for (const opf::object* column : columns) {
            // An order that misses a column is not checked further.
            if (!listed.contains(column)) return true;
        }
        const auto key_columns = primaryKeyColumns(table);
        bool non_key_seen = false;
        for (const opf::object* column : order) {
            const bool is_key = key_columns.contains(column);
            if (is_key && non_key_seen) return fail(report, "a primary-key column follows a non-key column");
            non_key_seen = non_key_seen || !is_key;
        }
    }
    if (table->type() != meta_type::table_template) {
        std::vector<opf::object*> keys;
        NBXTableOrViewDomain::keys(table, keys);
        const opf::object* primary = NBXTableOrViewDomain::pkConstraint(table);
        int primaries = 0;
        for (const opf::object* key : keys) {
            if (NBXObject::shortProp(key, property::key_type, unique_key_type) != primary_key_type) continue;
            if (key != primary) return fail(report, "a primary key is not the table's Primary Key");
            ++primaries;
        }
        if (primaries > 1) return fail(report, "the table has more than one primary key");
    }
    if (!inLogicalModel(table) && table->has_property(property::logical_order) && syncOptionOn(table) &&
        !physicalAndLogicalOrderAreInSync(table, true)) {
        return fail(report, "the physical order differs from the logical order");
    }
    return true;
}

}  // namespace nbx::tables
