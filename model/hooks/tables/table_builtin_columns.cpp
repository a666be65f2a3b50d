// Columns of a table found by the built-in type their datatype resolves to:
// the large-value columns that decide where SQL Server stores a table's
// large values, and the first column of a given built-in type.

#include <array>
#include <string_view>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/string_utils.h"

namespace nbx::tables {

namespace {

constexpr std::int32_t external_type_kind = 7;
// "max" as a datatype length.
constexpr std::int64_t max_length = -1;

constexpr std::array<std::string_view, 4> always_large{"text", "ntext", "image", "xml"};
constexpr std::array<std::string_view, 3> large_at_max{"varchar", "nvarchar", "varbinary"};

template <std::size_t N>
bool namedAmong(const std::string& name, const std::array<std::string_view, N>& names) {
    for (std::string_view candidate : names) {
        if (opf::equals_no_case(name, candidate)) return true;
    }
    return false;
}

}  // namespace

bool NBXTable::isLargeValueColumn(const opf::object* column) {
    const opf::object* datatype = catalog::datatypeOf(column);
    if (datatype == nullptr) return false;
    if (catalog::typeKind(datatype) == external_type_kind) return true;
    const std::string builtin = catalog::nameOf(catalog::resolveBuiltinType(datatype));
    if (builtin.empty()) return false;
    if (namedAmong(builtin, always_large)) return true;
    // The length only of the types it can make large: its read runs the
    // column's read hooks, and every column whose datatype is set asks this.
    if (!namedAmong(builtin, large_at_max)) return false;
    bool has_length = false;
    const std::int64_t length = NBXObject::longlongProp(column, property::datatype_length, &has_length);
    return has_length && length == max_length;
}

bool NBXTable::hasLargeValueColumns(const opf::object* table) {
    std::vector<opf::object*> columns;
    NBXTableBase::columns(table, columns);
    for (const opf::object* column : columns) {
        if (isLargeValueColumn(column)) return true;
    }
    return false;
}

opf::object* NBXTable::columnOfBuiltinType(const std::string& builtin_type_name, const opf::object* table) {
    std::vector<opf::object*> columns;
    NBXTableBase::columns(table, columns);
    for (opf::object* column : columns) {
        const opf::object* builtin = catalog::resolveBuiltinType(catalog::datatypeOf(column));
        if (builtin != nullptr && opf::equals_no_case(catalog::nameOf(builtin), builtin_type_name)) return column;
    }
    return nullptr;
}

}  // namespace nbx::tables
