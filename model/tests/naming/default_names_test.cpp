// Default names of new objects and the unique names made from a stem.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "naming_fixture.h"
#include "nbx/domain_values.h"
#include "nbx/meta_datatype.h"
#include "nbx/naming_options.h"
#include "opf/meta_model.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXNamingOptions::NBXNamingOptionsUtil;
using nbx_test::column;
using nbx_test::table;

class DefaultNames : public nbx_test::NamingModel {};

TEST_F(DefaultNames, TheModelAndNewTablesAreNamed) {
    EXPECT_EQ(name(root), "Model");
    // A physical model forbids special characters from the start; the user allows them.
    setRoot(43, opf::bool_property(true));
    EXPECT_EQ(name(create(table)), "Table 1");  // special characters allowed: a blank
    EXPECT_EQ(name(create(table)), "Table 2");
}

TEST_F(DefaultNames, WithoutSpecialCharactersTheSeparatorIsAnUnderscore) {
    forbidSpecialCharacters();
    EXPECT_EQ(name(create(table)), "Table_1");
    EXPECT_EQ(name(create(table)), "Table_2");
}

TEST_F(DefaultNames, NumbersAreComparedIgnoringCase) {
    forbidSpecialCharacters();
    ASSERT_TRUE(rename(create(table), "Table_1"));
    ASSERT_TRUE(rename(create(table), "TABLE_2"));
    EXPECT_EQ(name(create(table)), "Table_3");
}

TEST_F(DefaultNames, AShortMaximumLengthCutsTheStemAndTheCutStays) {
    forbidSpecialCharacters();
    uniqueNames(column, nbx::NBXUniqueNameOption::Allow, 8);
    opf::object* t = create(table);
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i) names.push_back(name(create(column, t)));
    EXPECT_EQ(names[0], "Column_1");
    EXPECT_EQ(names[8], "Column_9");
    EXPECT_EQ(names[9], "Colum_10");
    EXPECT_EQ(names[10], "Colum_11");
    std::string made;
    ASSERT_TRUE(NBXNamingOptionsUtil::generateUniqueName(create(column, t), made, "Column", false));
    EXPECT_EQ(made, "Colum_12");
}

// Each new column is renamed at once, so every one asks for the first number
// again; between two of them the model's options change, and the name of
// the same number follows them.
TEST_F(DefaultNames, TheSameNumberAskedAgainFollowsTheOptionsOfTheMoment) {
    struct step {
        std::function<void()> options;
        const char* expected;
    };
    const step steps[] = {
        {[this] { forbidSpecialCharacters(); }, "Column_1"},
        {[this] { setRoot(43, opf::bool_property(true)); }, "Column 1"},
        {[this] { setRoot(43, opf::bool_property(false)); }, "Column_1"},
        {[this] { uniqueNames(column, nbx::NBXUniqueNameOption::Allow, 7); }, "Colum_1"},
        {[this] { setRoot(44, opf::int_property(2)); }, "COLUM_1"},
        {[this] { uniqueNames(column, nbx::NBXUniqueNameOption::Allow, 255); }, "COLUMN_1"},
        {[this] { setRoot(44, opf::int_property(0)); }, "Column_1"},
    };
    opf::object* t = create(table);
    opf::object* other = create(table);
    int made = 0;
    for (const step& s : steps) {
        s.options();
        for (opf::object* owner : {t, other}) {
            opf::object* c = create(column, owner);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(name(c), s.expected) << "step " << made;
            ASSERT_TRUE(rename(c, "Taken_" + std::to_string(made++)));
        }
    }
}

// A type's display name may hold a character the database forbids in
// names (a blank): the stem of its default names loses it, while a plain
// one (Table) stays as it is, under each letter case.
TEST_F(DefaultNames, TheStemLosesTheCharactersTheDatabaseForbidsAndAPlainOneStays) {
    constexpr std::uint32_t table_check = 46;  // "Table Check Constraint"
    struct stem_case {
        bool allowed;
        int nameCase;
        const char* table;
        const char* check;
    };
    const stem_case cases[] = {
        {false, 0, "Table_1", "Table_Check_Constraint_1"}, {true, 0, "Table 1", "Table Check Constraint 1"},
        {false, 2, "TABLE_1", "TABLE_CHECK_CONSTRAINT_1"}, {false, 1, "table_1", "table_check_constraint_1"},
        {true, 2, "TABLE 1", "TABLE CHECK CONSTRAINT 1"},
    };
    for (const stem_case& c : cases) {
        setRoot(43, opf::bool_property(c.allowed));
        setRoot(44, opf::int_property(c.nameCase));
        opf::object* t = create(table);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(name(t), c.table) << c.check;
        opf::object* check = create(table_check, t);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(name(check), c.check);
        // Out of the next case's way, under a name no other case's table has
        // in any letter case: the tables share the model's one schema.
        ASSERT_TRUE(rename(t, "Done_" + std::to_string(&c - cases)));
    }
}

