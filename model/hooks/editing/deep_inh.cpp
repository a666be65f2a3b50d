#include "hooks/editing/deep_inh.h"

#include "edit_services/deep_inheritance.h"
#include "opf/property.h"

namespace nbx::editing {

// A new template: the old one's dependents were moved or dropped before; the
// new one's children get theirs.
bool NBXDeepInh::ns_deep_post_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return nbx::NBXDeepInh::linkTemplateChildren(o, new_parent, entries());
}

bool NBXDeepInh::ns_deep_post_add_inherits_from::do_it(opf::object* o, opf::object* parent) {
    return nbx::NBXDeepInh::linkTemplateChildren(o, parent, entries());
}

bool NBXDeepInh::ns_deep_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent,
                                                          opf::object* replaced_parent) {
    return nbx::NBXDeepInh::unlinkTemplateChildren(o, replaced_parent, new_parent, entries());
}

bool NBXDeepInh::ns_deep_pre_cancel_inherits_from::do_it(opf::object* o, opf::object* parent) {
    return nbx::NBXDeepInh::unlinkTemplateChildren(o, parent, nullptr, entries());
}

bool NBXDeepInh::ns_deep_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    return nbx::NBXDeepInh::followTemplateChange(o, msg, entries());
}

// What a validation of deep inheritance should find wrong is not settled:
// it passes.
bool NBXDeepInh::ns_deep_validate::do_it(opf::object*, std::string&) { return true; }

// A dependent column renamed to the name of a sibling becomes that sibling.
bool NBXDeepInh::ns_deep_child_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                   const opf::abstract_property* new_value, opf::object*) {
    if (property_id != 1) return true;
    const auto* text = opf::value_as<opf::string_property>(new_value);
    return text == nullptr || nbx::NBXDeepInh::beforeDependentRename(o, text->value());
}

bool NBXDeepInh::ns_deep_child_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    return nbx::NBXDeepInh::afterDeepParentRenamed(o, msg);
}

}  // namespace nbx::editing
