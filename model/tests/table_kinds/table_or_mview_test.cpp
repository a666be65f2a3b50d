// Tables and materialized views as stored objects: index organisation and
// the marks of the primary-key index, the columns that only exist for an
// organisation or distribution, the object identifier and its system index,
// nested tables, not-null constraint texts and the partitioning type a
// DB2 z/OS table reads from its tablespace.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/keys/key_constraint.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace {

using nbx::NBXObject;
using nbx::tables::NBXTableOrMView;
using nbx::tables::NBXTableOrViewDomain;
namespace type = nbx::meta_type;

constexpr std::uint32_t table_or_mview_test_generate = 76;
constexpr std::uint32_t tablespace = 131;
constexpr std::uint32_t table_or_mview_test_datatype = 236;
constexpr std::uint32_t table_or_mview_test_type_kind = 227;
constexpr std::uint32_t is_iot_index = 342;
constexpr std::uint32_t locality_based_on_iot = 345;
constexpr std::uint32_t pk_is_object_id = 365;
constexpr std::uint32_t table_or_mview_test_auto_created = 370;
constexpr std::uint32_t table_or_mview_test_organization = 371;
constexpr std::uint32_t partitioning_type = 381;
constexpr std::uint32_t table_or_mview_test_cluster_columns = 431;
constexpr std::uint32_t table_or_mview_test_datatype_length = 874;
constexpr std::uint32_t table_or_mview_test_distribute_by = 895;
constexpr std::uint32_t table_or_mview_test_distribution_key_columns = 896;
constexpr std::uint32_t max_partitions = 1008;
constexpr std::uint32_t num_partitions = 1009;

constexpr std::uint32_t table_or_mview_test_oracle = 62;
constexpr std::uint32_t table_or_mview_test_db2_luw = 210;
constexpr std::uint32_t db2_zos = 228;

