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

// With the record's schema flag a name is unique among the objects of one
// schema, and an object without a schema shares the one default schema with
// every other without one: a clash there is refused (no host to ask), one
// across two schemas is none. Both a new name and a move to another schema
// are judged so.
TEST_F(UniqueNames, WithTheSchemaFlagANameIsUniqueInItsSchemaAndNoSchemaIsOne) {
    constexpr std::uint32_t schema_type = 9;
    constexpr std::uint32_t schema_property = 54;
    {
        opf::vector_property records;
        NBXUniqueNameOption r;
        r.objectType = table;
        r.option = NBXUniqueNameOption::Ask;
        r.perSchema = true;
        records.push_back(new nbx::unique_name_option_property(r));
        setRoot(831, records);
    }
    opf::object* sales = create(schema_type);
    opf::object* stock = create(schema_type);
    ASSERT_TRUE(rename(sales, "SALES"));
    ASSERT_TRUE(rename(stock, "STOCK"));
    const auto placeIn = [&](opf::object* t, opf::object* schema) {
        opf::transaction_object move(root->model(), "Schema");
        const bool placed = schema != nullptr
                                ? t->set_property(schema_property, opf::reference_property(schema))
                                : !t->has_local_property(schema_property) || t->delete_property(schema_property);
        return placed && move.commit();
    };
    struct schema_case {
        const char* what;
        opf::object* taken;  // the schema of ORDERS
        opf::object* asked;  // the schema of the table named "orders"
        bool unique;
    };
    const schema_case cases[] = {
        {"both without a schema", nullptr, nullptr, false}, {"both in SALES", sales, sales, false},
        {"in SALES and without one", sales, nullptr, true}, {"without one and in SALES", nullptr, sales, true},
        {"in SALES and in STOCK", sales, stock, true},
    };
    for (const schema_case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(rename(b, "ITEMS"));
        ASSERT_TRUE(placeIn(a, c.taken));
        ASSERT_TRUE(placeIn(b, c.asked));
        EXPECT_EQ(rename(b, "orders"), c.unique);
        EXPECT_EQ(name(b), c.unique ? "orders" : "ITEMS");
        // Moved into the schema of ORDERS, "orders" clashes: the move is refused.
        if (c.unique) {
            EXPECT_FALSE(placeIn(b, c.taken));
        }
    }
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
