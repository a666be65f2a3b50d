// What passes a filter, how filters combine, what a filter may hold and the
// text it shows.

#include <gtest/gtest.h>

#include "filter_model.h"
#include "nbx/object_filters.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXObjectFilter;
using nbx::NBXObjectFilterOwner;
using nbx_test::listed;
namespace prop = nbx_test::prop;
using objects = std::vector<opf::object*>;

class Filters : public ::testing::Test {
protected:
    nbx_test::filter_model m;
    opf::object* a = m.make(nbx_test::table_type, nullptr, "A");
    opf::object* b = m.make(nbx_test::table_type, nullptr, "B");
    opf::object* c = m.make(nbx_test::table_type, nullptr, "C");
    opf::object* w = m.attachedTypeOf(nbx_test::table_type);
    opf::object* first = w->child_at(nbx_test::filter_type, 0);

    // Makes the filter test Name against the value.
    void testsName(opf::object* f, const std::string& value, bool negated = false) {
        ASSERT_TRUE(m.set(f, prop::property_type, opf::int_property(prop::name)));
        opf::transaction_object t(m.model(), "Value");
        ASSERT_TRUE(NBXObjectFilter::setFilterPropertyValue(f, opf::string_property(value)));
        if (negated) {
            ASSERT_TRUE(f->set_property(prop::is_not, opf::bool_property(true)));
        }
        ASSERT_TRUE(t.commit());
    }
    opf::object* secondFilter(std::int16_t op, const std::string& value, bool negated = false) {
        opf::object* f = m.make(nbx_test::filter_type, w);
        testsName(f, value, negated);
        EXPECT_TRUE(m.set(f, prop::combine_op, opf::short_property(op)));
        return f;
    }
    objects passing() const {
        objects out;
        for (opf::object* x : {a, b, c})
            if (NBXObjectFilterOwner::evalObject(w, x)) out.push_back(x);
        return out;
    }
};

TEST_F(Filters, FiltersCombineStrictlyLeftToRight) {
    struct combination {
        const char* what;
        std::int16_t op;
        const char* second;
        bool negated;
        objects passes;  // of A, B, C
    };
    testsName(first, "A");
    const std::vector<combination> cases = {
        {"A or B", NBXObjectFilter::Or, "B", false, {a, b}},
        {"A and B", NBXObjectFilter::And, "B", false, {}},
        {"A and not B", NBXObjectFilter::And, "B", true, {a}},
        {"A or not B", NBXObjectFilter::Or, "B", true, {a, c}},
    };
    for (const combination& k : cases) {
        opf::object* second = secondFilter(k.op, k.second, k.negated);
        EXPECT_EQ(passing(), k.passes) << k.what;
        opf::transaction_object t(m.model(), "Delete");
        ASSERT_TRUE(opf::framework::instance().delete_object(second));
        ASSERT_TRUE(t.commit());
    }
}

TEST_F(Filters, AThirdFilterCombinesWithTheRunningResult) {
    testsName(first, "A");
    secondFilter(NBXObjectFilter::Or, "B");
    secondFilter(NBXObjectFilter::And, "B", true);  // (A or B) and not B
    EXPECT_EQ(passing(), (objects{a}));
    secondFilter(NBXObjectFilter::Or, "C");  // ((A or B) and not B) or C
    EXPECT_EQ(passing(), (objects{a, c}));
}

TEST_F(Filters, ALaterFilterNamesItsCombineOpAndKeepsTheValueAsWritten) {
    testsName(first, "A");
    opf::object* second = secondFilter(NBXObjectFilter::And, "bB", true);
    EXPECT_EQ(NBXObjectFilter::defaultName(second), "And Name is not bB");
    EXPECT_EQ(opf::value_of<std::string>(*second, prop::name), "And Name is not bB");
    opf::object* third = secondFilter(NBXObjectFilter::Or, "C");
    EXPECT_EQ(NBXObjectFilter::defaultName(third), "Or Name is C");
}

