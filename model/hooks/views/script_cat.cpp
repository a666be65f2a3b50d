// The hooks of script categories: the root script category keeps its two
// categories and the global namespace script, and built-in categories keep
// their names.

#include "hooks/views/script_cat.h"

#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "nbx/scripts.h"
#include "nbx/util.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "sqlgen/script_ids.h"

namespace nbx::views {
namespace {

// The first category under the model root.
bool is_root_category(const opf::object* category) {
    const opf::object* owner = category->owner();
    return owner != nullptr && owner->type() == opf::meta_type::model &&
           owner->child_at(meta_type::script_category, 0) == category;
}

}  // namespace

bool NBXScriptCat::ns_pre_add_child::do_it(opf::object* owner, opf::object* child) {
    return child->type() != meta_type::script_category || !is_root_category(owner) ||
           owner->num_children_of_type(meta_type::script_category) <= 1;
}

bool NBXScriptCat::ns_pre_remove_child::do_it(opf::object* owner, opf::object* child) {
    // The whole tree goes when the root category itself is deleted.
    if (owner->state() != opf::state_normal || !is_root_category(owner)) return true;
    if (child->type() == meta_type::script_category) return false;
    return !(child->type() == meta_type::script && opf::equals_no_case(opf::object_name(child), "GlobalNamespace"));
}

bool NBXScriptCat::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                          opf::object*) {
    if (property_id != script_property::name) return true;
    if (NBXUtil::boolProp(o, script_property::built_in)) return false;
    return !nbx::NBXScriptCat::externalScriptCat(o) || nbx::NBXScriptCat::setAsExternalScriptCat(o, false);
}

bool NBXScriptCat::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object*) {
    return property_id != script_property::name || o->state() != opf::state_normal ||
           !NBXUtil::boolProp(o, script_property::built_in);
}

}  // namespace nbx::views
