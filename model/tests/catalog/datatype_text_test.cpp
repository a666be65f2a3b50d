// Datatype texts read into the model's Type and numbers, per database kind;
// Types found by name for a family; default-value texts; and the pairing of
// built-in Types of models of two families through the host's conversion.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "catalog_model.h"
#include "nbx/datatype_text.h"
#include "nbx/domain_values.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx {
namespace {

using nbx_test::catalog_model;
namespace dt = datatype_text;

constexpr std::int64_t untouched_length = -7;
constexpr std::int32_t untouched_number = -9;

std::string nameOf(const opf::object* o) {
    std::string name;
    if (o != nullptr) {
        EXPECT_TRUE(o->get_property_as_string(1, name));
    }
    return name;
}

TEST(DatatypeText, ParsesNameAndNumbersByTheTypesRules) {
    struct case_row {
        std::uint32_t kind;
        const char* text;
        bool found;
        const char* type;
        std::int64_t length;
        std::int32_t precision;
        std::int32_t scale;
    };
    constexpr std::uint32_t oracle = 62, sql_server = 306, mysql = 166, db2 = 347, postgresql = 361;
    const case_row cases[] = {
        {oracle, "NUMBER(10,2)", true, "NUMBER", untouched_length, 10, 2},
        {oracle, "NUMBER", true, "NUMBER", untouched_length, 38, untouched_number},
        {oracle, "number(7)", true, "NUMBER", untouched_length, 7, untouched_number},
        {oracle, "VARCHAR2(20)", true, "VARCHAR2", 20, untouched_number, untouched_number},
        {oracle, "VARCHAR2(20 CHAR)", true, "VARCHAR2", 20, untouched_number, untouched_number},
        {oracle, "VARCHAR2(abc)", true, "VARCHAR2", 0, untouched_number, untouched_number},
        {sql_server, "varchar(MAX)", true, "varchar", -1, untouched_number, untouched_number},
        {mysql, "varchar(MAX)", true, "VARCHAR", 0, untouched_number, untouched_number},
        {sql_server, "decimal(12, 4)", true, "decimal", untouched_length, 12, 4},
        {postgresql, "varchar(99999999999999999999999)", true, "varchar", INT64_MAX, untouched_number,
         untouched_number},
        // DB2 writes lengths with size letters, with or without a second number.
        {db2, "BLOB(2K)", true, "BLOB", 2048, untouched_number, untouched_number},
        {db2, "BLOB(1M, 0)", true, "BLOB", 1048576, untouched_number, untouched_number},
        // A blank before "(" is part of the name; no Type bears it.
        {oracle, "VARCHAR2 (10)", false, nullptr, untouched_length, untouched_number, untouched_number},
        {oracle, "(10)", false, nullptr, untouched_length, untouched_number, untouched_number},
        {oracle, "", false, nullptr, untouched_length, untouched_number, untouched_number},
        {oracle, "NOSUCHTYPE(3)", false, nullptr, untouched_length, untouched_number, untouched_number},
    };
    std::map<std::uint32_t, std::unique_ptr<catalog_model>> models;
    for (const case_row& c : cases) {
        auto& m = models[c.kind];
        if (m == nullptr) m = std::make_unique<catalog_model>(c.kind);
        opf::object* type = m->root();  // must be overwritten or nulled where a name is read
        std::int64_t length = untouched_length;
        std::int32_t scale = untouched_number, precision = untouched_number;
        const bool found = dt::parseDatatype(c.text, m->model(), type, length, scale, precision, 0);
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.text);
        EXPECT_EQ(found, c.found);
        if (c.type != nullptr) {
            EXPECT_EQ(nameOf(type), c.type);
        } else if (std::string(c.text).find('(') != 0 && *c.text != '\0') {
            EXPECT_EQ(type, nullptr);
        }
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(precision, c.precision);
        EXPECT_EQ(scale, c.scale);
    }
}

