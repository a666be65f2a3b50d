// DateAdd, DateDiff and DatePart.
//
// Interval strings, any case: "yyyy" year, "q" quarter, "m" month, "y" day of
// year, "d" day, "w" weekday, "ww" week, "h" hour, "n" minute, "s" second;
// anything else raises 5.
//
// DateAdd(interval, number, date): number is rounded to a whole number.
// Adding months never makes an invalid date: the day is cut to the month's
// last day (DateAdd("m", 1, #1/31/2024#) = 2/29/2024). "y", "d" and "w" add
// days, "ww" weeks; the time of day is kept. A result outside 1/1/100 to
// 12/31/9999 raises 5. Null date: Null.
//
// DateDiff(interval, date1, date2[, firstdayofweek[, firstweekofyear]])
// counts the boundaries crossed from date1 to date2 (negative when date2 is
// earlier): "yyyy" counts year changes, so 12/31 to 1/1 is 1; "d" and "y"
// count midnights; "w" counts whole weeks (days \ 7); "ww" counts the
// firstdayofweek days after date1 up to and including date2; "h", "n", "s"
// count hour, minute and second boundaries. A count beyond Long raises 6.
//
// DatePart(interval, date[, firstdayofweek[, firstweekofyear]]): "w" is the
// weekday counted from firstdayofweek; "ww" is the week of the year, where
// week 1 is the week holding January 1 (vbFirstJan1; December 31 may then be
// week 53 or 54), the first week with at least four days of the year
// (vbFirstFourDays; the last days of December may then be week 1 of the next
// year and the first days of January the last week of the previous one), or
// the first full week (vbFirstFullWeek; days before it belong to the last
// week of the previous year).

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "arguments.h"
#include "calendar.h"
#include "function_families.h"
#include "qm/automation/date_time.h"

