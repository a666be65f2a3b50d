// Column rules beyond one column: completeness by database, the partition
// follow-ups of a datatype change, type attributes that repeat a name of an
// extended type, and the designators a column reads.

#include <gtest/gtest.h>

#include <string>

#include "hooks/columns/attribute.h"
#include "hooks/columns/column.h"
#include "hooks/keys/index_member.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace {

using nbx::columns::NBXAttribute;
using nbx::columns::NBXColumn;
namespace type = nbx::meta_type;

constexpr std::uint32_t comment = 39;
constexpr std::uint32_t column_rules_test_schema = 54;
constexpr std::uint32_t column_rules_test_datatype = 236;
constexpr std::uint32_t column_rules_test_datatype_length = 874;
constexpr std::uint32_t partitioning_type = 381;
constexpr std::uint32_t partitioning_key_column = 385;
constexpr std::uint32_t lob_item = 398;
constexpr std::uint32_t column_rules_test_auto_increment = 599;
constexpr std::uint32_t is_rowguidcol = 683;
constexpr std::uint32_t column_rules_test_uses_filestream = 761;
constexpr std::uint32_t partitioned_column = 882;
constexpr std::uint32_t extends_type = 239;
constexpr std::uint32_t index_designator = 1198;

struct TableIn : nbx_test::kind_model {
    explicit TableIn(std::uint32_t kind) : kind_model(kind) {}
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "A");
};

std::string reasonsOf(const opf::object* column) {
    std::string reasons;
    NBXColumn::isComplete(column, &reasons);
    return reasons;
}

TEST(ColumnCompleteness, AMySQLAutoIncrementColumnMustBeIndexedButMayBeOneOfSeveral) {
    TableIn t(type::mysql_5_0);
    opf::object* b = t.m.create(type::column, t.table, "B");
    for (opf::object* c : {t.column, b}) {
        ASSERT_TRUE(t.setType(c, "INT"));
        ASSERT_TRUE(t.m.set(c, column_rules_test_auto_increment, opf::bool_property(true)));
    }
    EXPECT_TRUE(nbx::NBXObject::boolProp(t.column, column_rules_test_auto_increment, false))
        << "no one-per-table rule in MySQL";
    EXPECT_FALSE(NBXColumn::isComplete(t.column, nullptr));
    EXPECT_EQ(reasonsOf(t.column), "An Auto-Increment Column must be part of an Index");
    EXPECT_FALSE(nbx::NBXObject::checkObjectComplete(t.column, nullptr, false)) << "through the dispatch";
    opf::object* index = t.m.create(type::index, t.table, "IX");
    opf::object* member = t.m.create(25, index);
    ASSERT_TRUE(t.m.set(member, 62, opf::reference_property(t.column)));
    EXPECT_TRUE(NBXColumn::isComplete(t.column, nullptr));
}

TEST(ColumnCompleteness, AFilestreamColumnNeedsARowGuidColumnFromSQLServer2008On) {
    struct row {
        std::uint32_t kind;
        bool with_rowguid;
        bool complete;
    };
    for (const row r :
         {row{169, false, true}, row{type::sql_server_2008, false, false}, row{type::sql_server_2008, true, true}}) {
        TableIn t(r.kind);
        ASSERT_TRUE(t.setType(t.column, "varbinary")) << r.kind;
        ASSERT_TRUE(t.m.set(t.column, column_rules_test_datatype_length, opf::long_long_property(-1)));
        ASSERT_TRUE(t.m.set(t.column, column_rules_test_uses_filestream, opf::bool_property(true)));
        if (r.with_rowguid) {
            opf::object* guid = t.m.create(type::column, t.table, "G");
            ASSERT_TRUE(t.setType(guid, "uniqueidentifier"));
            ASSERT_TRUE(t.m.set(guid, is_rowguidcol, opf::bool_property(true)));
        }
        EXPECT_EQ(NBXColumn::isComplete(t.column, nullptr), r.complete) << r.kind << " " << reasonsOf(t.column);
        if (!r.complete) {
            EXPECT_EQ(reasonsOf(t.column),
                      "A Table that has a FILESTREAM Column (Table) must also have a column of the "
                      "uniqueidentifier data type that has the ROWGUIDCOL attribute.");
        }
    }
}

TEST(ColumnCompleteness, ACommentNeedsTheTableToHaveASchemaInSQLServer) {
    TableIn t(type::sql_server_2008);
    ASSERT_TRUE(t.m.set(t.column, comment, opf::string_property("why")));
    EXPECT_EQ(reasonsOf(t.column), "To generate a Comment for Column T.A, the Table needs to be assigned a Schema.");
    opf::object* dbo = t.m.create(type::schema, nullptr, "dbo");
    ASSERT_TRUE(t.m.set(t.table, column_rules_test_schema, opf::reference_property(dbo)));
    EXPECT_TRUE(NBXColumn::isComplete(t.column, nullptr));
}

