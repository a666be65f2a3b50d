#include "hooks/objects/translate_property_as_string.h"

#include "nbx/property_translator.h"
#include "opf/object.h"
#include "services/object_facts.h"

namespace nbx::objects {

// The text form of an enumerated value is its display text for the object's
// database; where no translator knows the value the framework's text stays.
bool NBXTranslatePropertyAsString::do_it(opf::object* o, std::uint32_t property_id, std::string& text,
                                         opf::shared_value& value) {
    if (!value) return false;
    const NBXPropertyTranslator& translator = NBXPropertyTranslator::instance();
    const std::uint32_t type = o->type();
    // Every text read of the object passes here: the database, a look at the
    // model, is asked only for the few properties that have display texts.
    if (translator.translatesAny(type, property_id))
        translator.getStringValue(type, property_id, text, value.get(), services::databaseKind(o));
    return true;
}

}  // namespace nbx::objects