TEST(DatatypeText, DefaultNumbersComeFromTheCatalog) {
    catalog_model m(62);
    opf::object* type = nullptr;
    std::int64_t length = untouched_length;
    std::int32_t scale = untouched_number, precision = untouched_number;
    ASSERT_TRUE(dt::parseDatatype("CHAR", m.model(), type, length, scale, precision, 0));
    const auto* held = dynamic_cast<const meta_datatype_property*>(type->read_property(235).get());
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(held->value().allowsLen());
    EXPECT_EQ(length, held->value().defaultLen());
    EXPECT_EQ(precision, untouched_number);
}

TEST(DatatypeText, Db2ForDataSuffixIsCutOnlyWhenAsked) {
    catalog_model m(347);
    struct case_row {
        const char* text;
        bool ask;
        dt::DB2_FOR_DATA expected;
        bool found;
    };
    const case_row cases[] = {
        {"VARCHAR(16) for bit data", true, dt::ForDataBit, true},
        {"CHAR(4) FOR MIXED DATA", true, dt::ForDataMixed, true},
        {"CHAR(4) For Sbcs Data", true, dt::ForDataSBCS, true},
        {"VARCHAR(16)", true, dt::ForDataNone, true},
        // Without the pointer the suffix stays; the name before "(" and the
        // number inside it are read all the same.
        {"VARCHAR(16) for bit data", false, dt::ForDataNone, true},
    };
    for (const case_row& c : cases) {
        SCOPED_TRACE(c.text);
        opf::object* type = nullptr;
        std::int64_t length = untouched_length;
        std::int32_t scale = untouched_number, precision = untouched_number;
        dt::DB2_FOR_DATA for_data = dt::ForDataNone;
        EXPECT_EQ(dt::parseDatatype(c.text, m.model(), type, length, scale, precision, 0, c.ask ? &for_data : nullptr),
                  c.found);
        EXPECT_EQ(for_data, c.expected);
        EXPECT_EQ(length, std::string(c.text).find("16") != std::string::npos ? 16 : 4);
        EXPECT_NE(type, nullptr);
    }
}

TEST(DatatypeText, FindsTheFamilysBuiltInTypeBeforeAUsersTypeOfThatName) {
    catalog_model m(62);
    opf::object* users = m.make(55, nullptr, "varchar2");
    m.set<std::int32_t>(users, 227, 5);
    opf::object* builtin = dt::findDatatypeByName(m.model(), 343, "VARCHAR2");
    ASSERT_NE(builtin, nullptr);
    EXPECT_NE(builtin, users);
    EXPECT_TRUE(NBXObject::boolProp(builtin, 471, false));
    // No SQL Server built-in type of that name: the user's Type answers.
    EXPECT_EQ(dt::findDatatypeByName(m.model(), 306, "Varchar2"), users);
    EXPECT_EQ(dt::findDatatypeByName(m.model(), 306, "nothing"), nullptr);
    // With a kind, parseDatatype looks the name up the same way.
    opf::object* type = nullptr;
    std::int64_t length = 0;
    std::int32_t scale = 0, precision = 0;
    EXPECT_TRUE(dt::parseDatatype("VARCHAR2(3)", m.model(), type, length, scale, precision, 306));
    EXPECT_EQ(type, users);
}

TEST(DatatypeText, DefaultDefaultFollowsTheBuiltInType) {
    struct case_row {
        std::uint32_t kind;
        const char* type;
        const char* expected;
    };
    const case_row cases[] = {
        {62, "VARCHAR2", "' '"},
        {62, "NUMBER", "0.0"},
        {62, "INTEGER", "0"},
        {166, "TEXT", "' '"},
        {166, "INT", "0"},
        {230, "DATE", "CURRENT DATE"},
        {230, "TIME", "CURRENT TIME"},
        {230, "TIMESTAMP", "CURRENT TIMESTAMP"},
        {230, "CHAR", ""},
    };
    for (const case_row& c : cases) {
        catalog_model m(c.kind);
        const opf::object* type = opf::child_by_name(m.root(), c.type, 55, true);
        ASSERT_NE(type, nullptr) << c.kind << " " << c.type;
        EXPECT_EQ(dt::defaultDefault(type), c.expected) << c.kind << " " << c.type;
    }
    EXPECT_EQ(dt::defaultDefault(nullptr), "");
}

