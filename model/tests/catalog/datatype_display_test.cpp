// The display text of an object's datatype: the common text with length,
// precision and scale where they differ from the catalog entry's defaults,
// and each family's own forms, with the examples and negatives of the rules.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalog_model.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"

namespace nbx {
namespace {

using nbx_test::catalog_model;

constexpr std::uint32_t default_column_template = 91;

struct entry_rule {
    bool allows_length = false, requires_length = false;
    std::int32_t default_length = 0;
    bool allows_precision = false;
    std::int32_t default_precision = 0;
    bool allows_scale = false;
    std::int32_t default_scale = 0;
};

NBXMetaDatatype entry(const std::string& name, const entry_rule& r) {
    return NBXMetaDatatype(nullptr, name, "", r.allows_length, r.requires_length, r.default_length, 0, 0,
                           r.allows_precision, false, r.default_precision, 0, r.allows_scale, false, r.default_scale, 0,
                           false);
}

// A model of one kind with a table to hold columns.
struct display_model : catalog_model {
    explicit display_model(std::uint32_t kind) : catalog_model(kind), table(make(meta_type::table)) {}

    opf::object* builtin(const std::string& name, const entry_rule& rule = {}) {
        // Built in, so the name keeps the blanks a physical model's names may not hold.
        opf::object* t = make(meta_type::type);
        set<bool>(t, 471, true);
        set<std::string>(t, 1, name);
        set<std::int32_t>(t, 227, 1);
        setValue(t, 235, meta_datatype_property(entry(name, rule)));
        return t;
    }
    opf::object* column(opf::object* type, std::optional<std::int64_t> length = {},
                        std::optional<std::int32_t> precision = {}, std::optional<std::int32_t> scale = {}) {
        opf::object* c = make(meta_type::column, table);
        setRef(c, 236, type);
        if (length) set<std::int64_t>(c, 874, *length);
        if (!length) {
            // No length at all: not even the one of the model's default column template.
            opf::transaction_object t(model(), "No Length");
            EXPECT_TRUE(c->set_not_inheritable(874, true));
            EXPECT_TRUE(t.commit());
        }
        if (precision) set<opf::long_int>(c, 232, *precision);
        if (scale) set<opf::long_int>(c, 233, *scale);
        return c;
    }
    std::string shown(opf::object* c, bool resolveAlias = true) {
        opf::object* type = nullptr;
        getObjectPropValue(c, 236, type);
        return NBXDatabase::datatypeDisplayName(kind_, c, type, resolveAlias);
    }
    std::uint32_t kind_ = database()->type();
    opf::object* table;
};

TEST(DatatypeDisplay, CommonTextShowsWhatDiffersFromTheProductDefaults) {
    const entry_rule optional_length{.allows_length = true, .default_length = 20};
    const entry_rule required_length{.allows_length = true, .requires_length = true, .default_length = 20};
    const entry_rule precision_scale{.allows_precision = true, .allows_scale = true};
    const entry_rule default_scale_4{
        .allows_precision = true, .default_precision = 18, .allows_scale = true, .default_scale = 4};
    struct case_row {
        const char* name;
        entry_rule rule;
        std::optional<std::int64_t> length;
        std::optional<std::int32_t> precision, scale;
        const char* expected;
    };
    const case_row cases[] = {
        {"VARCHAR", optional_length, 20, {}, {}, "VARCHAR"},
        {"VARCHAR", optional_length, 30, {}, {}, "VARCHAR(30)"},
        {"VARCHAR", optional_length, {}, {}, {}, "VARCHAR"},
        {"VARCHAR", required_length, 20, {}, {}, "VARCHAR(20)"},
        {"NUMERIC", precision_scale, {}, 10, 2, "NUMERIC(10,2)"},
        {"NUMERIC", precision_scale, {}, 10, 0, "NUMERIC(10)"},
        {"NUMERIC", precision_scale, {}, 0, 0, "NUMERIC"},
        {"NUMERIC", precision_scale, {}, {}, 3, "NUMERIC(3)"},  // only the scale differs and no precision is set
        {"BIT", {}, 8, 3, 1, "BIT"},                            // a datatype without settings shows none
        {"DECIMAL", {.allows_length = true, .allows_precision = true, .allows_scale = true}, 5, 7, 2, "DECIMAL(5,7,2)"},
        // An unset scale is the product's default one, not a scale of 0.
        {"DECIMAL", default_scale_4, {}, 18, {}, "DECIMAL"},
        {"DECIMAL", default_scale_4, {}, 18, 0, "DECIMAL(18,0)"},
    };
    for (const case_row& c : cases) {
        display_model m(168);
        EXPECT_EQ(m.shown(m.column(m.builtin(c.name, c.rule), c.length, c.precision, c.scale)), c.expected)
            << c.expected;
    }
}

TEST(DatatypeDisplay, NoTypeAndTypesThatAreNotScalar) {
    display_model m(168);
    EXPECT_EQ(NBXDatabase::datatypeDisplayName(168, m.column(nullptr), nullptr, true), "UNKNOWN_DATATYPE");
    opf::object* object_type = m.make(meta_type::type, nullptr, "ADDRESS_T");
    m.set<std::int32_t>(object_type, 227, 2);
    EXPECT_EQ(m.shown(m.column(object_type, 30)), "ADDRESS_T");
}

TEST(DatatypeDisplay, AnAliasShowsItsBaseWithItsOwnLengthWhenResolved) {
    display_model m(168);
    opf::object* base = m.builtin("VARCHAR", {.allows_length = true, .default_length = 1});
    opf::object* alias = m.make(meta_type::type, nullptr, "CODE");
    m.set<std::int32_t>(alias, 227, 5);
    m.setRef(alias, 236, base);
    m.set<std::int64_t>(alias, 874, 40);
    opf::object* c = m.column(alias, 10);
    EXPECT_EQ(m.shown(c, true), "VARCHAR(40)");
    EXPECT_EQ(m.shown(c, false), "CODE");
    // An alias without a datatype of its own reads the datatype of the
    // model's default column template, and shows as that. (The template's
    // built-in datatype went with the change to this database, which no
    // host converted: it is given one here.)
    opf::object* column_template = nullptr;
    ASSERT_TRUE(getObjectPropValue(m.root(), default_column_template, column_template));
    ASSERT_NE(column_template, nullptr);
    m.setRef(column_template, 236, m.builtin("NCHAR", {.allows_length = true, .default_length = 1}));
    opf::object* baseless = m.make(meta_type::type, nullptr, "LOOSE");
    m.set<std::int32_t>(baseless, 227, 5);
    EXPECT_EQ(m.shown(m.column(baseless, 10), true), "NCHAR");
    EXPECT_EQ(m.shown(m.column(baseless, 10), false), "LOOSE");
}

// A resolved alias is written as its base: the family's form of the base,
// with the alias's own settings, is what the database accepts.
TEST(DatatypeDisplay, AResolvedAliasTakesTheFamilyFormOfItsBase) {
    struct case_row {
        std::uint32_t kind;
        const char* base;
        entry_rule rule;
        std::optional<std::int64_t> length;
        std::optional<std::int32_t> precision, scale;
        const char* expected;
    };
    const case_row cases[] = {
        {62,
         "INTERVAL DAY TO SECOND",
         {.allows_precision = true, .allows_scale = true},
         {},
         2,
         6,
         "INTERVAL DAY(2) TO SECOND(6)"},
        {361,
         "timestamp with time zone",
         {.allows_length = true, .default_length = 6},
         3,
         {},
         {},
         "timestamp(3) with time zone"},
        {357, "ENUM", {.allows_length = true}, 5, {}, {}, "ENUM"},
    };
    for (const case_row& c : cases) {
        display_model m(c.kind);
        opf::object* alias = m.make(meta_type::type, nullptr, "SPAN");
        m.set<std::int32_t>(alias, 227, 5);
        m.setRef(alias, 236, m.builtin(c.base, c.rule));
        if (c.length) m.set<std::int64_t>(alias, 874, *c.length);
        if (c.precision) m.set<opf::long_int>(alias, 232, *c.precision);
        if (c.scale) m.set<opf::long_int>(alias, 233, *c.scale);
        opf::object* column = m.column(alias);
        EXPECT_EQ(m.shown(column, true), c.expected) << c.kind;
        EXPECT_EQ(m.shown(column, false), "SPAN") << c.kind;
    }
}

TEST(DatatypeDisplay, MySQLUnsignedIntegerKeepsItsDefaultWidthUnshown) {
    display_model m(166);
    const entry_rule width{.allows_precision = true, .default_precision = 11};
    opf::object* type = m.builtin("INT", width);
    opf::object* c = m.column(type, {}, 10);
    EXPECT_EQ(m.shown(c), "INT(10)");
    m.set<bool>(c, 600, true);
    EXPECT_EQ(m.shown(c), "INT");
    EXPECT_EQ(m.shown(m.column(m.builtin("ENUM", {.allows_length = true}), 5)), "ENUM");
    EXPECT_EQ(m.shown(m.column(m.builtin("set", {.allows_length = true}), 5)), "set");
}

TEST(DatatypeDisplay, OracleIntervalsRefsAndCharacterSemantics) {
    display_model m(62);
    struct case_row {
        const char* type;
        std::optional<std::int32_t> precision, scale;
        const char* expected;
    };
    const case_row intervals[] = {
        {"interval day to second", {}, {}, "INTERVAL DAY TO SECOND"},
        {"interval day to second", 3, {}, "INTERVAL DAY(3) TO SECOND"},
        {"INTERVAL DAY TO SECOND", 2, 6, "INTERVAL DAY(2) TO SECOND(6)"},
        {"INTERVAL YEAR TO MONTH", 4, {}, "INTERVAL YEAR(4) TO MONTH"},
        {"INTERVAL YEAR TO MONTH", {}, {}, "INTERVAL YEAR TO MONTH"},
    };
    for (const case_row& c : intervals)
        EXPECT_EQ(m.shown(m.column(m.builtin(c.type), {}, c.precision, c.scale)), c.expected);

    opf::object* ref = m.builtin("REF");
    EXPECT_EQ(m.shown(m.column(ref)), "REF");
    opf::object* with_target = m.column(ref);
    m.setRef(with_target, 301, m.make(meta_type::type, nullptr, "ADDRESS_T"));
    EXPECT_EQ(m.shown(with_target), "REF ADDRESS_T");

    const entry_rule varchar2{.allows_length = true, .requires_length = true};
    opf::object* byte_column = m.column(m.builtin("VARCHAR2", varchar2), 20);
    EXPECT_EQ(m.shown(byte_column), "VARCHAR2(20)");  // no semantics found: the common text
    m.set<bool>(byte_column, 781, false);
    EXPECT_EQ(m.shown(byte_column), "VARCHAR2(20 BYTE)");
    opf::object* char_column = m.column(m.builtin("CHAR", {.allows_length = true, .default_length = 1}), 1);
    m.set<bool>(char_column, 781, true);
    EXPECT_EQ(m.shown(char_column), "CHAR(1 CHAR)");
    opf::object* number = m.column(m.builtin("NUMBER", {.allows_precision = true}), {}, 5);
    m.set<bool>(number, 781, true);
    EXPECT_EQ(m.shown(number), "NUMBER(5)");  // semantics apply to VARCHAR2 and CHAR only
}

TEST(DatatypeDisplay, DB2RefNamesItsReferencedType) {
    for (std::uint32_t kind : {252u, 230u}) {
        display_model m(kind);
        opf::object* ref = m.builtin("ref");
        EXPECT_EQ(m.shown(m.column(ref)), "REF()") << kind;
        opf::object* c = m.column(ref);
        m.setRef(c, 301, m.make(meta_type::type, nullptr, "PERSON_T"));
        EXPECT_EQ(m.shown(c), "REF(PERSON_T)") << kind;
        EXPECT_EQ(m.shown(m.column(m.builtin("VARCHAR", {.allows_length = true, .requires_length = true}), 12)),
                  "VARCHAR(12)");
    }
}

TEST(DatatypeDisplay, PostgreSQLTimeZonesAndArrays) {
    display_model m(361);
    opf::object* zoned = m.builtin("TIME WITH TIME ZONE", {.allows_length = true});
    EXPECT_EQ(m.shown(m.column(zoned)), "time with time zone");
    EXPECT_EQ(m.shown(m.column(zoned, 2)), "time(2) with time zone");
    // A column without a length of its own reads its datatype's default.
    opf::object* zoned_with_default = m.builtin("TIME WITH TIME ZONE", {.allows_length = true, .default_length = 6});
    EXPECT_EQ(m.shown(m.column(zoned_with_default)), "time(6) with time zone");
    EXPECT_EQ(m.shown(m.column(m.builtin("timestamp without time zone"), 3)), "timestamp(3) without time zone");
    opf::object* array = m.column(m.builtin("integer"));
    m.set<std::int32_t>(array, 917, 1);  // one dimension without a bound
    EXPECT_EQ(m.shown(array), "integer[]");
    EXPECT_EQ(m.shown(m.column(m.builtin("timestamp with time zones"), 3)), "timestamp with time zones");
}

// What a Type gives the display is kept between displays: each edit of the
// Type, of an alias's base and each undo must show at once.
TEST(DatatypeDisplay, EditsOfTheTypeShowAtOnce) {
    const entry_rule length{.allows_length = true, .default_length = 1};
    struct case_row {
        const char* edit;
        const char* expected;
    };
    const case_row cases[] = {
        {"rename", "int4"},
        {"rename to a zoned time", "time(12) with time zone"},  // a zoned time shows the length its entry denies
        {"entry allows a length", "integer(12)"},
        {"entry allows nothing", "integer"},
        {"alias to another base", "varchar(12)"},
        {"undo", "integer"},
    };
    for (const case_row& c : cases) {
        display_model m(361);
        opf::object* integer = m.builtin("integer");
        opf::object* alias = m.make(meta_type::type, nullptr, "AMOUNT");
        m.set<std::int32_t>(alias, 227, 5);
        m.setRef(alias, 236, integer);
        m.set<std::int64_t>(alias, 874, 12);
        opf::object* column = m.column(alias);
        ASSERT_EQ(m.shown(column), "integer") << c.edit;
        const std::string edit = c.edit;
        if (edit == "rename") {
            m.set<std::string>(integer, 1, "int4");
        } else if (edit == "rename to a zoned time") {
            m.set<std::string>(integer, 1, "Time With Time Zone");
        } else if (edit == "entry allows a length") {
            m.setValue(integer, 235, meta_datatype_property(entry("integer", length)));
        } else if (edit == "entry allows nothing") {
            m.setValue(integer, 235, meta_datatype_property(entry("integer", length)));
            ASSERT_EQ(m.shown(column), "integer(12)");
            m.setValue(integer, 235, meta_datatype_property(entry("integer", {})));
        } else if (edit == "alias to another base") {
            m.setRef(alias, 236, m.builtin("varchar", length));
        } else {
            m.set<std::string>(integer, 1, "int4");
            ASSERT_EQ(m.shown(column), "int4");
            m.model()->undo();
        }
        EXPECT_EQ(m.shown(column), c.expected) << c.edit;
    }
}

// Between two displays of one column, its length, precision and scale and its
// datatype change; each display shows the column as it is, in every family.
TEST(DatatypeDisplay, ChangesOfTheColumnShowAtOnceInEveryFamily) {
    for (std::uint32_t kind : {168u, 62u, 252u, 230u, 361u, 357u, 351u}) {
        display_model m(kind);
        opf::object* varchar = m.builtin("VARCHAR", {.allows_length = true, .default_length = 1});
        opf::object* numeric = m.builtin("NUMERIC", {.allows_precision = true, .allows_scale = true});
        opf::object* c = m.column(varchar, 10, 7, 3);
        EXPECT_EQ(m.shown(c), "VARCHAR(10)") << kind;
        m.set<std::int64_t>(c, 874, 20);
        EXPECT_EQ(m.shown(c), "VARCHAR(20)") << kind;
        m.setRef(c, 236, numeric);
        EXPECT_EQ(m.shown(c), "NUMERIC(7,3)") << kind;
        m.set<opf::long_int>(c, 233, 0);
        EXPECT_EQ(m.shown(c), "NUMERIC(7)") << kind;
        m.model()->undo();
        EXPECT_EQ(m.shown(c), "NUMERIC(7,3)") << kind;
        m.setRef(c, 236, m.builtin("DATE"));
        EXPECT_EQ(m.shown(c), "DATE") << kind;
    }
}

TEST(DatatypeDisplay, SqlServerShowsATypeItGeneratesByItsOwnName) {
    display_model m(351);
    opf::object* base = m.builtin("nvarchar", {.allows_length = true, .requires_length = true});
    opf::object* alias = m.make(meta_type::type, nullptr, "Phone");
    m.set<std::int32_t>(alias, 227, 5);
    m.setRef(alias, 236, base);
    m.set<std::int64_t>(alias, 874, 24);
    opf::object* c = m.column(alias);
    EXPECT_EQ(m.shown(c), "nvarchar(24)");
    m.set<std::int16_t>(alias, 711, 1);
    EXPECT_EQ(m.shown(c), "Phone");
}

}  // namespace
}  // namespace nbx
