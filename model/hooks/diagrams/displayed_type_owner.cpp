#include "hooks/diagrams/displayed_type_owner.h"

namespace nbx::diagrams {

// Not built yet: does nothing.
bool NBXDisplayedTypeOwner::ns_post_add_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXDisplayedTypeOwner::ns_update::do_it(opf::object*, opf::subject*, const opf::message&) { return true; }

// Not built yet: does nothing.
bool NBXDisplayedTypeOwner::ns_post_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXDisplayedTypeOwner::ns_post_add_inherits_from::do_it(opf::object*, opf::object*) { return true; }

}  // namespace nbx::diagrams
