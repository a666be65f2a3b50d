#pragma once
// Date literals (#...#) and the day-number form VBScript stores dates in.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qm::vbscript::detail {

// Days from 1899-12-30 to the given proleptic Gregorian date.
std::int64_t daysSinceEpoch(std::int32_t year, std::int32_t month, std::int32_t day) noexcept;

struct CivilDateTime {
    std::int32_t year, month, day, hour, minute, second;
};
// The calendar date and time of a date value (time rounded to the second).
CivilDateTime civilFromDateValue(double value) noexcept;

// The value of the text between the #s: US-style dates (m/d/yyyy, m-d-yyyy,
// yyyy-m-d, month names such as "Jan 2, 2003" or "2 January 2003", m/d with the
// current year), a time (h:mm[:ss] with optional AM/PM, or h AM), or both.
// Two-digit years 00-29 mean 2000-2029, 30-99 mean 1930-1999. Empty when the
// text is no valid date.
std::optional<double> parseDateLiteral(std::string_view body, std::int32_t currentYear);

// The local calendar year now, for dates written without a year.
std::int32_t currentLocalYear();

}  // namespace qm::vbscript::detail
