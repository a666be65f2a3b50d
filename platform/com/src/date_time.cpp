#include "qm/automation/date_time.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "qm/automation/text.h"

namespace qm::automation {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// 1899-12-30 counted from 1970-01-01.
constexpr std::int64_t kOleEpochFromUnixDays = -25569;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) noexcept {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(std::int64_t days, std::int32_t& year, std::int32_t& month, std::int32_t& day) noexcept {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<std::int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<std::int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<std::int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Splits a date into its calendar day (days since 1899-12-30) and the
// seconds since that day's midnight, rounded to the second.
void splitDate(double value, std::int64_t& day, std::int64_t& seconds) noexcept {
    const double whole = std::trunc(value);
    day = static_cast<std::int64_t>(whole);
    seconds = std::llround(std::fabs(value - whole) * static_cast<double>(kSecondsPerDay));
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++day;  // both signs: the time counts forwards from the day's midnight
    }
}

// ---- parsing --------------------------------------------------------------

class Cursor {
public:
    explicit Cursor(std::string_view text) noexcept : text_(text) {}
    bool atEnd() const noexcept { return position_ >= text_.size(); }
    char peek() const noexcept { return atEnd() ? '\0' : text_[position_]; }
    bool take(char c) noexcept {
        if (peek() != c) return false;
        ++position_;
        return true;
    }
    bool skipBlanks() noexcept {
        const std::size_t start = position_;
        while (peek() == ' ' || peek() == '\t') ++position_;
        return position_ != start;
    }
    // 1 to maxDigits decimal digits; `digits` receives how many were read.
    std::optional<std::int32_t> number(std::size_t maxDigits, std::size_t* digits = nullptr) noexcept {
        std::int32_t value = 0;
        std::size_t count = 0;
        while (count < maxDigits && peek() >= '0' && peek() <= '9') {
            value = value * 10 + (peek() - '0');
            ++position_;
            ++count;
        }
        if (peek() >= '0' && peek() <= '9') return std::nullopt;  // too many digits
        if (digits != nullptr) *digits = count;
        if (count == 0) return std::nullopt;
        return value;
    }
    bool takeWordIgnoringCase(std::string_view word) noexcept {
        if (text_.size() - position_ < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = text_[position_ + i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            if (c != word[i]) return false;
        }
        position_ += word.size();
        return true;
    }
    // The ASCII letters from here on (possibly none).
    std::string_view letters() noexcept {
        const std::size_t start = position_;
        while (isLetter(peek())) ++position_;
        return text_.substr(start, position_ - start);
    }
    static bool isLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    std::size_t position() const noexcept { return position_; }
    void rewind(std::size_t position) noexcept { position_ = position; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

struct ParsedDay {
    std::int32_t year, month, day;
};
struct ParsedTime {
    std::int32_t hour, minute, second;
};

// A year of four digits, or of two (00-29 -> 20xx, 30-99 -> 19xx).
std::optional<std::int32_t> parseYear(Cursor& cursor) noexcept {
    std::size_t digits = 0;
    const auto year = cursor.number(4, &digits);
    if (!year || (digits != 2 && digits != 4)) return std::nullopt;
    if (digits == 2) return *year + (*year < 30 ? 2000 : 1900);
    return year;
}

// 1-12 for an English month name, its three-letter abbreviation or "Sept"
// (any case); 0 for any other word.
std::int32_t monthNamed(std::string_view word) noexcept {
    static constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    for (std::size_t i = 0; i < std::size(kMonths); ++i) {
        if (equalsIgnoringAsciiCase(word, kMonths[i]) ||
            (word.size() == 3 && equalsIgnoringAsciiCase(word, kMonths[i].substr(0, 3)))) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return equalsIgnoringAsciiCase(word, "Sept") ? 9 : 0;
}

// What stands between a day and its year: blanks, or a comma and blanks.
bool takeDaySeparator(Cursor& cursor) noexcept {
    const bool blanks = cursor.skipBlanks();
    if (cursor.take(',')) return cursor.skipBlanks();
    return blanks;
}

// "October 19, 1962", the month written first.
std::optional<ParsedDay> parseMonthFirst(Cursor& cursor) noexcept {
    const std::int32_t month = monthNamed(cursor.letters());
    if (month == 0 || !cursor.skipBlanks()) return std::nullopt;
    const auto day = cursor.number(2);
    if (!day || !takeDaySeparator(cursor)) return std::nullopt;
    const auto year = parseYear(cursor);
    if (!year) return std::nullopt;
    return ParsedDay{*year, month, *day};
}

// "12 January 2003", the day written first; the day is already read.
std::optional<ParsedDay> parseDayFirst(Cursor& cursor, std::int32_t day) noexcept {
    const std::int32_t month = monthNamed(cursor.letters());
    if (month == 0 || !takeDaySeparator(cursor)) return std::nullopt;
    const auto year = parseYear(cursor);
    if (!year) return std::nullopt;
    return ParsedDay{*year, month, day};
}

std::optional<ParsedDay> parseDayPart(Cursor& cursor) noexcept {
    const std::size_t start = cursor.position();
    if (Cursor::isLetter(cursor.peek())) {
        auto named = parseMonthFirst(cursor);
        if (!named) cursor.rewind(start);
        return named;
    }
    std::size_t digits = 0;
    const auto first = cursor.number(4, &digits);
    if (!first) return std::nullopt;
    if (digits == 4 && cursor.take('-')) {  // YYYY-MM-DD
        const auto month = cursor.number(2);
        if (!month || !cursor.take('-')) return std::nullopt;
        const auto day = cursor.number(2);
        if (!day) return std::nullopt;
        return ParsedDay{*first, *month, *day};
    }
    if (digits <= 2 && cursor.take('/')) {  // M/D/YYYY or M/D/YY
        const auto day = cursor.number(2);
        if (!day || !cursor.take('/')) return std::nullopt;
        const auto year = parseYear(cursor);
        if (!year) return std::nullopt;
        return ParsedDay{*year, *first, *day};
    }
    if (digits <= 2 && cursor.skipBlanks() && Cursor::isLetter(cursor.peek())) {
        if (auto named = parseDayFirst(cursor, *first)) return named;
    }
    // Not a date ("1 PM" is a time): the caller reads it again as one.
    cursor.rewind(start);
    return std::nullopt;
}

std::optional<ParsedTime> parseTimePart(Cursor& cursor) noexcept {
    const auto hour = cursor.number(2);
    if (!hour) return std::nullopt;
    ParsedTime time{*hour, 0, 0};
    bool hasMinutes = false;
    if (cursor.take(':')) {
        std::size_t digits = 0;
        const auto minute = cursor.number(2, &digits);
        if (!minute || digits != 2) return std::nullopt;
        time.minute = *minute;
        hasMinutes = true;
        if (cursor.take(':')) {
            const auto second = cursor.number(2, &digits);
            if (!second || digits != 2) return std::nullopt;
            time.second = *second;
        }
    }
    const std::size_t beforeSuffix = cursor.position();
    cursor.skipBlanks();
    const bool morning = cursor.takeWordIgnoringCase("AM");
    const bool afternoon = !morning && cursor.takeWordIgnoringCase("PM");
    if (morning || afternoon) {
        if (time.hour < 1 || time.hour > 12) return std::nullopt;
        time.hour = time.hour % 12 + (afternoon ? 12 : 0);
    } else {
        cursor.rewind(beforeSuffix);
        if (!hasMinutes) return std::nullopt;  // a bare number is not a time
    }
    return time;
}

}  // namespace

bool isDateInRange(double days) noexcept { return days >= kMinDateDays && days < kMaxDateDays + 1e-5; }

bool isLeapYear(std::int32_t year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int32_t daysInMonth(std::int32_t year, std::int32_t month) noexcept {
    static constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

DateParts datePartsOf(Date date) noexcept {
    std::int64_t day = 0;
    std::int64_t seconds = 0;
    splitDate(date.days, day, seconds);
    DateParts parts;
    civilFromDays(day + kOleEpochFromUnixDays, parts.year, parts.month, parts.day);
    parts.hour = static_cast<std::int32_t>(seconds / 3600);
    parts.minute = static_cast<std::int32_t>(seconds / 60 % 60);
    parts.second = static_cast<std::int32_t>(seconds % 60);
    return parts;
}

std::optional<Date> dateFromParts(const DateParts& p) noexcept {
    if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > daysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 ||
        p.second < 0 || p.second > 59) {
        return std::nullopt;
    }
    const std::int64_t day = daysFromCivil(p.year, p.month, p.day) - kOleEpochFromUnixDays;
    const double time =
        static_cast<double>(p.hour * 3600 + p.minute * 60 + p.second) / static_cast<double>(kSecondsPerDay);
    const double whole = static_cast<double>(day);
    return Date{day >= 0 ? whole + time : whole - time};
}

std::int32_t weekdayOf(Date date) noexcept {
    std::int64_t day = 0;
    std::int64_t seconds = 0;
    splitDate(date.days, day, seconds);
    // 1899-12-30 was a Saturday (7).
    const std::int64_t weekday = ((day + 6) % 7 + 7) % 7 + 1;
    return static_cast<std::int32_t>(weekday);
}

std::string formatDate(Date date) {
    std::int64_t day = 0;
    std::int64_t seconds = 0;
    splitDate(date.days, day, seconds);
    const DateParts parts = datePartsOf(date);
    std::string text;
    const bool showDate = day != 0;
    const bool showTime = seconds != 0 || !showDate;
    if (showDate) {
        text += std::to_string(parts.month);
        text += '/';
        text += std::to_string(parts.day);
        text += '/';
        text += std::to_string(parts.year);
    }
    if (showTime) {
        if (showDate) text += ' ';
        const std::int32_t hour12 = parts.hour % 12 == 0 ? 12 : parts.hour % 12;
        text += std::to_string(hour12);
        text += ':';
        if (parts.minute < 10) text += '0';
        text += std::to_string(parts.minute);
        text += ':';
        if (parts.second < 10) text += '0';
        text += std::to_string(parts.second);
        text += parts.hour < 12 ? " AM" : " PM";
    }
    return text;
}

std::optional<Date> parseDate(std::string_view text) noexcept {
    Cursor cursor(text);
    cursor.skipBlanks();
    std::optional<ParsedDay> dayPart = parseDayPart(cursor);
    std::optional<ParsedTime> timePart;
    if (dayPart) {
        const bool separated = cursor.skipBlanks() || (cursor.take('T') || cursor.take('t'));
        if (separated && !cursor.atEnd()) {
            timePart = parseTimePart(cursor);
            if (!timePart) return std::nullopt;
        }
    } else {
        timePart = parseTimePart(cursor);
        if (!timePart) return std::nullopt;
    }
    cursor.skipBlanks();
    if (!cursor.atEnd()) return std::nullopt;
    DateParts parts;
    if (dayPart) {
        parts.year = dayPart->year;
        parts.month = dayPart->month;
        parts.day = dayPart->day;
    }
    if (timePart) {
        parts.hour = timePart->hour;
        parts.minute = timePart->minute;
        parts.second = timePart->second;
    }
    return dateFromParts(parts);
}

}  // namespace qm::automation
