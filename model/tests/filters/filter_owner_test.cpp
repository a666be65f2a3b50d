// Filter owners keep their candidates and filtered objects current while
// the model, their filters and the candidates change.

#include <gtest/gtest.h>

#include "filter_model.h"
#include "nbx/object_filters.h"
#include "opf/framework.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXObjectFilter;
using nbx::NBXObjectFilterOwner;
using nbx_test::listed;
namespace prop = nbx_test::prop;
using objects = std::vector<opf::object*>;
// A model file starts with its GUID and its last object id.
constexpr std::size_t id_counter_end = 16 + 4;

class FilterOwner : public ::testing::Test {
protected:
    nbx_test::filter_model m;
    opf::object* a = m.make(nbx_test::table_type, nullptr, "A");
    opf::object* b = m.make(nbx_test::table_type, nullptr, "B");
    opf::object* w = m.attachedTypeOf(nbx_test::table_type);
    opf::object* builtIn = w->child_at(nbx_test::filter_type, 0);
};

TEST_F(FilterOwner, ANewAttachedTypeListsEveryObjectOfItsTypeThroughItsBuiltInFilter) {
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(w->num_children_of_type(nbx_test::filter_type), 1u);
    EXPECT_TRUE(NBXObjectFilter::isAllObjsFilter(builtIn));
    EXPECT_TRUE(NBXObjectFilterOwner::isAllObjs(w));
    EXPECT_EQ(opf::value_of<std::string>(*builtIn, prop::name), "All Tables");
    EXPECT_EQ(listed(w, prop::candidate_objects), (objects{a, b}));
    EXPECT_EQ(listed(builtIn, prop::members), (objects{a, b}));
    EXPECT_EQ(listed(w, prop::filtered_objects), (objects{a, b}));
    EXPECT_EQ(NBXObjectFilterOwner::objectPosition(w, b), 1);
}

TEST_F(FilterOwner, ANewTableIsACandidateAndIsFilteredIn) {
    opf::object* c = m.make(nbx_test::table_type, nullptr, "C");
    EXPECT_EQ(listed(w, prop::candidate_objects), (objects{a, b, c}));
    EXPECT_EQ(listed(w, prop::filtered_objects), (objects{a, b, c}));
    // The explorer list level of tables the new model made follows it too.
    std::vector<opf::object*> levels;
    for (opf::object* list : m.root()->children())
        if (list->type() == 269)
            for (opf::object* level : list->children())
                if (NBXObjectFilterOwner::objType(level) == nbx_test::table_type) levels.push_back(level);
    ASSERT_FALSE(levels.empty());
    for (const opf::object* level : levels) EXPECT_TRUE(NBXObjectFilterOwner::containsObject(level, c));
}

// An owner has no derived reads of its own: each of its values reads as it
// is stored, and a value it does not hold reads as none, before and after
// undo (an explorer list level names itself by hooks of its own kind). The
// owners' read hook says so, and the reads pass it by.
bool readsAsStored(const opf::object* owner, std::uint32_t derived_elsewhere = 0) {
    opf::property_map held;
    owner->local_properties(held);
    for (const auto& [id, value] : held) {
        if (id == derived_elsewhere) continue;
        const opf::value_ref read = owner->read_property(id);
        if (!read || !read->equals(value.get())) return false;
    }
    return !owner->read_property(prop::comment) && !owner->has_property(prop::comment);
}

TEST_F(FilterOwner, EveryValueOfAnOwnerReadsAsItIsStored) {
    ASSERT_TRUE(readsAsStored(w));
    EXPECT_EQ(NBXObjectFilterOwner::objType(w), nbx_test::table_type);
    ASSERT_TRUE(m.set(w, prop::object_type, opf::int_property(nbx_test::view_type)));
    EXPECT_EQ(NBXObjectFilterOwner::objType(w), nbx_test::view_type);
    EXPECT_TRUE(readsAsStored(w));
    m.model()->undo();
    EXPECT_EQ(NBXObjectFilterOwner::objType(w), nbx_test::table_type);
    EXPECT_TRUE(readsAsStored(w));
    m.model()->redo();
    EXPECT_EQ(NBXObjectFilterOwner::objType(w), nbx_test::view_type);
    std::size_t levels = 0;
    for (opf::object* list : m.root()->children()) {
        if (list->type() != 269) continue;
        for (const opf::object* level : list->children()) {
            ++levels;
            EXPECT_TRUE(readsAsStored(level, prop::name)) << level->type();
        }
    }
    EXPECT_GT(levels, 0u);
}

TEST_F(FilterOwner, ATestedPropertyWithoutAValueLeavesTheMembersAlone) {
    ASSERT_TRUE(m.set(builtIn, prop::property_type, opf::int_property(prop::name)));
    EXPECT_TRUE(NBXObjectFilter::isIncomplete(builtIn));
    EXPECT_EQ(opf::value_of<std::string>(*builtIn, prop::name), "No Tables");
    EXPECT_EQ(listed(builtIn, prop::members), (objects{a, b}));
    std::string text;
    EXPECT_FALSE(nbx::filterComplete(builtIn, &text));
    EXPECT_EQ(text.rfind("Filter ", 0), 0u) << text;
    EXPECT_NE(text.find(" has not been assigned a value."), std::string::npos) << text;
    EXPECT_FALSE(opf::value_of<bool>(*builtIn, 7, true)) << "Enabled reads the filter's completeness";
}

