// The values of an enumerated property are those of its translators, for any
// database (a model keeps its values when its database changes), together
// with 0, the number every reader of the property takes for no value, and
// the default its meta property declares: neither is damage where the table
// gives it no text (a trigger's Trigger Type 1 to 3 is 0 while unset).
// Flags are left out: a Boolean value is True or False whatever it shows.

#include "translation/enumerated_properties.h"

#include <cstdint>
#include <vector>

#include "opf/enumerated_values.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "translation/translation_rows.h"

namespace nbx::translation {
namespace {

// The default the type's property declares (attribute 7), when it is a number.
bool declaredDefault(std::uint32_t type, std::uint32_t property_id, std::int32_t& value) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    const opf::meta_property* property = meta != nullptr ? meta->property(property_id) : nullptr;
    const opf::abstract_property* fallback =
        property != nullptr ? property->find_attribute(opf::meta_attr::property_default_value) : nullptr;
    std::int64_t number = 0;
    if (fallback == nullptr || !opf::enumerated_number(*fallback, number)) return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

}  // namespace

void declareEnumeratedProperties() {
    for (const translator_row& row : translatorRows()) {
        if (row.kind == value_kind::boolean) continue;
        std::vector<std::int32_t> values{0};
        for (const text_pair& pair : row.pairs) values.push_back(pair.value);
        for (const registration& r : row.registrations) {
            std::vector<std::int32_t> held = values;
            if (std::int32_t fallback = 0; declaredDefault(r.type, r.property, fallback)) held.push_back(fallback);
            opf::declare_enumerated_values(r.type, r.property, held);
        }
    }
}

}  // namespace nbx::translation
