#include "date_literal.h"

#include <array>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "case_fold.h"

namespace qm::vbscript::detail {

namespace {

constexpr std::int64_t kUnixDaysOfEpoch = -25569;  // 1899-12-30 counted from 1970-01-01
constexpr double kSecondsPerDay = 86400.0;

// Howard Hinnant's days_from_civil: days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t unixDays(std::int64_t y, std::int64_t m, std::int64_t d) noexcept {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool isLeapYear(std::int32_t y) noexcept { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::int32_t daysInMonth(std::int32_t y, std::int32_t m) noexcept {
    static constexpr std::array<std::int32_t, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && isLeapYear(y)) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

struct Item {
    enum Kind { Number, Word, Colon };
    explicit Item(Kind k) : kind(k) {}
    Kind kind;
    std::int32_t value = 0;  // Number
    std::size_t digits = 0;  // Number
    std::string word;        // Word, folded to lower case
};

// 1-12 for a month name or its three-letter abbreviation ("sept" too), else 0.
std::int32_t monthFromWord(const std::string& w) noexcept {
    static constexpr std::array<std::string_view, 12> kMonths{"january",   "february", "march",    "april",
                                                              "may",       "june",     "july",     "august",
                                                              "september", "october",  "november", "december"};
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (w == kMonths[i] || (w.size() == 3 && kMonths[i].substr(0, 3) == w) || (i == 8 && w == "sept")) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return 0;
}

std::optional<std::vector<Item>> splitItems(std::string_view body) {
    std::vector<Item> items;
    std::size_t i = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (c >= '0' && c <= '9') {
            Item item(Item::Number);
            while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
                if (item.digits >= 5) return std::nullopt;  // no part of a date has more than 4 digits
                item.value = item.value * 10 + (body[i] - '0');
                ++item.digits;
                ++i;
            }
            items.push_back(std::move(item));
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            const std::size_t start = i;
            while (i < body.size() && ((body[i] >= 'a' && body[i] <= 'z') || (body[i] >= 'A' && body[i] <= 'Z'))) ++i;
            Item item(Item::Word);
            appendFolded(body.substr(start, i - start), item.word);
            items.push_back(std::move(item));
        } else if (c == ':') {
            items.emplace_back(Item::Colon);
            ++i;
        } else if (c == '/' || c == '-' || c == ',' || c == '.' || c == ' ' || c == '\t') {
            ++i;  // separators between date parts
        } else {
            return std::nullopt;
        }
    }
    return items;
}

struct TimeOfDay {
    std::int32_t hour = 0, minute = 0, second = 0;
};

// Takes the time (h:mm[:ss] [AM|PM] or h AM|PM) out of the items, if there is one.
std::optional<std::optional<TimeOfDay>> extractTime(std::vector<Item>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != Item::Number) continue;
        const bool colon = i + 1 < items.size() && items[i + 1].kind == Item::Colon;
        const bool meridiemOnly = i + 1 < items.size() && items[i + 1].kind == Item::Word &&
                                  (items[i + 1].word == "am" || items[i + 1].word == "pm");
        if (!colon && !meridiemOnly) continue;

        TimeOfDay t;
        t.hour = items[i].value;
        std::size_t end = i + 1;
        if (colon) {
            if (end + 1 >= items.size() || items[end + 1].kind != Item::Number) return std::nullopt;
            t.minute = items[end + 1].value;
            end += 2;
            if (end < items.size() && items[end].kind == Item::Colon) {
                if (end + 1 >= items.size() || items[end + 1].kind != Item::Number) return std::nullopt;
                t.second = items[end + 1].value;
                end += 2;
            }
        }
        if (end < items.size() && items[end].kind == Item::Word &&
            (items[end].word == "am" || items[end].word == "pm")) {
            if (t.hour < 1 || t.hour > 12) return std::nullopt;
            const bool pm = items[end].word == "pm";
            t.hour = (t.hour % 12) + (pm ? 12 : 0);
            ++end;
        }
        if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(end));
        return std::optional<TimeOfDay>(t);
    }
    return std::optional<TimeOfDay>();
}

