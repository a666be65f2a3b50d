// Looking datatypes up in a datatype catalog, and the one pair of datatypes
// treated as the same across products.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain_test_framework.h"
#include "nbx/domain_values.h"

namespace {

using namespace nbx;

NBXMetaDatatype datatype(const std::string& name, std::vector<std::string> alternatives = {},
                         std::vector<OPFAbstractDatatype> neutral = {}, const std::string& owner = "") {
    NBXMetaDatatype d(nullptr, name, owner, false, false, 0, 0, 0, false, false, 0, 0, false, false, 0, 0, false);
    for (std::string& a : alternatives) d.addAltName(std::move(a));
    d.represents() = std::move(neutral);
    return d;
}

opf::vector_property catalog(const std::vector<NBXMetaDatatype>& records) {
    opf::vector_property c;
    for (const NBXMetaDatatype& r : records) c.push_back(new meta_datatype_property(r));
    return c;
}

TEST(DatatypeMatching, NamesMatchIgnoringCaseAlternativesUnlessNameOnly) {
    const opf::vector_property c = catalog({datatype("CHAR"), datatype("VARCHAR"), datatype("STRING", {"varchar"}),
                                            datatype("TEXT", {"CLOB", "LONG VARCHAR"})});
    struct find_case {
        const char* name;
        bool name_only;
        const char* found;  // null: not found
    };
    const find_case cases[] = {
        {"varchar", true, "VARCHAR"},
        {"varchar", false, "VARCHAR"},  // the earlier record wins
        {"long varchar", false, "TEXT"},
        {"long varchar", true, nullptr},
        {"Clob", false, "TEXT"},
        {"VARCHAR ", false, nullptr},
        {"", false, nullptr},
        {"VARCHÁR", false, nullptr},
    };
    for (const find_case& fc : cases) {
        NBXMetaDatatype out = datatype("UNCHANGED");
        EXPECT_EQ(findDatatype(&c, fc.name, out, fc.name_only), fc.found != nullptr) << fc.name;
        EXPECT_EQ(out.name(), fc.found != nullptr ? fc.found : "UNCHANGED") << fc.name;
    }
}

TEST(DatatypeMatching, AMatchIsNeverANullText) {
    const NBXMetaDatatype unnamed;
    EXPECT_FALSE(unnamed.matches(nullptr, false));
    EXPECT_TRUE(unnamed.matches("", true));
    EXPECT_FALSE(datatype("DATE", {"TIME"}, {}, "SYSIBM").matches("SYSIBM", false));
}

TEST(DatatypeMatching, AnEmptyOrMissingCatalogFindsNothing) {
    const opf::vector_property empty;
    NBXMetaDatatype out = datatype("UNCHANGED");
    const OPFAbstractDatatype integer(1, 0);
    for (const opf::vector_property* c : {&empty, static_cast<const opf::vector_property*>(nullptr)}) {
        EXPECT_FALSE(findDatatype(c, "INT", out, false));
        EXPECT_FALSE(findPerfectMatchMetaDatatypes(c, integer, out));
        EXPECT_TRUE(findMetaDatatypes(c, integer).empty());
        EXPECT_EQ(out.name(), "UNCHANGED");
    }
}

// A catalog read from a file may hold values of any datatype: they are
// passed over, never taken for datatype records.
TEST(DatatypeMatching, ElementsThatAreNoDatatypeRecordsArePassedOver) {
    opf::vector_property c;
    c.push_back(new opf::string_property("INT"));
    c.push_back(new long_string_pair_property(NBXLongStringPair{1, "INT"}));
    c.push_back(new meta_datatype_property(datatype("INT", {}, {{1, 0}})));
    NBXMetaDatatype out;
    EXPECT_TRUE(findDatatype(&c, "int", out, true));
    EXPECT_EQ(out.name(), "INT");
    EXPECT_EQ(findMetaDatatypes(&c, OPFAbstractDatatype(1, 9)).size(), 1u);
    EXPECT_TRUE(findPerfectMatchMetaDatatypes(&c, OPFAbstractDatatype(1, 0), out));
}

TEST(DatatypeMatching, NeutralDatatypesFindEveryRecordOfTheirKind) {
    const opf::vector_property c =
        catalog({datatype("SMALLINT", {}, {{1, 2}}), datatype("NUMBER", {}, {{2, 0}, {1, 0}, {1, 4}}),
                 datatype("INTEGER", {}, {{1, 4}}), datatype("VARCHAR", {}, {{3, 0}})});
    std::vector<std::string> names;
    for (const NBXMetaDatatype& d : findMetaDatatypes(&c, OPFAbstractDatatype(1, 99))) names.push_back(d.name());
    // Once per entry of the kind: NUMBER twice, one after the other.
    EXPECT_EQ(names, (std::vector<std::string>{"SMALLINT", "NUMBER", "NUMBER", "INTEGER"}));

    NBXMetaDatatype out;
    // Only a record's first entry counts, in kind and parameter.
    EXPECT_TRUE(findPerfectMatchMetaDatatypes(&c, OPFAbstractDatatype(1, 4), out));
    EXPECT_EQ(out.name(), "INTEGER");
    EXPECT_TRUE(findPerfectMatchMetaDatatypes(&c, OPFAbstractDatatype(2, 0), out));
    EXPECT_EQ(out.name(), "NUMBER");
    out = datatype("UNCHANGED");
    EXPECT_FALSE(findPerfectMatchMetaDatatypes(&c, OPFAbstractDatatype(2, 1), out));
    EXPECT_EQ(out.name(), "UNCHANGED");
}

struct size {
    std::int32_t value;
    bool given;
};

struct transform_case {
    const char* name;
    size length;
    size precision;
    size scale;
    bool transformed;
};

TEST(DatatypeMatching, ANumberWithoutScaleBecomesAnInteger) {
    const transform_case cases[] = {
        {"number", {10, true}, {5, true}, {0, false}, true},   {"NUMBER", {0, false}, {0, true}, {0, false}, true},
        {"NUMBER", {10, true}, {5, true}, {2, false}, false},   // scale 2
        {"NUMBER", {10, true}, {5, true}, {0, true}, false},    // a scale is given
        {"NUMBER", {10, true}, {5, false}, {0, false}, false},  // no precision
        {"NUMERIC", {10, true}, {5, true}, {0, false}, false},
    };
    for (const transform_case& c : cases) {
        std::string name = "kept";
        std::int32_t length = -1;
        std::int32_t precision = -1;
        std::int32_t scale = -1;
        bool has_length = false;
        bool has_precision = false;
        bool has_scale = false;
        EXPECT_EQ(transformDatatype(c.name, c.length.value, c.length.given, c.precision.value, c.precision.given,
                                    c.scale.value, c.scale.given, name, length, has_length, precision, has_precision,
                                    scale, has_scale),
                  c.transformed)
            << c.name << ' ' << c.scale.value;
        if (c.transformed) {
            EXPECT_EQ(name, "INTEGER");
            EXPECT_EQ(length, c.length.value);
            EXPECT_EQ(has_length, c.length.given);
            EXPECT_EQ(precision, 0);
            EXPECT_TRUE(has_precision);
            EXPECT_EQ(scale, 0);
            EXPECT_TRUE(has_scale);
        } else {
            EXPECT_EQ(name, "kept");
            EXPECT_EQ(length, -1);
            EXPECT_EQ(precision, -1);
            EXPECT_EQ(scale, -1);
        }
    }
}

TEST(DatatypeMatching, OnlyANumberAndAnIntegerAreEquivalent) {
    struct equivalence_case {
        const char* first;
        bool first_precision;
        std::int32_t first_scale;
        const char* second;
        bool second_scale;
        bool equivalent;
    };
    const equivalence_case cases[] = {
        {"number", true, 0, "integer", false, true},   {"NUMBER", true, 0, "INTEGER", true, false},
        {"NUMBER", false, 0, "INTEGER", false, false}, {"NUMBER", true, 1, "INTEGER", false, false},
        {"INTEGER", true, 0, "NUMBER", false, false},  {"NUMBER", true, 0, "NUMBER", false, false},
        {"INTEGER", true, 0, "INTEGER", false, false},
    };
    for (const equivalence_case& c : cases)
        EXPECT_EQ(datatypeEquivalence(c.first, 9, true, 9, c.first_precision, c.first_scale, false, c.second, 1, false,
                                      1, false, 0, c.second_scale),
                  c.equivalent)
            << c.first << '/' << c.second;
}

}  // namespace
