// The display text of one property value.

#include <charconv>

#include "nbx/property_translator.h"
#include "nbx/util.h"
#include "opf/meta_model.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "services/object_facts.h"

namespace nbx {
namespace {

constexpr std::uint32_t first_user_defined_property = 50000;

// General format with four significant digits, independent of the locale.
std::string fourDigits(double v) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 4);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

template <class T>
const T* displayedValueAs(const opf::abstract_property& value) {
    const auto* typed = dynamic_cast<const opf::property<T>*>(&value);
    return typed != nullptr ? &typed->value() : nullptr;
}

std::string sizeText(std::int64_t number) {
    return number == -1 ? std::string() : NBXUtil::modifiedNumberBestDisplayString(number, "KMGT");
}

}  // namespace

std::string propertyValueDisplayText(const opf::meta_property& property, const opf::abstract_property& value,
                                     opf::model* m, std::uint32_t type) {
    const std::uint32_t id = property.id();
    const std::uint32_t datatype = property.datatype();
    if (id >= first_user_defined_property || datatype == opf::datatype::string) {
        const std::string* text = displayedValueAs<std::string>(value);
        return text != nullptr ? *text : std::string();
    }
    if (datatype == opf::datatype::object_reference) {
        opf::object* const* target = displayedValueAs<opf::object*>(value);
        return target != nullptr ? opf::object_name(*target) : std::string();
    }
    const NBXPropertyTranslator& translator = NBXPropertyTranslator::instance();
    if (translator.translator(type, id, 0) != nullptr) {
        std::string text;
        translator.getStringValue(type, id, text, &value, services::databaseKind(m));
        return text;
    }
    switch (datatype) {
    case opf::datatype::boolean: {
        const bool* b = displayedValueAs<bool>(value);
        return b == nullptr ? std::string() : (*b ? "True" : "False");
    }
    case opf::datatype::short_int: {
        const std::int16_t* n = displayedValueAs<std::int16_t>(value);
        return n != nullptr ? sizeText(*n) : std::string();
    }
    case opf::datatype::integer: {
        const std::int32_t* n = displayedValueAs<std::int32_t>(value);
        return n != nullptr ? sizeText(*n) : std::string();
    }
    case opf::datatype::long_int: {
        const opf::long_int* n = displayedValueAs<opf::long_int>(value);
        return n != nullptr ? sizeText(n->v) : std::string();
    }
    case opf::datatype::long_long: {
        const std::int64_t* n = displayedValueAs<std::int64_t>(value);
        return n != nullptr ? sizeText(*n) : std::string();
    }
    case opf::datatype::real: {
        const double* d = displayedValueAs<double>(value);
        return d == nullptr || *d == -1 ? std::string() : fourDigits(*d);
    }
    default: return std::string();
    }
}

}  // namespace nbx
