// The translator registry: filled once from the translation tables, read-only afterwards.

#include "nbx/property_translator.h"

#include "nbx/database.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "services/object_facts.h"
#include "translation/translation_rows.h"

namespace nbx {
namespace {

constexpr std::uint32_t segment_attributes_property = 395;  // "Segment Attributes"

template <class T>
std::unique_ptr<NBXAbstractTranslator> makeTranslator(const translation::translator_row& row) {
    auto t = std::make_unique<NBXTranslator<T>>();
    for (const translation::text_pair& pair : row.pairs)
        t->addKeyValuePair(static_cast<T>(pair.value), std::string(pair.text));
    if (row.complete) t->setAsComplete();
    return t;
}

std::unique_ptr<NBXAbstractTranslator> makeTranslator(const translation::translator_row& row) {
    switch (row.kind) {
    case translation::value_kind::boolean: return makeTranslator<bool>(row);
    case translation::value_kind::short_int: return makeTranslator<std::int16_t>(row);
    case translation::value_kind::integer: return makeTranslator<std::int32_t>(row);
    }
    return nullptr;
}

// The number a value holds, when it is of a translated datatype.
template <class T>
bool readNumber(const opf::abstract_property* value, T& number) {
    if (value == nullptr) {
        number = T{};
        return true;
    }
    const auto* typed = dynamic_cast<const opf::property<T>*>(value);
    if (typed == nullptr) return false;
    number = typed->value();
    return true;
}

// The text of the number in a translator of values of type T.
template <class T>
bool textOf(const NBXAbstractTranslator* t, T number, std::string& text) {
    const auto* typed = dynamic_cast<const NBXTranslator<T>*>(t);
    return typed != nullptr && typed->getStringValue(number, text);
}

template <class Stored, class T = Stored>
bool textOfValue(const NBXAbstractTranslator* t, const opf::abstract_property* value, std::string& text) {
    Stored number{};
    return readNumber(value, number) && textOf<T>(t, static_cast<T>(number), text);
}

bool textByDatatype(std::uint32_t datatype, const NBXAbstractTranslator* t, const opf::abstract_property* value,
                    std::string& text) {
    if (t == nullptr) return false;
    switch (datatype) {
    case opf::datatype::boolean: return textOfValue<bool>(t, value, text);
    case opf::datatype::short_int: return textOfValue<std::int16_t>(t, value, text);
    case opf::datatype::integer: return textOfValue<std::int32_t>(t, value, text);
    // "Long" is 32 bits wide; its translators are those of Integer values.
    case opf::datatype::long_int: return textOfValue<opf::long_int, std::int32_t>(t, value, text);
    default: return false;
    }
}

std::uint32_t applicationDatatype(std::uint32_t type, std::uint32_t property_id) {
    const opf::meta_property* property = services::applicationMetaProperty(type, property_id);
    return property != nullptr ? property->datatype() : 0;
}

}  // namespace

NBXPropertyTranslator& NBXPropertyTranslator::instance() {
    static NBXPropertyTranslator registry;
    return registry;
}

NBXPropertyTranslator::NBXPropertyTranslator() {
    const opf::meta_model& application = opf::framework::instance().meta_model();
    for (const translation::translator_row& row : translation::translatorRows()) {
        owned_.push_back(makeTranslator(row));
        const NBXAbstractTranslator* t = owned_.back().get();
        if (row.every_segment_type)
            for (const opf::meta_object* type : application.meta_object_list())
                if (type->has_property(segment_attributes_property))
                    addTranslator(type->id(), row.registrations.front().property, t, row.database_kind);
        for (const translation::registration& r : row.registrations)
            addTranslator(r.type, r.property, t, row.database_kind);
    }
}

void NBXPropertyTranslator::addTranslator(std::uint32_t type, std::uint32_t property_id, const NBXAbstractTranslator* t,
                                          std::uint32_t database_kind) {
    translators_[key{database_kind, type, property_id}] = t;
    translated_.insert(pairKey(type, property_id));
    if (database_kind == 0) return;
    // A translator of one database version serves every later version derived from it.
    const opf::meta_model& application = opf::framework::instance().meta_model();
    const opf::meta_object* first = application.meta_object(database_kind);
    if (first == nullptr) return;
    for (const opf::meta_object* candidate : application.meta_object_list())
        if (candidate->id() != database_kind && NBXDatabase::isDatabaseObject(candidate->id()) &&
            first->is_base_of(candidate->id()))
            translators_[key{candidate->id(), type, property_id}] = t;
}

const NBXAbstractTranslator* NBXPropertyTranslator::translator(std::uint32_t type, std::uint32_t property_id,
                                                               std::uint32_t database_kind) const {
    const auto found = translators_.find(key{database_kind, type, property_id});
    return found == translators_.end() ? nullptr : found->second;
}

bool NBXPropertyTranslator::getStringValue(std::uint32_t type, std::uint32_t property_id, std::string& text,
                                           const opf::abstract_property* value, std::uint32_t database_kind) const {
    const NBXAbstractTranslator* generic = translator(type, property_id, 0);
    const NBXAbstractTranslator* specific = database_kind != 0 ? translator(type, property_id, database_kind) : nullptr;
    if (generic == nullptr && specific == nullptr) return false;
    const std::uint32_t datatype = applicationDatatype(type, property_id);
    return textByDatatype(datatype, specific, value, text) || textByDatatype(datatype, generic, value, text);
}

template <class T>
bool NBXPropertyTranslator::keyValue(std::uint32_t type, std::uint32_t property_id, const std::string& text, T& value,
                                     std::uint32_t database_kind, std::uint32_t datatype) const {
    const NBXAbstractTranslator* generic = translator(type, property_id, 0);
    const NBXAbstractTranslator* specific = database_kind != 0 ? translator(type, property_id, database_kind) : nullptr;
    if (generic == nullptr && specific == nullptr) return false;
    if (applicationDatatype(type, property_id) != datatype) return false;
    for (const NBXAbstractTranslator* t : {specific, generic}) {
        const auto* typed = dynamic_cast<const NBXTranslator<T>*>(t);
        if (typed != nullptr && typed->getKeyValue(text, value)) return true;
    }
    return false;
}

bool NBXPropertyTranslator::getBoolKeyValue(std::uint32_t type, std::uint32_t property_id, const std::string& text,
                                            bool& value, std::uint32_t database_kind) const {
    return keyValue(type, property_id, text, value, database_kind, opf::datatype::boolean);
}

bool NBXPropertyTranslator::getShortKeyValue(std::uint32_t type, std::uint32_t property_id, const std::string& text,
                                             std::int16_t& value, std::uint32_t database_kind) const {
    return keyValue(type, property_id, text, value, database_kind, opf::datatype::short_int);
}

bool NBXPropertyTranslator::getIntKeyValue(std::uint32_t type, std::uint32_t property_id, const std::string& text,
                                           std::int32_t& value, std::uint32_t database_kind) const {
    return keyValue(type, property_id, text, value, database_kind, opf::datatype::integer);
}

bool NBXPropertyTranslator::getLongKeyValue(std::uint32_t type, std::uint32_t property_id, const std::string& text,
                                            std::int32_t& value, std::uint32_t database_kind) const {
    return keyValue(type, property_id, text, value, database_kind, opf::datatype::long_int);
}

std::vector<std::string> NBXPropertyTranslator::choices(std::uint32_t type, std::uint32_t property_id,
                                                        std::uint32_t database_kind) const {
    const NBXAbstractTranslator* generic = translator(type, property_id, 0);
    const NBXAbstractTranslator* specific = database_kind != 0 ? translator(type, property_id, database_kind) : nullptr;
    if (specific == nullptr) return generic != nullptr ? generic->stringValues() : std::vector<std::string>{};
    std::vector<std::string> list = specific->stringValues();
    if (specific->isComplete() || generic == nullptr) return list;
    for (const std::string& text : generic->stringValues()) {
        bool present = false;
        for (const std::string& have : list) present = present || opf::equals_no_case(have, text);
        if (!present) list.push_back(text);
    }
    return list;
}

}  // namespace nbx
