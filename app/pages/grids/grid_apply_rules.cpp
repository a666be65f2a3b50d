#include "grid_apply_rules.h"

#include <cctype>
#include <memory>

#include "framework/page_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace qm::pages::grids {
namespace {

bool typed = false;

std::uint32_t datatypeOf(const selection& objects, std::uint32_t propertyId) {
    const opf::object* first = nbx::NBXObjects::firstObj(objects);
    const opf::meta_object* meta = first != nullptr ? nbx::NBXObject::metaObject(first) : nullptr;
    const opf::meta_property* property = meta != nullptr ? meta->property(propertyId) : nullptr;
    return property != nullptr ? property->datatype() : opf::datatype::none;
}

bool isNumericDatatype(std::uint32_t datatype) {
    return datatype == opf::datatype::short_int || datatype == opf::datatype::integer ||
           datatype == opf::datatype::long_int || datatype == opf::datatype::real ||
           datatype == opf::datatype::long_long;
}

bool setNumber(const selection& objects, std::uint32_t propertyId, std::string text, bool allowSuffixes,
               std::int64_t maximum = nbx::NBXObjects::no_limit, std::int64_t minimum = nbx::NBXObjects::no_limit) {
    return nbx::NBXObjects::setNumericPropFromString(objects, propertyId, text, allowSuffixes, maximum, minimum,
                                                     nullptr, 0, 0, nullptr);
}

// A keyword that stands for -1, compared exactly.
bool applyKeywordOrSize(const selection& objects, const std::string& text, std::uint32_t propertyId,
                        const char* keyword, bool allowSuffixes) {
    if (objects.empty()) return true;
    return setNumber(objects, propertyId, text == keyword ? std::string("-1") : text, allowSuffixes);
}

}  // namespace

const char* acceptedCharacters(int kind) {
    switch (kind) {
    case editorKind::numEdit:
    case editorKind::oneTo100: return "0123456789";
    case editorKind::numKMEdit: return "0123456789KM";
    case editorKind::numKMGTEdit:
    case editorKind::sizeOrNone:
    case editorKind::sizeOrAutomatic: return "0123456789KMGT";
    case editorKind::sizeOrPercent: return "0123456789KMGPERCNT ";
    case editorKind::numKEdit: return "0123456789K";
    default: return nullptr;
    }
}

bool isTextKind(int kind) {
    switch (kind) {
    case editorKind::numEdit:
    case editorKind::edit:
    case editorKind::numKMEdit:
    case editorKind::combo:
    case editorKind::numOrUnlimited:
    case editorKind::numKMGTEdit:
    case editorKind::sizeOrPercent:
    case editorKind::sizeOrNone:
    case editorKind::numKEdit:
    case editorKind::sizeOrAutomatic:
    case editorKind::oneTo100: return true;
    default: return false;
    }
}

namespace {

// At most one of the letters, and only as the last character.
bool suffixAtEndOnly(const std::string& text, const char* letters) {
    std::size_t count = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::string_view(letters).find(text[i]) != std::string_view::npos) {
            ++count;
            at = i;
        }
    return count == 0 || (count == 1 && at + 1 == text.size());
}

}  // namespace

bool leadsWithOneTo100(const std::string& text) {
    std::size_t i = 0;
    std::int64_t number = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0 && number <= 100) {
        number = number * 10 + (text[i] - '0');
        ++i;
    }
    return i > 0 && number >= 1 && number <= 100;
}

bool acceptsWholeText(int kind, const std::string& text) {
    switch (kind) {
    case editorKind::numKEdit: return suffixAtEndOnly(text, "K");
    case editorKind::numKMEdit: return suffixAtEndOnly(text, "KM");
    case editorKind::numKMGTEdit:
    case editorKind::sizeOrNone:
    case editorKind::sizeOrAutomatic:
    case editorKind::sizeOrPercent: return suffixAtEndOnly(text, "KMGT");
    case editorKind::oneTo100: return text.empty() || leadsWithOneTo100(text);
    default: return true;
    }
}

bool valueTyped() { return typed; }
void setValueTyped(bool value) { typed = value; }

