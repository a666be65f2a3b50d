// The property compare rules: what counts as equal in SQL text, datatype
// sizes and names, physical orders, generated names and fill factors.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datatype_conversion_stand_in.h"
#include "edit_services/property_compare_rules.h"
#include "kind_model.h"
#include "nbx/compare.h"
#include "nbx/database.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/compare.h"
#include "opf/framework.h"
#include "opf/model.h"

namespace {

using namespace nbx::compare_rules;
namespace type = nbx::meta_type;

TEST(CompareSqlText, WhiteSpaceCaseQuotesAndComments) {
    struct text_case {
        const char* a;
        const char* b;
        bool normalised;
        bool exact;
    };
    const text_case cases[] = {
        {"SELECT A,B FROM T", "select a , b  from t", true, false},
        {"SELECT A,B FROM T", "SELECT A,B FROM T", true, true},
        {"SELECT AB FROM T", "SELECT A B FROM T", false, false},
        {"SELECT A B FROM T", "SELECT AB FROM T", false, false},
        {"SELECT \"A\" FROM T", "SELECT A FROM T", true, true},
        {"SELECT A /* the key */ FROM T", "SELECT A  FROM T", true, true},
        {"  x = 1  ", "x=1", true, false},
        {"x = 1", "x = 2", false, false},
        {"x = 1", "x = 1 AND y = 2", false, false},
        {"x = 1 ", "x = 1", true, false},
        {"", "   ", true, false},
        {"", "", true, true},
    };
    for (const text_case& c : cases) {
        EXPECT_EQ(nbx::compareSqlText(true, c.a, c.b), c.normalised) << c.a << " | " << c.b;
        EXPECT_EQ(nbx::compareSqlText(true, c.b, c.a), c.normalised) << c.b << " | " << c.a;
        EXPECT_EQ(nbx::compareSqlText(false, c.a, c.b), c.exact) << c.a << " | " << c.b;
    }
}

// Two columns of two models of one kind, with an engine over the two models.
class PropertyRules : public ::testing::Test {
protected:
    void build(std::uint32_t kind) {
        left = std::make_unique<nbx_test::kind_model>(kind);
        right = std::make_unique<nbx_test::kind_model>(kind);
        l = left->m.create(type::column, left->m.create(type::table, nullptr, "T"), "C");
        r = right->m.create(type::column, right->m.create(type::table, nullptr, "T"), "C");
        left->m.commit();
        right->m.commit();
        engine = opf::framework::instance().new_compare(left->m.root(), right->m.root());
    }
    void type(const char* leftType, const char* rightType) {
        ASSERT_TRUE(left->setType(l, leftType)) << leftType;
        ASSERT_TRUE(right->setType(r, rightType)) << rightType;
        left->m.commit();
        right->m.commit();
    }
    // The rule's answer for the two values (null: no value).
    bool sizes(std::uint32_t property, std::optional<std::int32_t> a, std::optional<std::int32_t> b) {
        NBXCompareDatatypeSizeProperty rule(property);
        const opf::int_property av(a.value_or(0));
        const opf::int_property bv(b.value_or(0));
        return rule.do_it(property, l, r, a ? &av : nullptr, b ? &bv : nullptr, *engine);
    }

