// Objects typed by a user-defined Type: the children they take from its
// attributes, supertypes first; the nested table of a table Type; and the
// Type's later changes reaching them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_implementor.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "type_fixture.h"
#include "validate_invariant.h"

namespace {

using nbx::database_objects::NBXType;
using nbx::database_objects::NBXTypeImplementor;
using nbx_test::type_model;
namespace ids = nbx_test::type_ids;
namespace type = nbx::meta_type;

constexpr std::uint32_t table_type = 304;

std::vector<std::string> childNames(const opf::object* o, std::uint32_t child_type) {
    std::vector<opf::object*> children;
    opf::children_by_type(o, children, child_type);
    std::vector<std::string> names;
    for (const opf::object* child : children) names.push_back(opf::object_name(child));
    return names;
}

struct address_types : type_model {
    address_types() : type_model(type::oracle_11g) {
        base = userType("BASE_T", 2);
        EXPECT_TRUE(m.set(base, ids::final_type, opf::bool_property(false)));
        a = attribute(base, "A");
        EXPECT_TRUE(use(a, typeNamed("NUMBER")));
        EXPECT_NE(attribute(base, "B"), nullptr);
        sub = userType("SUB_T", 2);
        EXPECT_TRUE(m.set(sub, ids::extends_type, opf::reference_property(base)));
        EXPECT_NE(attribute(sub, "C"), nullptr);
    }
    opf::object* base = nullptr;
    opf::object* a = nullptr;
    opf::object* sub = nullptr;
};

TEST(TypeImplementor, AColumnTakesTheAttributesSupertypesFirstNamedByInheritance) {
    address_types t;
    opf::object* column = t.column(t.table("T"), "ADDRESS");
    ASSERT_TRUE(t.use(column, t.sub));
    EXPECT_EQ(childNames(column, type::column), (std::vector<std::string>{"A", "B", "C"}));
    for (opf::object* child : column->children()) {
        if (child->type() != type::column) continue;
        EXPECT_FALSE(child->has_local_property(1)) << opf::object_name(child);
        EXPECT_EQ(child->inherits_from_at(0)->type(), type::type_attribute);
    }
    t.m.commit();
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model(), &report)) << report;

    // The same Type again changes nothing.
    const std::vector<opf::object*> before = column->children();
    ASSERT_TRUE(t.use(column, t.sub));
    EXPECT_EQ(column->children(), before);
}

TEST(TypeImplementor, AttributesAddedToOrRemovedFromTheTypeReachItsImplementors) {
    address_types t;
    opf::object* column = t.column(t.table("T"), "ADDRESS");
    ASSERT_TRUE(t.use(column, t.sub));
    t.m.commit();
    ASSERT_NE(t.attribute(t.base, "D"), nullptr);
    EXPECT_EQ(childNames(column, type::column).size(), 4u);
    t.m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(t.a));
    t.m.commit();
    EXPECT_EQ(childNames(column, type::column), (std::vector<std::string>{"B", "C", "D"}));
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model(), &report)) << report;
}

TEST(TypeImplementor, ABuiltinDatatypeTakesTheTypesChildrenAway) {
    address_types t;
    opf::object* column = t.column(t.table("T"), "ADDRESS");
    ASSERT_TRUE(t.use(column, t.sub));
    ASSERT_TRUE(t.use(column, t.typeNamed("VARCHAR2")));
    EXPECT_TRUE(childNames(column, type::column).empty());
    EXPECT_FALSE(t.sub->is_attached(static_cast<const opf::observer*>(column)));
    t.m.commit();
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model(), &report)) << report;
}

TEST(TypeImplementor, ATableTypeGivesAColumnANestedTable) {
    address_types t;
    opf::object* of_objects = t.userType("SUBS_T", 4);
    ASSERT_TRUE(t.use(of_objects, t.sub));
    opf::object* column = t.column(t.table("T"), "SUBS");
    ASSERT_TRUE(t.use(column, of_objects));
    opf::object* nested = NBXTypeImplementor::nestedTable(column);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->owner(), column);
    EXPECT_EQ(nbx::NBXObject::shortProp(nested, table_type, 0), 1);
    EXPECT_EQ(nbx::NBXObject::referenceProp(nested, ids::datatype), t.sub);

    opf::object* of_numbers = t.userType("NUMBERS_T", 4);
    ASSERT_TRUE(t.use(of_numbers, t.typeNamed("NUMBER")));
    opf::object* numbers = t.column(t.table("U"), "NUMBERS");
    ASSERT_TRUE(t.use(numbers, of_numbers));
    opf::object* nested_numbers = NBXTypeImplementor::nestedTable(numbers);
    ASSERT_NE(nested_numbers, nullptr);
    EXPECT_EQ(nbx::NBXObject::shortProp(nested_numbers, table_type, 0), 0);
    bool typed_value_column = false;
    for (const opf::object* c : nested_numbers->children()) {
        typed_value_column |= nbx::NBXObject::referenceProp(c, ids::datatype) == t.typeNamed("NUMBER");
    }
    EXPECT_TRUE(typed_value_column);
}

