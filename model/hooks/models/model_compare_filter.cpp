#include "hooks/models/model_compare_filter.h"

namespace nbx::models {

// Not built yet: does nothing.
bool NBXModelCompareFilter::ns_obj_create::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXModelCompareFilter::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                    const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXModelCompareFilter::ns_post_prop_get::do_it(opf::object*, std::uint32_t,
                                                    std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::models