// The host's conversion: Oracle VARCHAR2 is SQL Server varchar and back.
std::string convertByTable(opf::object*, std::string what, std::string text, std::string, std::string) {
    if (what != "Datatype") return {};
    if (text == "VARCHAR2") return "varchar(30)";
    if (text == "varchar") return "VARCHAR2(30)";
    if (text == "NUMBER") return "numeric";
    return "Failed";
}

class with_conversion : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(NBXObject::addPropConversionHandler(convertByTable)); }
    void TearDown() override { ASSERT_TRUE(NBXObject::addPropConversionHandler({})); }
};

TEST_F(with_conversion, ModelsOfTwoFamiliesPairTheirBuiltInTypes) {
    catalog_model oracle(62), sql_server(306);
    const opf::object* varchar2 = opf::child_by_name(oracle.root(), "VARCHAR2", 55, true);
    const opf::object* varchar = opf::child_by_name(sql_server.root(), "varchar", 55, true);
    const opf::object* numeric = opf::child_by_name(sql_server.root(), "numeric", 55, true);
    const opf::object* number = opf::child_by_name(oracle.root(), "NUMBER", 55, true);
    ASSERT_TRUE(varchar2 && varchar && numeric && number);

    opf::id_map a_to_b{{0, varchar->id()}}, b_to_a{{varchar->id(), 0}};
    dt::convertAndAddToMap(oracle.model(), sql_server.model(), &a_to_b, &b_to_a, nullptr);
    EXPECT_EQ(a_to_b.count(0), 0u);  // the placeholder of the paired varchar is gone
    EXPECT_EQ(b_to_a.count(varchar->id()), 1u);
    EXPECT_EQ(b_to_a.find(varchar->id())->second, varchar2->id());
    EXPECT_EQ(a_to_b.find(number->id())->second, numeric->id());
    for (const auto& [a, b] : a_to_b) EXPECT_EQ(b_to_a.count(b), 1u) << a << " " << b;  // each pair once
    const std::size_t pairs = a_to_b.size();
    dt::convertAndAddToMap(oracle.model(), sql_server.model(), &a_to_b, &b_to_a, nullptr);
    EXPECT_EQ(a_to_b.size(), pairs);  // nothing twice

    std::map<opf::object*, opf::object*> types;
    dt::convertAndAddToMap(oracle.model(), sql_server.model(), nullptr, nullptr, &types);
    EXPECT_EQ(types[const_cast<opf::object*>(varchar)], varchar2);
    EXPECT_EQ(types[const_cast<opf::object*>(numeric)], number);

    std::string back = "untouched";
    EXPECT_TRUE(dt::convertDatatypeNameRoundTrip(oracle.model(), sql_server.model(), "VARCHAR2", 62, 306, back));
    EXPECT_EQ(back, "VARCHAR2");
    back = "untouched";
    EXPECT_FALSE(dt::convertDatatypeNameRoundTrip(oracle.model(), sql_server.model(), "BLOB", 62, 306, back));
    EXPECT_EQ(back, "untouched");
}

TEST_F(with_conversion, ModelsOfOneFamilyGetNoPairs) {
    catalog_model first(62), second(359);
    opf::id_map a_to_b, b_to_a;
    std::map<opf::object*, opf::object*> types;
    dt::convertAndAddToMap(first.model(), second.model(), &a_to_b, &b_to_a, &types);
    EXPECT_TRUE(a_to_b.empty());
    EXPECT_TRUE(b_to_a.empty());
    EXPECT_TRUE(types.empty());
}

}  // namespace
}  // namespace nbx