bool applyNumericText(const selection& objects, const std::string& text, std::uint32_t propertyId,
                      bool allowSuffixes, std::int64_t maximum, std::int64_t minimum) {
    if (objects.empty() || text == multipleText || !typed) return true;
    if (text.empty()) return nbx::NBXObjects::deleteProp(objects, propertyId);
    const std::uint32_t datatype = datatypeOf(objects, propertyId);
    if (isNumericDatatype(datatype)) return setNumber(objects, propertyId, text, allowSuffixes, maximum, minimum);
    if (datatype == opf::datatype::string) return nbx::NBXObjects::setStringProp(objects, propertyId, text, true, false);
    return false;
}

bool applyNumberWithSuffixes(const selection& objects, const std::string& text, std::uint32_t propertyId) {
    if (objects.empty()) return true;
    return applyNumericText(objects, text, propertyId, true, nbx::NBXObjects::no_limit, nbx::NBXObjects::no_limit);
}

bool applyComboText(const selection& objects, const std::string& text, std::uint32_t propertyId) {
    if (objects.empty()) return true;
    if (text.empty()) return nbx::NBXObjects::deleteProp(objects, propertyId);
    switch (datatypeOf(objects, propertyId)) {
    case opf::datatype::long_int: return setNumber(objects, propertyId, text, false);
    case opf::datatype::string: return nbx::NBXObjects::setStringProp(objects, propertyId, text, true, false);
    default: return false;
    }
}

bool applyNumberOrUnlimited(const selection& objects, const std::string& text, std::uint32_t propertyId) {
    return applyKeywordOrSize(objects, text, propertyId, "UNLIMITED", false);
}

bool applySizeOrNone(const selection& objects, const std::string& text, std::uint32_t propertyId) {
    return applyKeywordOrSize(objects, text, propertyId, "NONE", true);
}

bool applySizeOrAutomatic(const selection& objects, const std::string& text, std::uint32_t propertyId) {
    return applyKeywordOrSize(objects, text, propertyId, "AUTOMATIC", true);
}

bool applySizeOrPercent(const selection& objects, const std::string& text, std::uint32_t propertyId) {
    if (objects.empty()) return true;
    if (!opf::string_ends_with(text, "PERCENT"))
        return applyNumericText(objects, text, propertyId, true, nbx::NBXObjects::no_limit,
                                nbx::NBXObjects::no_limit);
    std::string percentage = text.substr(0, text.size() - 7);
    opf::remove_trailing_whitespace(percentage);
    // The range is checked (and refused with the model's message) before
    // anything is stored; the percentage is kept negated.
    std::unique_ptr<opf::abstract_property> checked;
    std::string probe = percentage;
    if (!nbx::NBXObjects::setNumericPropFromString(objects, propertyId, probe, false, 100, 1, nullptr, 0, 0,
                                                   &checked))
        return false;
    return applyNumericText(objects, "-" + percentage, propertyId, true, nbx::NBXObjects::no_limit,
                            nbx::NBXObjects::no_limit);
}

bool applyTextOfKind(int kind, const selection& objects, const std::string& text, std::uint32_t propertyId) {
    switch (kind) {
    case editorKind::numEdit:
    case editorKind::edit:
        return applyNumericText(objects, text, propertyId, false, nbx::NBXObjects::no_limit,
                                nbx::NBXObjects::no_limit);
    case editorKind::numKMEdit:
    case editorKind::numKMGTEdit:
    case editorKind::numKEdit: return applyNumberWithSuffixes(objects, text, propertyId);
    case editorKind::combo: return applyComboText(objects, text, propertyId);
    case editorKind::numOrUnlimited: return applyNumberOrUnlimited(objects, text, propertyId);
    case editorKind::sizeOrPercent: return applySizeOrPercent(objects, text, propertyId);
    case editorKind::sizeOrNone: return applySizeOrNone(objects, text, propertyId);
    case editorKind::sizeOrAutomatic: return applySizeOrAutomatic(objects, text, propertyId);
    case editorKind::oneTo100:
        if (!text.empty() && text != multipleText && !leadsWithOneTo100(text)) return false;
        return applyNumericText(objects, text, propertyId, true, nbx::NBXObjects::no_limit,
                                nbx::NBXObjects::no_limit);
    default: return false;
    }
}

}  // namespace qm::pages::grids
