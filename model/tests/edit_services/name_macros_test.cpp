// Name macros: the tokens each naming object type resolves, their values,
// the order number, naming one object and the macro store.

#include <gtest/gtest.h>

#include <map>

#include "naming_model.h"
#include "nbx/domain_values.h"
#include "nbx/model.h"

namespace {

using namespace edit_services_test;

class NameMacros : public ::testing::Test, protected naming_model {
protected:
    void SetUp() override { makeCustomerAndOrders(); }
    // The text resolved for the object.
    std::string resolved(const opf::object* o, MP::ObjectType t, std::string text) {
        MP::resolveMacroName(o, t, text);
        return text;
    }
};

TEST_F(NameMacros, EachTypeResolvesItsOwnTokensInOrder) {
    struct row {
        MP::ObjectType type;
        std::vector<std::string> tokens;  // %Schema left out: the model's database decides it
    };
    const std::vector<row> rows = {
        {MP::PrimaryKey, {"%Table"}},
        {MP::UniqueKey, {"%Table", "%N"}},
        {MP::Relation, {"%ParentTable", "%ChildTable", "%Table", "%N"}},
        {MP::Index, {"%Table", "%N"}},
        {MP::KeysIndex, {"%Table", "%Key", "%N"}},
        {MP::NotNullConstraint, {"%Table", "%Column", "%N"}},
        {MP::ColumnCheckConstraint, {"%Table", "%Column", "%N"}},
        {MP::TableCheckConstraint, {"%Table", "%N"}},
        {MP::FKColumn, {"%ParentTable", "%ParentColumn", "%Table", "%N"}},
        {MP::DefaultConstraint, {"%Table", "%Column"}},
    };
    for (const row& r : rows) {
        std::vector<std::string> tokens;
        ASSERT_TRUE(MP::allowedMacros(model(), r.type, tokens));
        std::erase(tokens, std::string("%Schema"));
        EXPECT_EQ(tokens, r.tokens) << "type " << r.type;
    }
    std::vector<std::string> none;
    EXPECT_FALSE(MP::allowedMacros(model(), MP::None, none));
    EXPECT_FALSE(MP::allowedMacros(model(), static_cast<MP::ObjectType>(10), none));
    EXPECT_TRUE(none.empty());
}

TEST_F(NameMacros, SchemaIsAllowedOnlyWhereTheDatabaseQualifiesTheType) {
    // Oracle qualifies key constraints by a schema; MySQL does not.
    for (const auto& [kind, expected] : std::vector<std::pair<std::uint32_t, bool>>{{62, true}, {166, false}}) {
        ASSERT_NE(m.useDatabase(kind), nullptr);
        m.commit();
        std::vector<std::string> tokens;
        ASSERT_TRUE(MP::allowedMacros(model(), MP::UniqueKey, tokens));
        const bool hasSchema = std::find(tokens.begin(), tokens.end(), "%Schema") != tokens.end();
        EXPECT_EQ(hasSchema, expected) << "kind " << kind;
        EXPECT_EQ(hasSchema, nbx::NBXModel::objectTypeUsesSchema(model(), type::key_constraint));
    }
}

TEST_F(NameMacros, ARelationIsNamedFromItsTablesAndItsNumber) {
    opf::object* r = relation(customer, orders);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(m.set(r, n_value_id, opf::int_property(7)));
    m.commit();
    EXPECT_EQ(resolved(r, MP::Relation, "FK_%ParentTable_%ChildTable"), "FK_CUSTOMER_ORDERS");
    EXPECT_EQ(resolved(r, MP::Relation, "%Table%Table_%N"), "ORDERSORDERS_7");
    EXPECT_EQ(resolved(r, MP::Relation, "%table_%childtable"), "%table_%childtable") << "tokens are case-sensitive";
    struct width_case {
        std::int32_t width;
        const char* expected;
    };
    for (const width_case& c : {width_case{3, "R007"}, width_case{0, "R7"}, width_case{10, "R7"}, width_case{1, "R7"},
                                width_case{9, "R000000007"}}) {
        ASSERT_TRUE(m.set(root(), n_width_id, opf::int_property(c.width)));
        EXPECT_EQ(resolved(r, MP::Relation, "R%N"), c.expected) << "width " << c.width;
    }
    ASSERT_TRUE(m.set(root(), n_width_id, opf::int_property(3)));
    ASSERT_TRUE(m.set(r, n_value_id, opf::int_property(12345)));
    EXPECT_EQ(resolved(r, MP::Relation, "R%N"), "R12345") << "a number wider than the width is not cut";
    ASSERT_TRUE(r->delete_property(n_value_id));
    EXPECT_EQ(resolved(r, MP::Relation, "R%N"), "R");
}

TEST_F(NameMacros, ATokenNotAllowedForTheTypeStaysLiteral) {
    opf::object* pk = primaryKey(customer);
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(resolved(pk, MP::PrimaryKey, "PK_%Table_%N_%Column"), "PK_CUSTOMER_%N_%Column");
    std::string text = "PK";
    EXPECT_FALSE(MP::resolveMacroName(pk, MP::PrimaryKey, text)) << "nothing to replace";
}

TEST_F(NameMacros, AValueIsNotSearchedAgainForItsOwnToken) {
    // A physical model's naming options would replace the '%' of the name.
    ASSERT_TRUE(m.set(m.root(), 43, opf::bool_property(true)));
    opf::object* pct = table("%Table");
    opf::object* k = keyColumn(pct, "K");
    ASSERT_NE(k, nullptr);
    m.commit();
    EXPECT_EQ(resolved(primaryKey(pct), MP::PrimaryKey, "PK_%Table"), "PK_%Table");
}

TEST_F(NameMacros, SchemaTokenIsEmptyWithoutASchemaAndTheSchemaNameWithOne) {
    ASSERT_NE(m.useDatabase(62), nullptr);
    opf::object* sales = m.create(type::schema, nullptr, "SALES");
    m.commit();
    opf::object* pk = primaryKey(customer);
    EXPECT_EQ(resolved(pk, MP::PrimaryKey, "%Schema_PK"), "_PK");
    ASSERT_TRUE(m.set(pk, schema_id, opf::reference_property(sales)));
    EXPECT_EQ(resolved(pk, MP::PrimaryKey, "%Schema_PK"), "SALES_PK");
    ASSERT_NE(m.useDatabase(166), nullptr);
    EXPECT_EQ(resolved(pk, MP::PrimaryKey, "%Schema_PK"), "%Schema_PK") << "MySQL keys take no schema";
}

TEST_F(NameMacros, IndexKeyAndForeignKeyColumnTokens) {
    opf::object* pk = primaryKey(customer);
    opf::object* index = opf::value_of<opf::object*>(*pk, key_index_id, nullptr);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(MP::translateObjectType(index), MP::KeysIndex);
    EXPECT_EQ(resolved(index, MP::KeysIndex, "IX_%Key"), "IX_" + nameOf(pk));
    opf::object* r = relation(customer, orders);
    m.commit();
    const std::vector<opf::object*> fks = [&] {
        std::vector<opf::object*> out;
        nbx::relations::NBXTableOrViewRelation::childColumns(r, out);
        return out;
    }();
    ASSERT_EQ(fks.size(), 1u);
    EXPECT_EQ(MP::translateObjectType(fks[0]), MP::FKColumn);
    EXPECT_EQ(resolved(fks[0], MP::FKColumn, "%Table_%ParentTable_%ParentColumn"), "ORDERS_CUSTOMER_ID");
    EXPECT_EQ(MP::translateObjectType(id), MP::None) << "a key column that migrates nowhere is no FK column";
}

TEST_F(NameMacros, TranslateObjectTypeFollowsKeyKindAndIndexKey) {
    opf::object* pk = primaryKey(customer);
    EXPECT_EQ(MP::translateObjectType(pk), MP::PrimaryKey);
    opf::object* name = column(customer, "NAME");
    opf::object* ak = uniqueKey(customer, name);
    ASSERT_NE(ak, nullptr);
    m.commit();
    EXPECT_EQ(MP::translateObjectType(ak), MP::UniqueKey);
    EXPECT_EQ(MP::translateObjectType(customer), MP::None);
    EXPECT_EQ(MP::translateObjectType(nullptr), MP::None);
    for (std::uint32_t t : {7u, 11u, 12u, 46u, 47u, 65u, 206u, 300u}) EXPECT_TRUE(MP::objectTypeAllowsMacros(t));
    for (std::uint32_t t : {6u, 9u, 14u, 13u}) EXPECT_FALSE(MP::objectTypeAllowsMacros(t));
    std::string value = "kept";
    EXPECT_FALSE(MP::macroValue(pk, "%Nope", value));
    EXPECT_EQ(value, "kept");
}

TEST_F(NameMacros, OrderNumbersRunPerOwnerAndThroughTheTableForColumnConstraints) {
    opf::object* i1 = m.create(type::index, orders);
    EXPECT_EQ(opf::value_of<std::int32_t>(*i1, n_value_id, 0), 1) << "the first index of a table";
    opf::object* i2 = m.create(type::index, orders);
    ASSERT_TRUE(m.set(i2, n_value_id, opf::int_property(5)));
    EXPECT_EQ(MP::nextN_Val(i1), 6);
    opf::object* a = column(orders, "A");
    opf::object* b = column(orders, "B");
    opf::object* c1 = m.create(type::column_check_constraint, a);
    opf::object* c2 = m.create(type::column_check_constraint, b);
    m.commit();
    const auto n = [](const opf::object* o) { return opf::value_of<std::int32_t>(*o, n_value_id, 0); };
    EXPECT_NE(n(c1), n(c2)) << "check constraints of two columns of one table";
    EXPECT_EQ(MP::nextN_Val(c1), std::max(n(c1), n(c2)) + 1);
}

// A column constraint counts the constraints of its kind on every column of
// its table, wherever they stand among the columns and whatever gaps their
// numbers leave; the other kind, and the table's own constraints, do not count.
TEST_F(NameMacros, AColumnConstraintIsNumberedAfterTheLargestOfItsKindInTheWholeTable) {
    const auto n = [](const opf::object* o) { return opf::value_of<std::int32_t>(*o, n_value_id, 0); };
    opf::object* first = column(orders, "FIRST");
    opf::object* bare = column(orders, "BARE");
    opf::object* last = column(orders, "LAST");
    opf::object* onLast = m.create(type::column_check_constraint, last);
    ASSERT_TRUE(m.set(onLast, n_value_id, opf::int_property(9)));
    opf::object* tableCheck = m.create(type::table_check_constraint, orders);
    ASSERT_TRUE(m.set(tableCheck, n_value_id, opf::int_property(40)));
    opf::object* notNull = m.create(type::not_null_constraint, bare);
    ASSERT_TRUE(m.set(notNull, n_value_id, opf::int_property(20)));
    m.commit();

    opf::object* onFirst = m.create(type::column_check_constraint, first);
    EXPECT_EQ(n(onFirst), 10) << "after the check constraint of the last column";
    opf::object* onBare = m.create(type::column_check_constraint, bare);
    EXPECT_EQ(n(onBare), 11) << "a column with a not-null constraint only";
    ASSERT_TRUE(m.set(onFirst, n_value_id, opf::int_property(30)));
    opf::object* again = m.create(type::column_check_constraint, last);
    EXPECT_EQ(n(again), 31) << "a sibling renumbered upwards";
    opf::object* secondNotNull = m.create(type::not_null_constraint, last);
    EXPECT_EQ(n(secondNotNull), 21) << "not-null constraints are numbered apart";
    m.commit();
}

TEST_F(NameMacros, SetNameFromMacroMarksTheNameAndGenerateNameGivesLiteralText) {
    opf::object* pk = primaryKey(customer);
    const std::string before = nameOf(pk);
    m.begin();
    ASSERT_TRUE(MP::setNameFromMacro(pk, MP::PrimaryKey, "NO_TOKENS"));
    EXPECT_EQ(nameOf(pk), before);
    EXPECT_FALSE(macroMade(pk));
    ASSERT_TRUE(MP::setNameFromMacro(pk, MP::PrimaryKey, "PK_%Table"));
    EXPECT_EQ(nameOf(pk), "PK_CUSTOMER");
    EXPECT_TRUE(macroMade(pk));
    m.commit();

    std::string text;
    EXPECT_FALSE(MP::generateName(pk, text)) << "no macro for primary keys yet";
    ASSERT_TRUE(setMacro(MP::PrimaryKey, "LITERAL"));
    ASSERT_TRUE(MP::generateName(pk, text));
    EXPECT_EQ(text, "LITERAL");
}

TEST_F(NameMacros, ANameTheNamingOptionsChangeIsNotMarked) {
    ASSERT_TRUE(m.set(root(), 44, opf::int_property(2)));  // names in upper case
    opf::object* pk = primaryKey(customer);
    ASSERT_TRUE(MP::setNameFromMacro(pk, MP::PrimaryKey, "pk_%Table"));
    EXPECT_EQ(nameOf(pk), "PK_CUSTOMER");
    EXPECT_FALSE(macroMade(pk));
}

TEST_F(NameMacros, ForeignKeyColumnNamesFromValues) {
    std::string text = "%Table_%ParentTable_%ParentColumn";
    EXPECT_TRUE(MP::generateFKColumnName(id, text, "ORDERS", "CUSTOMER", "ID"));
    EXPECT_EQ(text, "ORDERS_CUSTOMER_ID");
    text = "FK_%ParentColumn_%N";
    EXPECT_FALSE(MP::generateFKColumnName(id, text, "ORDERS", "CUSTOMER", "ID"));
    EXPECT_EQ(text, "FK_%ParentColumn_%N");
    text = "%ParentTable_%ParentColumn";
    EXPECT_FALSE(MP::resolveMacroName(model(), MP::FKColumn, text, {{"%ParentTable", "CUSTOMER"}}));
    EXPECT_EQ(text, "CUSTOMER_%ParentColumn") << "stops at the first token without a value";
}

TEST_F(NameMacros, TheStoreKeepsOneMacroPerTypeAndDropsTheVectorWithTheLast) {
    std::string text;
    ASSERT_TRUE(MP::macroByObjectType(model(), MP::FKColumn, text)) << "a new model names FK columns";
    EXPECT_EQ(text, "%ParentTable_%ParentColumn");
    ASSERT_TRUE(setMacro(MP::Relation, "R_%N"));
    ASSERT_TRUE(setMacro(MP::Relation, "FK_%ParentTable"));
    const opf::vector_property* macros = MP::autoNamingOptions(model());
    ASSERT_NE(macros, nullptr);
    ASSERT_EQ(macros->size(), 2u);
    EXPECT_EQ(MP::getMacroOptionValue(model(), MP::Relation), "FK_%ParentTable");
    ASSERT_TRUE(setMacro(MP::Index, ""));  // a type without a macro
    ASSERT_TRUE(setMacro(MP::FKColumn, ""));
    ASSERT_TRUE(setMacro(MP::Relation, ""));
    EXPECT_FALSE(root()->has_local_property(macros_id));
    for (int t = 0; t <= 9; ++t) EXPECT_FALSE(MP::macroByObjectType(model(), static_cast<MP::ObjectType>(t), text));
}

TEST_F(NameMacros, NewObjectsAreNamedFromTheirMacro) {
    ASSERT_TRUE(setMacro(MP::Index, "IX_%Table_%N"));
    opf::object* index = m.create(type::index, orders);
    m.commit();
    EXPECT_EQ(nameOf(index), "IX_ORDERS_1");
    EXPECT_TRUE(macroMade(index));
    ASSERT_TRUE(m.set(root(), state_id, opf::short_property(1)));  // merging keeps names as they come
    opf::object* second = m.create(type::index, orders);
    m.commit();
    EXPECT_NE(nameOf(second), "IX_ORDERS_2");
    EXPECT_FALSE(macroMade(second));
}

TEST_F(NameMacros, NamingPageRowsFollowTheModelsDatabase) {
    struct kind_case {
        std::uint32_t kind;
        std::vector<MP::ObjectType> rows;
    };
    const std::vector<kind_case> cases = {
        {62,
         {MP::PrimaryKey, MP::UniqueKey, MP::Relation, MP::Index, MP::KeysIndex, MP::TableCheckConstraint,
          MP::ColumnCheckConstraint, MP::NotNullConstraint, MP::FKColumn}},
        {166,
         {MP::UniqueKey, MP::Relation, MP::Index, MP::KeysIndex, MP::TableCheckConstraint, MP::ColumnCheckConstraint,
          MP::FKColumn}},
        {321,
         {MP::PrimaryKey, MP::UniqueKey, MP::Relation, MP::TableCheckConstraint, MP::ColumnCheckConstraint,
          MP::FKColumn}},
        {306,
         {MP::PrimaryKey, MP::UniqueKey, MP::Relation, MP::Index, MP::KeysIndex, MP::TableCheckConstraint,
          MP::ColumnCheckConstraint, MP::FKColumn, MP::DefaultConstraint}},
    };
    for (const kind_case& c : cases) {
        ASSERT_NE(m.useDatabase(c.kind), nullptr);
        m.commit();
        std::vector<MP::ObjectType> rows;
        for (const MP::AutoNamingOptions& row : MP::objectTypes(model())) rows.push_back(row.objectType);
        EXPECT_EQ(rows, c.rows) << "kind " << c.kind;
    }
    ASSERT_NE(m.useDatabase(62), nullptr);
    m.commit();
    const std::vector<MP::AutoNamingOptions> rows = MP::objectTypes(model());
    EXPECT_EQ(rows[0].displayName, "Primary Key Constraint");
    EXPECT_EQ(rows[0].hint, "%Table, %Schema");
    EXPECT_EQ(rows[4].displayName, "Key's Index");
}

}  // namespace
