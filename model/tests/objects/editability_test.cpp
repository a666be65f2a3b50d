// Whether a property may be set, given a value, reset or compared, by meta
// type and database kind.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "object_test_model.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace {

using nbx::NBXObject;
namespace type = nbx::meta_type;

constexpr std::uint32_t template_ref = 671;
constexpr std::uint32_t managed_by = 948;
constexpr std::uint32_t container_file = 960;
constexpr std::uint32_t auto_attach = 92;
constexpr std::uint32_t defined_by_filter = 1167;
constexpr std::uint32_t unique = 65;
constexpr std::uint32_t bitmap = 435;
constexpr std::uint32_t comment = 39;
constexpr std::uint32_t definition = 2;
constexpr std::uint32_t column_default = 814;

TEST(Editability, AContainerFileNeedsATablespaceManagedByFiles) {
    const struct {
        std::int16_t managed_by;
        std::uint32_t property;
        bool allowed;
    } cases[] = {{3, container_file, true}, {1, container_file, false}, {2, 961, false}, {1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.managed_by << "/" << c.property);
        nbx_test::object_test_model m;
        opf::object* tablespace = m.create(type::tablespace, nullptr, "TS");
        ASSERT_NE(tablespace, nullptr);
        opf::object* containers = m.create(227, tablespace);  // the "Containers" folder of a tablespace
        ASSERT_NE(containers, nullptr);
        opf::object* container = m.create(type::container, containers);
        ASSERT_NE(container, nullptr);
        ASSERT_TRUE(m.set(tablespace, managed_by, opf::short_property(c.managed_by)));
        EXPECT_EQ(NBXObject::allowsPropToBeSet(container, c.property), c.allowed);
    }
}

TEST(Editability, AnAttachedTypeDefinedByAFilterAttachesNothingItself) {
    nbx_test::object_test_model m;
    opf::object* subset = m.create(type::model_subset, nullptr, "S");
    opf::object* attached = m.create(type::attached_type, subset);
    ASSERT_NE(attached, nullptr);
    EXPECT_TRUE(NBXObject::allowsPropToBeSet(attached, auto_attach));
    ASSERT_TRUE(m.set(attached, defined_by_filter, opf::bool_property(true)));
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(attached, auto_attach));
    EXPECT_TRUE(NBXObject::allowsPropToBeSet(attached, 1));
}

TEST(Editability, TheModelsDefaultTemplateTakesNoTemplate) {
    nbx_test::object_test_model m;
    opf::object* builtin = m.create(type::column_template, nullptr, "<default>");
    opf::object* other = m.create(type::column_template, nullptr, "CT");
    ASSERT_TRUE(m.set(builtin, 471, opf::bool_property(true)));
    ASSERT_TRUE(m.set(m.root(), 91, opf::reference_property(builtin)));
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(builtin, template_ref));
    EXPECT_TRUE(NBXObject::allowsPropToBeSet(other, template_ref));
}

TEST(Editability, TablespaceUsingOneIsRefusedWithMaxPartitions) {
    nbx_test::object_test_model m;
    opf::object* tablespace = m.create(type::tablespace_template, nullptr, "TT");
    const opf::short_property one(1);
    const opf::short_property two(2);
    const bool had_default = tablespace->has_property(1008);
    EXPECT_EQ(NBXObject::allowsPropToHaveValue(tablespace, 990, one), !had_default);
    ASSERT_TRUE(m.set(tablespace, 1008, opf::short_property(4)));
    EXPECT_FALSE(NBXObject::allowsPropToHaveValue(tablespace, 990, one));
    EXPECT_TRUE(NBXObject::allowsPropToHaveValue(tablespace, 990, two));
}

TEST(Editability, ExclusiveIndexOptionsAreNotResetIntoAConflict) {
    nbx_test::object_test_model m;
    opf::object* index_template = m.create(type::index_template, nullptr, "IT");
    ASSERT_TRUE(m.set(index_template, bitmap, opf::bool_property(true)));
    EXPECT_FALSE(NBXObject::notInheritedPropIsResettable(index_template, unique));
    ASSERT_TRUE(index_template->delete_property(bitmap));
    EXPECT_TRUE(NBXObject::notInheritedPropIsResettable(index_template, unique));
}

TEST(Editability, InternalPropertiesAreNeverResettable) {
    nbx_test::object_test_model m;
    // 336 Current Database is internal on the model.
    EXPECT_TRUE(NBXObject::notInheritedPropIsResettable(m.root(), 336));
    EXPECT_FALSE(NBXObject::propertyIsResettable(m.root(), 336));
}

TEST(Editability, ATableTakesItsCommentOnlyFromATemplate) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* other = m.create(type::table, nullptr, "U");
    opf::object* table_template = m.create(type::table_template, nullptr, "TT");
    EXPECT_FALSE(NBXObject::propertyCanBeInherited(table, comment, nullptr));
    EXPECT_FALSE(NBXObject::propertyIsResettable(table, comment));
    EXPECT_FALSE(NBXObject::propertyCanBeInherited(table, comment, other));
    EXPECT_TRUE(NBXObject::propertyCanBeInherited(table, comment, table_template));
    EXPECT_TRUE(NBXObject::propertyCanBeInherited(table, 1, nullptr));
}

