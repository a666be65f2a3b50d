// New foreign-key columns are named from the model's FK column macro
// ("%ParentTable_%ParentColumn" in a new model) and follow the names they
// are made from.

#include <gtest/gtest.h>

#include "naming_model.h"
#include "opf/model.h"
#include "opf/object_utils.h"

namespace {

using namespace edit_services_test;

class FKColumnMacro : public ::testing::Test, protected naming_model {
protected:
    void SetUp() override { makeCustomerAndOrders(); }
    static std::vector<opf::object*> columnsOf(const opf::object* t) {
        std::vector<opf::object*> out;
        opf::children_by_type(t, out, type::column);
        return out;
    }
};

TEST_F(FKColumnMacro, ANewFKColumnIsNamedFromTheMacroAndStillInheritsItsParent) {
    const std::string before = m.bytesWithoutIdCounter();
    opf::object* r = relation(customer, orders);
    m.commit();
    opf::object* fk = fkColumnOf(r);
    ASSERT_NE(fk, nullptr);
    EXPECT_EQ(nameOf(fk), "CUSTOMER_ID");
    EXPECT_TRUE(macroMade(fk));
    EXPECT_TRUE(fk->inherits_from(id, false));
    EXPECT_FALSE(fk->has_local_property(809)) << "the parent column is recorded only while the column is named";
    model()->undo();
    EXPECT_EQ(m.bytesWithoutIdCounter(), before);
}

TEST_F(FKColumnMacro, TheFKColumnFollowsItsParentTableAndColumn) {
    opf::object* r = relation(customer, orders);
    m.commit();
    opf::object* fk = fkColumnOf(r);
    ASSERT_TRUE(rename(customer, "CLIENT"));
    EXPECT_EQ(nameOf(fk), "CLIENT_ID");
    ASSERT_TRUE(rename(id, "NO"));
    EXPECT_EQ(nameOf(fk), "CLIENT_NO");
}

// A renamed column's name reaches the FK columns migrated from it, and from
// those on down a chain of identifying relations; a column nothing migrated
// from renames no other column. Each case renames one column and names every
// column's name after it.
TEST_F(FKColumnMacro, ARenameReachesTheColumnsMigratedFromItAndNoOthers) {
    opf::object* lines = table("LINES");
    opf::object* note = column(customer, "NOTE");
    opf::object* fk = fkColumnOf(relation(customer, orders));
    ASSERT_NE(fk, nullptr);
    ASSERT_TRUE(nbx::columns::NBXTableOrViewColumn::setIsPk(fk, true));
    opf::object* lines_fk = fkColumnOf(relation(orders, lines));
    m.commit();
    ASSERT_NE(lines_fk, nullptr);
    ASSERT_EQ(nameOf(lines_fk), "ORDERS_CUSTOMER_ID");
    struct rename_case {
        const char* what;
        opf::object* renamed;
        const char* name;
        const char* fk_name;
        const char* lines_fk_name;
    };
    const rename_case cases[] = {
        {"a column nothing migrated from", note, "REMARK", "CUSTOMER_ID", "ORDERS_CUSTOMER_ID"},
        {"the key column", id, "NO", "CUSTOMER_NO", "ORDERS_CUSTOMER_NO"},
        {"the last FK column of the chain", lines_fk, "MINE", "CUSTOMER_NO", "MINE"},
        {"the key column again", id, "KEY", "CUSTOMER_KEY", "MINE"},
    };
    for (const rename_case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(rename(c.renamed, c.name));
        EXPECT_EQ(nameOf(c.renamed), c.name);
        EXPECT_EQ(nameOf(fk), c.fk_name);
        EXPECT_EQ(nameOf(lines_fk), c.lines_fk_name);
    }
    EXPECT_EQ(nameOf(note), "REMARK");
}

TEST_F(FKColumnMacro, AColumnWithTheMacrosNameBecomesTheFKColumn) {
    opf::object* existing = column(orders, "CUSTOMER_ID");
    opf::object* r = relation(customer, orders);
    m.commit();
    EXPECT_EQ(fkColumnOf(r), existing);
    EXPECT_EQ(columnsOf(orders).size(), 1u) << "no second column is made";
}

TEST_F(FKColumnMacro, ARecursiveRelationGetsANamedColumnOfItsOwn) {
    opf::object* r = relation(customer, customer);
    m.commit();
    opf::object* fk = fkColumnOf(r);
    ASSERT_NE(fk, nullptr);
    EXPECT_NE(fk, id);
    EXPECT_EQ(nameOf(fk), "CUSTOMER_ID");
}

TEST_F(FKColumnMacro, AMacroWithAnOrderNumberNamesTheNewColumn) {
    ASSERT_TRUE(setMacro(MP::FKColumn, "FK%N_%ParentColumn"));
    opf::object* r = relation(customer, orders);
    m.commit();
    opf::object* fk = fkColumnOf(r);
    ASSERT_NE(fk, nullptr);
    EXPECT_EQ(nameOf(fk), "FK" + std::to_string(opf::value_of<std::int32_t>(*fk, n_value_id, 0)) + "_ID");
}

TEST_F(FKColumnMacro, WithoutAMacroTheFKColumnTakesItsParentsName) {
    ASSERT_TRUE(setMacro(MP::FKColumn, ""));
    opf::object* r = relation(customer, orders);
    m.commit();
    opf::object* fk = fkColumnOf(r);
    EXPECT_EQ(nameOf(fk), "ID");
    EXPECT_FALSE(fk->has_local_property(name_id));
}

TEST_F(FKColumnMacro, WhileMergingMigrationKeepsTheParentsName) {
    ASSERT_TRUE(setValue(root(), state_id, opf::short_property(1)));
    opf::object* r = relation(customer, orders);
    m.commit();
    EXPECT_EQ(nameOf(fkColumnOf(r)), "ID");
}

TEST_F(FKColumnMacro, ADeletedMacroNameComesBackFromTheMacro) {
    opf::object* r = relation(customer, orders);
    m.commit();
    opf::object* fk = fkColumnOf(r);
    ASSERT_TRUE(rename(fk, "TYPED"));
    m.commit();
    {
        opf::transaction_object t(model(), "Delete Name");
        ASSERT_TRUE(fk->delete_property(name_id));
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(nameOf(fk), "CUSTOMER_ID");
    EXPECT_TRUE(macroMade(fk));
}

}  // namespace
