// Typed getters with their defaults and the single-object setters.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/property.h"

namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;

constexpr std::uint32_t generate = 76;
constexpr std::uint32_t not_displayed = 77;
constexpr std::uint32_t cannot_be_deleted = 90;
constexpr std::uint32_t property_access_test_generate_name = 117;
constexpr std::uint32_t built_in = 471;
constexpr std::uint32_t marked_for_deletion = 779;
constexpr std::uint32_t property_access_test_comment = 39;
constexpr std::uint32_t property_access_test_definition = 2;
constexpr std::uint32_t rtf_definition = 652;
constexpr std::uint32_t schema = 54;

struct flag_case {
    const char* name;
    std::uint32_t property;
    std::function<bool(const opf::object*)> getter;
    bool when_absent;
    bool when_true;
    bool when_false;
};

class PropertyAccess : public ::testing::Test {
protected:
    nbx_test::object_test_model m;
};

TEST_F(PropertyAccess, FlagGettersAnswerTheirDefaultsAndTheStoredValue) {
    const flag_case cases[] = {
        {"displayed", not_displayed, NBXObject::displayed, true, false, true},
        {"generateToDb", generate, NBXObject::generateToDb, true, true, false},
        // A constraint that still has its default name reads "Generate Name" false.
        {"generateName", property_access_test_generate_name, NBXObject::generateName, false, true, false},
        {"nameIsSystemGenerated", property_access_test_generate_name, NBXObject::nameIsSystemGenerated, true, false,
         true},
        {"cantDelete", cannot_be_deleted, NBXObject::cantDelete, false, true, false},
        {"builtin", built_in, NBXObject::builtin, false, true, false},
        {"isMarkedForDeletion", marked_for_deletion, NBXObject::isMarkedForDeletion, false, true, false},
    };
    for (const flag_case& c : cases) {
        SCOPED_TRACE(c.name);
        opf::object* key = m.create(type::key_constraint, m.create(type::table));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(c.getter(key), c.when_absent);
        ASSERT_TRUE(m.set(key, c.property, opf::bool_property(true)));
        EXPECT_EQ(c.getter(key), c.when_true);
        ASSERT_TRUE(m.set(key, c.property, opf::bool_property(false)));
        EXPECT_EQ(c.getter(key), c.when_false);
    }
}

