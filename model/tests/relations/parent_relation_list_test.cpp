// A table that is the parent of relations lists each of them once, in the
// order they came: asked to list one again, it leaves the list as it is,
// however the relations came to be there (made, or brought back by undo
// and redo); a relation it does not list yet goes to the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/relations/object_lists.h"
#include "opf/model.h"
#include "relation_fixture.h"

namespace relations_test {
namespace {

using nbx::relations::appendReferenceOnce;
using nbx::relations::references;

class ParentRelationList : public ::testing::Test, protected relation_model {};

TEST_F(ParentRelationList, ARelationIsListedOnceWhateverTheListHeld) {
    opf::object* parent = table("P");
    opf::object* other_parent = table("Q");
    ASSERT_NE(keyColumn(parent, "P_ID"), nullptr);
    ASSERT_NE(keyColumn(other_parent, "Q_ID"), nullptr);
    std::vector<opf::object*> listed;
    for (const char* child : {"C0", "C1", "C2"}) {
        opf::object* r = relation(parent, table(child));
        ASSERT_NE(r, nullptr) << child;
        listed.push_back(r);
    }
    opf::object* elsewhere = relation(other_parent, table("C3"));
    ASSERT_NE(elsewhere, nullptr);
    m.commit();
    ASSERT_EQ(references(parent, prop::parent_to_relations), listed);

    struct append_case {
        const char* name;
        opf::object* relation;
        std::vector<opf::object*> after;
    };
    std::vector<opf::object*> with_elsewhere = listed;
    with_elsewhere.push_back(elsewhere);
    const append_case cases[] = {
        {"the first listed", listed.front(), listed},
        {"the last listed", listed.back(), listed},
        {"one listed in the middle", listed[1], listed},
        {"a relation of another parent", elsewhere, with_elsewhere},
    };
    for (const char* state : {"as made", "after undo and redo"}) {
        if (state != std::string("as made")) {
            m.model().undo();
            ASSERT_TRUE(references(parent, prop::parent_to_relations).empty()) << state;
            m.model().redo();
        }
        for (const append_case& c : cases) {
            m.begin();
            EXPECT_TRUE(appendReferenceOnce(parent, prop::parent_to_relations, c.relation)) << state << ", " << c.name;
            EXPECT_EQ(references(parent, prop::parent_to_relations), c.after) << state << ", " << c.name;
            m.model().rollback_all_transactions();
            EXPECT_EQ(references(parent, prop::parent_to_relations), listed) << state << ", " << c.name;
        }
    }
}

}  // namespace
}  // namespace relations_test
