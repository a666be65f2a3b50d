// Array, LBound, UBound, Split, Join and Filter.
//
// Arrays made here are one-dimensional, zero-based and dynamic, as VBScript
// makes them; an empty result (Split(""), Array()) has UBound -1.
// Split, Join and Filter take the same compare argument as InStr. Join and
// Filter convert each element as CStr does: a Null element raises 94, an
// object element stands for its default value.

#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "function_families.h"
#include "qm/automation/variant_array.h"
#include "text_search.h"

namespace qm::vbscript::runtime::detail {
namespace {

namespace av = qm::automation;

Variant arrayOf(std::vector<Variant> elements) {
    return Variant::ofArray(av::VariantArray::fromElements(std::move(elements)));
}

Variant makeArray(BuiltinArguments arguments, RuntimeContext&) {
    std::vector<Variant> elements;
    elements.reserve(arguments.size());
    // A ByRef argument is copied by value: the array must not refer to the
    // caller's variable.
    for (const Variant& argument : arguments) elements.push_back(argument.deref());
    return arrayOf(std::move(elements));
}

// The array an argument holds: 13 "Type mismatch" for anything else.
const av::VariantArray& arrayArgument(const Variant& argument) {
    const Variant& value = argument.deref();
    if (!value.isArray()) automation::raise(RuntimeError::TypeMismatch);
    return value.array();
}

Variant lbound(BuiltinArguments arguments, RuntimeContext&) {
    const av::VariantArray& array = arrayArgument(required(arguments, 0));
    return Variant::ofLong(array.lowerBound(optionalLong(arguments, 1, 1)));
}

Variant ubound(BuiltinArguments arguments, RuntimeContext&) {
    const av::VariantArray& array = arrayArgument(required(arguments, 0));
    return Variant::ofLong(array.upperBound(optionalLong(arguments, 1, 1)));
}

// Split(expression[, delimiter[, limit[, compare]]]): limit -1 splits at every
// delimiter, a positive limit gives at most that many pieces (the last one
// holds the rest), 0 gives an empty array.
Variant split(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t limit = optionalLong(arguments, 2, -1);
    if (limit < -1) invalidArgument();
    const CompareMode mode = compareModeOf(arguments, 3);
    const ArgumentValue expressionValue(required(arguments, 0));
    std::string expressionStorage;
    const std::string_view expression = textOf(*expressionValue, expressionStorage);
    std::string delimiterStorage = " ";
    std::string_view delimiter = delimiterStorage;
    std::optional<ArgumentValue> delimiterValue;
    if (isPassed(arguments, 1)) {
        delimiterValue.emplace(arguments[1]);
        delimiter = textOf(**delimiterValue, delimiterStorage);
    }

    std::vector<Variant> pieces;
    if (expression.empty() || limit == 0) return arrayOf(std::move(pieces));
    if (delimiter.empty()) {
        pieces.push_back(Variant::ofString(std::string(expression)));
        return arrayOf(std::move(pieces));
    }
    const TextMatcher matcher(expression, delimiter, mode);
    std::size_t pieceStart = 0;
    while (limit == -1 || pieces.size() + 1 < static_cast<std::size_t>(limit)) {
        const auto match = matcher.findFrom(pieceStart);
        if (!match) break;
        ensureListCanGrow(pieces);
        pieces.push_back(Variant::ofString(std::string(expression.substr(pieceStart, match->begin - pieceStart))));
        pieceStart = match->end;
    }
    pieces.push_back(Variant::ofString(std::string(expression.substr(pieceStart))));
    return arrayOf(std::move(pieces));
}

// The one-dimensional array Join and Filter work on: Null raises 94, any
// other non-array 13, more than one dimension 5. A dynamic array that was
// never dimensioned (`Dim a()`) has no elements: "" for Join, an empty array
// for Filter.
const av::VariantArray& listArgument(const Variant& argument) {
    if (argument.isNull()) automation::raise(RuntimeError::InvalidUseOfNull);
    const av::VariantArray& array = arrayArgument(argument);
    if (array.dimensionCount() > 1) invalidArgument();
    return array;
}

Variant join(BuiltinArguments arguments, RuntimeContext&) {
    const av::VariantArray& list = listArgument(required(arguments, 0));
    std::string delimiterStorage = " ";
    std::string_view delimiter = delimiterStorage;
    std::optional<ArgumentValue> delimiterValue;
    if (isPassed(arguments, 1)) {
        delimiterValue.emplace(arguments[1]);
        delimiter = textOf(**delimiterValue, delimiterStorage);
    }
    std::string joined;
    std::string storage;
    bool first = true;
    for (const Variant& element : list.elements()) {
        const ArgumentValue value(element);
        const std::string_view text = textOf(*value, storage);
        ensureStringFits(joined.size() + text.size() + (first ? 0 : delimiter.size()));
        if (!first) joined += delimiter;
        joined += text;
        first = false;
    }
    return Variant::ofString(std::move(joined));
}

Variant filter(BuiltinArguments arguments, RuntimeContext&) {
    const av::VariantArray& list = listArgument(required(arguments, 0));
    const bool include = optionalBoolean(arguments, 2, true);
    const CompareMode mode = compareModeOf(arguments, 3);
    const ArgumentValue matchValue(required(arguments, 1));
    std::string matchStorage;
    const std::string_view match = textOf(*matchValue, matchStorage);

    std::vector<Variant> kept;
    std::string storage;
    for (const Variant& element : list.elements()) {
        const ArgumentValue value(element);
        const std::string_view text = textOf(*value, storage);
        const bool contains = match.empty() || TextMatcher(text, match, mode).findFrom(0).has_value();
        if (contains != include) continue;
        ensureListCanGrow(kept);
        kept.push_back(Variant::ofString(std::string(text)));
    }
    return arrayOf(std::move(kept));
}

constexpr BuiltinDescriptor kArrayFunctions[] = {
    {"Array", 0, BuiltinDescriptor::kUnbounded, &makeArray},
    {"LBound", 1, 2, &lbound},
    {"UBound", 1, 2, &ubound},
    {"Split", 1, 4, &split},
    {"Join", 1, 2, &join},
    {"Filter", 2, 4, &filter},
};

}  // namespace

std::span<const BuiltinDescriptor> arrayFunctions() { return kArrayFunctions; }

}  // namespace qm::vbscript::runtime::detail
