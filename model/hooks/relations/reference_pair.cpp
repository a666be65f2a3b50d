#include "hooks/relations/reference_pair.h"

namespace nbx::relations {

// Not built yet: does nothing.
bool NBXReferencePair::ns_obj_pre_delete::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXReferencePair::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                              opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXReferencePair::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                               const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXReferencePair::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXReferencePair::ns_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXReferencePair::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXReferencePair::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::relations