// A nested table with foreign-key columns cannot become an object table:
// the refusal is the answer, not a success.
TEST(TypeImplementor, ARefusedNestedTableEditIsAnswered) {
    address_types t;
    opf::object* parent = t.table("P");
    opf::object* id = t.column(parent, "ID");
    opf::object* key = nbx::tables::NBXTableOrViewDomain::createPkConstraint(parent);
    ASSERT_TRUE(nbx::keys::NBXKeyConstraint::addColumn(key, id));
    opf::object* nested = t.table("N");
    opf::object* relation = t.m.create(type::relation, nested, "R");
    ASSERT_TRUE(t.m.set(relation, 57, opf::reference_property(parent)));
    ASSERT_TRUE(nbx::relations::NBXTableOrViewRelation::setParentKey(relation, key));
    t.m.commit();
    t.m.begin();
    EXPECT_TRUE(NBXTypeImplementor::setNestedTableType(nested, nullptr));
    EXPECT_FALSE(NBXTypeImplementor::setNestedTableType(nested, t.sub));
    t.m.model().rollback_all_transactions();
    EXPECT_FALSE(nbx::tables::NBXTableOrViewDomain::isObjectType(nested));
}

TEST(TypeImplementor, ChangingTheKindOfATypeAnObjectTableUsesRemovesItsColumns) {
    address_types t;
    opf::object* table = t.table("PEOPLE");
    ASSERT_TRUE(t.use(table, t.sub));
    EXPECT_EQ(childNames(table, type::column), (std::vector<std::string>{"A", "B", "C"}));
    t.m.commit();
    ASSERT_TRUE(t.m.set(t.sub, ids::type_kind, opf::int_property(5)));
    t.m.commit();
    EXPECT_TRUE(childNames(table, type::column).empty());
}

TEST(TypeImplementor, ASupertypeChangeReplacesTheInheritedAttributes) {
    address_types t;
    opf::object* other = t.userType("OTHER_T", 2);
    ASSERT_TRUE(t.m.set(other, ids::final_type, opf::bool_property(false)));
    ASSERT_NE(t.attribute(other, "X"), nullptr);
    opf::object* column = t.column(t.table("T"), "ADDRESS");
    ASSERT_TRUE(t.use(column, t.sub));
    t.m.commit();
    ASSERT_TRUE(t.m.set(t.sub, ids::extends_type, opf::reference_property(other)));
    t.m.commit();
    std::vector<std::string> names = childNames(column, type::column);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "X"}));
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model(), &report)) << report;
}

TEST(TypeImplementor, TypingAColumnIsUndoneByteForByte) {
    address_types t;
    opf::object* column = t.column(t.table("T"), "ADDRESS");
    t.m.commit();
    const std::string before = t.m.bytesWithoutIdCounter();
    ASSERT_TRUE(t.use(column, t.sub));
    t.m.commit();
    t.m.model().undo();
    EXPECT_EQ(t.m.bytesWithoutIdCounter(), before);
    t.m.model().redo();
    EXPECT_EQ(childNames(column, type::column).size(), 3u);
}

TEST(TypeImplementor, ANewTypeTableIsNamedTypeTable) {
    type_model t(type::sql_server_2012);
    opf::object* table_t = t.userType("LIST_T", 4);
    ASSERT_EQ(table_t->num_children_of_type(type::type_table), 1u);
    EXPECT_EQ(opf::object_name(table_t->child_at(type::type_table, 0)), "Type_Table");
    std::string reasons;
    EXPECT_FALSE(NBXType::isComplete(table_t, &reasons));
    EXPECT_EQ(reasons, "Table Type LIST_T does not have any Columns.");
}

}  // namespace

namespace {

// A template inserted in front of a table's list becomes its first
// template, which the table must observe to hear of its changes.
TEST(TypeImplementor, ATemplateInsertedInFrontIsObserved) {
    type_model t(type::oracle_11g);
    opf::object* base = t.table("BASE");
    opf::object* derived = t.table("DERIVED");
    ASSERT_TRUE(derived->insert_inherits_from(base, 0u));
    t.m.commit();
    EXPECT_EQ(derived->inherits_from_at(0), base);
    EXPECT_TRUE(base->is_attached(derived));
    std::string report;
    NBXTypeImplementor::ns_validate check;
    EXPECT_TRUE(check.do_it(derived, report)) << report;
}

}  // namespace
