// Now, Date, Time, Timer, the date parts, Weekday, the names, DateSerial,
// TimeSerial, DateValue and TimeValue.

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

class DateFunctions : public BuiltinTest {};

TEST_F(DateFunctions, TheClockGivesNowDateTimeAndTimer) {
    // The fixed clock reads Sunday 2026-03-15 13:45:30.250.
    EXPECT_EQ(call("Now"), date(2026, 3, 15, 13, 45, 30));
    EXPECT_EQ(call("Date"), date(2026, 3, 15));
    EXPECT_EQ(call("Time"), time(13, 45, 30));
    EXPECT_EQ(call("Timer"), f32(13 * 3600 + 45 * 60 + 30.25f));
    EXPECT_EQ(call("CStr", {call("Now")}), str("3/15/2026 1:45:30 PM"));
    EXPECT_EQ(call("CStr", {call("Time")}), str("1:45:30 PM"));
}

TEST_F(DateFunctions, TheFractionOfASecondIsDroppedNotRounded) {
    context().clock = [] { return automation::Date{dateOf(2026, 12, 31, 23, 59, 59).days + 0.9 / 86400.0}; };
    EXPECT_EQ(call("Now"), date(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ(call("Date"), date(2026, 12, 31));
    EXPECT_EQ(call("Time"), time(23, 59, 59));
    EXPECT_NEAR(call("Timer").single(), 86399.9f, 0.01f);
}

TEST_F(DateFunctions, WithoutAClockTheSystemClockIsRead) {
    RuntimeContext context;
    const double before = systemLocalNow().days;
    const double now = call("Now", {}, context).date().days;
    const double after = systemLocalNow().days;
    const double oneSecond = 1.0 / 86400;
    EXPECT_GE(now, before - oneSecond);
    EXPECT_LE(now, after + oneSecond);
}

TEST_F(DateFunctions, PartsOfADate) {
    const Variant moment = date(2024, 2, 29, 23, 59, 58);
    expectCases({
        {"Year", "Year", {moment}, i16(2024)},
        {"Month", "Month", {moment}, i16(2)},
        {"Day", "Day", {moment}, i16(29)},
        {"Hour", "Hour", {moment}, i16(23)},
        {"Minute", "Minute", {moment}, i16(59)},
        {"Second", "Second", {moment}, i16(58)},
        {"from text", "Year", {str("12/31/1999")}, i16(1999)},
        {"from a number", "Day", {i16(2)}, i16(1)},
        {"a time alone has the date 12/30/1899", "Year", {time(8, 0, 0)}, i16(1899)},
        {"before 1899 the time still counts forwards", "Hour", {Variant::ofDate(automation::Date{-1.25})}, i16(6)},
        {"Year of Null", "Year", {null()}, null()},
        {"Month of Null", "Month", {null()}, null()},
        {"Day of Null", "Day", {null()}, null()},
        {"Hour of Null", "Hour", {null()}, null()},
        {"Minute of Null", "Minute", {null()}, null()},
        {"Second of Null", "Second", {null()}, null()},
    });
    expectErrors({
        {"words", "Year", {str("not a date")}, 13},
        {"out of range", "Month", {f64(1e7)}, 6},
    });
}

TEST_F(DateFunctions, WeekdayCountsFromTheFirstDayOfTheWeek) {
    const Variant sunday = date(2026, 3, 15);
    const Variant wednesday = date(2026, 3, 18);
    expectCases({
        {"Sunday", "Weekday", {sunday}, i16(1)},
        {"Wednesday", "Weekday", {wednesday}, i16(4)},
        {"Monday first", "Weekday", {wednesday, i16(2)}, i16(3)},
        {"Saturday first", "Weekday", {sunday, i16(7)}, i16(2)},
        {"system first day is Sunday", "Weekday", {wednesday, i16(0)}, i16(4)},
        {"12/30/1899 was a Saturday", "Weekday", {i16(0)}, i16(7)},
        {"Null", "Weekday", {null()}, null()},
    });
    expectErrors({
        {"first day 8", "Weekday", {sunday, i16(8)}, 5},
        {"first day -1", "Weekday", {sunday, i16(-1)}, 5},
    });
}

TEST_F(DateFunctions, WeekdayAndMonthNames) {
    expectCases({
        {"weekday 1", "WeekdayName", {i16(1)}, str("Sunday")},
        {"abbreviated", "WeekdayName", {i16(4), boolean(true)}, str("Wed")},
        {"counted from Monday", "WeekdayName", {i16(1), boolean(false), i16(2)}, str("Monday")},
        {"counted from Saturday", "WeekdayName", {i16(7), boolean(false), i16(7)}, str("Friday")},
        {"month", "MonthName", {i16(1)}, str("January")},
        {"abbreviated month", "MonthName", {i16(9), boolean(true)}, str("Sep")},
    });
    expectErrors({
        {"weekday 0", "WeekdayName", {i16(0)}, 5},
        {"weekday 8", "WeekdayName", {i16(8)}, 5},
        {"month 13", "MonthName", {i16(13)}, 5},
        {"month 0", "MonthName", {i16(0)}, 5},
        {"Null month", "MonthName", {null()}, 94},
    });
}

TEST_F(DateFunctions, DateSerialRunsOverItsUnits) {
    expectCases({
        {"plain", "DateSerial", {i16(2026), i16(12), i16(31)}, date(2026, 12, 31)},
        {"month 13 is next January", "DateSerial", {i16(2026), i16(13), i16(1)}, date(2027, 1, 1)},
        {"day 0 is the previous month's last day", "DateSerial", {i16(2024), i16(3), i16(0)}, date(2024, 2, 29)},
        {"negative day", "DateSerial", {i16(2026), i16(1), i16(-1)}, date(2025, 12, 30)},
        {"month 0", "DateSerial", {i16(2026), i16(0), i16(1)}, date(2025, 12, 1)},
        {"negative month", "DateSerial", {i16(2026), i16(-13), i16(1)}, date(2024, 11, 1)},
        {"day 400", "DateSerial", {i16(2026), i16(1), i16(400)}, date(2027, 2, 4)},
        {"year 29 is 2029", "DateSerial", {i16(29), i16(1), i16(1)}, date(2029, 1, 1)},
        {"year 30 is 1930", "DateSerial", {i16(30), i16(1), i16(1)}, date(1930, 1, 1)},
        {"the first date", "DateSerial", {i16(100), i16(1), i16(1)}, date(100, 1, 1)},
        {"the last date", "DateSerial", {i16(9999), i16(12), i16(31)}, date(9999, 12, 31)},
        {"arguments round half to even", "DateSerial", {f64(2026.5), f64(1.5), f64(2.5)}, date(2026, 2, 2)},
    });
    expectErrors({
        {"past the last date", "DateSerial", {i16(9999), i16(12), i16(32)}, 5},
        {"before the first date", "DateSerial", {i16(100), i16(1), i16(0)}, 5},
        {"year 10000", "DateSerial", {i16(10000), i16(1), i16(1)}, 5},
        {"negative year", "DateSerial", {i16(-1), i16(1), i16(1)}, 5},
        {"argument beyond Integer", "DateSerial", {i16(2026), i16(1), i32(40000)}, 6},
        {"Null", "DateSerial", {null(), i16(1), i16(1)}, 94},
    });
}

TEST_F(DateFunctions, TimeSerialRunsOverIntoDays) {
    expectCases({
        {"plain", "TimeSerial", {i16(13), i16(2), i16(3)}, time(13, 2, 3)},
        {"75 minutes", "TimeSerial", {i16(1), i16(75), i16(0)}, time(2, 15, 0)},
        {"negative seconds", "TimeSerial", {i16(12), i16(0), i16(-1)}, time(11, 59, 59)},
        {"25 hours is the next day", "TimeSerial", {i16(25), i16(0), i16(0)}, date(1899, 12, 31, 1, 0, 0)},
        {"before midnight of day 0", "TimeSerial", {i16(-1), i16(0), i16(0)}, date(1899, 12, 29, 23, 0, 0)},
    });
    EXPECT_EQ(call("CStr", {call("TimeSerial", {i16(23), i16(59), i16(59)})}), str("11:59:59 PM"));
    expectErrors({
        {"beyond Integer", "TimeSerial", {i32(32768), i16(0), i16(0)}, 6},
        {"Null", "TimeSerial", {i16(1), null(), i16(0)}, 94},
    });
}

TEST_F(DateFunctions, DateValueAndTimeValueKeepOneHalf) {
    expectCases({
        {"DateValue of text drops the time", "DateValue", {str("12/31/2026 1:02:03 PM")}, date(2026, 12, 31)},
        {"DateValue of ISO text", "DateValue", {str("2026-02-28")}, date(2026, 2, 28)},
        {"DateValue of a month name", "DateValue", {str("September 11, 1963")}, date(1963, 9, 11)},
        {"DateValue of a date", "DateValue", {date(2026, 1, 2, 3, 4, 5)}, date(2026, 1, 2)},
        {"TimeValue of text", "TimeValue", {str("12/31/2026 1:02:03 PM")}, time(13, 2, 3)},
        {"TimeValue of a 24-hour time", "TimeValue", {str("23:15")}, time(23, 15, 0)},
        {"TimeValue of Null", "TimeValue", {null()}, null()},
        {"DateValue before 1899",
         "DateValue",
         {Variant::ofDate(automation::Date{-1.25})},
         Variant::ofDate(automation::Date{-1})},
    });
    expectErrors({
        {"DateValue of Null", "DateValue", {null()}, 94},
        {"DateValue of words", "DateValue", {str("tomorrow")}, 13},
        {"DateValue of an impossible date", "DateValue", {str("2/30/2026")}, 13},
        {"TimeValue of an impossible time", "TimeValue", {str("25:00")}, 13},
    });
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
