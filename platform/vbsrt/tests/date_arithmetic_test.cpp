// DateAdd, DateDiff and DatePart across month ends, leap years, week rules
// and the range of dates.

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

class DateArithmetic : public BuiltinTest {};

TEST_F(DateArithmetic, DateAddStaysOnRealDates) {
    expectCases({
        {"a month after January 31 in a leap year",
         "DateAdd",
         {str("m"), i16(1), date(2024, 1, 31)},
         date(2024, 2, 29)},
        {"a month after January 31", "DateAdd", {str("m"), i16(1), date(2025, 1, 31)}, date(2025, 2, 28)},
        {"a month before March 31", "DateAdd", {str("m"), i16(-1), date(2025, 3, 31)}, date(2025, 2, 28)},
        {"a year after February 29", "DateAdd", {str("yyyy"), i16(1), date(2024, 2, 29)}, date(2025, 2, 28)},
        {"four years after February 29", "DateAdd", {str("yyyy"), i16(4), date(2024, 2, 29)}, date(2028, 2, 29)},
        {"a quarter", "DateAdd", {str("q"), i16(1), date(2025, 11, 30)}, date(2026, 2, 28)},
        {"months keep the time",
         "DateAdd",
         {str("m"), i16(2), date(2026, 1, 15, 8, 30, 0)},
         date(2026, 3, 15, 8, 30, 0)},
        {"days across a year end",
         "DateAdd",
         {str("d"), i16(1), date(2025, 12, 31, 23, 0, 0)},
         date(2026, 1, 1, 23, 0, 0)},
        {"y adds days", "DateAdd", {str("y"), i16(60), date(2024, 1, 1)}, date(2024, 3, 1)},
        {"w adds days", "DateAdd", {str("w"), i16(-1), date(2024, 3, 1)}, date(2024, 2, 29)},
        {"weeks", "DateAdd", {str("ww"), i16(2), date(2026, 2, 20)}, date(2026, 3, 6)},
        {"hours across midnight", "DateAdd", {str("h"), i16(3), date(2026, 1, 1, 22, 0, 0)}, date(2026, 1, 2, 1, 0, 0)},
        {"minutes backwards",
         "DateAdd",
         {str("n"), i16(-90), date(2026, 1, 1, 0, 30, 0)},
         date(2025, 12, 31, 23, 0, 0)},
        {"seconds", "DateAdd", {str("s"), i32(86400), date(2026, 1, 1)}, date(2026, 1, 2)},
        {"interval in any case", "DateAdd", {str("YYYY"), i16(1), date(2026, 1, 1)}, date(2027, 1, 1)},
        {"the number rounds half to even", "DateAdd", {str("d"), f64(2.5), date(2026, 1, 1)}, date(2026, 1, 3)},
        {"a date as text", "DateAdd", {str("d"), i16(1), str("12/31/2026")}, date(2027, 1, 1)},
        {"hours from day 0 into the days before it",
         "DateAdd",
         {str("h"), i16(-1), time(0, 30, 0)},
         date(1899, 12, 29, 23, 30, 0)},
        {"Null date", "DateAdd", {str("d"), i16(1), null()}, null()},
    });
    expectErrors({
        {"unknown interval", "DateAdd", {str("x"), i16(1), date(2026, 1, 1)}, 5},
        {"interval with blanks", "DateAdd", {str(" d"), i16(1), date(2026, 1, 1)}, 5},
        {"before the year 100", "DateAdd", {str("yyyy"), i16(-2000), date(2026, 1, 1)}, 5},
        {"after the year 9999", "DateAdd", {str("d"), i16(1), date(9999, 12, 31)}, 5},
        {"a huge number", "DateAdd", {str("s"), f64(1e300), date(2026, 1, 1)}, 5},
        {"Null number", "DateAdd", {str("d"), null(), date(2026, 1, 1)}, 94},
        {"Null interval", "DateAdd", {null(), i16(1), date(2026, 1, 1)}, 94},
        {"words as date", "DateAdd", {str("d"), i16(1), str("soon")}, 13},
    });
}

TEST_F(DateArithmetic, DateDiffCountsBoundariesBetweenTwoDates) {
    const Variant from = date(2009, 1, 31);
    const Variant to = date(2010, 1, 31, 23, 59, 0);
    expectCases({
        {"years", "DateDiff", {str("yyyy"), from, to}, i32(1)},
        {"quarters", "DateDiff", {str("q"), from, to}, i32(4)},
        {"months", "DateDiff", {str("m"), from, to}, i32(12)},
        {"days of year", "DateDiff", {str("y"), from, to}, i32(365)},
        {"days", "DateDiff", {str("d"), from, to}, i32(365)},
        {"weekdays", "DateDiff", {str("w"), from, to}, i32(52)},
        {"weeks", "DateDiff", {str("ww"), from, to}, i32(53)},
        {"hours", "DateDiff", {str("h"), from, to}, i32(8783)},
        {"minutes", "DateDiff", {str("n"), from, to}, i32(527039)},
        {"seconds", "DateDiff", {str("s"), from, to}, i32(31622340)},
        {"backwards is negative", "DateDiff", {str("d"), to, from}, i32(-365)},
    });
}