    std::unique_ptr<nbx_test::kind_model> left;
    std::unique_ptr<nbx_test::kind_model> right;
    opf::object* l = nullptr;
    opf::object* r = nullptr;
    std::shared_ptr<opf::compare> engine;
};

constexpr std::uint32_t precision = 232;
constexpr std::uint32_t length = 874;

TEST_F(PropertyRules, OracleFloatAndItsSpellings) {
    build(62);
    type("FLOAT", "DOUBLE PRECISION");
    EXPECT_TRUE(sizes(precision, 126, std::nullopt));
    EXPECT_FALSE(sizes(precision, 125, std::nullopt));
    type("REAL", "FLOAT");
    EXPECT_TRUE(sizes(precision, std::nullopt, 63));
}

TEST_F(PropertyRules, MySQLSpellings) {
    build(305);
    type("TINYINT", "BOOL");
    EXPECT_TRUE(sizes(precision, 3, std::nullopt));
    type("DOUBLE", "REAL");
    EXPECT_TRUE(sizes(precision, 22, std::nullopt));
    type("FLOAT", "FLOAT");
    EXPECT_TRUE(sizes(precision, 10, 40)) << "MySQL floats of any precision";
}

TEST_F(PropertyRules, SqlServerFloatSizeClasses) {
    build(306);
    type("FLOAT", "FLOAT");
    EXPECT_TRUE(sizes(precision, 10, 24));
    EXPECT_FALSE(sizes(precision, 24, 25));
    EXPECT_TRUE(sizes(precision, 25, std::nullopt)) << "none counts as 53";
}

TEST_F(PropertyRules, AnUnsetSizeStandsForTheDatatypesDefault) {
    build(62);
    type("VARCHAR2", "VARCHAR2");
    EXPECT_TRUE(sizes(length, 10, 10));
    EXPECT_FALSE(sizes(length, 10, 11));
    const opf::object* varchar = right->typeNamed("VARCHAR2");
    const nbx::NBXMetaDatatype* meta = varchar->read_property(235).as<nbx::NBXMetaDatatype>();
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(sizes(length, meta->defaultLen(), std::nullopt));
    EXPECT_TRUE(sizes(length, std::nullopt, meta->defaultLen()));
    EXPECT_FALSE(sizes(length, meta->defaultLen() + 1, std::nullopt));
}

TEST_F(PropertyRules, FillFactorPhysicalOrderNamesAndSequences) {
    build(306);
    NBXCompareSQSFillFactor fill;
    const auto ff = [&](std::int16_t a, std::int16_t b) {
        const opf::short_property av(a);
        const opf::short_property bv(b);
        return fill.do_it(691, l, r, &av, &bv, *engine);
    };
    EXPECT_TRUE(ff(100, 0));
    EXPECT_TRUE(ff(0, 100));
    EXPECT_FALSE(ff(100, 90));
    EXPECT_FALSE(fill.do_it(691, l, r, nullptr, nullptr, *engine));

    opf::object* a = left->m.create(type::column, l->owner(), "A");
    opf::object* b = left->m.create(type::column, l->owner(), "B");
    opf::object* c = left->m.create(type::column, l->owner(), "C2");
    const auto refs = [](std::initializer_list<opf::object*> objects) {
        opf::vector_property v;
        for (opf::object* o : objects) v.push_back(new opf::reference_property(o));
        return v;
    };
    NBXComparePhysicalOrder order(false);
    const opf::vector_property abc = refs({a, b, c});
    const opf::vector_property ac = refs({a, c});
    const opf::vector_property bac = refs({b, a, c});
    EXPECT_TRUE(order.do_it(34, l, r, &abc, &ac, *engine));
    EXPECT_FALSE(order.do_it(34, l, r, &abc, &bac, *engine));
    EXPECT_TRUE(order.do_it(34, l, r, nullptr, &bac, *engine));

    NBXPropertyNameCompareRule names(false);
    const opf::string_property upper("ORDERS");
    const opf::string_property lower("orders");
    EXPECT_TRUE(names.do_it(1, l, r, &upper, &lower, *engine));
    EXPECT_FALSE(NBXPropertyNameCompareRule(true).do_it(1, l, r, &upper, &lower, *engine));
    EXPECT_FALSE(names.do_it(1, l, r, &upper, nullptr, *engine));

    NBXCompareNoModelValueSet sequence;
    const opf::int_property five(5);
    const opf::int_property six(6);
    EXPECT_TRUE(sequence.do_it(136, l, r, nullptr, &five, *engine)) << "nothing set in the model";
    EXPECT_FALSE(sequence.do_it(136, l, r, &five, &six, *engine));
    EXPECT_FALSE(sequence.do_it(136, l, r, &five, nullptr, *engine));
}

TEST_F(PropertyRules, NamesTheDatabaseGeneratedCompareEqual) {
    build(62);
    opf::object* li = left->m.create(type::index, l->owner(), "IX_A");
    opf::object* ri = right->m.create(type::index, r->owner(), "SYS_C0042");
    ASSERT_TRUE(right->m.set(ri, 117, opf::bool_property(false)));
    left->m.commit();
    right->m.commit();
    NBXCompareSystemGeneratedName rule(false, true);
    const opf::string_property a("IX_A");
    const opf::string_property b("SYS_C0042");
    EXPECT_TRUE(rule.do_it(1, li, ri, &a, &b, *engine));
    ASSERT_TRUE(right->m.set(ri, 117, opf::bool_property(true)));
    right->m.commit();
    EXPECT_FALSE(rule.do_it(1, li, ri, &a, &b, *engine));
}

// A product's synonyms among its datatype names compare equal; names it
// does not pair, and a missing datatype, are differences.
TEST_F(PropertyRules, DatatypeSynonymsOfTheProduct) {
    struct synonym_case {
        std::uint32_t kind;
        const char* left;
        const char* right;
        bool equal;
    };
    const synonym_case cases[] = {
        {305, "INTEGER", "INT", true},     {305, "NUMERIC", "DECIMAL", true}, {305, "DOUBLE", "REAL", true},
        {305, "INTEGER", "TEXT", false},   {62, "INTEGER", "NUMBER", true},   {62, "LONG", "CLOB", false},
        {62, "NUMBER", "VARCHAR2", false},
    };
    for (const synonym_case& c : cases) {
        build(c.kind);
        NBXCompareDatatypeName rule(nullptr, true, nullptr);
        const opf::reference_property a(left->typeNamed(c.left));
        const opf::reference_property b(right->typeNamed(c.right));
        ASSERT_NE(a.value(), nullptr) << c.left;
        ASSERT_NE(b.value(), nullptr) << c.right;
        EXPECT_EQ(rule.do_it(236, l, r, &a, &b, *engine), c.equal) << c.kind << " " << c.left << " " << c.right;
        EXPECT_FALSE(rule.do_it(236, l, r, &a, nullptr, *engine));
    }
}

// Against a database, an alias Type the database cannot hold as one (the
// kind has no alias types, or it is generated as its base) is its base
// Type, on either side; between models it is itself.
TEST_F(PropertyRules, AnAliasTheDatabaseDoesNotHoldIsItsBaseInADatabaseCompare) {
    constexpr std::uint32_t type_kind = 227;
    constexpr std::uint32_t generate_as = 711;
    struct alias_case {
        std::uint32_t kind;
        const char* base;
        std::int16_t generateAs;  // -1: not set
        bool aliasOnTheLeft;
        bool equalWithDatabase;
    };
    const alias_case cases[] = {
        {62, "VARCHAR2", -1, true, true}, {62, "VARCHAR2", -1, false, true}, {306, "varchar", 0, true, true},
        {306, "varchar", 1, true, false}, {306, "varchar", 1, false, false}, {306, "varchar", -1, false, true},
    };
    for (const alias_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " generate as " << c.generateAs << " left " << c.aliasOnTheLeft);
        build(c.kind);
        nbx_test::kind_model& aliasSide = c.aliasOnTheLeft ? *left : *right;
        nbx_test::kind_model& baseSide = c.aliasOnTheLeft ? *right : *left;
        opf::object* alias = aliasSide.m.create(type::type, nullptr, "AMOUNT");
        ASSERT_NE(alias, nullptr);
        ASSERT_TRUE(aliasSide.m.set(alias, type_kind, opf::int_property(5)));
        ASSERT_TRUE(aliasSide.m.set(alias, 236, opf::reference_property(aliasSide.typeNamed(c.base))));
        if (c.generateAs >= 0) { ASSERT_TRUE(aliasSide.m.set(alias, generate_as, opf::short_property(c.generateAs))); }
        aliasSide.m.commit();
        const opf::reference_property aliased(alias);
        const opf::reference_property base(baseSide.typeNamed(c.base));
        ASSERT_NE(base.value(), nullptr);
        const opf::reference_property& a = c.aliasOnTheLeft ? aliased : base;
        const opf::reference_property& b = c.aliasOnTheLeft ? base : aliased;
        NBXCompareDatatypeName withDatabase(nullptr, true, nullptr);
        NBXCompareDatatypeName betweenModels(nullptr, false, nullptr);
        EXPECT_EQ(withDatabase.do_it(236, l, r, &a, &b, *engine), c.equalWithDatabase);
        EXPECT_FALSE(betweenModels.do_it(236, l, r, &a, &b, *engine));
    }
}

