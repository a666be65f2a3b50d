#include "hooks/tables/table_domain.h"

namespace nbx::tables {

// Not built yet: does nothing.
bool NBXTableDomain::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                             const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableDomain::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableDomain::ns_pre_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXTableDomain::ns_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXTableDomain::ns_post_prop_set_not_inheritable::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                             bool, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTableDomain::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

}  // namespace nbx::tables