// The model files agree but for the next free object id (bytes 16 to 19),
// which undo does not take back.
::testing::AssertionResult sameModel(const std::string& now, const std::string& before) {
    if (now.size() == before.size() && now.substr(0, 16) == before.substr(0, 16) &&
        now.substr(20) == before.substr(20)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the model files differ";
}

opf::vector_property columnList(std::initializer_list<opf::object*> columns) {
    opf::vector_property list;
    for (opf::object* column : columns) list.push_back(new opf::reference_property(column));
    return list;
}

struct oracle_table {
    oracle_table() {
        EXPECT_NE(m.useDatabase(table_or_mview_test_oracle), nullptr);
        table = m.create(type::table, nullptr, "T");
        id = m.create(type::column, table, "ID");
        m.commit();
    }
    nbx_test::object_test_model m;
    opf::object* table = nullptr;
    opf::object* id = nullptr;
};

TEST(TableOrMView, IndexOrganisationBringsTheKeyAndMarksItsIndexInOneUndoStep) {
    oracle_table f;
    const std::string before = f.m.bytes();
    ASSERT_TRUE(f.m.set(f.table, table_or_mview_test_organization, opf::short_property(2)));
    f.m.commit();
    opf::object* key = NBXTableOrViewDomain::pkConstraint(f.table);
    ASSERT_NE(key, nullptr);
    opf::object* index = nbx::keys::NBXKeyConstraint::index(key);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(NBXTableOrMView::pkIndex(f.table), index);
    EXPECT_TRUE(NBXObject::boolProp(index, is_iot_index, false));
    EXPECT_FALSE(index->has_local_property(locality_based_on_iot)) << "not partitioned";

    // Partitioning makes the IOT index local; leaving index organisation
    // takes both marks off.
    ASSERT_TRUE(f.m.set(f.table, partitioning_type, opf::short_property(1)));
    f.m.commit();
    EXPECT_TRUE(NBXObject::boolProp(index, locality_based_on_iot, false));
    ASSERT_TRUE(f.m.set(f.table, table_or_mview_test_organization, opf::short_property(1)));
    f.m.commit();
    EXPECT_FALSE(index->has_local_property(is_iot_index));
    EXPECT_FALSE(index->has_local_property(locality_based_on_iot));
    EXPECT_TRUE(nbx_test::allValidateHooksPass(f.m.model()));

    f.m.model().undo();
    f.m.model().undo();
    f.m.model().undo();
    EXPECT_TRUE(sameModel(f.m.bytes(), before));
}

TEST(TableOrMView, ColumnsOfAnOrganisationOrDistributionGoWhenItChanges) {
    struct case_row {
        const char* label;
        std::uint32_t kind;
        std::uint32_t trigger;
        std::int16_t opening;  // lets the columns be set
        std::int16_t closing;  // takes them away
        std::uint32_t dependent;
    };
    const case_row cases[] = {
        {"cluster columns", table_or_mview_test_oracle, table_or_mview_test_organization, 4, 1,
         table_or_mview_test_cluster_columns},
        {"distribution key", table_or_mview_test_db2_luw, table_or_mview_test_distribute_by, 1, 2,
         table_or_mview_test_distribution_key_columns},
    };
    for (const case_row& c : cases) {
        nbx_test::object_test_model m;
        ASSERT_NE(m.useDatabase(c.kind), nullptr);
        opf::object* table = m.create(type::table, nullptr, "T");
        opf::object* id = m.create(type::column, table, "ID");
        ASSERT_TRUE(m.set(table, c.trigger, opf::short_property(c.opening)));
        EXPECT_TRUE(NBXObject::allowsPropToBeSet(table, c.dependent)) << c.label;
        ASSERT_TRUE(m.set(table, c.dependent, columnList({id})));
        m.commit();
        ASSERT_TRUE(m.set(table, c.trigger, opf::short_property(c.closing)));
        m.commit();
        EXPECT_FALSE(table->has_local_property(c.dependent)) << c.label;
        EXPECT_FALSE(NBXObject::allowsPropToBeSet(table, c.dependent)) << c.label;
    }
}

// An Oracle object table T of an object Type, identified by its primary key.
struct object_table {
    object_table() {
        EXPECT_NE(m.useDatabase(table_or_mview_test_oracle), nullptr);
        of_type = m.create(type::type, nullptr, "PERSON_T");
        EXPECT_TRUE(m.set(of_type, table_or_mview_test_type_kind, opf::int_property(2)));
        // The table's columns come from the Type's attributes.
        EXPECT_NE(m.create(type::type_attribute, of_type, "ID"), nullptr);
        table = m.create(type::table, nullptr, "T");
        EXPECT_TRUE(m.set(table, table_or_mview_test_datatype, opf::reference_property(of_type)));
        id = opf::child_by_name(table, "ID", type::column, false);
        key = NBXTableOrViewDomain::createPkConstraint(table);
        EXPECT_TRUE(nbx::keys::NBXKeyConstraint::addColumn(key, id));
        EXPECT_TRUE(m.set(table, pk_is_object_id, opf::bool_property(true)));
        m.commit();
    }
    nbx_test::object_test_model m;
    opf::object* of_type = nullptr;
    opf::object* table = nullptr;
    opf::object* id = nullptr;
    opf::object* key = nullptr;
};

TEST(TableOrMView, AnObjectTableWithoutItsKeyGetsTheSystemIdentifierIndexAndLosesItAgain) {
    object_table f;
    ASSERT_NE(f.key, nullptr);
    EXPECT_EQ(NBXTableOrMView::objectIdIndex(f.table), nullptr);
    const std::string before = f.m.bytes();

    f.m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(f.key));
    f.m.commit();
    EXPECT_FALSE(f.table->has_property(pk_is_object_id));
    opf::object* index = NBXTableOrMView::objectIdIndex(f.table);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->owner(), f.table);
    EXPECT_EQ(NBXObject::stringProp(index, 1), "ObjectIdIndex");
    EXPECT_FALSE(NBXObject::boolProp(index, table_or_mview_test_generate, true));
    EXPECT_EQ(NBXTableOrMView::indexByName(f.table, "objectidindex"), index);
    EXPECT_TRUE(nbx_test::allValidateHooksPass(f.m.model()));

    f.m.model().undo();
    EXPECT_TRUE(sameModel(f.m.bytes(), before));
    f.m.model().redo();

    // A new key that serves as identifier makes the system index go.
    opf::object* key = NBXTableOrViewDomain::createPkConstraint(f.table);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(nbx::keys::NBXKeyConstraint::addColumn(key, f.id));
    ASSERT_TRUE(NBXTableOrMView::setPkIsObjectId(f.table, true));
    f.m.commit();
    EXPECT_EQ(NBXTableOrMView::objectIdIndex(f.table), nullptr);
    EXPECT_EQ(NBXTableOrMView::indexByName(f.table, "ObjectIdIndex"), nullptr);
    EXPECT_TRUE(nbx_test::allValidateHooksPass(f.m.model()));
}