namespace qm::vbscript::runtime::detail {
namespace {

namespace av = qm::automation;

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

Interval intervalOf(const Variant& argument) {
    const ArgumentValue value(argument);
    std::string storage;
    const std::string_view text = textOf(*value, storage);
    struct Name {
        std::string_view text;
        Interval interval;
    };
    static constexpr Name kNames[] = {
        {"yyyy", Interval::Year}, {"q", Interval::Quarter}, {"m", Interval::Month}, {"y", Interval::DayOfYear},
        {"d", Interval::Day},     {"w", Interval::Weekday}, {"ww", Interval::Week}, {"h", Interval::Hour},
        {"n", Interval::Minute},  {"s", Interval::Second},
    };
    for (const Name& name : kNames) {
        if (av::equalsIgnoringAsciiCase(text, name.text)) return name.interval;
    }
    invalidArgument();
}

// Moves a date by whole months, cutting the day to the target month's length.
av::Date addMonths(av::Date date, std::int64_t months) {
    const DayAndTime parts = splitDateToMilliseconds(date);
    const CivilDate civil = civilDateOf(parts.day);
    const std::int64_t total = civil.year * 12 + (civil.month - 1) + months;
    const std::int64_t year = floorDivide(total, 12);
    const auto month = static_cast<std::int32_t>(floorModulo(total, 12) + 1);
    if (year < 100 || year > 9999) invalidArgument();
    const std::int32_t lastDay = av::daysInMonth(static_cast<std::int32_t>(year), month);
    return joinDate(dayNumberOf(year, month, std::min(civil.day, lastDay)), parts.timeOfDay);
}

av::Date addDays(av::Date date, std::int64_t days) {
    const DayAndTime parts = splitDateToMilliseconds(date);
    if (!isDayInRange(parts.day + days)) invalidArgument();
    return joinDate(parts.day + days, parts.timeOfDay);
}

av::Date addSeconds(av::Date date, double seconds) {
    const DayAndTime parts = splitDate(date);
    double timeline = static_cast<double>(parts.day) * static_cast<double>(kSecondsPerDay) +
                      parts.timeOfDay * static_cast<double>(kSecondsPerDay) + seconds;
    // Keep milliseconds exact: a date's time of day is a binary fraction, and
    // without this 10:00 + 1 hour could land a hair before 11:00.
    timeline = std::round(timeline * 1000.0) / 1000.0;
    const av::Date result = dateAtTimelineSeconds(timeline);
    if (!av::isDateInRange(result.days)) invalidArgument();
    return result;
}

Variant dateAdd(BuiltinArguments arguments, RuntimeContext&) {
    const Interval interval = intervalOf(required(arguments, 0));
    const double number = av::roundHalfEven(av::toDouble(required(arguments, 1)));
    const ArgumentValue dateValue(required(arguments, 2));
    if (dateValue->isNull()) return Variant::null();
    const av::Date date = av::toDate(*dateValue);
    // No count this large can give a date in range; it would not fit the
    // integer arithmetic either.
    constexpr double kLargestUsefulCount = 1e15;
    if (std::fabs(number) > kLargestUsefulCount) invalidArgument();
    const auto count = static_cast<std::int64_t>(number);
    switch (interval) {
    case Interval::Year: return Variant::ofDate(addMonths(date, count * 12));
    case Interval::Quarter: return Variant::ofDate(addMonths(date, count * 3));
    case Interval::Month: return Variant::ofDate(addMonths(date, count));
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday: return Variant::ofDate(addDays(date, count));
    case Interval::Week: return Variant::ofDate(addDays(date, count * 7));
    case Interval::Hour: return Variant::ofDate(addSeconds(date, number * 3600.0));
    case Interval::Minute: return Variant::ofDate(addSeconds(date, number * 60.0));
    case Interval::Second: return Variant::ofDate(addSeconds(date, number));
    }
    invalidArgument();
}

// A date as the calendar pieces the counts below need, the time rounded to
// the second as Hour/Minute/Second round it.
struct DatePoint {
    std::int64_t seconds;  // on the time line
    std::int64_t day;
    CivilDate civil;
};

DatePoint pointOf(av::Date date) {
    DatePoint point{};
    point.seconds = secondsOnTimeline(date);
    point.day = floorDivide(point.seconds, kSecondsPerDay);
    point.civil = civilDateOf(point.day);
    return point;
}

// The first day of the week (starting on `firstDay`) that holds `day`.
std::int64_t weekStartOf(std::int64_t day, std::int32_t firstDay) {
    return day - (weekdayOfDay(day) - firstDay + 7) % 7;
}

Variant dateDiff(BuiltinArguments arguments, RuntimeContext&) {
    const Interval interval = intervalOf(required(arguments, 0));
    const std::int32_t firstDay = firstDayOfWeekOf(arguments, 3);
    firstWeekOfYearOf(arguments, 4);  // checked; no count here depends on it
    const ArgumentValue firstValue(required(arguments, 1));
    const ArgumentValue secondValue(required(arguments, 2));
    if (firstValue->isNull() || secondValue->isNull()) return Variant::null();
    const DatePoint from = pointOf(av::toDate(*firstValue));
    const DatePoint to = pointOf(av::toDate(*secondValue));

    std::int64_t difference = 0;
    switch (interval) {
    case Interval::Year: difference = to.civil.year - from.civil.year; break;
    case Interval::Quarter:
        difference =
            (to.civil.year * 4 + (to.civil.month - 1) / 3) - (from.civil.year * 4 + (from.civil.month - 1) / 3);
        break;
    case Interval::Month:
        difference = (to.civil.year * 12 + to.civil.month) - (from.civil.year * 12 + from.civil.month);
        break;
    case Interval::DayOfYear:
    case Interval::Day: difference = to.day - from.day; break;
    case Interval::Weekday: difference = (to.day - from.day) / 7; break;
    case Interval::Week: difference = (weekStartOf(to.day, firstDay) - weekStartOf(from.day, firstDay)) / 7; break;
    case Interval::Hour: difference = floorDivide(to.seconds, 3600) - floorDivide(from.seconds, 3600); break;
    case Interval::Minute: difference = floorDivide(to.seconds, 60) - floorDivide(from.seconds, 60); break;
    case Interval::Second: difference = to.seconds - from.seconds; break;
    }
    if (difference < std::numeric_limits<std::int32_t>::min() ||
        difference > std::numeric_limits<std::int32_t>::max()) {
        automation::raise(RuntimeError::Overflow);
    }
    return Variant::ofLong(static_cast<std::int32_t>(difference));
}

// The first day of week 1 of `year`.
std::int64_t firstWeekStart(std::int64_t year, std::int32_t firstDay, FirstWeekOfYear rule) {
    const std::int64_t january1 = dayNumberOf(year, 1, 1);
    const std::int64_t daysIntoWeek = (weekdayOfDay(january1) - firstDay + 7) % 7;
    switch (rule) {
    case FirstWeekOfYear::Jan1: return january1 - daysIntoWeek;
    case FirstWeekOfYear::FirstFourDays:
        // January 1's week has four days or more of the year when it starts at
        // most three days before January 1.
        return daysIntoWeek <= 3 ? january1 - daysIntoWeek : january1 - daysIntoWeek + 7;
    case FirstWeekOfYear::FirstFullWeek: return daysIntoWeek == 0 ? january1 : january1 - daysIntoWeek + 7;
    }
    return january1;
}

std::int32_t weekOfYear(const DatePoint& point, std::int32_t firstDay, FirstWeekOfYear rule) {
    std::int64_t start = firstWeekStart(point.civil.year, firstDay, rule);
    if (point.day < start) {
        start = firstWeekStart(point.civil.year - 1, firstDay, rule);
    } else if (rule == FirstWeekOfYear::FirstFourDays &&
               point.day >= firstWeekStart(point.civil.year + 1, firstDay, rule)) {
        return 1;  // the first days of next year's week 1
    }
    return static_cast<std::int32_t>((point.day - start) / 7 + 1);
}

Variant datePart(BuiltinArguments arguments, RuntimeContext&) {
    const Interval interval = intervalOf(required(arguments, 0));
    const std::int32_t firstDay = firstDayOfWeekOf(arguments, 2);
    const FirstWeekOfYear rule = firstWeekOfYearOf(arguments, 3);
    const ArgumentValue value(required(arguments, 1));
    if (value->isNull()) return Variant::null();
    const DatePoint point = pointOf(av::toDate(*value));
    const std::int64_t secondsOfDay = point.seconds - point.day * kSecondsPerDay;

    std::int64_t part = 0;
    switch (interval) {
    case Interval::Year: part = point.civil.year; break;
    case Interval::Quarter: part = (point.civil.month - 1) / 3 + 1; break;
    case Interval::Month: part = point.civil.month; break;
    case Interval::DayOfYear: part = point.day - dayNumberOf(point.civil.year, 1, 1) + 1; break;
    case Interval::Day: part = point.civil.day; break;
    case Interval::Weekday: part = (weekdayOfDay(point.day) - firstDay + 7) % 7 + 1; break;
    case Interval::Week: part = weekOfYear(point, firstDay, rule); break;
    case Interval::Hour: part = secondsOfDay / 3600; break;
    case Interval::Minute: part = secondsOfDay / 60 % 60; break;
    case Interval::Second: part = secondsOfDay % 60; break;
    }
    return Variant::ofInteger(static_cast<std::int16_t>(part));
}

constexpr BuiltinDescriptor kDateArithmeticFunctions[] = {
    {"DateAdd", 3, 3, &dateAdd},
    {"DateDiff", 3, 5, &dateDiff},
    {"DatePart", 2, 4, &datePart},
};

}  // namespace

std::span<const BuiltinDescriptor> dateArithmeticFunctions() { return kDateArithmeticFunctions; }

}  // namespace qm::vbscript::runtime::detail