// With a conversion model, the left datatype's name converted to that
// model's kind and back is the right one's too; each name is converted
// once per rule, and a name that does not convert is a difference.
TEST_F(PropertyRules, ADatatypeNameConvertedThroughTheConversionModelAndBack) {
    build(62);
    const nbx_test::kind_model sqlServer(306);
    ASSERT_TRUE(nbx::NBXObject::addPropConversionHandler(edit_services_test::convertLongThroughText));
    const opf::reference_property longType(left->typeNamed("LONG"));
    const opf::reference_property clob(right->typeNamed("CLOB"));
    const opf::reference_property blob(right->typeNamed("BLOB"));
    const opf::reference_property raw(left->typeNamed("RAW"));
    ASSERT_NE(longType.value(), nullptr);
    ASSERT_NE(clob.value(), nullptr);
    ASSERT_NE(blob.value(), nullptr);
    ASSERT_NE(raw.value(), nullptr);
    NBXCompareDatatypeName rule(nullptr, false, &sqlServer.m.model());
    edit_services_test::datatype_conversions = 0;
    EXPECT_TRUE(rule.do_it(236, l, r, &longType, &clob, *engine));
    const int firstConversions = edit_services_test::datatype_conversions;
    EXPECT_GT(firstConversions, 0);
    EXPECT_FALSE(rule.do_it(236, l, r, &longType, &blob, *engine));
    EXPECT_EQ(edit_services_test::datatype_conversions, firstConversions) << "the converted name is kept";
    EXPECT_FALSE(rule.do_it(236, l, r, &raw, &blob, *engine));
    NBXCompareDatatypeName withoutConversion(nullptr, false, nullptr);
    EXPECT_FALSE(withoutConversion.do_it(236, l, r, &longType, &clob, *engine));
    ASSERT_TRUE(nbx::NBXObject::addPropConversionHandler({}));
}

}  // namespace
