// The display text of a datatype from its catalog entry: the examples of the
// common text, and the Oracle, DB2, PostgreSQL and MySQL rules.

#include "nbx/datatype_display.h"

#include <gtest/gtest.h>

namespace {

using nbx::catalogDatatypeDisplayName;
using nbx::datatype_settings;
using nbx::NBXMetaDatatype;

constexpr std::uint32_t oracle_12c = 359;
constexpr std::uint32_t db2_luw_9_7 = 252;
constexpr std::uint32_t db2_zos = 230;
constexpr std::uint32_t odbc = 168;
constexpr std::uint32_t access_2010 = 277;
constexpr std::uint32_t mysql_8 = 357;
constexpr std::uint32_t postgresql_13 = 361;

NBXMetaDatatype length_entry(const char* name, bool required, std::int32_t default_length) {
    return NBXMetaDatatype(nullptr, name, "", true, required, default_length, 0, 0, false, false, 0, 0, false, false, 0,
                           0, false);
}

NBXMetaDatatype precision_entry(const char* name, std::int32_t default_precision, bool allows_scale,
                                std::int32_t default_scale = 0) {
    return NBXMetaDatatype(nullptr, name, "", false, false, 0, 0, 0, true, false, default_precision, 0, allows_scale,
                           false, default_scale, 0, false);
}

NBXMetaDatatype plain_entry(const char* name) {
    return NBXMetaDatatype(nullptr, name, "", false, false, 0, 0, 0, false, false, 0, 0, false, false, 0, 0, false);
}

datatype_settings with(std::optional<std::int64_t> length, std::optional<std::int32_t> precision,
                       std::optional<std::int32_t> scale, bool isUnsigned = false, std::string dimensions = "") {
    datatype_settings settings;
    settings.length = length;
    settings.precision = precision;
    settings.scale = scale;
    settings.isUnsigned = isUnsigned;
    settings.dimensions = std::move(dimensions);
    return settings;
}

datatype_settings referring_to(std::optional<std::string> type) {
    datatype_settings settings;
    settings.referencedType = std::move(type);
    return settings;
}

datatype_settings semantics(std::optional<std::int64_t> length, std::optional<bool> chars) {
    datatype_settings settings = with(length, {}, {});
    settings.charSemantics = chars;
    return settings;
}

struct display_case {
    const char* what;
    std::uint32_t kind;
    NBXMetaDatatype entry;
    datatype_settings settings;
    const char* expected;
};

// A failing case names itself rather than its bytes.
void PrintTo(const display_case& c, std::ostream* os) { *os << c.what; }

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
        display_case{"a time's fractional seconds are shown", mysql_8, precision_entry("TIME", 0, false),
                     with({}, 5, {}), "TIME(5)"},
        // An unset scale is the product's default: it must not bring out the
        // default precision, which the server would read with scale 0.
        display_case{"an unset scale is the default one", access_2010, precision_entry("DECIMAL", 18, true, 4),
                     with({}, 18, {}), "DECIMAL"},
        display_case{"an unset scale keeps a precision of its own", access_2010,
                     precision_entry("DECIMAL", 18, true, 4), with({}, 12, {}), "DECIMAL(12)"},
        display_case{"a scale of 0 differs from the default 4", access_2010, precision_entry("DECIMAL", 18, true, 4),
                     with({}, 18, 0), "DECIMAL(18,0)"},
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
                     with(10, {}, {}, false, "[2][3]"), "varchar(10)[2][3]"},
        display_case{"dimensions are PostgreSQL's only", odbc, length_entry("varchar", false, 0),
                     with(10, {}, {}, false, "[]"), "varchar(10)"},
        display_case{"an interval's day precision", oracle_12c, precision_entry("interval day to second", 0, true),
                     with({}, 3, {}), "INTERVAL DAY(3) TO SECOND"},
        display_case{"an interval's two precisions", oracle_12c, precision_entry("INTERVAL DAY TO SECOND", 0, true),
                     with({}, 2, 6), "INTERVAL DAY(2) TO SECOND(6)"},
        display_case{"an interval without precisions",
                     oracle_12c,
                     precision_entry("INTERVAL YEAR TO MONTH", 0, false),
                     {},
                     "INTERVAL YEAR TO MONTH"},
        display_case{"an interval's year precision", oracle_12c, precision_entry("INTERVAL YEAR TO MONTH", 0, false),
                     with({}, 4, {}), "INTERVAL YEAR(4) TO MONTH"},
        display_case{"an Oracle REF names its type", oracle_12c, plain_entry("REF"), referring_to("ADDRESS_T"),
                     "REF ADDRESS_T"},
        display_case{"an Oracle REF to nothing", oracle_12c, plain_entry("REF"), referring_to({}), "REF"},
        display_case{"BYTE semantics in the brackets", oracle_12c, length_entry("VARCHAR2", true, 0),
                     semantics(20, false), "VARCHAR2(20 BYTE)"},
        display_case{"CHAR semantics without a length", oracle_12c, length_entry("CHAR", false, 1), semantics(1, true),
                     "CHAR(1 CHAR)"},
        display_case{"no semantics found", oracle_12c, length_entry("VARCHAR2", true, 0), semantics(20, {}),
                     "VARCHAR2(20)"},
        display_case{"a DB2 REF names its type in brackets", db2_luw_9_7, plain_entry("ref"), referring_to("PERSON_T"),
                     "REF(PERSON_T)"},
        display_case{"a DB2 for z/OS REF to nothing", db2_zos, plain_entry("REF"), referring_to({}), "REF()"},
        display_case{"REF is a type of its own elsewhere", odbc, plain_entry("REF"), referring_to("PERSON_T"), "REF"}),
    [](const testing::TestParamInfo<display_case>& info) { return "case" + std::to_string(info.index); });

}  // namespace