TEST(Editability, AForeignKeyColumnKeepsItsOwnDefinition) {
    nbx_test::object_test_model m;
    opf::object* parent = m.create(type::table, nullptr, "P");
    opf::object* parent_column = m.create(type::column, parent, "ID");
    opf::object* child = m.create(type::table, nullptr, "C");
    opf::object* plain = m.create(type::column, child, "X");
    opf::object* fk = m.create(type::column, child, "P_ID");
    ASSERT_TRUE(fk->add_inherits_from(parent_column));
    EXPECT_TRUE(NBXObject::propertyCanBeInherited(plain, definition, nullptr));
    EXPECT_FALSE(NBXObject::propertyCanBeInherited(fk, definition, nullptr));
    EXPECT_FALSE(NBXObject::propertyCanBeInherited(fk, definition, parent_column));
    EXPECT_TRUE(NBXObject::isUnifiable(fk));
    EXPECT_FALSE(NBXObject::isUnifiable(plain));
}

TEST(Editability, LobStorageDependsOnATableButNotOnAColumn) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "C");
    opf::object* of_table = m.create(type::lob_storage, table);
    opf::object* of_column = m.create(type::lob_storage, column);
    ASSERT_NE(of_table, nullptr);
    EXPECT_TRUE(NBXObject::isExistenceDependent(of_table));
    if (of_column != nullptr) {
        EXPECT_FALSE(NBXObject::isExistenceDependent(of_column));
    }
    EXPECT_FALSE(NBXObject::isExistenceDependent(nullptr));
}

TEST(Editability, AColumnDefaultIsComparedOnlyInSQLServer) {
    const struct {
        std::uint32_t kind;
        bool compared;
    } cases[] = {{62, false}, {350, true}, {type::generic_database, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        nbx_test::object_test_model m;
        if (c.kind != type::generic_database) {
            ASSERT_NE(m.useDatabase(c.kind), nullptr);
        } else {
            ASSERT_TRUE(m.dropDatabase());
        }
        opf::object* column = m.create(type::column, m.create(type::table, nullptr, "T"), "C");
        EXPECT_EQ(NBXObject::genericAllowsPropToBeCompared(column, column_default), c.compared);
        EXPECT_TRUE(NBXObject::genericAllowsPropToBeCompared(column, 1));
    }
}

TEST(Editability, AnIndexOrganizedOracleTableDoesNotCompareItsSegment) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(62), nullptr);
    opf::object* table = m.create(type::table, nullptr, "T");
    EXPECT_TRUE(NBXObject::genericAllowsPropToBeCompared(table, 131));
    ASSERT_TRUE(m.set(table, 371, opf::short_property(2)));
    EXPECT_FALSE(NBXObject::genericAllowsPropToBeCompared(table, 131));
    EXPECT_TRUE(NBXObject::genericAllowsPropToBeCompared(table, 1));
}

constexpr std::uint32_t editability_test_datatype = 236;
constexpr std::uint32_t editability_test_datatype_length = 874;
constexpr std::uint32_t editability_test_filter_property = 1162;
constexpr std::uint32_t editability_test_filter_value = 1163;

opf::object* editability_test_builtinType(nbx_test::object_test_model& m, const std::string& name) {
    for (opf::object* o : m.root()->children())
        if (o->type() == type::type && opf::object_name(o) == name) return o;
    return nullptr;
}

// Type attributes, their templates and cluster columns use datatypes: a
// length is theirs to set only when their editability_test_datatype takes one.
TEST(Editability, ObjectsThatUseADatatypeTakeALengthOnlyWhenItHasOne) {
    const struct {
        std::uint32_t owner_type;  // 0: the model
        std::uint32_t object_type;
    } kinds[] = {
        {type::type, type::type_attribute}, {0, type::type_attribute_template}, {type::cluster, type::cluster_column}};
    const struct {
        const char* editability_test_datatype;
        bool length;
    } datatypes[] = {{"DATE", false}, {"VARCHAR2", true}};
    for (const auto& k : kinds) {
        for (const auto& d : datatypes) {
            SCOPED_TRACE(testing::Message() << k.object_type << " " << d.editability_test_datatype);
            nbx_test::object_test_model m;
            ASSERT_NE(m.useDatabase(62), nullptr);
            opf::object* owner = k.owner_type != 0 ? m.create(k.owner_type, nullptr, "OWNER") : nullptr;
            opf::object* o = m.create(k.object_type, owner, "X");
            ASSERT_NE(o, nullptr);
            opf::object* t = editability_test_builtinType(m, d.editability_test_datatype);
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(m.set(o, editability_test_datatype, opf::reference_property(t)));
            EXPECT_EQ(NBXObject::allowsPropToBeSet(o, editability_test_datatype_length), d.length);
            // As a page asks it for its selection.
            EXPECT_EQ(nbx::NBXObjects::allowsPropToBeSet({o}, editability_test_datatype_length, nullptr), d.length);
            EXPECT_TRUE(NBXObject::allowsPropToBeSet(o, 1));
        }
    }
}

