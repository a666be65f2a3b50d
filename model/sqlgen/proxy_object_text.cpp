// The text of a summary detail's original values, as the user reads it.

#include "nbx/model.h"
#include "nbx/property_translator.h"
#include "nbx/proxy_dependency.h"

namespace nbx {

NBXProxyObject::NBXProxyObjectAsStringSemantics::NBXProxyObjectAsStringSemantics(const opf::model* m) : model_(m) {}

std::string NBXProxyObject::NBXProxyObjectAsStringSemantics::do_it(const opf::detail_base_original_properties* detail,
                                                                   std::uint32_t property_id,
                                                                   const opf::abstract_property* value,
                                                                   const std::string& text) {
    std::string shown = text;
    const auto* about = dynamic_cast<const opf::delta_detail*>(detail);
    if (value == nullptr || about == nullptr) return shown;
    // False, with the text as it was, when the property has no translation.
    (void)NBXPropertyTranslator::instance().getStringValue(about->object_type(), property_id, shown, value,
                                                           NBXModel::databaseType(model_));
    return shown;
}

}  // namespace nbx
