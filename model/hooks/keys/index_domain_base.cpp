#include "hooks/keys/index_domain_base.h"

namespace nbx::keys {

// Not built yet: does nothing.
bool NBXIndexDomainBase::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                 const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXIndexDomainBase::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                    opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXIndexDomainBase::ns_pre_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXIndexDomainBase::ns_post_prop_set_not_inheritable::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                                 bool, opf::object*) {
    return true;
}

}  // namespace nbx::keys
