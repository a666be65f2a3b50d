// Cascading renames: macro-made names follow the table, key, column and
// schema names they are made from, a changed macro and the "apply to all"
// command; names the user typed stay; one refused rename refuses the edit.

#include <gtest/gtest.h>

#include <string>

#include "naming_model.h"
#include "nbx/domain_values.h"
#include "nbx/unique_name_option.h"
#include "opf/model.h"
#include "opf/object_utils.h"

namespace {

using namespace edit_services_test;

class CascadingRenames : public ::testing::Test, protected naming_model {
protected:
    void SetUp() override {
        makeCustomerAndOrders();
        no = keyColumn(orders, "NO");
        m.commit();
    }
    // Applies the type's macro to the whole model, as the naming page's command does.
    bool applyToAll(MP::ObjectType t) {
        m.commit();
        opf::transaction_object tr(model(), "Apply Macro Naming to All");
        return MP::updateAllNamesOnMacroChange(model(), t, true) && tr.commit();
    }

    opf::object* no = nullptr;
};

TEST_F(CascadingRenames, APrimaryKeyNamedFromItsTableFollowsTheTable) {
    ASSERT_TRUE(setMacro(MP::PrimaryKey, "PK_%Table"));
    opf::object* pk = primaryKey(orders);
    EXPECT_EQ(nameOf(pk), "PK_ORDERS") << "a default-named key takes the new macro";
    EXPECT_TRUE(macroMade(pk));
    ASSERT_TRUE(rename(orders, "PURCHASES"));
    EXPECT_EQ(nameOf(pk), "PK_PURCHASES");
    EXPECT_TRUE(macroMade(pk));

    ASSERT_TRUE(rename(pk, "MY_KEY"));
    EXPECT_FALSE(macroMade(pk)) << "a typed name no longer follows the macro";
    ASSERT_TRUE(rename(orders, "ORDERS"));
    EXPECT_EQ(nameOf(pk), "MY_KEY");
}

TEST_F(CascadingRenames, UndoOfTheTableRenameTakesTheKeyNameBack) {
    ASSERT_TRUE(setMacro(MP::PrimaryKey, "PK_%Table"));
    opf::object* pk = primaryKey(orders);
    ASSERT_TRUE(rename(orders, "PURCHASES"));
    model()->undo();
    EXPECT_EQ(nameOf(orders), "ORDERS");
    EXPECT_EQ(nameOf(pk), "PK_ORDERS");
    model()->redo();
    EXPECT_EQ(nameOf(pk), "PK_PURCHASES");
}

TEST_F(CascadingRenames, RelationsFollowTheTablesTheirMacroNames) {
    opf::object* r = relation(customer, orders);
    m.commit();
    ASSERT_TRUE(setMacro(MP::Relation, "R_%ParentTable"));
    EXPECT_EQ(nameOf(r), "R_CUSTOMER");
    ASSERT_TRUE(rename(orders, "PURCHASES"));
    EXPECT_EQ(nameOf(r), "R_CUSTOMER") << "no %Table or %ChildTable in the macro";
    ASSERT_TRUE(rename(customer, "CLIENT"));
    EXPECT_EQ(nameOf(r), "R_CLIENT");
    ASSERT_TRUE(setMacro(MP::Relation, "%ChildTable_FK"));
    ASSERT_TRUE(rename(orders, "ORDERS"));
    EXPECT_EQ(nameOf(r), "ORDERS_FK");
}

// A table without children of its own is still the parent of relations
// whose names follow its own.
TEST_F(CascadingRenames, AChildlessParentTableStillRenamesItsRelations) {
    opf::object* supplier = table("SUPPLIER");
    opf::object* r = relation(supplier, orders);
    m.commit();
    ASSERT_FALSE(supplier->has_children());
    ASSERT_TRUE(setMacro(MP::Relation, "R_%ParentTable"));
    EXPECT_EQ(nameOf(r), "R_SUPPLIER");
    ASSERT_TRUE(rename(supplier, "VENDOR"));
    EXPECT_EQ(nameOf(r), "R_VENDOR");
    model()->undo();
    EXPECT_EQ(nameOf(r), "R_SUPPLIER");
    ASSERT_TRUE(rename(orders, "PURCHASES"));
    EXPECT_EQ(nameOf(r), "R_SUPPLIER") << "the child table is not the one the macro names";
}

TEST_F(CascadingRenames, ARelationFollowsANewParentTable) {
    opf::object* r = relation(customer, orders);
    opf::object* other = table("SUPPLIER");
    m.commit();
    ASSERT_TRUE(setMacro(MP::Relation, "%ParentTable_%ChildTable"));
    ASSERT_TRUE(setValue(r, parent_table_id, opf::reference_property(other)));
    EXPECT_EQ(nameOf(r), "SUPPLIER_ORDERS");
}

TEST_F(CascadingRenames, ForeignKeyColumnsFollowTheirParentTableAndColumn) {
    opf::object* r = relation(customer, orders);
    m.commit();
    opf::object* fk = fkColumnOf(r);
    ASSERT_NE(fk, nullptr);
    // A grandchild migrating from the FK column through a second relation.
    opf::object* lines = table("LINES");
    opf::object* r2 = m.create(type::relation, lines);
    ASSERT_TRUE(m.set(r2, relation_type_id, opf::short_property(1)));
    ASSERT_TRUE(m.set(r2, parent_table_id, opf::reference_property(orders)));
    ASSERT_TRUE(nbx::columns::NBXTableOrViewColumn::setIsPk(fk, true));
    ASSERT_TRUE(m.set(r2, parent_key_id, opf::reference_property(primaryKey(orders))));
    m.commit();
    ASSERT_TRUE(applyToAll(MP::FKColumn));
    EXPECT_EQ(nameOf(fk), "CUSTOMER_ID");
    opf::object* grand = nullptr;
    std::vector<opf::object*> lineColumns;
    opf::children_by_type(lines, lineColumns, type::column);
    for (opf::object* c : lineColumns)
        if (nameOf(c) == "ORDERS_CUSTOMER_ID") grand = c;
    ASSERT_NE(grand, nullptr) << "the grandchild is named after its own parent column";

    ASSERT_TRUE(rename(id, "CID"));
    EXPECT_EQ(nameOf(fk), "CUSTOMER_CID");
    EXPECT_EQ(nameOf(grand), "ORDERS_CUSTOMER_CID") << "the rename cascades down the lineage";
    ASSERT_TRUE(rename(customer, "CLIENT"));
    EXPECT_EQ(nameOf(fk), "CLIENT_CID");
    EXPECT_EQ(nameOf(grand), "ORDERS_CLIENT_CID");
    ASSERT_TRUE(rename(fk, "TYPED"));
    ASSERT_TRUE(rename(customer, "CUSTOMER"));
    EXPECT_EQ(nameOf(fk), "TYPED") << "a typed FK column name stays";
}

TEST_F(CascadingRenames, AColumnsConstraintsFollowTheColumn) {
    opf::object* qty = column(orders, "QTY");
    opf::object* check = m.create(type::column_check_constraint, qty);
    m.commit();
    const std::string defaultName = nameOf(check);
    ASSERT_TRUE(setMacro(MP::ColumnCheckConstraint, "CK_%Table_%Column"));
    EXPECT_EQ(nameOf(check), defaultName) << "a check constraint with its default name keeps it";
    ASSERT_TRUE(applyToAll(MP::ColumnCheckConstraint));
    EXPECT_EQ(nameOf(check), "CK_ORDERS_QTY");
    ASSERT_TRUE(rename(qty, "QUANTITY"));
    EXPECT_EQ(nameOf(check), "CK_ORDERS_QUANTITY");
    ASSERT_TRUE(rename(orders, "PURCHASES"));
    EXPECT_EQ(nameOf(check), "CK_PURCHASES_QUANTITY");
}

// Each kind of a column's own constraints follows the column under its own
// macro, and a column's other constraints are left alone.
TEST_F(CascadingRenames, EachKindOfAColumnsConstraintsFollowsTheColumnUnderItsMacro) {
    struct constraint_case {
        std::uint32_t type;
        MP::ObjectType macro_type;
        const char* macro;
        const char* after_rename;
    };
    const constraint_case cases[] = {
        {type::column_check_constraint, MP::ColumnCheckConstraint, "CK_%Column", "CK_QUANTITY"},
        {type::not_null_constraint, MP::NotNullConstraint, "NN_%Column", "NN_QUANTITY"},
    };
    for (const constraint_case& c : cases) {
        opf::object* qty = column(orders, "QTY");
        opf::object* constraint = m.create(c.type, qty);
        ASSERT_NE(constraint, nullptr) << c.macro;
        m.commit();
        ASSERT_TRUE(setMacro(c.macro_type, c.macro)) << c.macro;
        ASSERT_TRUE(applyToAll(c.macro_type)) << c.macro;
        ASSERT_TRUE(rename(qty, "QUANTITY")) << c.macro;
        EXPECT_EQ(nameOf(constraint), c.after_rename);
        // A column without constraints of the kind renames nothing else.
        const std::string other_name = nameOf(constraint);
        ASSERT_TRUE(rename(column(orders, "OTHER" + std::to_string(c.type)), "ANOTHER" + std::to_string(c.type)))
            << c.macro;
        EXPECT_EQ(nameOf(constraint), other_name);
        ASSERT_TRUE(rename(qty, "Q" + std::to_string(c.type))) << c.macro;
        EXPECT_EQ(nameOf(constraint), std::string(c.after_rename).substr(0, 3) + "Q" + std::to_string(c.type));
    }
}

TEST_F(CascadingRenames, AMacroChangeRenamesDefaultAndMacroNamesButForcingRenamesAll) {
    opf::object* name = column(customer, "NAME");
    opf::object* ak = uniqueKey(customer, name);
    opf::object* byDefault = m.create(type::table_check_constraint, orders);
    opf::object* typed = m.create(type::table_check_constraint, orders);
    m.commit();
    const std::string defaultName = nameOf(byDefault);
    ASSERT_TRUE(rename(typed, "TYPED_CK"));
    ASSERT_TRUE(setMacro(MP::UniqueKey, "AK_%Table"));
    EXPECT_EQ(nameOf(ak), "AK_CUSTOMER") << "keys with their default names take a new macro";
    ASSERT_TRUE(setMacro(MP::TableCheckConstraint, "CK_%Table_%N"));
    EXPECT_EQ(nameOf(byDefault), defaultName) << "check constraints keep their default names";
    EXPECT_EQ(nameOf(typed), "TYPED_CK");
    ASSERT_TRUE(applyToAll(MP::TableCheckConstraint));
    EXPECT_EQ(nameOf(byDefault), "CK_ORDERS_1");
    EXPECT_EQ(nameOf(typed), "CK_ORDERS_2") << "forcing renames typed names too";
    ASSERT_TRUE(setMacro(MP::TableCheckConstraint, "C_%N_%Table"));
    EXPECT_EQ(nameOf(typed), "C_2_ORDERS") << "a macro-made name follows the changed macro";
    ASSERT_TRUE(setMacro(MP::UniqueKey, "UQ_%Table"));
    EXPECT_EQ(nameOf(ak), "UQ_CUSTOMER");
    EXPECT_NE(nameOf(primaryKey(customer)), "UQ_CUSTOMER") << "a primary key takes another macro";
}

TEST_F(CascadingRenames, AKeyThatBecomesPrimaryTakesThePrimaryKeyMacro) {
    opf::object* t = table("T");
    opf::object* a = column(t, "A");
    opf::object* k = uniqueKey(t, a);
    m.commit();
    ASSERT_TRUE(setMacro(MP::PrimaryKey, "PK_%Table"));
    ASSERT_TRUE(setValue(k, key_kind_id, opf::short_property(1)));
    EXPECT_EQ(nameOf(k), "PK_T");

    opf::object* b = column(t, "B");
    opf::object* k2 = uniqueKey(t, b);
    m.commit();
    const std::string before = nameOf(k2);
    ASSERT_TRUE(setValue(root(), state_id, opf::short_property(1)));  // merging
    ASSERT_TRUE(setValue(k, key_kind_id, opf::short_property(0)));
    ASSERT_TRUE(setValue(k2, key_kind_id, opf::short_property(1)));
    EXPECT_EQ(nameOf(k2), before) << "nothing is renamed while a model is merged";
}

TEST_F(CascadingRenames, AKeysIndexNamedAfterItsKeyFollowsIt) {
    ASSERT_TRUE(setMacro(MP::KeysIndex, "IX_%Key"));
    opf::object* pk = primaryKey(orders);
    opf::object* index = opf::value_of<opf::object*>(*pk, key_index_id, nullptr);
    ASSERT_NE(index, nullptr);
    ASSERT_TRUE(rename(pk, "ORDERS_KEY"));
    m.begin();
    ASSERT_TRUE(MP::setNameFromMacro(index, MP::KeysIndex, "IX_%Key"));
    m.commit();
    EXPECT_EQ(nameOf(index), "IX_ORDERS_KEY");
    ASSERT_TRUE(rename(pk, "PURCHASE_KEY"));
    EXPECT_EQ(nameOf(index), "IX_PURCHASE_KEY");
}

TEST_F(CascadingRenames, ASchemaRenameRenamesWhatIsNamedAfterIt) {
    ASSERT_NE(m.useDatabase(62), nullptr);
    opf::object* sales = m.create(type::schema, nullptr, "SALES");
    opf::object* pk = primaryKey(orders);
    ASSERT_TRUE(m.set(pk, schema_id, opf::reference_property(sales)));
    m.commit();
    ASSERT_TRUE(setMacro(MP::PrimaryKey, "%Schema_PK_%Table"));
    EXPECT_EQ(nameOf(pk), "SALES_PK_ORDERS");
    ASSERT_TRUE(rename(sales, "SHOP"));
    EXPECT_EQ(nameOf(pk), "SHOP_PK_ORDERS");
    opf::object* hr = m.create(type::schema, nullptr, "HR");
    m.commit();
    ASSERT_TRUE(setValue(pk, schema_id, opf::reference_property(hr)));
    EXPECT_EQ(nameOf(pk), "HR_PK_ORDERS") << "the key's own schema change";
}

TEST_F(CascadingRenames, ARefusedRenameRefusesTheWholeEdit) {
    nbx::NBXUniqueNameOption r;
    r.objectType = type::key_constraint;
    r.option = nbx::NBXUniqueNameOption::Disallow;
    r.global = true;
    opf::vector_property records;
    records.push_back(new nbx::unique_name_option_property(r));
    ASSERT_TRUE(setValue(root(), 831, records));
    ASSERT_TRUE(setMacro(MP::PrimaryKey, "PK_%Table"));
    opf::object* pk = primaryKey(orders);
    ASSERT_EQ(nameOf(pk), "PK_ORDERS");
    ASSERT_TRUE(rename(primaryKey(customer), "PK_PURCHASES"));
    const std::string file = m.bytesWithoutIdCounter();
    EXPECT_FALSE(rename(orders, "PURCHASES")) << "the key's new name is taken and no host lets it through";
    EXPECT_EQ(nameOf(orders), "ORDERS");
    EXPECT_EQ(nameOf(pk), "PK_ORDERS");
    EXPECT_EQ(m.bytesWithoutIdCounter(), file);
}

}  // namespace
