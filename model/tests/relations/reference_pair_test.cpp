// A reference pair follows what happens to its two columns: it goes with its
// parent column, pairs it with the FK column made again, shows its child
// column's new name and passes its parent column's new name down. Everything
// else its columns hear leaves it as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/columns/column_property_ids.h"
#include "opf/framework.h"
#include "relation_fixture.h"

namespace {

using namespace relations_test;

// A parent table P with key column ID, a child table C with a column of its
// own, and the relation that migrates ID into C.
class ReferencePair : public ::testing::Test, protected relation_model {
protected:
    void SetUp() override {
        m.commit();
        pair = NBXTableOrViewRelation::referencePairFromParentColumn(r, id);
        fk = NBXTableOrViewRelation::childColumnFromParentColumn(r, id);
        ASSERT_NE(pair, nullptr);
        ASSERT_NE(fk, nullptr);
    }

    bool change(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value) {
        const bool done = m.set(o, property_id, value);
        m.commit();
        return done;
    }

    opf::object* parent = table("P");
    opf::object* id = keyColumn(parent, "ID");
    opf::object* child = table("C");
    opf::object* other = column(child, "Other");
    opf::object* r = relation(parent, child);
    opf::object* pair = nullptr;
    opf::object* fk = nullptr;
};

TEST_F(ReferencePair, OnlyARenameOfItsChildColumnIsAnnouncedAsItsOwnName) {
    enum class target { fk, parent_column, other_column };
    struct edit {
        const char* what;
        target on;
        std::uint32_t property_id;
        std::string value;
        std::vector<std::string> pair_hears;
    };
    const std::vector<edit> edits = {
        {"the FK column renamed", target::fk, prop::name, "Renamed", {"Renamed"}},
        {"a comment on the FK column", target::fk, nbx::columns::column_property::comment, "note", {}},
        {"another column of the child table renamed", target::other_column, prop::name, "Elsewhere", {}},
        {"a comment on the parent column", target::parent_column, nbx::columns::column_property::comment, "x", {}},
    };
    for (const edit& e : edits) {
        SCOPED_TRACE(e.what);
        opf::object* o = e.on == target::fk ? fk : e.on == target::parent_column ? id : other;
        const std::string before = fileBytes();
        property_listener<std::string> listener(pair, prop::name, "<none>");
        ASSERT_TRUE(change(o, e.property_id, opf::string_property(e.value)));
        EXPECT_EQ(listener.heard, e.pair_hears);
        EXPECT_EQ(NBXTableOrViewRelation::referencePairFromParentColumn(r, id), pair);
        EXPECT_EQ(NBXTableOrViewRelation::childColumnFromParentColumn(r, id), fk);
        EXPECT_TRUE(valid()) << last_report;
        m.model().undo();
        EXPECT_TRUE(fileBytes() == before);
    }
}

TEST_F(ReferencePair, ARenamedParentColumnRenamesTheFKColumnThroughUndoAndRedo) {
    const std::string before = fileBytes();
    ASSERT_TRUE(change(id, prop::name, opf::string_property("Key")));
    EXPECT_EQ(opf::object_name(fk), "Key");
    m.model().undo();
    EXPECT_EQ(opf::object_name(fk), "ID");
    EXPECT_TRUE(fileBytes() == before);
    m.model().redo();
    EXPECT_EQ(opf::object_name(fk), "Key");
    EXPECT_TRUE(valid()) << last_report;
}

TEST_F(ReferencePair, ItGoesWithItsParentColumnAndTakesTheFKColumnMadeAgain) {
    ASSERT_TRUE(fk->is_attached(pair));
    ASSERT_TRUE(id->is_attached(pair));
    {
        // The FK column deleted: the relation migrates the key again, and
        // the pair pairs the parent column with the new column.
        const std::string before = fileBytes();
        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(fk));
        m.commit();
        opf::object* again = NBXTableOrViewRelation::childColumnFromParentColumn(r, id);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->owner(), child);
        EXPECT_TRUE(again->is_attached(NBXTableOrViewRelation::referencePairFromParentColumn(r, id)));
        EXPECT_TRUE(valid()) << last_report;
        m.model().undo();
        EXPECT_TRUE(fileBytes() == before);
    }
    {
        // The parent column deleted: the pair is gone with it.
        const std::string before = fileBytes();
        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(id));
        m.commit();
        EXPECT_EQ(r->num_children_of_type(type::member), 0U);
        EXPECT_TRUE(valid()) << last_report;
        m.model().undo();
        EXPECT_TRUE(fileBytes() == before);
    }
}

}  // namespace