TEST_F(Filters, ValueTypesTestWhereTheValueComesFrom) {
    // Every table inherits ORGANIZATION from the default table template; A holds its own.
    constexpr std::uint32_t organization = 371;
    constexpr std::uint32_t table_template = 97;
    opf::object* tableTemplate = m.root()->child_at(table_template, 0);
    ASSERT_NE(tableTemplate, nullptr);
    {
        opf::transaction_object t(m.model(), "Template");
        for (opf::object* x : {a, b, c}) {
            if (x->inherits_from_at(0) == nullptr) {
                ASSERT_TRUE(x->add_inherits_from(tableTemplate));
            }
        }
        ASSERT_TRUE(t.commit());
    }
    ASSERT_TRUE(b->has_inherited_property(organization, true));
    ASSERT_TRUE(m.set(a, organization, opf::int_property(2)));
    ASSERT_TRUE(m.set(first, prop::property_type, opf::int_property(organization)));
    struct value_type_case {
        std::int16_t valueType;
        bool negated;
        const char* name;
        objects members;
    };
    const std::vector<value_type_case> cases = {
        {NBXObjectFilter::Defined, false, "Organization is defined", {a, b, c}},
        {NBXObjectFilter::Inherited, false, "Organization is inherited", {b, c}},
        {NBXObjectFilter::DefaultOrCalculated, false, "Organization is default/calculated", {}},
        {NBXObjectFilter::LocallyDefined, false, "Organization is locally defined", {a}},
        {NBXObjectFilter::LocallyDefined, true, "Organization is not locally defined", {b, c}},
        {NBXObjectFilter::CreateForEachValue, false, "Create For Each Value", {}},
        {NBXObjectFilter::CreateForEachValue, true, "Create For Each Value", {a, b, c}},
    };
    for (const value_type_case& k : cases) {
        opf::transaction_object t(m.model(), "Value Type");
        ASSERT_TRUE(first->set_property(prop::value_type, opf::short_property(k.valueType)));
        ASSERT_TRUE(first->set_property(prop::is_not, opf::bool_property(k.negated)));
        ASSERT_TRUE(t.commit());
        EXPECT_EQ(NBXObjectFilter::defaultName(first), k.name);
        EXPECT_EQ(listed(first, prop::members), k.members) << k.name;
        EXPECT_TRUE(NBXObjectFilter::isSpecialCaseValue(first));
    }
}

TEST(FilterValueTypes, ADefaultValueComesFromTheMetaDefaultOnly) {
    // The database object reads its default type name from its type's meta default.
    constexpr std::uint32_t current_database = 336;
    constexpr std::uint32_t default_type_name = 230;
    nbx_test::filter_model m;
    opf::object* database = opf::value_of<opf::object*>(*m.root(), current_database, nullptr);
    ASSERT_NE(database, nullptr);
    ASSERT_TRUE(database->has_property(default_type_name));
    opf::object* w = m.attachedTypeOf(database->type());
    opf::object* f = w->child_at(nbx_test::filter_type, 0);
    ASSERT_TRUE(m.set(f, prop::property_type, opf::int_property(default_type_name)));
    ASSERT_TRUE(m.set(f, prop::value_type, opf::short_property(NBXObjectFilter::DefaultOrCalculated)));
    EXPECT_EQ(listed(f, prop::members), (objects{database}));
    EXPECT_EQ(listed(w, prop::filtered_objects), (objects{database}));
    // Given a value of its own, it no longer passes and leaves both lists.
    ASSERT_TRUE(m.set(database, default_type_name, opf::string_property("CHAR")));
    EXPECT_EQ(listed(f, prop::members), objects{});
    EXPECT_TRUE(NBXObjectFilterOwner::empty(w));
}

TEST_F(Filters, AValueTypeAndAValueExcludeEachOther) {
    testsName(first, "A");
    ASSERT_TRUE(m.set(first, prop::value_type, opf::short_property(NBXObjectFilter::Defined)));
    EXPECT_FALSE(first->has_local_property(prop::property_value));
    EXPECT_TRUE(first->is_not_inheritable(prop::property_value));
    ASSERT_TRUE(m.remove(first, prop::value_type));
    EXPECT_FALSE(first->is_not_inheritable(prop::property_value));
    // A new tested property drops both.
    testsName(first, "A");
    ASSERT_TRUE(m.set(first, prop::property_type, opf::int_property(prop::comment)));
    EXPECT_FALSE(first->has_local_property(prop::property_value));
    EXPECT_FALSE(first->has_local_property(prop::value_type));
}