TEST_F(PropertyAccess, GettersOfAbsentValuesAndOfNullObjects) {
    opf::object* table = m.create(type::table, nullptr, "T");
    bool found = true;
    EXPECT_EQ(NBXObject::longProp(table, 999999, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(NBXObject::longlongProp(nullptr, 1, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(NBXObject::stringProp(table, 1), "T");
    EXPECT_EQ(NBXObject::stringProp(nullptr, 1), "");
    EXPECT_EQ(NBXObject::referenceProp(table, schema), nullptr);
    EXPECT_TRUE(NBXObject::boolProp(nullptr, 76, true));
    EXPECT_EQ(NBXObject::shortProp(table, 999999, 7), 7);
    // A value of another class is never taken for the one asked.
    EXPECT_EQ(NBXObject::shortProp(table, 1, 5), 5);
}

TEST_F(PropertyAccess, DisplayedIsFalseWhenATemplateHidesTheObject) {
    opf::object* table_template = m.create(type::table_template, nullptr, "TT");
    opf::object* table = m.create(type::table, nullptr, "T");
    ASSERT_TRUE(NBXObject::setInheritsFrom(table, table_template));
    ASSERT_TRUE(m.set(table_template, not_displayed, opf::bool_property(true)));
    EXPECT_FALSE(NBXObject::displayed(table));
}

TEST_F(PropertyAccess, SetPropertyIfDifferentReportsWhetherItSet) {
    opf::object* table = m.create(type::table, nullptr, "T");
    bool set = true;
    EXPECT_TRUE(NBXObject::setPropertyIfDifferent(table, 1, opf::string_property("T"), &set));
    EXPECT_FALSE(set);
    EXPECT_TRUE(NBXObject::setPropertyIfDifferent(table, 1, opf::string_property("U"), &set));
    EXPECT_TRUE(set);
    EXPECT_EQ(NBXObject::stringProp(table, 1), "U");
}

TEST_F(PropertyAccess, SetGenerateToDbOverridesATemplateOnlyWhenItMust) {
    opf::object* table_template = m.create(type::table_template, nullptr, "TT");
    opf::object* table = m.create(type::table, nullptr, "T");
    ASSERT_TRUE(NBXObject::setInheritsFrom(table, table_template));
    ASSERT_TRUE(NBXObject::setGenerateToDb(table, true));
    EXPECT_FALSE(table->has_local_property(generate)) << "nothing to override";

    ASSERT_TRUE(m.set(table_template, generate, opf::bool_property(false)));
    EXPECT_FALSE(NBXObject::generateToDb(table));
    ASSERT_TRUE(NBXObject::setGenerateToDb(table, true));
    EXPECT_TRUE(table->has_local_property(generate));
    EXPECT_TRUE(NBXObject::generateToDb(table));
}

TEST_F(PropertyAccess, SetReferencePropWithTheCurrentTargetLeavesNoHistory) {
    opf::object* schema_object = m.create(type::schema, nullptr, "S");
    opf::object* table = m.create(type::table, nullptr, "T");
    ASSERT_TRUE(m.set(table, schema, opf::reference_property(schema_object)));
    m.commit();
    const std::uint32_t history = m.model().history_size();
    EXPECT_TRUE(NBXObject::setReferenceProp(table, schema, schema_object, false));
    EXPECT_EQ(m.model().history_size(), history);
    EXPECT_FALSE(m.model().in_transaction());
}

TEST_F(PropertyAccess, SetReferencePropToNullCutsATemplatesReference) {
    opf::object* schema_object = m.create(type::schema, nullptr, "S");
    opf::object* table_template = m.create(type::table_template, nullptr, "TT");
    opf::object* table = m.create(type::table, nullptr, "T");
    ASSERT_TRUE(NBXObject::setInheritsFrom(table, table_template));
    ASSERT_TRUE(m.set(table_template, schema, opf::reference_property(schema_object)));
    m.commit();
    ASSERT_EQ(NBXObject::referenceProp(table, schema), schema_object);

    EXPECT_TRUE(NBXObject::setReferenceProp(table, schema, nullptr, false));
    EXPECT_TRUE(table->is_not_inheritable(schema));
    EXPECT_EQ(NBXObject::referenceProp(table, schema), nullptr);
    EXPECT_EQ(m.model().undo_name(), "Change Schema");
}

TEST_F(PropertyAccess, SetCommentWritesTheDefinitionUntilTheyDiffer) {
    opf::object* table = m.create(type::table, nullptr, "T");
    ASSERT_TRUE(NBXObject::setComment(table, "first"));
    EXPECT_EQ(NBXObject::definition(table), "first");
    EXPECT_TRUE(table->has_local_property(rtf_definition));
    EXPECT_FALSE(table->has_local_property(property_access_test_comment));

    ASSERT_TRUE(NBXObject::setComment(table, "first"));
    EXPECT_FALSE(table->has_local_property(property_access_test_comment)) << "an equal definition is rewritten";

    ASSERT_TRUE(m.set(table, property_access_test_definition, opf::string_property("the definition")));
    ASSERT_TRUE(NBXObject::setComment(table, "a database comment"));
    EXPECT_EQ(NBXObject::definition(table), "the definition");
    EXPECT_EQ(NBXObject::stringProp(table, property_access_test_comment), "a database comment");
}

TEST_F(PropertyAccess, MarkForDeletionMarksTheWholeSubTree) {
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "C");
    opf::object* key = m.create(type::key_constraint, table, "K");
    ASSERT_TRUE(NBXObject::markForDeletion(table));
    EXPECT_TRUE(NBXObject::isMarkedForDeletion(table));
    EXPECT_TRUE(NBXObject::isMarkedForDeletion(column));
    EXPECT_TRUE(NBXObject::isMarkedForDeletion(key));
}

TEST_F(PropertyAccess, ObjectAsJPEGWithoutAWriterLeavesTheSizesAlone) {
    NBXObject::setObjectAsJPEGCallback(nullptr);
    int width = 3;
    int height = 4;
    EXPECT_EQ(NBXObject::objectAsJPEG(nullptr, &width, &height), "");
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 4);

    NBXObject::setObjectAsJPEGCallback([](opf::object*, int* w, int* h) {
        if (w != nullptr) *w = 10;
        if (h != nullptr) *h = 20;
        return std::string("images/1.jpg");
    });
    EXPECT_EQ(NBXObject::objectAsJPEG(nullptr, &width, nullptr), "images/1.jpg");
    EXPECT_EQ(width, 10);
    NBXObject::setObjectAsJPEGCallback(nullptr);
}

}  // namespace
