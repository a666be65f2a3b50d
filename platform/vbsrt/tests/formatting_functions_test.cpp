// FormatNumber, FormatCurrency, FormatPercent and FormatDateTime in our
// fixed US English form.

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

class FormattingFunctions : public BuiltinTest {};

TEST_F(FormattingFunctions, FormatNumberDefaultsToTwoDecimalsAndGroups) {
    expectCases({
        {"groups", "FormatNumber", {i32(20000)}, str("20,000.00")},
        {"five decimals", "FormatNumber", {i32(20000), i16(5)}, str("20,000.00000")},
        {"no decimals", "FormatNumber", {f64(1234.5), i16(0)}, str("1,235")},
        {"half away from zero", "FormatNumber", {f64(2.5), i16(0)}, str("3")},
        {"negative half away from zero", "FormatNumber", {f64(-2.5), i16(0)}, str("-3")},
        {"1.005 reads as 1.005", "FormatNumber", {f64(1.005)}, str("1.01")},
        {"a carry through every digit", "FormatNumber", {f64(999999.995)}, str("1,000,000.00")},
        {"leading zero", "FormatNumber", {f64(0.2)}, str("0.20")},
        {"no leading zero", "FormatNumber", {f64(0.2), i16(-1), i16(0)}, str(".20")},
        {"negative without leading zero", "FormatNumber", {f64(-0.5), i16(2), i16(0)}, str("-.50")},
        {"parentheses", "FormatNumber", {i16(-50), i16(-1), i16(-2), i16(-1)}, str("(50.00)")},
        {"no parentheses", "FormatNumber", {i16(-50), i16(-1), i16(-2), i16(0)}, str("-50.00")},
        {"no grouping", "FormatNumber", {i32(1000000), i16(-1), i16(-2), i16(-2), i16(0)}, str("1000000.00")},
        {"explicit grouping", "FormatNumber", {i32(1000000), i16(-1), i16(-2), i16(-2), i16(-1)}, str("1,000,000.00")},
        {"a negative number rounding to zero has no sign", "FormatNumber", {f64(-0.001)}, str("0.00")},
        {"large", "FormatNumber", {f64(1.5e15), i16(0)}, str("1,500,000,000,000,000")},
        {"small", "FormatNumber", {f64(1.25e-7), i16(9)}, str("0.000000125")},
        {"text", "FormatNumber", {str("1234.567")}, str("1,234.57")},
        {"Boolean", "FormatNumber", {boolean(true), i16(0)}, str("-1")},
        {"Empty", "FormatNumber", {empty()}, str("0.00")},
        {"Currency digits are exact",
         "FormatNumber",
         {Variant::ofCurrency(automation::Currency{9223372036854775807}), i16(4)},
         str("922,337,203,685,477.5807")},
        {"omitted arguments", "FormatNumber", {f64(-1234.5), missing(), missing(), i16(-1)}, str("(1,234.50)")},
    });
    expectErrors({
        {"Null", "FormatNumber", {null()}, 94},
        {"words", "FormatNumber", {str("abc")}, 13},
        {"decimals -2", "FormatNumber", {i16(1), i16(-2)}, 5},
        {"decimals 256", "FormatNumber", {i16(1), i16(256)}, 5},
    });
}

TEST_F(FormattingFunctions, FormatCurrencyAndFormatPercent) {
    expectCases({
        {"currency", "FormatCurrency", {f64(1234.5)}, str("$1,234.50")},
        {"negative currency in parentheses", "FormatCurrency", {f64(-1234.5)}, str("($1,234.50)")},
        {"negative currency with a sign",
         "FormatCurrency",
         {f64(-1234.5), i16(-1), i16(-2), i16(0)},
         str("-$1,234.50")},
        {"currency without decimals", "FormatCurrency", {f64(0.5), i16(0)}, str("$1")},
        {"percent", "FormatPercent", {f64(0.1234)}, str("12.34%")},
        {"percent of a whole", "FormatPercent", {i16(2), i16(0)}, str("200%")},
        {"negative percent", "FormatPercent", {f64(-0.5)}, str("-50.00%")},
        {"percent in parentheses", "FormatPercent", {f64(-0.5), i16(1), i16(-2), i16(-1)}, str("(50.0%)")},
        {"percent of a Currency", "FormatPercent", {cur(0.0005), i16(2)}, str("0.05%")},
        {"percent grouping", "FormatPercent", {i16(100), i16(0)}, str("10,000%")},
    });
    EXPECT_EQ(errorOf("FormatPercent", {null()}), 94);
    EXPECT_EQ(errorOf("FormatCurrency", {null()}), 94);
}

TEST_F(FormattingFunctions, FormatDateTimeNamedFormats) {
    const Variant moment = date(2026, 12, 31, 13, 2, 3);
    expectCases({
        {"general", "FormatDateTime", {moment}, str("12/31/2026 1:02:03 PM")},
        {"general date only", "FormatDateTime", {date(2026, 12, 31), i16(0)}, str("12/31/2026")},
        {"general time only", "FormatDateTime", {time(0, 5, 0), i16(0)}, str("12:05:00 AM")},
        {"long date", "FormatDateTime", {moment, i16(1)}, str("Thursday, December 31, 2026")},
        {"short date", "FormatDateTime", {moment, i16(2)}, str("12/31/2026")},
        {"long time", "FormatDateTime", {moment, i16(3)}, str("1:02:03 PM")},
        {"short time", "FormatDateTime", {moment, i16(4)}, str("13:02")},
        {"short time before ten", "FormatDateTime", {date(2026, 1, 2, 9, 5, 0), i16(4)}, str("09:05")},
        {"midnight in long time", "FormatDateTime", {date(2026, 1, 2), i16(3)}, str("12:00:00 AM")},
        {"text", "FormatDateTime", {str("2026-07-04"), i16(1)}, str("Saturday, July 4, 2026")},
    });
    expectErrors({
        {"Null", "FormatDateTime", {null()}, 94},
        {"format 5", "FormatDateTime", {moment, i16(5)}, 5},
        {"format -1", "FormatDateTime", {moment, i16(-1)}, 5},
        {"words", "FormatDateTime", {str("soon")}, 13},
    });
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