TEST_F(FilterOwner, AValueFilterKeepsItsMembersAndTheOwnersListAsCandidatesChange) {
    ASSERT_TRUE(m.set(builtIn, prop::property_type, opf::int_property(prop::name)));
    {
        opf::transaction_object t(m.model(), "Value");
        ASSERT_TRUE(NBXObjectFilter::setFilterPropertyValue(builtIn, opf::string_property("A")));
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(opf::value_of<std::string>(*builtIn, prop::name), "Name is A");
    EXPECT_EQ(listed(builtIn, prop::members), (objects{a}));
    EXPECT_EQ(listed(w, prop::filtered_objects), (objects{a}));

    // A candidate renamed to a passing value stays a member once (in a
    // schema of its own: one schema holds one table of a name).
    constexpr std::uint32_t schema_type = 9;
    constexpr std::uint32_t schema_property = 54;
    ASSERT_TRUE(m.set(b, schema_property, opf::reference_property(m.make(schema_type, nullptr, "S"))));
    ASSERT_TRUE(m.set(b, prop::name, opf::string_property("A")));
    EXPECT_EQ(listed(builtIn, prop::members), (objects{a, b}));
    EXPECT_EQ(listed(w, prop::filtered_objects), (objects{a, b}));
    ASSERT_TRUE(m.set(b, prop::name, opf::string_property("A")));
    EXPECT_EQ(listed(builtIn, prop::members), (objects{a, b}));
    // Renamed to a failing value it leaves both lists.
    ASSERT_TRUE(m.set(a, prop::name, opf::string_property("Z")));
    EXPECT_EQ(listed(builtIn, prop::members), (objects{b}));
    EXPECT_EQ(listed(w, prop::filtered_objects), (objects{b}));

    ASSERT_TRUE(m.set(builtIn, prop::is_not, opf::bool_property(true)));
    EXPECT_EQ(opf::value_of<std::string>(*builtIn, prop::name), "Name is not A");
    EXPECT_EQ(listed(builtIn, prop::members), (objects{a}));
}

TEST_F(FilterOwner, RemovingTheLastFilteredObjectDeletesTheList) {
    opf::transaction_object t(m.model(), "Remove");
    ASSERT_TRUE(NBXObjectFilterOwner::removeObject(w, a));
    EXPECT_FALSE(NBXObjectFilterOwner::empty(w));
    ASSERT_TRUE(NBXObjectFilterOwner::removeObject(w, b));
    EXPECT_TRUE(NBXObjectFilterOwner::empty(w));
    EXPECT_FALSE(w->has_local_property(prop::filtered_objects));
    EXPECT_TRUE(NBXObjectFilterOwner::removeObject(w, b)) << "an object not listed is no refusal";
    ASSERT_TRUE(NBXObjectFilterOwner::addObject(w, a));
    ASSERT_TRUE(NBXObjectFilterOwner::addObject(w, a));
    EXPECT_EQ(listed(w, prop::filtered_objects), (objects{a}));
    EXPECT_EQ(NBXObjectFilterOwner::objectPosition(w, b), -1);
    ASSERT_TRUE(t.commit());
}

TEST_F(FilterOwner, OneUndoTakesBackAnOwnerAndEveryListItMade) {
    nbx_test::filter_model fresh;
    fresh.make(nbx_test::table_type, nullptr, "A");
    // The object id counter at the start of the file is not part of undo.
    const auto tree = [&fresh] { return fresh.bytes().substr(id_counter_end); };
    const std::string before = tree();
    fresh.attachedTypeOf(nbx_test::table_type);
    fresh.make(nbx_test::table_type, nullptr, "B");
    EXPECT_TRUE(tree() != before);
    // Three transactions: the subset, the attached type, its type, then the table.
    for (int i = 0; i < 4; ++i) fresh.model()->undo();
    EXPECT_TRUE(tree() == before);
    for (int i = 0; i < 4; ++i) fresh.model()->redo();
    opf::object* again = nullptr;
    for (opf::object* subset : fresh.root()->children())
        if (subset->type() == nbx_test::model_subset_type && subset->num_children_of_type(nbx_test::attached_type) > 0)
            again = subset->child_at(nbx_test::attached_type, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(listed(again, prop::filtered_objects).size(), 2u);
}

TEST_F(FilterOwner, FilterOwnerObjectIsTheNearestOwner) {
    EXPECT_EQ(NBXObjectFilterOwner::filterOwnerObject(builtIn), w);
    EXPECT_EQ(NBXObjectFilterOwner::filterOwnerObject(w), w);
    EXPECT_EQ(NBXObjectFilterOwner::filterOwnerObject(a), nullptr);
    EXPECT_EQ(NBXObjectFilterOwner::filterOwnerObject(nullptr), nullptr);
    EXPECT_FALSE(NBXObjectFilterOwner::isObjectFilterOwner(a));
    EXPECT_TRUE(NBXObjectFilter::isObjectFilter(builtIn));
    EXPECT_FALSE(NBXObjectFilter::isObjectFilter(nullptr));
}

}  // namespace
