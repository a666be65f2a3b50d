// The hooks of scripts: the text a script reads when it stores none, the
// renaming rules, and the validity a stored text gives.

#include "hooks/views/script.h"

#include "nbx/property_access.h"
#include "nbx/scripts.h"
#include "nbx/util.h"
#include "opf/object.h"
#include "opf/property.h"
#include "sqlgen/script_ids.h"

namespace nbx::views {
namespace {}  // namespace

bool NBXScript::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == script_property::text && !value_found;
}

bool NBXScript::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                        std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != script_property::text || value != nullptr) return true;
    std::string text;
    if (nbx::NBXScript::computedText(o, text)) value = std::make_unique<opf::string_property>(std::move(text));
    return true;
}

// A built-in script keeps its name. An external script takes its file's text
// into the model when renamed, since the file keeps the old name.
bool NBXScript::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                       opf::object*) {
    if (property_id != script_property::name) return true;
    if (NBXUtil::boolProp(o, script_property::built_in)) return false;
    if (!nbx::NBXScript::externalScript(o)) return true;
    const std::string text = nbx::NBXScript::text(o);
    if (!nbx::NBXScript::setAsExternalScript(o, false)) return false;
    return text.empty() || nbx::NBXScript::setText(o, text);
}

bool NBXScript::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object*) {
    return property_id != script_property::name || o->state() != opf::state_normal ||
           !NBXUtil::boolProp(o, script_property::built_in);
}

bool NBXScript::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                        const opf::abstract_property* new_value, const opf::shared_value&, opf::object*,
                                        opf::object*) {
    const auto* text = dynamic_cast<const opf::string_property*>(new_value);
    if (property_id == script_property::text && text != nullptr && !text->value().empty())
        (void)NBXScriptInfo::setScriptOrScriptCatAsValid(o, true);  // an unregistered model has no marks to keep
    return true;
}

}  // namespace nbx::views
