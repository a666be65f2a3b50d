#include "hooks/tables/table_base.h"

#include "hooks/tables/table_or_view.h"

namespace nbx::tables {

// Tables or views check their column orders; the checks of the other
// classes sharing this handler come with their semantics.
bool NBXTableBase::ns_validate::do_it(opf::object* o, std::string& report) {
    if (id() == NBXTableOrView::ns_validate::semantic_id) return NBXTableOrView::validateColumnOrder(o, report);
    return true;
}

}  // namespace nbx::tables
