#include "hooks/tables/table_expression_user.h"

namespace nbx::tables {

// Not built yet: does nothing.
bool NBXTableExpressionUser::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::tables
