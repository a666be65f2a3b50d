#include "hooks/tables/table_expression.h"

namespace nbx::tables {

// Not built yet: does nothing.
bool NBXTableExpression::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                 std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableExpression::ns_obj_pre_delete::do_it(opf::object*) { return true; }

}  // namespace nbx::tables
