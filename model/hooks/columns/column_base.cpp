#include "hooks/columns/column_base.h"

namespace nbx::columns {

// Not built yet: does nothing.
bool NBXColumnBase::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                            const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXColumnBase::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXColumnBase::ns_post_add_child::do_it(opf::object*, opf::object*) { return true; }

}  // namespace nbx::columns
