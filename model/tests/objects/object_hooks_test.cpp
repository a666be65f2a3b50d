// The hooks every object has: the revision log, the template read, the
// comment that follows the definition, and completeness.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "nbx/completeness_manager.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;
constexpr std::uint32_t auto_create_revisions = 1188;
constexpr std::uint32_t change_description = 1189;
constexpr std::uint32_t change_object = 1191;
constexpr std::uint32_t object_hooks_test_comment = 39;
constexpr std::uint32_t object_hooks_test_definition = 2;

std::vector<std::string> revisions(const opf::object* o) {
    std::vector<opf::object*> children;
    opf::children_by_type(o, children, type::revision);
    std::vector<std::string> texts;
    for (const opf::object* r : children) texts.push_back(NBXObject::stringProp(r, change_description));
    return texts;
}

TEST(RevisionLog, ChangesOfALoggingObjectAreRecorded) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T1");
    ASSERT_TRUE(m.set(table, auto_create_revisions, opf::bool_property(true)));
    EXPECT_TRUE(revisions(table).empty()) << "setting the flag itself is not logged";

    ASSERT_TRUE(m.set(table, 1, opf::string_property("T2")));
    ASSERT_TRUE(m.set(table, object_hooks_test_comment, opf::string_property("abc")));
    ASSERT_TRUE(table->delete_property(object_hooks_test_comment));
    opf::object* column = m.create(type::column, table, "C");
    std::vector<opf::object*> logged;
    opf::children_by_type(table, logged, type::revision);
    // The new column also enters the table's logical column order and its
    // two leaf order lists, changes of the table's own.
    ASSERT_EQ(logged.size(), 7u);
    EXPECT_EQ(NBXObject::referenceProp(logged[3], change_object), column);
    ASSERT_TRUE(opf::framework::instance().delete_object(column));

    const std::vector<std::string> texts = revisions(table);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0], "Name changed from T1 to T2");
    EXPECT_EQ(texts[1], "Comment changed to abc");
    EXPECT_EQ(texts[2], "Comment value of abc was deleted.");
    // Logged with the default name it was created with, the entry follows
    // the rename that named the column C, as revisions follow their object.
    EXPECT_EQ(texts[3], "Column C added.");
    // The three orders follow the new column through observers, which are
    // notified in no fixed order: the entries may come in any order.
    std::vector<std::string> orders;
    for (std::size_t i = 4; i < 7; ++i) orders.push_back(texts[i].substr(0, texts[i].find(" changed")));
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, (std::vector<std::string>{"Column PK nonPK Order", "Generation Order", "Logical Order"}));
    EXPECT_EQ(texts[7], "Column C removed.");
}

TEST(RevisionLog, WithoutTheFlagNothingIsLogged) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    ASSERT_TRUE(m.set(table, 1, opf::string_property("U")));
    m.create(type::column, table, "C");
    EXPECT_TRUE(revisions(table).empty());
}

TEST(RevisionLog, DeletingTheFlagIsLoggedWithItsOldValue) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    ASSERT_TRUE(m.set(table, auto_create_revisions, opf::bool_property(true)));
    ASSERT_TRUE(table->delete_property(auto_create_revisions));
    ASSERT_EQ(revisions(table).size(), 1u);
    EXPECT_EQ(revisions(table)[0], "Auto Create Revisions value of True was deleted.");
}

// A change whose revision cannot be written is refused: the transaction
// rolls back whole rather than keeping a change the log misses.
TEST(RevisionLog, ARefusedRevisionRollsTheChangeBack) {
    nbx_test::object_test_model m;
    // An object at the deepest level may own nothing, not even its revisions.
    opf::object* deepest = m.create(type::table, nullptr, "T");
    for (std::size_t depth = 2; depth <= opf::max_object_depth && deepest != nullptr; ++depth) {
        deepest = m.create(type::table, deepest, "T");
    }
    ASSERT_NE(deepest, nullptr);
    ASSERT_TRUE(m.set(deepest, auto_create_revisions, opf::bool_property(true)));
    m.commit();
    const std::string before = m.bytes();
    ASSERT_FALSE(before.empty());

    opf::transaction_object rename(&m.model(), "Rename");
    EXPECT_FALSE(deepest->set_property(1, opf::string_property("renamed")));
    rename.rollback();
    EXPECT_EQ(NBXObject::stringProp(deepest, 1), "T");
    EXPECT_EQ(m.bytes(), before);
}

TEST(DefinitionFollowUp, TheCommentFollowsTheDefinitionUntilSetItself) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    ASSERT_TRUE(m.set(table, object_hooks_test_definition, opf::string_property("first")));
    EXPECT_FALSE(table->has_local_property(object_hooks_test_comment));
    ASSERT_TRUE(m.set(table, object_hooks_test_comment, opf::string_property("own")));
    ASSERT_TRUE(m.set(table, object_hooks_test_definition, opf::string_property("second")));
    EXPECT_EQ(NBXObject::stringProp(table, object_hooks_test_comment), "own");
}

TEST(Completeness, AUserDefinedPropertyNeedsAnObjectType) {
    nbx_test::object_test_model m;
    opf::object* udp = m.create(opf::meta_type::user_defined_property, nullptr, "U");
    ASSERT_NE(udp, nullptr);
    std::string reasons;
    EXPECT_FALSE(NBXObject::isComplete(udp, &reasons, false));
    EXPECT_EQ(reasons, "At least one object type should use the UDP.");
    reasons = "earlier";
    EXPECT_FALSE(NBXObject::checkObjectComplete(udp, &reasons, false));
    EXPECT_EQ(reasons, "earlier\nAt least one object type should use the UDP.");
    EXPECT_TRUE(NBXObject::isComplete(m.create(type::schema, nullptr, "S"), nullptr, false));
    EXPECT_FALSE(NBXObject::checkObjectComplete(m.root(), nullptr, true)) << "through its children";

    NBXObject::registerModelWithCompletenessManager(&m.model());
    NBXObject::registerModelWithCompletenessManager(&m.model());
    EXPECT_FALSE(NBXObject::isComplete(udp, nullptr, true));
    nbx::NBXCompletenessManager::instance().removeModel(&m.model());
}

}  // namespace
