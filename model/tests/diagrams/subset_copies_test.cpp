// A copy of a model subset for one value of a property (the hook, and the
// public call the subset wizard makes per value), and the lists of an older
// model brought up to date.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model_subsets.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::NBXModelSubsets;
using nbx::diagrams::NBXAttachedType;
using nbx::diagrams::NBXModelSubset;
namespace type = nbx::meta_type;

std::string firstValue(const opf::object* list) {
    const opf::object* filter = list->child_at(type::filter, 0);
    if (filter == nullptr) return "<no filter>";
    const opf::value_ref values = filter->read_property(1163);
    const opf::vector_property* elements = values.as_vector();
    std::string out;
    if (elements != nullptr && !elements->empty()) elements->elements().front()->to_string(out);
    return out;
}

TEST(SubsetCopy, TheListOfTheTypeTestsTheValueAndTheOthersKeepTheirs) {
    nbx_test::object_test_model m;
    opf::object* subset = m.create(type::model_subset, nullptr, "S");
    opf::object* tables = NBXModelSubset::createAttachedType(subset, type::table);
    opf::object* views = NBXModelSubset::createAttachedType(subset, type::view);
    ASSERT_NE(views, nullptr);
    for (opf::object* list : {tables, views}) {
        opf::object* filter = list->child_at(type::filter, 0);
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(m.set(filter, 1162, opf::int_property(1)));
        ASSERT_TRUE(filter->append_vecprop_element(1163, opf::string_property("Z")));
    }
    ASSERT_TRUE(m.set(views, 1167, opf::bool_property(true)));
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    opf::object* copy = NBXModelSubset::copyWithPropValue(subset, type::table, opf::string_property("A"));
    m.commit();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->owner(), subset->owner());
    EXPECT_EQ(copy->num_children_of_type(type::diagram), 1u) << "a new subset comes with its diagram";
    opf::object* copied_tables = NBXModelSubset::attachedType(copy, type::table);
    opf::object* copied_views = NBXModelSubset::attachedType(copy, type::view);
    ASSERT_NE(copied_tables, nullptr);
    ASSERT_NE(copied_views, nullptr);
    EXPECT_EQ(firstValue(copied_tables), "A");
    EXPECT_EQ(firstValue(copied_views), "Z");
    EXPECT_EQ(opf::value_of<std::int32_t>(*copied_tables->child_at(type::filter, 0), 1162, 0), 1);
    EXPECT_TRUE(opf::value_of<bool>(*copied_views, 1167, false));
    EXPECT_FALSE(opf::value_of<bool>(*copied_tables, 1167, true));
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

TEST(SubsetLists, InitializingCandidatesListsTheRootsObjectsOfTheTypeOnce) {
    nbx_test::object_test_model m;
    opf::object* subset = m.create(type::model_subset, nullptr, "S");
    opf::object* list = m.create(type::attached_type, subset);
    ASSERT_TRUE(m.set(list, 1117, opf::int_property(type::table)));
    opf::object* a = m.create(type::table, nullptr, "A");
    opf::object* b = m.create(type::table, nullptr, "B");
    const std::size_t filters_before = list->num_children_of_type(type::filter);
    NBXAttachedType::initializeCandidates(list);
    m.commit();
    EXPECT_EQ(list->num_children_of_type(type::filter), filters_before + 1);
    const opf::object* all = list->child_at(type::filter, static_cast<std::uint32_t>(filters_before));
    EXPECT_TRUE(opf::value_of<bool>(*all, 471, false));
    EXPECT_TRUE(m.root()->is_attached(list));
    std::vector<opf::object*> candidates;
    const opf::value_ref held = list->read_property(1173);
    ASSERT_NE(held.as_vector(), nullptr);
    for (const opf::abstract_property* e : held.as_vector()->elements())
        candidates.push_back(static_cast<const opf::reference_property*>(e)->value());
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), a), 1);
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), b), 1);
}

// Refuses a child of one type added to a subset that joins the model root
// after it started listening: a step of the copy refused half-way.
class RefuseChildren : public opf::observer {
public:
    std::uint32_t refusing = 0;  // 0: refuses nothing

    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::child_add_message* added = msg.as_child_add();
        if (added == nullptr || !msg.flag_a()) return true;
        if (added->child()->type() == refusing) return refusing == 0;
        if (added->child()->type() == nbx::meta_type::model_subset) return added->child()->attach(this);
        return true;
    }
};

