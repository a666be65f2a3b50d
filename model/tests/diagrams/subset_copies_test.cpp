// A copy of a model subset for one value of a property, and the lists of an
// older model brought up to date.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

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

}  // namespace