TEST_F(Filters, WhatAFilterMayHold) {
    opf::object* second = m.make(nbx_test::filter_type, w);
    struct allowed_case {
        const char* what;
        const opf::object* f;
        std::uint32_t property;
        bool allowed;
    };
    const std::vector<allowed_case> before = {
        {"value while testing no property", first, prop::property_value, false},
        {"value type while testing no property", first, prop::value_type, false},
        {"combine op of the first filter", first, prop::combine_op, false},
        {"combine op of a later filter", second, prop::combine_op, true},
        {"not without a value", first, prop::is_not, false},
        {"any other property", first, prop::comment, true},
    };
    for (const allowed_case& k : before)
        EXPECT_EQ(NBXObjectFilter::allowsPropToBeSet(k.f, k.property), k.allowed) << k.what;
    testsName(first, "A");
    EXPECT_TRUE(NBXObjectFilter::allowsPropToBeSet(first, prop::property_value));
    EXPECT_TRUE(NBXObjectFilter::allowsPropToBeSet(first, prop::is_not));
    EXPECT_FALSE(first->has_local_property(prop::combine_op));
    EXPECT_EQ(opf::value_of<std::int16_t>(*first, prop::combine_op, 9), 0) << "Combine Op reads Or when unset";
    EXPECT_EQ(NBXObjectFilter::propType(first), prop::name);
    EXPECT_EQ(NBXObjectFilter::objectType(first), nbx_test::table_type);
    ASSERT_NE(NBXObjectFilter::metaProp(first), nullptr);
    EXPECT_EQ(NBXObjectFilter::metaObj(first)->id(), nbx_test::table_type);
}

// A filter derives its name always, and a few values where it holds none
// (Enabled from its completeness, Or, not negated, the type its owner
// gathers, the text of its value); every other value reads as stored, and a
// value it holds wins over the derived one. The read hook is asked for those
// six alone, so each is checked here, as set, as undone and as redone.
std::string readText(const opf::object* f, std::uint32_t id) {
    std::string out;
    if (const opf::value_ref value = f->read_property(id)) value->to_string(out);
    return out;
}

struct derived_case {
    const char* what;
    std::uint32_t property;
    const char* derived;                                // as the filter reads it holding none
    std::unique_ptr<opf::abstract_property> (*held)();  // a value of its own, none where it may hold none
    const char* held_text;
};

const derived_case derived_cases[] = {
    {"name", prop::name, "Name is A", nullptr, ""},
    {"enabled", 7, "True", [] { return std::unique_ptr<opf::abstract_property>(new opf::bool_property(false)); },
     "False"},
    {"combine op", prop::combine_op, "0",
     [] { return std::unique_ptr<opf::abstract_property>(new opf::short_property(1)); }, "1"},
    {"not", prop::is_not, "False", [] { return std::unique_ptr<opf::abstract_property>(new opf::bool_property(true)); },
     "True"},
    {"object type", 1165, "6", [] { return std::unique_ptr<opf::abstract_property>(new opf::int_property(14)); }, "14"},
    {"value name", 1168, "A", nullptr, ""},  // a filter may not hold one
};

TEST_F(Filters, AFilterDerivesItsNameAndTheValuesItHoldsNone) {
    testsName(first, "A");
    for (const derived_case& c : derived_cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.held == nullptr || !first->has_local_property(c.property));
        EXPECT_EQ(readText(first, c.property), c.derived);
    }
    EXPECT_EQ(readText(first, prop::property_type), std::to_string(prop::name)) << "a tested property reads as stored";
    EXPECT_FALSE(first->has_property(prop::comment)) << "a value held nowhere reads as none";

    for (const derived_case& c : derived_cases) {
        if (c.held == nullptr) continue;
        SCOPED_TRACE(c.what);
        const std::string before = m.bytes();
        {
            opf::transaction_object t(m.model(), "Hold");
            ASSERT_TRUE(first->set_property(c.property, *c.held()));
            ASSERT_TRUE(t.commit());
        }
        EXPECT_EQ(readText(first, c.property), c.held_text) << "a held value wins";
        m.model()->undo();
        EXPECT_TRUE(m.bytes() == before);
        EXPECT_EQ(readText(first, c.property), c.derived) << "undone, the derived value reads again";
        m.model()->redo();
        EXPECT_EQ(readText(first, c.property), c.held_text) << "redone, the held value wins again";
        m.model()->undo();
    }
}

}  // namespace
