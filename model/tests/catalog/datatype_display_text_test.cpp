// The display text of a datatype from its catalog entry: the examples of the
// common text, and the PostgreSQL and MySQL rules.

#include "nbx/datatype_display.h"

#include <gtest/gtest.h>

namespace {

using nbx::catalogDatatypeDisplayName;
using nbx::datatype_settings;
using nbx::NBXMetaDatatype;

constexpr std::uint32_t odbc = 168;
constexpr std::uint32_t mysql_8 = 357;
constexpr std::uint32_t postgresql_13 = 361;

NBXMetaDatatype length_entry(const char* name, bool required, std::int32_t default_length) {
    return NBXMetaDatatype(nullptr, name, "", true, required, default_length, 0, 0, false, false, 0, 0, false, false, 0,
                           0, false);
}

NBXMetaDatatype precision_entry(const char* name, std::int32_t default_precision, bool allows_scale) {
    return NBXMetaDatatype(nullptr, name, "", false, false, 0, 0, 0, true, false, default_precision, 0, allows_scale,
                           false, 0, 0, false);
}

datatype_settings with(std::optional<std::int64_t> length, std::optional<std::int32_t> precision,
                       std::optional<std::int32_t> scale, bool isUnsigned = false, std::string dimensions = "") {
    return datatype_settings{length, precision, scale, isUnsigned, std::move(dimensions)};
}

struct display_case {
    const char* what;
    std::uint32_t kind;
    NBXMetaDatatype entry;
    datatype_settings settings;
    const char* expected;
};

class DisplayText : public testing::TestWithParam<display_case> {};

TEST_P(DisplayText, Is) {
    const display_case& c = GetParam();
    EXPECT_EQ(catalogDatatypeDisplayName(c.kind, c.entry, c.settings), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DisplayText,
    testing::Values(
        display_case{"the default length is left out", odbc, length_entry("CHAR", false, 20), with(20, {}, {}), "CHAR"},
        display_case{"another length is shown", odbc, length_entry("CHAR", false, 20), with(30, {}, {}), "CHAR(30)"},
        display_case{"a required length is always shown", odbc, length_entry("VARCHAR", true, 20), with(20, {}, {}),
                     "VARCHAR(20)"},
        display_case{"no length set shows none", odbc, length_entry("VARCHAR", true, 20), {}, "VARCHAR"},
        display_case{"precision and scale", odbc, precision_entry("DECIMAL", 0, true), with({}, 10, 2),
                     "DECIMAL(10,2)"},
        display_case{"a default scale is left out", odbc, precision_entry("DECIMAL", 0, true), with({}, 10, 0),
                     "DECIMAL(10)"},
        display_case{"a scale alone opens the bracket", odbc, precision_entry("DECIMAL", 0, true), with({}, {}, 2),
                     "DECIMAL(2)"},
        display_case{"a precision without scale is shown", postgresql_13, precision_entry("float", 0, false),
                     with({}, 5, {}), "float(5)"},
        display_case{"the default precision is left out", mysql_8, precision_entry("TINYINT", 4, false),
                     with({}, 4, {}), "TINYINT"},
        display_case{"an unsigned INT of width 10", mysql_8, precision_entry("INT", 11, false), with({}, 10, {}, true),
                     "INT"},
        display_case{"a signed INT of width 10", mysql_8, precision_entry("INT", 11, false), with({}, 10, {}, false),
                     "INT(10)"},
        display_case{"the unsigned width is MySQL's only", odbc, precision_entry("INTEGER", 11, false),
                     with({}, 10, {}, true), "INTEGER(10)"},
        display_case{"ENUM by its name alone", mysql_8, length_entry("ENUM", false, 0), with(5, {}, {}), "ENUM"},
        display_case{"a zone in upper case",
                     postgresql_13,
                     length_entry("TIME WITH TIME ZONE", false, 6),
                     {},
                     "time with time zone"},
        display_case{"the precision before the zone", postgresql_13, length_entry("time with time zone", false, 6),
                     with(2, {}, {}), "time(2) with time zone"},
        display_case{"a timestamp without zone", postgresql_13, length_entry("timestamp without time zone", false, 6),
                     with(3, {}, {}), "timestamp(3) without time zone"},
        display_case{"array dimensions", postgresql_13, precision_entry("integer", 0, false),
                     with({}, {}, {}, false, "[]"), "integer[]"},
        display_case{"dimensions after the length", postgresql_13, length_entry("varchar", false, 0),
                     with(10, {}, {}, false, "[2][3]"), "varchar(10)[2][3]"}),
    [](const testing::TestParamInfo<display_case>& info) { return "case" + std::to_string(info.index); });

}  // namespace