TEST(TableOrMView, ANestedOracleTableIsBornWithItsNestedTableIdColumn) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(table_or_mview_test_oracle), nullptr);
    opf::object* outer = m.create(type::table, nullptr, "OUTER");
    opf::object* nested = m.create(type::table, outer, "NESTED");
    m.commit();
    opf::object* id_column = NBXTableOrMView::nestedTableIdColumn(nested);
    ASSERT_NE(id_column, nullptr);
    EXPECT_EQ(id_column->owner(), nested);
    EXPECT_EQ(NBXObject::stringProp(id_column, 1), "NESTED_TABLE_ID");
    EXPECT_TRUE(NBXObject::boolProp(id_column, table_or_mview_test_auto_created, false));
    EXPECT_TRUE(NBXObject::cantDelete(id_column));
    EXPECT_EQ(NBXObject::longlongProp(id_column, table_or_mview_test_datatype_length), 16);
    EXPECT_EQ(NBXTableOrMView::nestedTableIdColumn(outer), nullptr) << "a table of the model is not nested";
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));

    // Outside Oracle a nested table has no such column.
    nbx_test::object_test_model other;
    opf::object* outer2 = other.create(type::table, nullptr, "OUTER");
    opf::object* nested2 = other.create(type::table, outer2, "NESTED");
    other.commit();
    ASSERT_NE(nested2, nullptr);
    EXPECT_EQ(NBXTableOrMView::nestedTableIdColumn(nested2), nullptr);
}

TEST(TableOrMView, NotNullConstraintTextsNameTheirColumn) {
    oracle_table f;
    // The blank in the name is the point: the model allows it.
    ASSERT_TRUE(f.m.set(f.m.root(), 43, opf::bool_property(true)));
    opf::object* first_name = f.m.create(type::column, f.table, "First Name");
    f.m.commit();
    struct case_row {
        const char* text;
        opf::object* column;
    };
    const case_row cases[] = {
        {"ID IS NOT NULL", f.id},
        {"id is not null", f.id},
        {"\"First Name\" IS NOT NULL", first_name},
        {"'first name' is Not Null", first_name},
        {"ID > 0", nullptr},
        {"MISSING IS NOT NULL", nullptr},
        {"", nullptr},
        {"\"ID IS NOT NULL", nullptr},
    };
    for (const case_row& c : cases) {
        EXPECT_EQ(NBXTableOrMView::columnInNotNullConstraint(f.table, c.text), c.column) << c.text;
    }
}

TEST(TableOrMView, ADb2ZosTableReadsItsPartitioningTypeFromItsTablespace) {
    struct case_row {
        const char* label;
        std::uint32_t tablespace_property;  // 0: none
        std::int16_t expected;              // -1: no value
    };
    const case_row cases[] = {
        {"numbered partitions", num_partitions, 1},
        {"partitions by size", max_partitions, 5},
        {"no partitions", 0, -1},
    };
    for (const case_row& c : cases) {
        nbx_test::object_test_model m;
        ASSERT_NE(m.useDatabase(db2_zos), nullptr);
        opf::object* space = m.create(type::tablespace, nullptr, "TS");
        ASSERT_NE(space, nullptr);
        if (c.tablespace_property != 0) {
            ASSERT_TRUE(m.set(space, c.tablespace_property, opf::short_property(4)));
        }
        opf::object* table = m.create(type::table, nullptr, "T");
        ASSERT_TRUE(m.set(table, tablespace, opf::reference_property(space)));
        m.commit();
        EXPECT_EQ(NBXObject::shortProp(table, partitioning_type, -1), c.expected) << c.label;
    }
}

TEST(TableOrMView, DependentTablesOwnAnIdentifyingOrSubtypeRelation) {
    nbx_test::object_test_model m;
    opf::object* parent = m.create(type::table, nullptr, "P");
    opf::object* child = m.create(type::table, nullptr, "C");
    opf::object* relation = m.create(type::relation, child, "R");
    ASSERT_NE(relation, nullptr);
    m.commit();
    EXPECT_FALSE(NBXTableOrMView::dependent(child));
    ASSERT_TRUE(m.set(relation, 1254, opf::short_property(2)));
    m.commit();
    EXPECT_TRUE(NBXTableOrMView::dependent(child));
    EXPECT_FALSE(NBXTableOrMView::dependent(parent));
}

}  // namespace
