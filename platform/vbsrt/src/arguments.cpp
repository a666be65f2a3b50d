#include "arguments.h"

#include "qm/automation/script_memory.h"

namespace qm::vbscript::runtime::detail {

void ensureStringFits(std::size_t bytes) { automation::script_memory::ensureStringRoom(bytes); }

void ensureListCanGrow(const std::vector<Variant>& list) {
    if (list.size() < list.capacity()) return;
    // The list doubles; its old storage goes once the elements moved.
    automation::script_memory::ensureRoom((3 * list.capacity() + 1) * sizeof(Variant));
}

void argumentNotOptional() { automation::raise(RuntimeError::ArgumentNotOptional); }

std::string_view textOf(const Variant& value, std::string& storage) {
    if (value.isString()) return value.string();
    storage = automation::toString(value);
    return storage;
}

std::int32_t longOf(const Variant& argument) { return automation::toLong(argument); }

std::int32_t optionalLong(BuiltinArguments arguments, std::size_t index, std::int32_t fallback) {
    return isPassed(arguments, index) ? longOf(arguments[index]) : fallback;
}

bool optionalBoolean(BuiltinArguments arguments, std::size_t index, bool fallback) {
    return isPassed(arguments, index) ? automation::toBoolean(arguments[index]) : fallback;
}

CompareMode compareModeOf(BuiltinArguments arguments, std::size_t index) {
    switch (optionalLong(arguments, index, 0)) {
    case 0: return CompareMode::Binary;
    case 1: return CompareMode::Text;
    default: invalidArgument();
    }
}

std::int32_t firstDayOfWeekOf(BuiltinArguments arguments, std::size_t index) {
    const std::int32_t day = optionalLong(arguments, index, 1);
    if (day < 0 || day > 7) invalidArgument();
    return day == 0 ? 1 : day;
}

FirstWeekOfYear firstWeekOfYearOf(BuiltinArguments arguments, std::size_t index) {
    const std::int32_t rule = optionalLong(arguments, index, 1);
    if (rule < 0 || rule > 3) invalidArgument();
    return rule == 0 ? FirstWeekOfYear::Jan1 : static_cast<FirstWeekOfYear>(rule);
}

}  // namespace qm::vbscript::runtime::detail