struct CalendarDate {
    std::int32_t year = 0, month = 0, day = 0;
};

std::int32_t fullYear(const Item& y) noexcept {
    if (y.digits <= 2) return y.value < 30 ? 2000 + y.value : 1900 + y.value;
    return y.value;
}

std::optional<CalendarDate> interpretDate(const std::vector<Item>& items, std::int32_t currentYear) {
    std::int32_t monthName = 0;
    std::vector<const Item*> numbers;
    for (const Item& item : items) {
        if (item.kind == Item::Colon) return std::nullopt;
        if (item.kind == Item::Word) {
            const std::int32_t m = monthFromWord(item.word);
            if (m == 0 || monthName != 0) return std::nullopt;
            monthName = m;
        } else {
            numbers.push_back(&item);
        }
    }

    CalendarDate d;
    if (monthName != 0) {
        d.month = monthName;
        if (numbers.size() == 1) {
            d.day = numbers[0]->value;
            d.year = currentYear;
        } else if (numbers.size() == 2) {
            const bool yearFirst = numbers[0]->digits > 2 || numbers[0]->value > 31;
            d.day = numbers[yearFirst ? 1 : 0]->value;
            d.year = fullYear(*numbers[yearFirst ? 0 : 1]);
        } else {
            return std::nullopt;
        }
    } else if (numbers.size() == 3) {
        if (numbers[0]->digits > 2) {  // yyyy-m-d
            d.year = fullYear(*numbers[0]);
            d.month = numbers[1]->value;
            d.day = numbers[2]->value;
        } else {  // m/d/y
            d.month = numbers[0]->value;
            d.day = numbers[1]->value;
            d.year = fullYear(*numbers[2]);
        }
    } else if (numbers.size() == 2) {  // m/d of the current year
        d.month = numbers[0]->value;
        d.day = numbers[1]->value;
        d.year = currentYear;
    } else {
        return std::nullopt;
    }

    // A day written first (13/1/2003) is read as such when it cannot be a month.
    if (monthName == 0 && d.month > 12 && d.day >= 1 && d.day <= 12) std::swap(d.month, d.day);
    if (d.year < 100 || d.year > 9999 || d.month < 1 || d.month > 12) return std::nullopt;
    if (d.day < 1 || d.day > daysInMonth(d.year, d.month)) return std::nullopt;
    return d;
}

}  // namespace

std::int64_t daysSinceEpoch(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
    return unixDays(year, month, day) - kUnixDaysOfEpoch;
}

CivilDateTime civilFromDateValue(double value) noexcept {
    // The integer part counts days (negative before the epoch); the fraction's
    // magnitude is always the time of day.
    double whole = std::trunc(value);
    double seconds = std::round(std::fabs(value - whole) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        whole += value < 0 ? -1 : 1;
    }
    // Hinnant's civil_from_days.
    const std::int64_t z = static_cast<std::int64_t>(whole) + kUnixDaysOfEpoch + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    const auto s = static_cast<std::int32_t>(seconds);
    return CivilDateTime{static_cast<std::int32_t>(y),
                         static_cast<std::int32_t>(m),
                         static_cast<std::int32_t>(d),
                         s / 3600,
                         (s / 60) % 60,
                         s % 60};
}

std::optional<double> parseDateLiteral(std::string_view body, std::int32_t currentYear) {
    auto items = splitItems(body);
    if (!items) return std::nullopt;
    const auto time = extractTime(*items);
    if (!time) return std::nullopt;

    double days = 0.0;
    if (!items->empty()) {
        const auto date = interpretDate(*items, currentYear);
        if (!date) return std::nullopt;
        days = static_cast<double>(daysSinceEpoch(date->year, date->month, date->day));
    } else if (!*time) {
        return std::nullopt;  // ## holds neither a date nor a time
    }

    double fraction = 0.0;
    if (*time) fraction = ((*time)->hour * 3600.0 + (*time)->minute * 60.0 + (*time)->second) / kSecondsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

std::int32_t currentLocalYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 2000;
    return local.tm_year + 1900;
}

}  // namespace qm::vbscript::detail
