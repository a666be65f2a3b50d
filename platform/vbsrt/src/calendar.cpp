#include "calendar.h"

#include <array>
#include <cmath>

namespace qm::vbscript::runtime::detail {
namespace {

// Day number of 1899-12-30 counted from 0000-03-01, the origin of the
// March-based year used below (leap days fall at the end of such a year).
constexpr std::int64_t kDaysFromMarchOriginToOleEpoch = 693899;
constexpr std::int64_t kDaysPer400Years = 146097;

constexpr std::int64_t kFirstDay = -657434;  // 0100-01-01
constexpr std::int64_t kLastDay = 2958465;   // 9999-12-31

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};

}  // namespace

DayAndTime splitDate(automation::Date date) noexcept {
    const double whole = std::trunc(date.days);
    return DayAndTime{static_cast<std::int64_t>(whole), std::fabs(date.days - whole)};
}

DayAndTime splitDateToMilliseconds(automation::Date date) noexcept {
    constexpr double kMillisecondsPerDay = 86400000.0;
    DayAndTime parts = splitDate(date);
    const double milliseconds = std::round(parts.timeOfDay * kMillisecondsPerDay);
    if (milliseconds >= kMillisecondsPerDay) {
        ++parts.day;  // forwards for both signs: the time of day counts forwards
        parts.timeOfDay = 0.0;
    } else {
        parts.timeOfDay = milliseconds / kMillisecondsPerDay;
    }
    return parts;
}

automation::Date joinDate(std::int64_t day, double timeOfDay) noexcept {
    const double whole = static_cast<double>(day);
    return automation::Date{day >= 0 ? whole + timeOfDay : whole - timeOfDay};
}

std::int64_t secondsOnTimeline(automation::Date date) noexcept {
    const DayAndTime parts = splitDate(date);
    return parts.day * kSecondsPerDay + std::llround(parts.timeOfDay * static_cast<double>(kSecondsPerDay));
}

automation::Date dateAtTimelineSeconds(double seconds) noexcept {
    const double day = std::floor(seconds / static_cast<double>(kSecondsPerDay));
    double timeOfDay = (seconds - day * static_cast<double>(kSecondsPerDay)) / static_cast<double>(kSecondsPerDay);
    if (timeOfDay >= 1.0) timeOfDay = 0.0;  // rounding at the very end of a day
    if (timeOfDay < 0.0) timeOfDay = 0.0;
    return joinDate(static_cast<std::int64_t>(day), timeOfDay);
}

std::int64_t dayNumberOf(std::int64_t year, std::int64_t month, std::int64_t day) noexcept {
    // Count years from March so February's leap day is the year's last day.
    const std::int64_t marchYear = month <= 2 ? year - 1 : year;
    const std::int64_t era = floorDivide(marchYear, 400);
    const std::int64_t yearOfEra = marchYear - era * 400;
    const std::int64_t monthFromMarch = month <= 2 ? month + 9 : month - 3;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPer400Years + dayOfEra - kDaysFromMarchOriginToOleEpoch;
}

CivilDate civilDateOf(std::int64_t dayNumber) noexcept {
    const std::int64_t days = dayNumber + kDaysFromMarchOriginToOleEpoch;
    const std::int64_t era = floorDivide(days, kDaysPer400Years);
    const std::int64_t dayOfEra = days - era * kDaysPer400Years;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<std::int32_t>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<std::int32_t>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

std::int32_t weekdayOfDay(std::int64_t dayNumber) noexcept {
    // Day 0, 1899-12-30, was a Saturday (7).
    return static_cast<std::int32_t>(floorModulo(dayNumber + 6, 7) + 1);
}

bool isDayInRange(std::int64_t dayNumber) noexcept { return dayNumber >= kFirstDay && dayNumber <= kLastDay; }

std::string_view monthNameOf(std::int32_t month, bool abbreviated) noexcept {
    const std::string_view name = kMonthNames[static_cast<std::size_t>(month - 1)];
    return abbreviated ? name.substr(0, 3) : name;
}

std::string_view weekdayNameOf(std::int32_t weekday, bool abbreviated) noexcept {
    const std::string_view name = kWeekdayNames[static_cast<std::size_t>(weekday - 1)];
    return abbreviated ? name.substr(0, 3) : name;
}

}  // namespace qm::vbscript::runtime::detail
