// The common values of a selection.

#include <gtest/gtest.h>

#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/property.h"
#include "selection_model.h"

namespace {

using nbx::NBXObjects;
constexpr std::uint32_t queries_not_displayed = 77;
constexpr std::uint32_t queries_comment_property = 39;
constexpr std::uint32_t queries_note_property = 647;

class SelectionQueries : public ::testing::Test {
protected:
    nbx_test::selection_model m;
    opf::object* a = m.table("A");
    opf::object* b = m.table("B");
    opf::object* c = m.table("C");
};

TEST_F(SelectionQueries, BoolPropSkipsObjectsWithoutAValue) {
    ASSERT_TRUE(NBXObjects::setBoolProp({a}, queries_not_displayed, true, false, false));
    ASSERT_TRUE(NBXObjects::deleteProp({b}, queries_not_displayed));
    bool differs = true;
    bool has = false;
    const bool v = NBXObjects::boolProp({a, b}, queries_not_displayed, differs, &has);
    // Not Displayed has a meta default, so both objects have a value.
    EXPECT_EQ(differs,
              b->has_property(queries_not_displayed) && opf::value_of<bool>(*b, queries_not_displayed, true) != true);
    EXPECT_TRUE(v);
    EXPECT_TRUE(has);
}

TEST_F(SelectionQueries, StringPropAndItsTextForms) {
    ASSERT_TRUE(NBXObjects::setStringProp({b, c}, queries_comment_property, "X", false, false));
    bool differs = false;
    EXPECT_EQ(NBXObjects::stringProp({b, c}, queries_comment_property, &differs), "X");
    EXPECT_FALSE(differs);
    EXPECT_EQ(NBXObjects::stringProp({a, b}, queries_comment_property, &differs), "");
    EXPECT_TRUE(differs);
    EXPECT_EQ(NBXObjects::propAsString({a, b, c}, queries_comment_property, &differs), "X");
    EXPECT_FALSE(differs);
    EXPECT_EQ(NBXObjects::propertyAsString({a, b, c}, queries_comment_property, &differs), "");
    EXPECT_TRUE(differs);
}

TEST_F(SelectionQueries, LocalInheritedAndResettable) {
    EXPECT_FALSE(NBXObjects::hasLocalProperty({a, b}, queries_note_property));
    ASSERT_TRUE(NBXObjects::setStringProp({b}, queries_note_property, "X", false, false));
    EXPECT_TRUE(NBXObjects::hasLocalProperty({a, b}, queries_note_property));
    // Whether an object's type lets the property come back from a template or
    // the default, local value or not.
    EXPECT_TRUE(NBXObjects::propertyIsResettable({a, b}, queries_note_property));
    EXPECT_EQ(NBXObjects::onlyResettableObjs({a, b, c}, queries_note_property), (nbx::selection{a, b, c}));
    // A table never takes its Comment from elsewhere: not even a local one is resettable.
    ASSERT_TRUE(NBXObjects::setStringProp({b}, queries_comment_property, "X", false, false));
    EXPECT_FALSE(NBXObjects::propertyIsResettable({a, b}, queries_comment_property));
    EXPECT_TRUE(NBXObjects::onlyResettableObjs({a, b, c}, queries_comment_property).empty());
    EXPECT_FALSE(NBXObjects::multipleObjectTypes({a, b}));
    EXPECT_EQ(NBXObjects::firstObj({}), nullptr);
}

}  // namespace
