// Dates: calendar parts, text forms and parsing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "qm/automation/date_time.h"

namespace qm::automation {
namespace {

TEST(DateTime, PartsAndDaysAgree) {
    struct Case {
        DateParts parts;
        double days;
    };
    const std::vector<Case> cases =
        {
            {{1899, 12, 30, 0, 0, 0}, 0.0},      {{1900, 1, 1, 0, 0, 0}, 2.0},
            {{2026, 12, 31, 0, 0, 0}, 46387.0},  {{2026, 12, 31, 12, 0, 0}, 46387.5},
            {{1899, 12, 29, 6, 0, 0}, -1.25},  // before the epoch the time still counts forwards
            {{100, 1, 1, 0, 0, 0}, -657434.0},   {{9999, 12, 31, 0, 0, 0}, 2958465.0},
            {{2000, 2, 29, 18, 0, 0}, 36585.75},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const std::optional<Date> date = dateFromParts(c.parts);
        ASSERT_TRUE(date.has_value());
        EXPECT_DOUBLE_EQ(date->days, c.days);
        EXPECT_EQ(datePartsOf(Date{c.days}), c.parts);
    }
}

TEST(DateTime, RejectsDatesThatDoNotExist) {
    for (const DateParts& parts : std::vector<DateParts>{{2026, 2, 29, 0, 0, 0},
                                                         {1900, 2, 29, 0, 0, 0},
                                                         {2026, 13, 1, 0, 0, 0},
                                                         {2026, 4, 31, 0, 0, 0},
                                                         {99, 12, 31, 0, 0, 0},
                                                         {10000, 1, 1, 0, 0, 0},
                                                         {2026, 1, 1, 24, 0, 0},
                                                         {2026, 1, 1, 0, 60, 0}}) {
        SCOPED_TRACE(parts.year * 10000 + parts.month * 100 + parts.day);
        EXPECT_FALSE(dateFromParts(parts).has_value());
    }
}

TEST(DateTime, TimeRoundsToTheNearestSecond) {
    const double almostMidnight = 46387.0 + 86399.6 / 86400.0;
    EXPECT_EQ(datePartsOf(Date{almostMidnight}), (DateParts{2027, 1, 1, 0, 0, 0}));
    EXPECT_EQ(formatDate(Date{almostMidnight}), "1/1/2027");
}

TEST(DateTime, TextForms) {
    struct Case {
        double days;
        const char* text;
    };
    const std::vector<Case> cases = {
        {46387.0 + (13 * 3600 + 2 * 60 + 3) / 86400.0, "12/31/2026 1:02:03 PM"},
        {46387.0, "12/31/2026"},
        {(13 * 3600 + 30 * 60) / 86400.0, "1:30:00 PM"},
        {0.0, "12:00:00 AM"},
        {0.5 / 24.0, "12:30:00 AM"},
        {46023.5, "1/1/2026 12:00:00 PM"},
        {-657434.0, "1/1/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatDate(Date{c.days}), c.text);
    }
}

struct DateCase {
    const char* text;
    std::optional<double> days;  // nullopt: not a date
};

void expectParsedDates(const std::vector<DateCase>& cases) {
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Date> date = parseDate(c.text);
        ASSERT_EQ(date.has_value(), c.days.has_value());
        if (date) {
            EXPECT_NEAR(date->days, *c.days, 1e-9);
        }
    }
}

TEST(DateTime, ParsesCommonInvariantForms) {
    const double afternoon = (13 * 3600 + 45 * 60) / 86400.0;
    const std::vector<DateCase> cases = {
        {"2026-12-31", 46387.0},
        {"12/31/2026", 46387.0},
        {" 12/31/2026 ", 46387.0},
        {"12/31/26", 46387.0},
        {"1/2/30", 10960.0},  // 1930-01-02
        {"12/31/2026 13:45:00", 46387.0 + afternoon},
        {"12/31/2026 1:45 PM", 46387.0 + afternoon},
        {"2026-12-31T13:45", 46387.0 + afternoon},
        {"1:30 PM", (13 * 3600 + 30 * 60) / 86400.0},
        {"1:30:15 am", (3600 + 30 * 60 + 15) / 86400.0},
        {"12 AM", 0.0},
        {"12:00 PM", 0.5},
        {"13:45", afternoon},
        {"2/30/2026", std::nullopt},
        {"13/1/2026", std::nullopt},
        {"12/31", std::nullopt},
        {"13", std::nullopt},
        {"13:45 PM", std::nullopt},
        {"25:00", std::nullopt},
        {"1:5", std::nullopt},
        {"2026-12-31 junk", std::nullopt},
        {"31.12.2026", std::nullopt},
        {"", std::nullopt},
        {"12/31/026", std::nullopt},
    };
    expectParsedDates(cases);
}

// Dates written with English month names, full or abbreviated, in the forms
// of the documentation's examples ("October 19, 1962", "12 January 2003").
TEST(DateTime, ParsesEnglishMonthNames) {
    const auto day = [](std::int32_t year, std::int32_t month, std::int32_t dayOfMonth) {
        return dateFromParts(DateParts{year, month, dayOfMonth, 0, 0, 0})->days;
    };
    const std::vector<DateCase> cases = {
        {"October 19, 1962", day(1962, 10, 19)},
        {"September 11, 1963", day(1963, 9, 11)},
        {"Jan 12, 2003", day(2003, 1, 12)},
        {"12 January 2003", day(2003, 1, 12)},
        {"12 Jan, 2003", day(2003, 1, 12)},
        {"  december 31 2026  ", day(2026, 12, 31)},
        {"SEPT 1, 2001", day(2001, 9, 1)},
        {"May 5, 03", day(2003, 5, 5)},
        {"Feb 29, 2024", day(2024, 2, 29)},
        {"February 12, 1969 4:35:47 PM", day(1969, 2, 12) + (16 * 3600 + 35 * 60 + 47) / 86400.0},
        {"Feb 29, 2023", std::nullopt},
        {"Janu 12, 2003", std::nullopt},
        {"Smarch 12, 2003", std::nullopt},
        {"January 2003", std::nullopt},
        {"12 January", std::nullopt},
        {"January 12,, 2003", std::nullopt},
        {"January12, 2003", std::nullopt},
        {"January 12, 203", std::nullopt},
        {"1 PM", 13 * 3600 / 86400.0},
    };
    expectParsedDates(cases);
}

TEST(DateTime, WeekdaysCountFromSunday) {
    EXPECT_EQ(weekdayOf(Date{0.0}), 7);      // 1899-12-30, a Saturday
    EXPECT_EQ(weekdayOf(Date{46387.0}), 5);  // 2026-12-31, a Thursday
    EXPECT_EQ(weekdayOf(Date{-1.25}), 6);    // 1899-12-29, a Friday
}

}  // namespace
}  // namespace qm::automation