struct short_length_case {
    nbx::NBXUniqueNameOption::OPTION option;
    std::int32_t maxLength;
    const char* expected;
};

// The stem is cut to leave room for the separator and the number, but never
// below one character: a shorter maximum leaves the default name too long,
// and the name check of the set that gives it cuts it.
TEST_F(DefaultNames, ADefaultNameLongerThanAVeryShortMaximumIsCutWhenSet) {
    forbidSpecialCharacters();
    const short_length_case cases[] = {{nbx::NBXUniqueNameOption::Allow, 2, "Ta"},
                                       {nbx::NBXUniqueNameOption::Disallow, 2, "Ta"},
                                       {nbx::NBXUniqueNameOption::AutoRename, 1, "T"},
                                       {nbx::NBXUniqueNameOption::Disallow, 3, "T_1"}};
    for (const short_length_case& c : cases) {
        uniqueNames(table, c.option, c.maxLength);
        opf::object* t = create(table);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(name(t), c.expected) << "option " << c.option << ", length " << c.maxLength;
        opf::transaction_object drop(root->model(), "Delete");
        ASSERT_TRUE(opf::framework::instance().delete_object(t) && drop.commit());
    }
}

struct process_case {
    const char* name;
    int nameCase;
    const char* replace;
    const char* expected;
};

TEST(NameOptions, CaseSpecialCharactersAndLength) {
    const process_case cases[] = {{"order lines", 2, " ", "ORDER_LINES"},
                                  {"Order Lines", 1, "", "order lines"},
                                  {"a-b c", 0, "- ", "a_b_c"},
                                  {"Keep", 0, "", "Keep"}};
    for (const process_case& c : cases) {
        std::string n = c.name;
        NBXNamingOptionsUtil::processSpecialCharacters(n, c.replace);
        NBXNamingOptionsUtil::processNameCase(n, c.nameCase);
        EXPECT_EQ(n, c.expected) << c.name;
    }
    std::string longName = "ABCDEFGHIJ";
    NBXNamingOptionsUtil::processNameLength(longName, 4);
    EXPECT_EQ(longName, "ABCD");
}

TEST_F(DefaultNames, ColumnsWithoutANameAreAlwaysUnique) {
    opf::object* t = create(table);
    opf::object* a = create(column, t);
    opf::object* b = create(column, t);
    ASSERT_TRUE(rename(a, "_no_name_"));
    EXPECT_TRUE(NBXNamingOptionsUtil::isUniqueName(b, "_NO_NAME_", false, false, ""));
    EXPECT_TRUE(NBXNamingOptionsUtil::isUniqueName(b, name(t), true, false, ""));  // only columns count
    ASSERT_TRUE(rename(a, "ID"));
    EXPECT_FALSE(NBXNamingOptionsUtil::isUniqueName(b, "id", false, false, ""));
    // A type without a unique-name record (the model root has none) has no index.
    EXPECT_EQ(NBXNamingOptionsUtil::objectTypeIndex(root->model(), opf::meta_type::model), -1);
}

// Two user-defined types of different meta datatypes may share a name; not
// so one that holds the name itself and shares it with another.
TEST_F(DefaultNames, TypesOfDifferentMetaDatatypesMayShareAName) {
    constexpr std::uint32_t type = 55;
    constexpr std::uint32_t meta_datatype = 235;
    opf::object* a = create(type);
    opf::object* b = create(type);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    const opf::meta_model& meta = root->model()->meta_model();
    {
        opf::transaction_object t(root->model(), "Datatypes");
        ASSERT_TRUE(
            a->set_property(meta_datatype, nbx::meta_datatype_property(nbx::NBXMetaDatatype(meta.meta_object(table)))));
        ASSERT_TRUE(b->set_property(meta_datatype,
                                    nbx::meta_datatype_property(nbx::NBXMetaDatatype(meta.meta_object(column)))));
        ASSERT_TRUE(t.commit());
    }
    ASSERT_TRUE(rename(a, "Quillcash"));
    EXPECT_TRUE(NBXNamingOptionsUtil::isUniqueName(b, "QUILLCASH", false, false, ""));
    ASSERT_TRUE(rename(b, "quillcash"));
    EXPECT_FALSE(NBXNamingOptionsUtil::isUniqueName(b, "Quillcash", false, false, ""));  // it and a: two
    EXPECT_TRUE(NBXNamingOptionsUtil::isUniqueName(b, "Other", false, false, ""));
}

}  // namespace
