// Whether a property may be set, given a value, reset or compared, by meta
// type and database kind.

#include <gtest/gtest.h>

#include <cstdint>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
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

}  // namespace
