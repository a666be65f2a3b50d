// A name that clashes: renamed, refused, or questioned through the host.

#include <gtest/gtest.h>

#include "naming_fixture.h"
#include "nbx/naming_options.h"

namespace {

using nbx::NBXUniqueNameOption;
using nbx::NBXException::NBXNonUniqueName;
using nbx_test::table;

class UniqueNames : public nbx_test::NamingModel {
protected:
    void SetUp() override {
        NamingModel::SetUp();
        forbidSpecialCharacters();
        a = create(table);
        b = create(table);
        ASSERT_TRUE(rename(a, "ORDERS"));
        ASSERT_TRUE(rename(b, "ITEMS"));
    }
    opf::object* a = nullptr;
    opf::object* b = nullptr;
    nbx_test::scripted_handler host;
};

TEST_F(UniqueNames, AutoRenameGivesTheLowestFreeNumber) {
    uniqueNames(table, NBXUniqueNameOption::AutoRename);
    ASSERT_TRUE(rename(b, "orders"));
    EXPECT_EQ(name(b), "orders_1");
    EXPECT_EQ(root->model()->undo_name(), "Rename");
    EXPECT_FALSE(b->has_local_property(205));  // the hand-over is consumed
}

TEST_F(UniqueNames, DisallowRefusesWhenTheHostAborts) {
    uniqueNames(table, NBXUniqueNameOption::Disallow);
    host.reply = [](NBXNonUniqueName& q) {
        EXPECT_EQ(q.option(), NBXUniqueNameOption::Disallow);
        EXPECT_TRUE(q.changeName());
        q.setAbort();
        return q.result();
    };
    host.install();
    EXPECT_FALSE(rename(b, "ORDERS"));
    EXPECT_EQ(name(b), "ITEMS");
    EXPECT_EQ(host.asked, std::vector<std::string>{"ORDERS"});
}

TEST_F(UniqueNames, WithoutAHandlerAClashIsRefused) {
    uniqueNames(table, NBXUniqueNameOption::Ask);
    EXPECT_FALSE(rename(b, "Orders"));
    EXPECT_EQ(name(b), "ITEMS");
}

TEST_F(UniqueNames, AskTakesTheNameTheUserGives) {
    uniqueNames(table, NBXUniqueNameOption::Ask);
    host.reply = [](NBXNonUniqueName& q) {
        q.setNewName(q.name() == "ORDERS" ? "orders" : "order lines");  // the second still clashes
        return q.result();
    };
    host.install();
    ASSERT_TRUE(rename(b, "ORDERS"));
    EXPECT_EQ(name(b), "order_lines");  // special characters replaced
    EXPECT_EQ(host.asked, (std::vector<std::string>{"ORDERS", "orders"}));
}

TEST_F(UniqueNames, AnAnswerThatChangesNothingEndsTheQuestion) {
    uniqueNames(table, NBXUniqueNameOption::Ask);
    host.reply = [](NBXNonUniqueName& q) {
        q.setNewName(q.name());
        return q.result();
    };
    host.install();
    EXPECT_FALSE(rename(b, "ORDERS"));
    EXPECT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(name(b), "ITEMS");
}

TEST_F(UniqueNames, AHandlerThatKeepsClashingIsAskedALimitedNumberOfTimes) {
    uniqueNames(table, NBXUniqueNameOption::Ask);
    // Alternates between two names that both clash.
    ASSERT_TRUE(rename(create(table), "OTHER"));
    host.reply = [](NBXNonUniqueName& q) {
        q.setNewName(q.name() == "ORDERS" ? "OTHER" : "ORDERS");
        return q.result();
    };
    host.install();
    EXPECT_FALSE(rename(b, "ORDERS"));
    EXPECT_EQ(host.asked.size(), static_cast<std::size_t>(nbx::NBXNamingOptions::NBXNamingOptionsUtil::max_questions));
    EXPECT_EQ(name(b), "ITEMS");
}

TEST_F(UniqueNames, AHandlerRegisteredAfterTheFirstQuestionAnswersTheNext) {
    uniqueNames(table, NBXUniqueNameOption::Ask);
    EXPECT_FALSE(rename(b, "ORDERS"));  // asked with no handler: refused
    host.reply = [](NBXNonUniqueName& q) {
        q.setNewName("ORDERS_2");
        return q.result();
    };
    host.install();
    ASSERT_TRUE(rename(b, "ORDERS"));
    EXPECT_EQ(name(b), "ORDERS_2");
}

// While special characters are not allowed, a built-in object keeps them:
// in a name set, in a name the host gives, and (a blank) in the separator of
// its default name. The host's answer is taken under the flag as it stood
// when the host was asked, whatever the host does to it meanwhile.
TEST_F(UniqueNames, ABuiltInObjectKeepsSpecialCharactersWhereAnotherLosesThem) {
    constexpr std::uint32_t built_in = 471;
    struct builtin_case {
        bool builtin;
        bool madeBuiltinByTheHost;
        const char* wanted;  // "ORDERS" clashes with a, and the host answers "New.Orders"
        const char* left;
        const char* defaultName;  // of b, worked out after the set
    };
    const builtin_case cases[] = {
        {false, false, "Line.Items", "Line_Items", "Table_1"},
        {true, false, "Line.Items", "Line.Items", "Table 1"},
        {true, false, "Lines", "Lines", "Table 1"},
        {false, false, "ORDERS", "New_Orders", "Table_1"},
        {true, false, "ORDERS", "New.Orders", "Table 1"},
        {false, true, "ORDERS", "New_Orders", "Table 1"},
    };
    uniqueNames(table, NBXUniqueNameOption::Ask);
    bool makeBuiltin = false;
    host.reply = [&](NBXNonUniqueName& q) {
        if (makeBuiltin) {
            EXPECT_TRUE(b->set_property(built_in, opf::bool_property(true)));
        }
        q.setNewName("New.Orders");
        return q.result();
    };
    host.install();
    for (const builtin_case& c : cases) {
        const std::string where = std::string(c.wanted) + (c.builtin ? " (built in)" : "");
        {
            opf::transaction_object reset(root->model(), "Reset");
            ASSERT_TRUE(b->set_property(1, opf::string_property("ITEMS")));
            const bool flagged = c.builtin ? b->set_property(built_in, opf::bool_property(true))
                                           : !b->has_local_property(built_in) || b->delete_property(built_in);
            ASSERT_TRUE(flagged);
            ASSERT_TRUE(reset.commit());
        }
        makeBuiltin = c.madeBuiltinByTheHost;
        ASSERT_TRUE(rename(b, c.wanted)) << where;
        EXPECT_EQ(name(b), c.left) << where;
        std::string made;
        ASSERT_TRUE(nbx::NBXNamingOptions::NBXNamingOptionsUtil::generateUniqueName(b, made, std::string(), false));
        EXPECT_EQ(made, c.defaultName) << where;
    }
}

}  // namespace
