// Date, Time, Now, Timer, Year, Month, Day, Hour, Minute, Second, Weekday,
// WeekdayName, MonthName, DateSerial, TimeSerial, DateValue and TimeValue.
//
// The current time comes from the context's clock (context.h), so tests and
// hosts can fix it. Now, Date and Time have whole seconds, as VBScript's do
// (the fraction is dropped); Timer keeps the fraction of a second.
//
// Year ... Second, Weekday and TimeValue give Null for Null, as documented;
// DateSerial, TimeSerial and DateValue raise 94 for it. DateSerial and
// TimeSerial take Integer arguments (6 outside -32768..32767) that may run
// over their unit (DateSerial(2026, 14, 0) is 1/31/2027); a year from 0 to 29
// means 2000-2029 and 30 to 99 means 1930-1999; a result outside 1/1/100 to
// 12/31/9999 raises 5. Names are English, our fixed locale's.

#include <cmath>
#include <string>

#include "arguments.h"
#include "calendar.h"
#include "function_families.h"
#include "qm/automation/date_time.h"
#include "qm/vbscript/runtime/context.h"

namespace qm::vbscript::runtime::detail {
namespace {

namespace av = qm::automation;

// The clock's reading on the time line in whole seconds. The fraction of a
// second is dropped, not rounded: at 23:59:59.9 it is still today.
std::int64_t nowInSeconds(RuntimeContext& context) {
    const DayAndTime parts = splitDateToMilliseconds(context.now());
    const std::int64_t milliseconds = std::llround(parts.timeOfDay * 86400000.0);
    return parts.day * kSecondsPerDay + milliseconds / 1000;
}

Variant now(BuiltinArguments, RuntimeContext& context) {
    return Variant::ofDate(dateAtTimelineSeconds(static_cast<double>(nowInSeconds(context))));
}

Variant today(BuiltinArguments, RuntimeContext& context) {
    return Variant::ofDate(joinDate(floorDivide(nowInSeconds(context), kSecondsPerDay), 0.0));
}

Variant timeOfDay(BuiltinArguments, RuntimeContext& context) {
    const std::int64_t seconds = floorModulo(nowInSeconds(context), kSecondsPerDay);
    return Variant::ofDate(av::Date{static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay)});
}

Variant timer(BuiltinArguments, RuntimeContext& context) {
    const double seconds = splitDate(context.now()).timeOfDay * static_cast<double>(kSecondsPerDay);
    return Variant::ofSingle(static_cast<float>(std::round(seconds * 1000.0) / 1000.0));
}

enum class Part { Year, Month, Day, Hour, Minute, Second };

template <Part Which>
Variant partOf(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    const av::DateParts parts = av::datePartsOf(av::toDate(*value));
    std::int32_t result = 0;
    switch (Which) {
    case Part::Year: result = parts.year; break;
    case Part::Month: result = parts.month; break;
    case Part::Day: result = parts.day; break;
    case Part::Hour: result = parts.hour; break;
    case Part::Minute: result = parts.minute; break;
    case Part::Second: result = parts.second; break;
    }
    return Variant::ofInteger(static_cast<std::int16_t>(result));
}

Variant weekday(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t firstDay = firstDayOfWeekOf(arguments, 1);
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    const std::int64_t day = floorDivide(secondsOnTimeline(av::toDate(*value)), kSecondsPerDay);
    return Variant::ofInteger(static_cast<std::int16_t>((weekdayOfDay(day) - firstDay + 7) % 7 + 1));
}

Variant weekdayName(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t weekday = longOf(required(arguments, 0));
    const bool abbreviated = optionalBoolean(arguments, 1, false);
    const std::int32_t firstDay = firstDayOfWeekOf(arguments, 2);
    if (weekday < 1 || weekday > 7) invalidArgument();
    return Variant::ofString(std::string(weekdayNameOf((weekday - 1 + firstDay - 1) % 7 + 1, abbreviated)));
}

Variant monthName(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t month = longOf(required(arguments, 0));
    const bool abbreviated = optionalBoolean(arguments, 1, false);
    if (month < 1 || month > 12) invalidArgument();
    return Variant::ofString(std::string(monthNameOf(month, abbreviated)));
}

std::int64_t integerArgument(BuiltinArguments arguments, std::size_t index) {
    return av::toInteger(required(arguments, index));
}

Variant dateSerial(BuiltinArguments arguments, RuntimeContext&) {
    std::int64_t year = integerArgument(arguments, 0);
    const std::int64_t month = integerArgument(arguments, 1);
    const std::int64_t day = integerArgument(arguments, 2);
    if (year >= 0 && year <= 29) year += 2000;
    if (year >= 30 && year <= 99) year += 1900;
    const std::int64_t months = year * 12 + (month - 1);
    const std::int64_t dayNumber = dayNumberOf(floorDivide(months, 12), floorModulo(months, 12) + 1, 1) + (day - 1);
    if (!isDayInRange(dayNumber)) invalidArgument();
    return Variant::ofDate(joinDate(dayNumber, 0.0));
}

Variant timeSerial(BuiltinArguments arguments, RuntimeContext&) {
    const std::int64_t seconds =
        integerArgument(arguments, 0) * 3600 + integerArgument(arguments, 1) * 60 + integerArgument(arguments, 2);
    const std::int64_t day = floorDivide(seconds, kSecondsPerDay);
    if (!isDayInRange(day)) invalidArgument();
    const auto timeOfDay =
        static_cast<double>(floorModulo(seconds, kSecondsPerDay)) / static_cast<double>(kSecondsPerDay);
    return Variant::ofDate(joinDate(day, timeOfDay));
}

Variant dateValue(BuiltinArguments arguments, RuntimeContext&) {
    const av::Date date = av::toDate(required(arguments, 0));
    return Variant::ofDate(joinDate(splitDate(date).day, 0.0));
}

Variant timeValue(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    const DayAndTime parts = splitDateToMilliseconds(av::toDate(*value));
    return Variant::ofDate(av::Date{parts.timeOfDay});
}

constexpr BuiltinDescriptor kDateFunctions[] = {
    {"Now", 0, 0, &now},
    {"Date", 0, 0, &today},
    {"Time", 0, 0, &timeOfDay},
    {"Timer", 0, 0, &timer},
    {"Year", 1, 1, &partOf<Part::Year>},
    {"Month", 1, 1, &partOf<Part::Month>},
    {"Day", 1, 1, &partOf<Part::Day>},
    {"Hour", 1, 1, &partOf<Part::Hour>},
    {"Minute", 1, 1, &partOf<Part::Minute>},
    {"Second", 1, 1, &partOf<Part::Second>},
    {"Weekday", 1, 2, &weekday},
    {"WeekdayName", 1, 3, &weekdayName},
    {"MonthName", 1, 2, &monthName},
    {"DateSerial", 3, 3, &dateSerial},
    {"TimeSerial", 3, 3, &timeSerial},
    {"DateValue", 1, 1, &dateValue},
    {"TimeValue", 1, 1, &timeValue},
};

}  // namespace

std::span<const BuiltinDescriptor> dateFunctions() { return kDateFunctions; }

}  // namespace qm::vbscript::runtime::detail
