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

opf::object* selectColumn(const opf::object* view_column) {
    if (view_column == nullptr || view_column->type() != meta_type::view_column) return nullptr;
    return relations::referenceOf(view_column, select_column);
}

}  // namespace nbx::columns::table_or_view_column_stand_in
