#include "hooks/editing/deep_inh.h"

namespace nbx::editing {

// Not built yet: does nothing.
bool NBXDeepInh::ns_deep_post_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXDeepInh::ns_deep_post_add_inherits_from::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXDeepInh::ns_deep_pre_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXDeepInh::ns_deep_pre_cancel_inherits_from::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXDeepInh::ns_deep_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXDeepInh::ns_deep_validate::do_it(opf::object*, std::string&) { return true; }

// Not built yet: does nothing.
bool NBXDeepInh::ns_deep_child_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                                   opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXDeepInh::ns_deep_child_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

}  // namespace nbx::editing
