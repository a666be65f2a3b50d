#include "hooks/views/script_cat.h"

namespace nbx::views {

// Not built yet: does nothing.
bool NBXScriptCat::ns_pre_add_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXScriptCat::ns_pre_remove_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXScriptCat::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXScriptCat::ns_pre_prop_delete::do_it(opf::object*, std::uint32_t, opf::object*) { return true; }

}  // namespace nbx::views
