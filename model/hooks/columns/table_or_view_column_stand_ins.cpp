#include "hooks/columns/table_or_view_column_stand_ins.h"

#include "catalog/object_queries.h"
#include "hooks/columns/column.h"
#include "hooks/relations/object_lists.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/string_utils.h"

namespace nbx::columns::table_or_view_column_stand_in {

namespace {

constexpr std::uint32_t select_column = 192;

}  // namespace

bool isRef(const opf::object* o) {
    const opf::object* builtin = catalog::resolveBuiltinType(catalog::datatypeOf(o));
    return builtin != nullptr && opf::equals_no_case(catalog::nameOf(builtin), "REF");
}

bool datatypeUserDatatypeChanged(opf::object* column) {
    if (column == nullptr || column->type() != meta_type::column) return true;
    return NBXColumn::onDatatypeSet(column, catalog::datatypeOf(column));
}

opf::object* selectColumn(const opf::object* view_column) {
    if (view_column == nullptr || view_column->type() != meta_type::view_column) return nullptr;
    return relations::referenceOf(view_column, select_column);
}

}  // namespace nbx::columns::table_or_view_column_stand_in
