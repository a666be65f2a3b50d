#pragma once
// Calendar arithmetic for the date functions, on day numbers (days since
// 1899-12-30, the day of OLE date 0) so that DateSerial and DateAdd can step
// across months and years freely before the result is range-checked.
//
// An OLE date before 1899-12-30 counts its time of day forwards from the
// day's midnight (-1.25 is 1899-12-29 06:00), so the date value is not a
// straight time line; splitDate / joinDate convert between the value and
// (day, time of day), and secondsOnTimeline gives the straight line that
// hour, minute and second arithmetic needs.

#include <cstdint>
#include <string_view>

#include "qm/automation/variant.h"

namespace qm::vbscript::runtime::detail {

inline constexpr std::int64_t kSecondsPerDay = 86400;

constexpr std::int64_t floorDivide(std::int64_t a, std::int64_t b) noexcept {
    const std::int64_t quotient = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? quotient - 1 : quotient;
}
constexpr std::int64_t floorModulo(std::int64_t a, std::int64_t b) noexcept { return a - floorDivide(a, b) * b; }

struct DayAndTime {
    std::int64_t day = 0;    // days since 1899-12-30
    double timeOfDay = 0.0;  // fraction of the day, 0 <= timeOfDay < 1
};
DayAndTime splitDate(automation::Date date) noexcept;
// The same with the time of day rounded to the millisecond (a time that
// rounds to midnight moves to the next day). A date's time of day is a
// binary fraction; rounding it lets functions that rebuild a date from its
// parts give exactly the value DateSerial + TimeSerial would.
DayAndTime splitDateToMilliseconds(automation::Date date) noexcept;
automation::Date joinDate(std::int64_t day, double timeOfDay) noexcept;

// Seconds since 1899-12-30 00:00 on a straight line, the time rounded to the
// nearest second as Hour/Minute/Second round it.
std::int64_t secondsOnTimeline(automation::Date date) noexcept;
// The date at a point of that line (fractions of a second kept).
automation::Date dateAtTimelineSeconds(double seconds) noexcept;

// The proleptic Gregorian calendar, for any year.
struct CivilDate {
    std::int64_t year = 1899;
    std::int32_t month = 12;
    std::int32_t day = 30;
};
std::int64_t dayNumberOf(std::int64_t year, std::int64_t month, std::int64_t day) noexcept;
CivilDate civilDateOf(std::int64_t dayNumber) noexcept;
// 1 = Sunday ... 7 = Saturday.
std::int32_t weekdayOfDay(std::int64_t dayNumber) noexcept;
// Whether a day lies in VBScript's range of dates, 100-01-01 to 9999-12-31.
bool isDayInRange(std::int64_t dayNumber) noexcept;

// English names (our fixed locale); month 1-12, weekday 1 = Sunday.
std::string_view monthNameOf(std::int32_t month, bool abbreviated) noexcept;
std::string_view weekdayNameOf(std::int32_t weekday, bool abbreviated) noexcept;

}  // namespace qm::vbscript::runtime::detail
