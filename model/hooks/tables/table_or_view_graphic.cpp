#include "hooks/tables/table_or_view_graphic.h"

namespace nbx::tables {

// Not built yet: does nothing.
bool NBXTableOrViewGraphic::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                    std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::tables