// A filter takes a value only once it names the property it tests.
TEST(Editability, AFilterTakesAValueOnlyForThePropertyItTests) {
    nbx_test::object_test_model m;
    opf::object* attached = m.create(type::attached_type, m.create(type::model_subset, nullptr, "S"));
    ASSERT_TRUE(m.set(attached, 1117, opf::int_property(static_cast<std::int32_t>(type::table))));
    opf::object* filter = m.create(type::filter, attached, "F");
    ASSERT_NE(filter, nullptr);
    EXPECT_FALSE(NBXObject::allowsPropToBeSet(filter, editability_test_filter_value));
    EXPECT_FALSE(nbx::NBXObjects::allowsPropToBeSet({filter}, editability_test_filter_value, nullptr));
    ASSERT_TRUE(m.set(filter, editability_test_filter_property, opf::int_property(1)));
    EXPECT_TRUE(NBXObject::allowsPropToBeSet(filter, editability_test_filter_value));
    EXPECT_TRUE(nbx::NBXObjects::allowsPropToBeSet({filter}, editability_test_filter_value, nullptr));
}

// Which property of a type depends on which through the type's rules.
TEST(Editability, DependentPropertiesOfRelationsTriggersAndProcedures) {
    constexpr std::uint32_t deferrable = 198;
    constexpr std::uint32_t deferred = 199;
    constexpr std::uint32_t is_constraint = 1393;
    constexpr std::uint32_t parameter_varchar = 1050;
    constexpr std::uint32_t language = 1053;
    constexpr std::uint32_t procedure_type = 1085;
    const struct {
        std::uint32_t type;
        std::uint32_t dependent;
        std::uint32_t trigger;
        bool depends;
    } cases[] = {
        {type::relation, deferred, deferrable, true},
        {type::trigger, deferred, deferrable, true},
        {type::trigger, deferrable, is_constraint, true},
        {type::trigger, deferrable, deferred, false},                // the other way round
        {type::procedure, parameter_varchar, language, true},        // shared with functions
        {type::procedure, parameter_varchar, procedure_type, true},  // procedures' own
        {type::procedure, language, parameter_varchar, false},
        {type::function, parameter_varchar, language, false},  // functions answer no pair
        {type::table, deferred, deferrable, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NBXObject::property1DependsOnProperty2(c.type, c.dependent, c.trigger), c.depends)
            << c.type << ": " << c.dependent << " on " << c.trigger;
    }
}

// What deep inheritance made exists only because of its template: a
// column, a column's check constraint and a table check the heir took from
// the table it inherits from, whichever entry asks.
TEST(Editability, WhatDeepInheritanceMadeIsExistenceDependent) {
    nbx_test::object_test_model m;
    opf::object* base = m.create(type::table, nullptr, "BASE");
    opf::object* stamp = m.create(type::column, base, "STAMP");
    ASSERT_NE(m.create(type::column_check_constraint, stamp, "CK"), nullptr);
    opf::object* check = m.create(type::table_check_constraint, base, "TCK");
    ASSERT_NE(check, nullptr);
    opf::object* heir = m.create(type::table, nullptr, "HEIR");
    opf::object* own = m.create(type::column, heir, "OWN");
    ASSERT_TRUE(heir->add_inherits_from(base));
    m.commit();

    opf::object* taken = nullptr;
    for (opf::object* c : heir->children())
        if (c->type() == type::column && opf::object_name(c) == "STAMP") taken = c;
    ASSERT_NE(taken, nullptr);
    opf::object* taken_check = taken->child_at(type::column_check_constraint, 0);
    opf::object* taken_table_check = heir->child_at(type::table_check_constraint, 0);
    const struct {
        const char* what;
        const opf::object* o;
        bool dependent;
    } cases[] = {
        {"the heir's inherited column", taken, true},
        {"its check constraint", taken_check, true},
        {"the heir's inherited table check", taken_table_check, true},
        {"the heir's own column", own, false},
        {"the template's column", stamp, false},
        {"the template's table check", check, false},
        {"the heir itself", heir, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.o, nullptr);
        EXPECT_EQ(NBXObject::isExistenceDependent(c.o), c.dependent);
        EXPECT_EQ(nbx::NBXObjects::isExistenceDependent({const_cast<opf::object*>(c.o)}), c.dependent);
    }
    // Deep inheritance makes a column that may share its name.
    EXPECT_TRUE(NBXObject::isUnifiable(taken));
    EXPECT_FALSE(NBXObject::isUnifiable(own));
    EXPECT_FALSE(NBXObject::isUnifiable(taken_table_check)) << "only column-like objects unify";
}

}  // namespace
