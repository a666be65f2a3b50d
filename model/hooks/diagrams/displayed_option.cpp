#include "hooks/diagrams/displayed_option.h"

#include <memory>
#include <string>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/property_translator.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {

bool NBXDisplayedOption::isDiagramDisplayedOption(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::displayed_option;
}

std::int32_t NBXDisplayedOption::type(const opf::object* entry) {
    return entry != nullptr ? opf::value_of<std::int32_t>(*entry, option_key, 0) : 0;
}

bool NBXDisplayedOption::setType(opf::object* entry, std::int32_t kind) {
    return entry != nullptr && entry->set_property(option_key, opf::int_property(kind));
}

std::string NBXDisplayedOption::optionName(std::int32_t kind) {
    switch (kind) {
    case None: return "None";
    case KeyIcon: return "Key Icon";
    case KeyDesignator: return "Key Designator";
    case BarkerPK: return "Barker PK";
    default: return "<unknown>";
    }
}

bool NBXDisplayedOption::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == opf::property_id::name;
}

// The entry is named by its option's text; an option without a text keeps
// the stored name.
bool NBXDisplayedOption::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                 std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != opf::property_id::name) return true;
    const opf::value_ref kind = o->read_property(option_key);
    if (!kind) return true;
    std::string text;
    const std::uint32_t database_kind = o->model() != nullptr ? NBXModel::databaseType(o->model()) : 0;
    if (NBXPropertyTranslator::instance().getStringValue(meta_type::displayed_option, option_key, text, kind.get(),
                                                         database_kind))
        value = std::make_unique<opf::string_property>(std::move(text));
    return true;
}

}  // namespace nbx::diagrams
