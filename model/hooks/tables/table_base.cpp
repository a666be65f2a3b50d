#include "hooks/tables/table_base.h"

#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view.h"

namespace nbx::tables {

// Tables or views check their column orders, tables and materialized views
// their object identifier, nested-table column and index organisation; the
// checks of the other classes sharing this handler come with their semantics.
bool NBXTableBase::ns_validate::do_it(opf::object* o, std::string& report) {
    if (id() == NBXTableOrView::ns_validate::semantic_id) return NBXTableOrView::validateColumnOrder(o, report);
    if (id() == NBXTableOrMView::ns_validate::semantic_id) return NBXTableOrMView::validate(o, report);
    return true;
}

}  // namespace nbx::tables
