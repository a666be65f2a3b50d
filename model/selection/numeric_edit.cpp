// Setting a number typed as text on a selection: the size letter, the
// limits and the allowed values are checked before anything changes.

#include <optional>

#include "nbx/exception_handlers.h"
#include "nbx/selection.h"
#include "nbx/util.h"
#include "opf/number_text.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "services/object_facts.h"
#include "util/size_numbers.h"

namespace nbx {
namespace {

// "1, 2 or 4": the entries in decimal, " or " before the last.
std::string allowedList(const std::int64_t* allowed, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += i == count - 1 ? " or " : ", ";
        text += std::to_string(allowed[i]);
    }
    return text;
}

std::string limitsText(std::int64_t maximum, std::int64_t minimum) {
    if (maximum == NBXObjects::no_limit) return "greater than or equal to " + std::to_string(minimum);
    if (minimum == NBXObjects::no_limit) return "less than or equal to " + std::to_string(maximum);
    return "between " + std::to_string(minimum) + " and " + std::to_string(maximum);
}

void refuse(const std::string& text) { NBXException::showWarning(text, NBXException::MsgBoxExclamationOk); }

// A new value of the datatype holding the number (the text for a String).
std::unique_ptr<opf::abstract_property> newValue(std::uint32_t datatype, std::int64_t number, double real,
                                                 const std::string& text) {
    switch (datatype) {
    case opf::datatype::short_int: return std::make_unique<opf::short_property>(static_cast<std::int16_t>(number));
    case opf::datatype::integer: return std::make_unique<opf::int_property>(static_cast<std::int32_t>(number));
    case opf::datatype::long_int:
        return std::make_unique<opf::long_property>(opf::long_int(static_cast<std::int32_t>(number)));
    case opf::datatype::real: return std::make_unique<opf::double_property>(real);
    case opf::datatype::long_long: return std::make_unique<opf::long_long_property>(number);
    case opf::datatype::string: return std::make_unique<opf::string_property>(text);
    default: return nullptr;
    }
}

// Whether the object holds (or inherits) a value equal to the number.
bool holdsNumber(const opf::object& o, std::uint32_t property_id, std::uint32_t datatype, std::int64_t number,
                 double real) {
    if (!o.has_property(property_id)) return false;
    switch (datatype) {
    case opf::datatype::short_int: return opf::value_of<std::int16_t>(o, property_id, -1) == number;
    case opf::datatype::integer: return opf::value_of<std::int32_t>(o, property_id, -1) == number;
    case opf::datatype::long_int: return opf::value_of<opf::long_int>(o, property_id, -1).v == number;
    case opf::datatype::real: return opf::value_of<double>(o, property_id, -1) == real;
    case opf::datatype::long_long: return opf::value_of<std::int64_t>(o, property_id, -1) == number;
    default: return false;
    }
}

// Whether the number fits the datatype it is stored as.
bool fitsDatatype(std::uint32_t datatype, std::int64_t number) {
    switch (datatype) {
    case opf::datatype::short_int: return number >= INT16_MIN && number <= INT16_MAX;
    case opf::datatype::integer:
    case opf::datatype::long_int: return number >= INT32_MIN && number <= INT32_MAX;
    default: return true;
    }
}

}  // namespace

bool NBXObjects::setNumericPropFromString(const selection& objs, std::uint32_t property_id, std::string& text,
                                          bool useModifier, std::int64_t maximum, std::int64_t minimum,
                                          const std::int64_t* allowed, int allowedCount, std::uint32_t metaType,
                                          std::unique_ptr<opf::abstract_property>* out) {
    if (out != nullptr) out->reset();
    if (objs.empty()) return true;
    opf::object* first = objs.front();

    char letter = 0;
    if (useModifier)
        for (const char candidate : {'K', 'M', 'G', 'T'}) {
            const std::size_t at = text.find(candidate);
            if (at == std::string::npos) continue;
            text.resize(at);
            letter = candidate;
            break;
        }
    const std::uint32_t type = metaType != 0 ? metaType : first->type();
    const std::uint32_t datatype = services::propertyDatatype(first, type, property_id);
    const std::string subject =
        services::metaName(first) + " " + opf::property_name(first->type(), property_id, nullptr);

    std::int64_t number = -1;
    double real = 0;
    if (datatype == opf::datatype::real) {
        real = opf::parse_double_prefix(text);
    } else if (!text.empty()) {
        std::optional<std::int64_t> parsed = util::parseInt64Prefix(text);
        if (parsed) parsed = util::checkedMultiply(*parsed, util::sizeMultiplier(letter));
        // A number that does not fit is refused, never stored wrapped.
        if (!parsed || !fitsDatatype(datatype, *parsed)) {
            refuse("The value for " + subject + " is too large.");
            return false;
        }
        number = *parsed;
        if (allowedCount > 0 && allowed != nullptr) {
            bool listed = false;
            for (int i = 0; i < allowedCount; ++i) listed = listed || allowed[i] == number;
            if (!listed) {
                refuse("The value for " + subject + " must be one of " + allowedList(allowed, allowedCount) + ".");
                return false;
            }
        }
        // Both limits hold; an empty text (no value) is checked against neither.
        if ((maximum != no_limit && number > maximum) || (minimum != no_limit && number < minimum)) {
            refuse("The value for " + subject + " must be " + limitsText(maximum, minimum));
            return false;
        }
    }

    if (out != nullptr) {
        *out = newValue(datatype, number, real, text);
        return true;
    }
    opf::transaction_object transaction(first->model(),
                                        "Change " + opf::property_name(first->type(), property_id, nullptr));
    bool result = true;
    bool changed = false;
    for (opf::object* o : objs) {
        switch (datatype) {
        case opf::datatype::short_int:
        case opf::datatype::integer:
        case opf::datatype::long_int:
        case opf::datatype::real:
        case opf::datatype::long_long:
            if (holdsNumber(*o, property_id, datatype, number, real)) continue;
            changed = true;
            result = text.empty() ? o->delete_property(property_id)
                                  : o->set_property(property_id, *newValue(datatype, number, real, text));
            break;
        case opf::datatype::string:
            changed = true;
            result = text.empty() ? o->delete_property(property_id)
                                  : o->set_property(property_id, opf::string_property(text));
            break;
        default: break;
        }
        if (!result) break;
    }
    if (!result) return false;
    return changed ? transaction.commit() : true;
}

}  // namespace nbx
