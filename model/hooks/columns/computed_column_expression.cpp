#include "hooks/columns/computed_column_expression.h"

namespace nbx::columns {

// Not built yet: does nothing.
bool NBXComputedColumnExpression::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                          const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXComputedColumnExpression::ns_obj_pre_delete::do_it(opf::object*) { return true; }

}  // namespace nbx::columns