TEST_F(DateArithmetic, DateDiffAtTheEdges) {
    expectCases({
        {"December 31 to January 1 is a year", "DateDiff", {str("yyyy"), date(2025, 12, 31), date(2026, 1, 1)}, i32(1)},
        {"January 1 to December 31 is none", "DateDiff", {str("yyyy"), date(2025, 1, 1), date(2025, 12, 31)}, i32(0)},
        {"month ends", "DateDiff", {str("m"), date(2024, 1, 31), date(2024, 2, 1)}, i32(1)},
        {"leap February", "DateDiff", {str("d"), date(2024, 2, 1), date(2024, 3, 1)}, i32(29)},
        {"a leap year", "DateDiff", {str("d"), date(2024, 1, 1), date(2025, 1, 1)}, i32(366)},
        {"midnight counts, not 24 hours",
         "DateDiff",
         {str("d"), date(2026, 1, 1, 23, 0, 0), date(2026, 1, 2, 1, 0, 0)},
         i32(1)},
        {"hour boundaries", "DateDiff", {str("h"), date(2026, 1, 1, 10, 59, 0), date(2026, 1, 1, 11, 1, 0)}, i32(1)},
        {"w truncates towards zero", "DateDiff", {str("w"), date(2026, 1, 13), date(2026, 1, 1)}, i32(-1)},
        {"ww counts Sundays: Saturday to Sunday",
         "DateDiff",
         {str("ww"), date(2026, 3, 14), date(2026, 3, 15)},
         i32(1)},
        {"ww does not count the first date's Sunday",
         "DateDiff",
         {str("ww"), date(2026, 3, 15), date(2026, 3, 21)},
         i32(0)},
        {"ww counting Mondays", "DateDiff", {str("ww"), date(2026, 3, 15), date(2026, 3, 16), i16(2)}, i32(1)},
        // -1.75 is 1899-12-29 18:00, twelve hours before 1899-12-30 06:00.
        {"across 1899-12-30", "DateDiff", {str("h"), Variant::ofDate(automation::Date{-1.75}), time(6, 0, 0)}, i32(12)},
        {"text dates", "DateDiff", {str("d"), str("1/1/2026"), str("2026-01-31")}, i32(30)},
        {"Null first", "DateDiff", {str("d"), null(), date(2026, 1, 1)}, null()},
        {"Null second", "DateDiff", {str("d"), date(2026, 1, 1), null()}, null()},
    });
    expectErrors({
        {"seconds beyond a Long", "DateDiff", {str("s"), date(100, 1, 1), date(9999, 12, 31)}, 6},
        {"unknown interval", "DateDiff", {str("dd"), date(2026, 1, 1), date(2026, 1, 2)}, 5},
        {"first day of week 8", "DateDiff", {str("d"), date(2026, 1, 1), date(2026, 1, 2), i16(8)}, 5},
        {"first week rule 4", "DateDiff", {str("d"), date(2026, 1, 1), date(2026, 1, 2), i16(1), i16(4)}, 5},
    });
}

TEST_F(DateArithmetic, DatePartExtractsEachInterval) {
    const Variant moment = date(2026, 8, 19, 14, 5, 9);  // a Wednesday
    expectCases({
        {"year", "DatePart", {str("yyyy"), moment}, i16(2026)},
        {"quarter", "DatePart", {str("q"), moment}, i16(3)},
        {"month", "DatePart", {str("m"), moment}, i16(8)},
        {"day of year", "DatePart", {str("y"), moment}, i16(231)},
        {"day", "DatePart", {str("d"), moment}, i16(19)},
        {"weekday", "DatePart", {str("w"), moment}, i16(4)},
        {"weekday from Monday", "DatePart", {str("w"), moment, i16(2)}, i16(3)},
        {"week", "DatePart", {str("ww"), moment}, i16(34)},
        {"hour", "DatePart", {str("h"), moment}, i16(14)},
        {"minute", "DatePart", {str("n"), moment}, i16(5)},
        {"second", "DatePart", {str("s"), moment}, i16(9)},
        {"day of year in a leap year", "DatePart", {str("y"), date(2024, 12, 31)}, i16(366)},
        {"Null", "DatePart", {str("d"), null()}, null()},
    });
    EXPECT_EQ(errorOf("DatePart", {str("x"), moment}), 5);
}

TEST_F(DateArithmetic, WeekOfYearFollowsTheFirstWeekRule) {
    // January 1, 2021 was a Friday; 2027 starts on a Friday too, 2026 on a
    // Thursday, 2025 on a Wednesday.
    const Variant monday = i16(2);
    const Variant jan1 = i16(1);
    const Variant fourDays = i16(2);
    const Variant fullWeek = i16(3);
    expectCases({
        {"Jan1: January 1 is week 1", "DatePart", {str("ww"), date(2021, 1, 1), monday, jan1}, i16(1)},
        {"Jan1: the next Monday starts week 2", "DatePart", {str("ww"), date(2021, 1, 4), monday, jan1}, i16(2)},
        {"Jan1: December 31 can be week 53", "DatePart", {str("ww"), date(2020, 12, 31), monday, jan1}, i16(53)},
        {"four days: a Friday January 1 is the last week of the year before",
         "DatePart",
         {str("ww"), date(2021, 1, 1), monday, fourDays},
         i16(53)},
        {"four days: the first Monday starts week 1",
         "DatePart",
         {str("ww"), date(2021, 1, 4), monday, fourDays},
         i16(1)},
        {"four days: a Thursday January 1 is week 1",
         "DatePart",
         {str("ww"), date(2026, 1, 1), monday, fourDays},
         i16(1)},
        {"four days: December 29 can be week 1 of the next year",
         "DatePart",
         {str("ww"), date(2025, 12, 29), monday, fourDays},
         i16(1)},
        {"four days: an ordinary date", "DatePart", {str("ww"), date(2026, 8, 19), monday, fourDays}, i16(34)},
        {"full week: days before the first full week",
         "DatePart",
         {str("ww"), date(2026, 1, 4), monday, fullWeek},
         i16(52)},
        {"full week: the first full week", "DatePart", {str("ww"), date(2026, 1, 5), monday, fullWeek}, i16(1)},
        {"system rule is January 1", "DatePart", {str("ww"), date(2021, 1, 1), monday, i16(0)}, i16(1)},
    });
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