// A subset of tables filtered by name, its list defined by the filter, and
// a list of views beside it: the template the subset wizard copies per value.
struct CopyForValue : ::testing::Test {
    void SetUp() override {
        for (const char* name : {"Apple", "Pear", "Plum"}) ASSERT_NE(m.create(type::table, nullptr, name), nullptr);
        subset = m.create(type::model_subset, nullptr, "Fruit");
        opf::object* tables = NBXModelSubsets::createAttachedType(subset, type::table);
        ASSERT_NE(tables, nullptr);
        ASSERT_NE(NBXModelSubsets::createAttachedType(subset, type::view), nullptr);
        opf::object* filter = tables->child_at(type::filter, 0);
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(m.set(filter, 1162, opf::int_property(1)));
        ASSERT_TRUE(filter->append_vecprop_element(1163, opf::string_property("Apple")));
        ASSERT_TRUE(m.set(tables, 1167, opf::bool_property(true)));
        m.commit();
        subsetsBefore = m.root()->num_children_of_type(type::model_subset);
        textBefore = modelText();
        m.begin();
    }
    // The model's tree as its file holds it, without the root's own
    // attributes (the id counter, and the observers a refused object of the
    // framework's leaves there until the caller takes its change back).
    std::string modelText() {
        std::string text;
        EXPECT_TRUE(m.model().write_xml_text(text, false, 0, false));
        const std::size_t tree = text.find("<meta_model");
        return tree == std::string::npos ? text : text.substr(tree);
    }
    static std::vector<std::string> members(const opf::object* s) {
        std::vector<opf::object*> held;
        NBXModelSubsets::attachedObjects(s, held);
        std::vector<std::string> names;
        for (const opf::object* o : held) names.push_back(opf::object_name(o));
        std::sort(names.begin(), names.end());
        return names;
    }

    RefuseChildren refuse;  // outlives the model, whose objects may still call it
    nbx_test::object_test_model m;
    opf::object* subset = nullptr;
    std::size_t subsetsBefore = 0;
    std::string textBefore;
};

TEST_F(CopyForValue, EachValueGivesASubsetNamedAfterItHoldingWhatTheValuePicks) {
    const struct {
        const char* value;
        std::vector<std::string> members;
    } cases[] = {
        {"Pear", {"Pear"}},
        {"Plum", {"Plum"}},
        {"Apple", {"Apple"}},
        {"Quince", {}},  // a value no table has: an empty subset, still made
    };
    std::vector<opf::object*> made;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        opf::object* copy = NBXModelSubsets::copyForValue(subset, type::table, opf::string_property(c.value));
        ASSERT_NE(copy, nullptr);
        made.push_back(copy);
        EXPECT_EQ(copy->owner(), subset->owner());
        const opf::object* filter = NBXModelSubsets::attachedType(copy, type::table)->child_at(type::filter, 0);
        ASSERT_NE(filter, nullptr);
        const std::string filterName = opf::object_name(filter);
        EXPECT_NE(filterName.find(c.value), std::string::npos) << filterName;
        EXPECT_EQ(opf::object_name(copy), "Fruit (" + filterName + ")");
        EXPECT_EQ(members(copy), c.members);
        EXPECT_NE(NBXModelSubsets::attachedType(copy, type::view), nullptr) << "every list of the template is copied";
    }
    m.commit();
    EXPECT_EQ(members(subset), std::vector<std::string>{"Apple"}) << "the template keeps its own value";
    EXPECT_EQ(m.root()->num_children_of_type(type::model_subset), subsetsBefore + std::size(cases));
    for (const opf::object* copy : made) EXPECT_EQ(copy->num_children_of_type(type::diagram), 1u);
}

TEST_F(CopyForValue, ARefusedCopyLeavesNothingInTheModel) {
    const struct {
        const char* what;
        std::uint32_t listed;
        std::uint32_t refused;  // 0: nothing refused
    } cases[] = {
        {"no list of the type to test the value", type::materialized_view, 0},
        {"a list of the copy refused", type::table, type::attached_type},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        refuse.refusing = c.refused;
        if (c.refused != 0) {
            ASSERT_TRUE(m.root()->attach(&refuse));
        }
        EXPECT_EQ(NBXModelSubsets::copyForValue(subset, c.listed, opf::string_property("Pear")), nullptr);
        if (c.refused != 0) {
            ASSERT_TRUE(m.root()->detach(&refuse));
        }
        m.commit();
        EXPECT_EQ(m.root()->num_children_of_type(type::model_subset), subsetsBefore);
        EXPECT_TRUE(modelText() == textBefore) << "nothing of the copy is left";
        m.begin();
    }
}

}  // namespace
