#include "hooks/tables/table_base.h"

namespace nbx::tables {

// Not built yet: does nothing.
bool NBXTableBase::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::tables
