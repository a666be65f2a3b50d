// The naming options are read once per model and kept: every change of
// them (made, undone, redone, rolled back inside an open transaction, made
// to another model) must show in the very next name.

#include <gtest/gtest.h>

#include <string>

#include "naming_fixture.h"
#include "nbx/naming_options.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXUniqueNameOption;
using nbx::NBXNamingOptions::NBXNamingOptionsUtil;
using namespace nbx_test;

constexpr std::uint32_t current_database = 336;
constexpr std::uint32_t access = 214;  // a database without special characters

class KeptNamingOptions : public nbx_test::NamingModel {
protected:
    void SetUp() override {
        NamingModel::SetUp();
        forbidSpecialCharacters();
    }
    // The default name the options give the object now (its own number is
    // free for it), the model left as it is.
    static std::string defaultNameOf(opf::object* o) {
        std::string made;
        EXPECT_TRUE(NBXNamingOptionsUtil::generateUniqueName(o, made, std::string(), false));
        return made;
    }
    // The name a set of `wanted` leaves on the object.
    std::string renamed(opf::object* o, const std::string& wanted) {
        EXPECT_TRUE(rename(o, wanted)) << wanted;
        return name(o);
    }
};

struct option_step {
    std::uint32_t property;
    bool is_case;  // name case (44) when true, else "allow special characters" (43)
    int value;
    const char* next_default;
    const char* renamed;  // what a set of "Order Lines" leaves
};

TEST_F(KeptNamingOptions, AnOptionChangedBetweenTwoNamesDecidesTheSecond) {
    const option_step steps[] = {
        {name_case, true, 2, "TABLE_2", "ORDER_LINES"},
        {name_case, true, 1, "table_3", "order_lines"},
        // Another separator: the names numbered so far are not of the new family.
        {allow_special_chars, false, 1, "table 1", "order lines"},
        {name_case, true, 0, "Table 2", "Order Lines"},
        {allow_special_chars, false, 0, "Table_4", "Order_Lines"},
    };
    opf::object* first = create(table);
    ASSERT_EQ(name(first), "Table_1");
    for (const option_step& step : steps) {
        if (step.is_case)
            setRoot(step.property, opf::int_property(step.value));
        else
            setRoot(step.property, opf::bool_property(step.value != 0));
        EXPECT_EQ(name(create(table)), step.next_default) << step.next_default;
        EXPECT_EQ(renamed(first, "Order Lines"), step.renamed) << step.next_default;
        ASSERT_TRUE(rename(first, "Table_1"));
    }
}

TEST_F(KeptNamingOptions, UndoAndRedoOfAnOptionChangeBringTheOptionsBack) {
    opf::object* t = create(table);
    setRoot(name_case, opf::int_property(2));
    EXPECT_EQ(defaultNameOf(t), "TABLE_1");
    root->model()->undo();
    EXPECT_EQ(defaultNameOf(t), "Table_1");
    root->model()->redo();
    EXPECT_EQ(defaultNameOf(t), "TABLE_1");
    EXPECT_EQ(renamed(t, "Orders"), "ORDERS");
    root->model()->undo();
    root->model()->undo();
    EXPECT_EQ(renamed(t, "Orders"), "Orders");
}

TEST_F(KeptNamingOptions, ANestedRollbackOfAnOptionChangeLeavesTheOptionsAsBefore) {
    opf::object* t = create(table);
    opf::transaction_object outer(root->model(), "Outer");
    {
        opf::transaction_object nested(root->model(), "Nested");
        ASSERT_TRUE(root->set_property(name_case, opf::int_property(2)));
        ASSERT_TRUE(root->set_property(allow_special_chars, opf::bool_property(true)));
        EXPECT_EQ(defaultNameOf(t), "TABLE 1");
    }  // rolled back
    EXPECT_EQ(defaultNameOf(t), "Table_1");
    EXPECT_EQ(name(opf::framework::instance().create_object(table, root)), "Table_2");
    ASSERT_TRUE(outer.commit());
}

TEST_F(KeptNamingOptions, EachModelNamesByItsOwnOptions) {
    opf::object* otherRoot = nbx_test::new_model_root();
    ASSERT_NE(otherRoot, nullptr);
    auto createIn = [](opf::object* modelRoot) {
        opf::transaction_object t(modelRoot->model(), "Create");
        opf::object* o = opf::framework::instance().create_object(table, modelRoot);
        EXPECT_TRUE(o != nullptr && t.commit());
        return o;
    };
    {
        opf::transaction_object t(otherRoot->model(), "Options");
        ASSERT_TRUE(otherRoot->set_property(name_case, opf::int_property(2)));
        ASSERT_TRUE(otherRoot->set_property(allow_special_chars, opf::bool_property(true)));
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(name(createIn(root)), "Table_1");
    EXPECT_EQ(name(createIn(otherRoot)), "TABLE 1");
    EXPECT_EQ(name(createIn(root)), "Table_2");
    EXPECT_EQ(name(createIn(otherRoot)), "TABLE 2");
    EXPECT_TRUE(opf::framework::instance().delete_object(otherRoot));
    EXPECT_EQ(name(createIn(root)), "Table_3");
}

struct record_step {
    NBXUniqueNameOption::OPTION option;
    std::int32_t maxLength;
    bool accepted;
    const char* left;  // the name the set of "Orders" leaves
};

TEST_F(KeptNamingOptions, AUniqueNameRecordChangedBetweenTwoSetsDecidesTheSecond) {
    const record_step steps[] = {
        {NBXUniqueNameOption::Allow, 255, true, "Orders"},
        {NBXUniqueNameOption::AutoRename, 255, true, "Orders_1"},
        {NBXUniqueNameOption::Disallow, 255, false, "Table_2"},
        {NBXUniqueNameOption::Allow, 4, true, "Orde"},
    };
    opf::object* holder = create(table);
    opf::object* t = create(table);
    ASSERT_TRUE(rename(holder, "Orders"));
    for (const record_step& step : steps) {
        uniqueNames(table, step.option, step.maxLength);
        EXPECT_EQ(rename(t, "Orders"), step.accepted) << step.left;
        EXPECT_EQ(name(t), step.left);
        ASSERT_TRUE(rename(t, "Table_2"));
    }
    // Back to the record of the third step: the undo of its successor's change is heard.
    root->model()->undo();
    root->model()->undo();
    root->model()->undo();
    EXPECT_FALSE(rename(t, "Orders"));
}

TEST_F(KeptNamingOptions, ANewCurrentDatabaseBringsItsSpecialCharacters) {
    opf::object* t = create(table);
    EXPECT_EQ(renamed(t, "a.b"), "a_b");
    {
        opf::transaction_object change(root->model(), "Database");
        opf::object* database = opf::framework::instance().create_object(access, root);
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(root->set_property(current_database, opf::reference_property(database)));
        ASSERT_TRUE(change.commit());
    }
    EXPECT_EQ(renamed(t, "c.d"), "c.d");
    root->model()->undo();
    root->model()->undo();  // the database change
    EXPECT_EQ(renamed(t, "e.f"), "e_f");
}

}  // namespace