TEST(DatatypeFollowUps, AColumnThatCannotPartitionLeavesThePartitioningKeyAndItsPartitionsGetLobStorage) {
    TableIn t(type::oracle_11g);
    ASSERT_TRUE(t.setType(t.column, "NUMBER"));
    opf::object* partition = t.m.create(type::partition, t.table, "P1");
    opf::object* key_column = t.m.create(type::partitioning_key_column, t.table);
    ASSERT_TRUE(t.m.set(key_column, partitioned_column, opf::reference_property(t.column)));
    ASSERT_TRUE(t.m.set(t.table, partitioning_type, opf::short_property(1)));
    ASSERT_TRUE(t.m.set(t.table, partitioning_key_column, opf::reference_property(t.column)));
    t.m.commit();
    const std::string before = t.m.bytes();

    t.m.model().begin_transaction("Change Datatype");
    ASSERT_TRUE(t.setType(t.column, "CLOB"));
    t.m.commit();
    EXPECT_FALSE(t.table->has_local_property(partitioning_key_column));
    EXPECT_NE(key_column->state(), opf::state_normal) << "the key column went";
    opf::object* storage = NBXColumn::lobStorage(t.column);
    ASSERT_NE(storage, nullptr);
    opf::object* partition_storage = partition->child_at(type::lob_storage, 0);
    ASSERT_NE(partition_storage, nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*partition_storage, lob_item, nullptr), t.column);
    EXPECT_TRUE(partition_storage->inherits_from(storage, false));
    t.m.model().undo();
    EXPECT_TRUE(t.m.bytes().substr(20) == before.substr(20));
}

// A column given another template drops its own datatype and reads the
// template's; it follows that datatype as it follows one it is given: an
// Oracle column that now reads a LOB gets its LOB storage.
TEST(DatatypeFollowUps, AColumnThatTakesItsTemplatesDatatypeFollowsIt) {
    TableIn t(type::oracle_11g);
    opf::object* text = t.m.create(type::column_template, nullptr, "Text");
    ASSERT_TRUE(t.setType(text, "CLOB"));
    ASSERT_TRUE(t.setType(t.column, "NUMBER"));
    t.m.commit();
    const std::string before = t.m.bytes();

    t.m.model().begin_transaction("Choose Template");
    ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(t.column, text));
    t.m.commit();
    EXPECT_FALSE(t.column->has_local_property(column_rules_test_datatype));
    opf::object* storage = NBXColumn::lobStorage(t.column);
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(opf::value_of<opf::object*>(*storage, lob_item, nullptr), t.column);
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(t.m.model(), &report)) << report;
    t.m.model().undo();
    EXPECT_TRUE(t.m.bytes().substr(20) == before.substr(20));
}

TEST(TypeAttributes, AnAttributeRepeatingANameOfAnExtendedTypeIsIncomplete) {
    nbx_test::object_test_model m;
    opf::object* person = m.create(type::type, nullptr, "PERSON_T");
    m.create(type::type_attribute, person, "Name");
    opf::object* employee = m.create(type::type, nullptr, "EMPLOYEE_T");
    ASSERT_TRUE(m.set(employee, extends_type, opf::reference_property(person)));
    opf::object* repeated = m.create(type::type_attribute, employee, "NAME");
    opf::object* own = m.create(type::type_attribute, employee, "SALARY");
    std::string reasons;
    EXPECT_FALSE(NBXAttribute::isComplete(repeated, &reasons));
    EXPECT_EQ(reasons, nbx::NBXObject::metaName(repeated) +
                           " EMPLOYEE_T.NAME has the same name as attribute PERSON_T.Name that the attribute's type "
                           "extends.");
    EXPECT_TRUE(NBXAttribute::isComplete(own, nullptr));
    EXPECT_FALSE(nbx::NBXObject::checkObjectComplete(repeated, nullptr, false)) << "through the dispatch";

    // A chain of extended types cannot be made to loop back (one read from a
    // file is walked once: the user-type tests load one).
    EXPECT_FALSE(m.set(person, extends_type, opf::reference_property(employee)));
    EXPECT_EQ(NBXAttribute::findInExtendedTypes("MISSING", employee), nullptr);
}

TEST(IndexDesignators, AColumnInNoIndexReadsTheEmptyText) {
    TableIn t(type::sql_server_2008);
    EXPECT_EQ(nbx::NBXObject::stringProp(t.column, index_designator), "");
}

TEST(IndexMemberSortOrder, UnsetCountsAsAscending) {
    TableIn t(type::sql_server_2008);
    opf::object* index = t.m.create(type::index, t.table, "IX");
    opf::object* member = t.m.create(25, index);
    struct row {
        std::int16_t sort_order;  // -1: unset
        bool ascending;
        bool descending;
    };
    for (const row r : {row{-1, true, false}, row{0, true, false}, row{1, false, true}, row{2, false, false}}) {
        if (r.sort_order >= 0) {
            ASSERT_TRUE(t.m.set(member, 1003, opf::short_property(r.sort_order)));
        }
        EXPECT_EQ(nbx::keys::NBXIndexMember::ascending(member), r.ascending) << r.sort_order;
        EXPECT_EQ(nbx::keys::NBXIndexMember::descending(member), r.descending) << r.sort_order;
    }
}

}  // namespace
