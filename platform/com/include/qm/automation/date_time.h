#pragma once
// Dates of scripts: OLE dates (days since 1899-12-30) to calendar parts and
// text, and back.
//
// Text form (fixed, independent of the machine's locale, like US short dates):
//   date and time   "12/31/2026 1:02:03 PM"   (M/D/YYYY h:mm:ss AM|PM)
//   date only       "12/31/2026"              when the time is midnight
//   time only       "1:02:03 PM"              when the date part is 0 (1899-12-30)
// The value 0 itself prints as "12:00:00 AM", as VBScript prints it. Times are
// rounded to the nearest second for printing.
//
// Accepted when parsing (CDate, IsDate, date literals), surrounding blanks
// ignored, month and day with one or two digits:
//   "2026-12-31"  "12/31/2026"  "12/31/26" (00-29 -> 20xx, 30-99 -> 19xx)
//   each optionally followed by a time (after blanks, or "T" for the ISO form)
//   "13:45" "13:45:00" "1:30 PM" "1:30:15 am" "1 PM"  (a time alone has date 0)
//   "October 19, 1962"  "Oct 19 1962"  "19 October 1962"  "19 Oct, 1962": English
//   month names, full or of three letters ("Sept" too), any case, with a
//   two- or four-digit year, optionally followed by a time after blanks
// Anything else, and a calendar date that does not exist (2/30/2026), is not a
// date. Years run from 100 to 9999.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qm/automation/variant.h"

namespace qm::automation {

struct DateParts {
    std::int32_t year = 1899;
    std::int32_t month = 12;  // 1-12
    std::int32_t day = 30;    // 1-31
    std::int32_t hour = 0;    // 0-23
    std::int32_t minute = 0;
    std::int32_t second = 0;
    friend bool operator==(const DateParts&, const DateParts&) = default;
};

// The range of dates VBScript accepts: 100-01-01 to 9999-12-31 23:59:59.
inline constexpr double kMinDateDays = -657434.0;
inline constexpr double kMaxDateDays = 2958465.99999;
bool isDateInRange(double days) noexcept;

// Calendar parts of a date, the time rounded to the nearest second.
DateParts datePartsOf(Date date) noexcept;
// A date from parts; nullopt when the parts name no real date and time or lie
// outside the range.
std::optional<Date> dateFromParts(const DateParts& parts) noexcept;

bool isLeapYear(std::int32_t year) noexcept;
std::int32_t daysInMonth(std::int32_t year, std::int32_t month) noexcept;
// Day of week, 1 = Sunday ... 7 = Saturday (VBScript's vbSunday numbering).
std::int32_t weekdayOf(Date date) noexcept;

std::string formatDate(Date date);
std::optional<Date> parseDate(std::string_view text) noexcept;

}  // namespace qm::automation
