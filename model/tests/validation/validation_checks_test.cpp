// The validation checks, each on a small model that makes it fire and on one
// where the same objects are clean: which objects it reports, with which
// message.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "kind_model.h"
#include "nbx/domain_values.h"
#include "nbx/model.h"
#include "nbx/model_validators.h"
#include "nbx/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "tests/relations/relation_fixture.h"

namespace {

using namespace relations_test;
using nbx::NBXModelValidators;
using nbx::NBXValidationFinding;
using nbx::diagrams::NBXModelSubset;

constexpr std::uint32_t definition = 2;
constexpr std::uint32_t comment = 39;
constexpr std::uint32_t allow_special_characters = 43;
constexpr std::uint32_t schema = 54;
constexpr std::uint32_t built_in = 471;
constexpr std::uint32_t check_type = 567;
constexpr std::uint32_t quote_values = 572;
constexpr std::uint32_t valid_values = 573;
constexpr std::uint32_t default_expression = 808;
constexpr std::uint32_t unique_name_options = 831;
constexpr std::uint32_t logical_kind = 321;

// Every finding of one check over the fixture's model.
std::vector<NBXValidationFinding> findingsOf(opf::model& m, int id) {
    NBXModelValidators registry(&m);
    std::vector<NBXValidationFinding> findings;
    const nbx::NBXModelValidator* check = registry.validator(id);
    EXPECT_NE(check, nullptr) << id;
    if (check != nullptr) check->run(&m, findings);
    return findings;
}

// The message of the object's finding; null when the check does not report it.
const std::string* messageFor(const std::vector<NBXValidationFinding>& findings, const opf::object* o) {
    for (const NBXValidationFinding& f : findings) {
        if (f.first == o) return &f.second;
    }
    return nullptr;
}

std::size_t countFor(const std::vector<NBXValidationFinding>& findings, const opf::object* o) {
    return static_cast<std::size_t>(
        std::count_if(findings.begin(), findings.end(), [o](const NBXValidationFinding& f) { return f.first == o; }));
}

class Checks : public ::testing::Test, protected relation_model {
protected:
    std::vector<NBXValidationFinding> run(int id) {
        m.commit();
        return findingsOf(m.model(), id);
    }
    // A text column: its default is compared with the valid values as written.
    bool setVarchar(opf::object* column) {
        opf::object* varchar = nbx::columns::datatype_lookup::modelTypeNamed(m.root(), "varchar");
        return varchar != nullptr && m.set(column, prop::datatype, opf::reference_property(varchar));
    }

    // Names of tables need not be unique (and may be that long).
    void allowAnyTableName(std::int32_t max_length = 255) {
        opf::vector_property records;
        nbx::NBXUniqueNameOption r;
        r.objectType = type::table;
        r.option = nbx::NBXUniqueNameOption::Allow;
        r.maxLength = max_length;
        records.push_back(new nbx::unique_name_option_property(r));
        ASSERT_TRUE(m.set(m.root(), unique_name_options, records));
    }
};

TEST_F(Checks, RunAppendsAndAnswersTheSizeOfTheList) {
    table("EMPTY");
    m.commit();
    NBXModelValidators registry(&m.model());
    std::vector<NBXValidationFinding> findings(3);
    const std::size_t size = registry.validator(103)->run(&m.model(), findings);
    EXPECT_EQ(size, findings.size());
    EXPECT_GT(size, 3u);
}

TEST_F(Checks, DefaultNamesAreTheTypeNameAnUnderscoreAndDigits) {
    struct row {
        const char* name;
        bool reported;
    };
    const row rows[] = {
        {"Table_12", true}, {"Table_", true}, {"Table", false}, {"Table_1a", false}, {"table_1", false}};
    std::vector<opf::object*> tables;
    for (const row& r : rows) tables.push_back(table(r.name));
    const std::vector<NBXValidationFinding> findings = run(1);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        ASSERT_NE(tables[i], nullptr) << rows[i].name;
        EXPECT_EQ(messageFor(findings, tables[i]) != nullptr, rows[i].reported) << rows[i].name;
    }
}

TEST_F(Checks, ColumnsOfAnInternalTableNeverHaveADefaultName) {
    opf::object* internal = m.create(type::internal_table, nullptr, "INTERNAL");
    ASSERT_NE(internal, nullptr);
    opf::object* hidden = column(internal, "Column_3");
    opf::object* shown = column(table("T"), "Column_4");
    const std::vector<NBXValidationFinding> findings = run(1);
    EXPECT_EQ(messageFor(findings, hidden), nullptr);
    EXPECT_NE(messageFor(findings, shown), nullptr);
}

TEST_F(Checks, AnIncompleteObjectIsReportedWithItsReason) {
    opf::object* t = table("T");
    opf::object* a = column(t, "A");
    ASSERT_TRUE(setVarchar(a));
    opf::object* list = m.create(type::valid_values_list, nullptr, "Sizes");
    m.create(type::valid_value, list, "S");
    opf::object* check = m.create(type::column_check_constraint, a, "CK");
    ASSERT_TRUE(m.set(check, check_type, opf::int_property(3)));
    ASSERT_TRUE(m.set(check, valid_values, opf::reference_property(list)));
    ASSERT_TRUE(m.set(list, quote_values, opf::bool_property(true)));
    ASSERT_TRUE(m.set(a, default_expression, opf::string_property("'S'")));
    const std::vector<NBXValidationFinding> clean = run(2);
    EXPECT_EQ(messageFor(clean, a), nullptr) << *messageFor(clean, a);

    ASSERT_TRUE(m.set(a, default_expression, opf::string_property("'XL'")));
    const std::vector<NBXValidationFinding> findings = run(2);
    const std::string* message = messageFor(findings, a);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(*message, "Column T.A has a Default value that is inconsistent with its allowed Valid Values.");
    // The same column fails the check of defaults.
    EXPECT_NE(messageFor(run(405), a), nullptr);
}

// Valid-values lists, filters and materialized views (of an Oracle model)
// have completeness rules of their own; the check reports each object that
// breaks one, with every reason once, and leaves the sound ones alone.
TEST_F(Checks, ListsFiltersAndMaterializedViewsAreCheckedForCompleteness) {
    constexpr std::uint32_t object_type = 1117;
    constexpr std::uint32_t filter_property = 1162;
    constexpr std::uint32_t can_not_be_deleted = 90;
    constexpr std::uint32_t partitioning_type = 381;
    constexpr std::int32_t range = 1;
    constexpr std::uint32_t oracle_11g = 62;
    ASSERT_NE(m.useDatabase(oracle_11g), nullptr);

    opf::object* empty_list = m.create(type::valid_values_list, nullptr, "Colours");
    opf::object* full_list = m.create(type::valid_values_list, nullptr, "Sizes");
    m.create(type::valid_value, full_list, "S");

    opf::object* attached = m.create(type::attached_type, m.create(type::model_subset, nullptr, "Subset"));
    ASSERT_TRUE(m.set(attached, object_type, opf::int_property(static_cast<std::int32_t>(type::table))));
    opf::object* all_tables = attached->child_at(type::filter, 0);
    ASSERT_NE(all_tables, nullptr);
    opf::object* by_name = m.create(type::filter, attached, "By Name");
    ASSERT_TRUE(m.set(by_name, filter_property, opf::int_property(1)));

    opf::object* bare = m.create(type::materialized_view, nullptr, "MV_BARE");
    opf::object* sound = m.create(type::materialized_view, nullptr, "MV_SOUND");
    m.create(type::mview_column, sound, "C");
    // Partitioned by range with no partition nor key column (a table's
    // rule), and a core select that may be deleted (a view's rule).
    opf::object* broken = m.create(type::materialized_view, nullptr, "MV_BROKEN");
    m.create(type::mview_column, broken, "C");
    ASSERT_TRUE(m.set(broken, partitioning_type, opf::short_property(range)));
    opf::object* core = broken->child_at(type::select, 0);
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->delete_property(can_not_be_deleted));

    const auto named = [](const opf::object* o) {
        return nbx::NBXObject::metaName(o) + " " + opf::object_full_path_name(o);
    };
    struct expectation {
        const opf::object* object;
        std::string message;  // empty: not reported
    };
    const std::vector<expectation> rows = {
        {empty_list, named(empty_list) + " does not have any valid values defined."},
        {full_list, ""},
        {all_tables, ""},
        {by_name, named(by_name) + " has not been assigned a value."},
        {bare, named(bare) + " does not have any Columns."},
        {sound, ""},
        {broken, named(broken) + " does not have any partitions.\n" + named(broken) +
                     " does not have any partitioning key columns.\n" + named(broken) +
                     " Core Select should not be allowed to be deleted."},
    };
    const std::vector<NBXValidationFinding> findings = run(2);
    for (const expectation& row : rows) {
        SCOPED_TRACE(opf::object_full_path_name(row.object));
        const std::string* message = messageFor(findings, row.object);
        if (row.message.empty()) {
            EXPECT_EQ(message, nullptr) << *message;
            EXPECT_TRUE(nbx::NBXObject::isComplete(const_cast<opf::object*>(row.object), nullptr, false));
            continue;
        }
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(*message, row.message);
        EXPECT_EQ(countFor(findings, row.object), 1u);
        EXPECT_FALSE(nbx::NBXObject::isComplete(const_cast<opf::object*>(row.object), nullptr, false));
    }
}

TEST_F(Checks, ANameLongerThanTheOptionAllowsIsNotTestedForCharacters) {
    const std::string long_name(31, 'L');
    opf::object* too_long = table(long_name + " X");
    opf::object* fits = table("FITS");
    ASSERT_NE(too_long, nullptr);
    allowAnyTableName(30);
    const std::vector<NBXValidationFinding> findings = run(3);
    ASSERT_NE(messageFor(findings, too_long), nullptr);
    EXPECT_EQ(*messageFor(findings, too_long), "Name exceeds max length");
    EXPECT_EQ(countFor(findings, too_long), 1u);
    EXPECT_EQ(messageFor(findings, fits), nullptr);
}

TEST_F(Checks, ANameWithACharacterTheDatabaseQuotesIsNonStandardUnlessBuiltIn) {
    allowAnyTableName();
    ASSERT_TRUE(m.set(m.root(), allow_special_characters, opf::bool_property(true)));
    opf::object* blank = table("ORDER LINES");
    opf::object* built = table("BUILT IN");
    ASSERT_EQ(opf::object_name(blank), "ORDER LINES");
    ASSERT_TRUE(m.set(built, built_in, opf::bool_property(true)));
    const std::vector<NBXValidationFinding> findings = run(3);
    ASSERT_NE(messageFor(findings, blank), nullptr);
    EXPECT_EQ(*messageFor(findings, blank), "Name contains illegal characters");
    EXPECT_EQ(messageFor(findings, built), nullptr);
}

TEST_F(Checks, TablesViewsAndMaterializedViewsInNoModelSubset) {
    opf::object* shown = table("SHOWN");
    opf::object* hidden = table("HIDDEN");
    opf::object* mview = m.create(type::materialized_view, nullptr, "MV");
    ASSERT_NE(mview, nullptr);
    std::vector<opf::object*> subsets;
    opf::children_by_type(m.root(), subsets, type::model_subset);
    for (opf::object* subset : subsets) {
        for (opf::object* o : {hidden, mview}) {
            if (nbx::NBXModel::modelSubsetContainsObject(subset, o)) {
                ASSERT_TRUE(NBXModelSubset::removeObject(subset, o));
            }
        }
    }
    opf::object* extra = m.create(type::model_subset, nullptr, "Extra");
    ASSERT_TRUE(NBXModelSubset::addObject(extra, shown));
    const std::vector<NBXValidationFinding> findings = run(4);
    EXPECT_EQ(messageFor(findings, shown), nullptr);
    EXPECT_NE(messageFor(findings, hidden), nullptr);
    EXPECT_NE(messageFor(findings, mview), nullptr);
}

TEST_F(Checks, TablesWithoutCommentKeyColumnsOrIndexes) {
    opf::object* bare = table("BARE");
    opf::object* keys_only = table("KEYS_ONLY");
    m.create(type::key_constraint, keys_only, "AK");
    opf::object* full = table("FULL");
    keyColumn(full, "ID");
    m.create(type::index, full, "IX");
    ASSERT_TRUE(m.set(full, comment, opf::string_property("kept")));
    struct row {
        int check;
        bool bare, keys_only, full;
    };
    const row rows[] = {
        {101, true, true, false},   // no comment
        {102, true, true, false},   // no primary key
        {103, true, true, false},   // no columns: keys alone are none
        {105, true, false, false},  // no keys
        {106, true, false, false},  // no indexes: the alternate key made one
    };
    for (const row& r : rows) {
        const std::vector<NBXValidationFinding> findings = run(r.check);
        SCOPED_TRACE(r.check);
        EXPECT_EQ(messageFor(findings, bare) != nullptr, r.bare) << r.check;
        EXPECT_EQ(messageFor(findings, keys_only) != nullptr, r.keys_only) << r.check;
        EXPECT_EQ(messageFor(findings, full) != nullptr, r.full) << r.check;
    }
}

TEST_F(Checks, AViewWithoutColumnsIsReportedAndAViewIsNoTable) {
    opf::object* view = m.create(type::view, nullptr, "V");
    ASSERT_NE(view, nullptr);
    EXPECT_NE(messageFor(run(203), view), nullptr);
    EXPECT_EQ(messageFor(run(103), view), nullptr);
}

TEST_F(Checks, DuplicateTablesAreSameNameAndSameOwnerWhereverTheySort) {
    allowAnyTableName();
    opf::object* s1 = m.create(type::schema, nullptr, "S1");
    opf::object* s2 = m.create(type::schema, nullptr, "S2");
    opf::object* first = table("DUP");
    opf::object* second = table("DUP");
    opf::object* other_case = table("dup");
    opf::object* in_s1 = table("OWNED");
    opf::object* in_s2 = table("OWNED");
    opf::object* in_s1_again = table("OWNED");
    ASSERT_TRUE(m.set(in_s1, schema, opf::reference_property(s1)));
    ASSERT_TRUE(m.set(in_s2, schema, opf::reference_property(s2)));
    ASSERT_TRUE(m.set(in_s1_again, schema, opf::reference_property(s1)));
    ASSERT_EQ(opf::object_name(second), "DUP");
    const std::vector<NBXValidationFinding> findings = run(104);
    // One of the two unowned DUPs, never the one that differs in case.
    EXPECT_EQ(countFor(findings, first) + countFor(findings, second), 1u);
    EXPECT_EQ(messageFor(findings, other_case), nullptr);
    // The two OWNED of S1 are one duplicate even when S2's sorts between them.
    EXPECT_EQ(countFor(findings, in_s1) + countFor(findings, in_s1_again), 1u);
    EXPECT_EQ(messageFor(findings, in_s2), nullptr);
    EXPECT_EQ(findings.size(), 2u);
}

TEST_F(Checks, RelationsWithoutMigratedColumnsOrAnFKIndex) {
    ASSERT_TRUE(m.set(m.root(), prop::auto_create_fks, opf::bool_property(false)));
    opf::object* parent = table("P");
    opf::object* a = keyColumn(parent, "A");
    opf::object* b = keyColumn(parent, "B");
    opf::object* keyless = table("KEYLESS");
    opf::object* child = table("C");
    opf::object* migrated = relation(parent, child);
    opf::object* empty = relation(keyless, child);
    ASSERT_NE(migrated, nullptr);
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(childColumns(migrated).size(), 2u);
    (void)a;
    (void)b;
    const std::vector<opf::object*> fk = childColumns(migrated);

    EXPECT_NE(messageFor(run(302), empty), nullptr);
    EXPECT_EQ(messageFor(run(302), migrated), nullptr);
    EXPECT_NE(messageFor(run(303), empty), nullptr);

    // Index columns that begin with the FK columns cover the relation.
    opf::object* extra_column = column(child, "EXTRA");
    struct row {
        const char* what;
        std::vector<opf::object*> index_columns;
        bool covered;
    };
    const row rows[] = {
        {"(A, B, EXTRA)", {fk[0], fk[1], extra_column}, true},
        {"(B, A)", {fk[1], fk[0]}, false},
        {"(A)", {fk[0]}, false},
    };
    for (const row& r : rows) {
        opf::object* index = m.create(type::index, child);
        for (opf::object* c : r.index_columns) {
            opf::object* member = m.create(type::index_member, index);
            ASSERT_TRUE(m.set(member, prop::index_member_column, opf::reference_property(c))) << r.what;
        }
        EXPECT_EQ(messageFor(run(303), migrated) == nullptr, r.covered) << r.what;
        m.begin();
        ASSERT_TRUE(opf::framework::instance().delete_object(index));
    }
    // A relation that names its index is never reported.
    opf::object* named_index = m.create(type::index, child);
    ASSERT_TRUE(m.set(migrated, prop::fk_index, opf::reference_property(named_index)));
    EXPECT_EQ(messageFor(run(303), migrated), nullptr);
}

TEST_F(Checks, ARecursiveRelationThatReusesItsKeyColumnHasNoRoleName) {
    opf::object* t = table("EMPLOYEE");
    keyColumn(t, "ID");
    opf::object* other = table("DEPT");
    opf::object* recursive = relation(t, t);
    opf::object* plain = relation(t, other);
    ASSERT_NE(recursive, nullptr);
    ASSERT_NE(plain, nullptr);
    // Without a role name the foreign key is the key column itself.
    ASSERT_EQ(childColumns(recursive).size(), 1u);
    ASSERT_EQ(childColumns(recursive)[0], columnsOf(t)[0]);
    EXPECT_NE(messageFor(run(301), recursive), nullptr);
    EXPECT_EQ(messageFor(run(301), plain), nullptr);
    // A role name gives the foreign key a column of its own.
    m.begin();
    ASSERT_TRUE(NBXTableOrViewColumn::renameFKChildColumn(childColumns(recursive)[0], "MANAGER_ID"));
    ASSERT_NE(childColumns(recursive)[0], columnsOf(t)[0]);
    EXPECT_EQ(messageFor(run(301), recursive), nullptr);
}

TEST_F(Checks, ColumnDatatypesPrecisionsAndComments) {
    opf::object* parent = table("P");
    opf::object* id = keyColumn(parent, "ID");
    opf::object* child = table("C");
    ASSERT_NE(relation(parent, child), nullptr);
    opf::object* fk = child->child_at(type::relation, 0) == nullptr
                          ? nullptr
                          : childColumns(child->child_at(type::relation, 0)).at(0);
    ASSERT_NE(fk, nullptr);
    EXPECT_EQ(messageFor(run(401), fk), nullptr);

    // The FK column takes another datatype than its parent column.
    std::vector<opf::object*> datatypes;
    opf::children_by_type(m.root(), datatypes, 55);
    const opf::object* parent_type = opf::value_of<opf::object*>(*id, prop::datatype, nullptr);
    auto another = std::find_if(datatypes.begin(), datatypes.end(), [&](opf::object* d) { return d != parent_type; });
    ASSERT_NE(another, datatypes.end());
    ASSERT_TRUE(m.set(fk, prop::datatype, opf::reference_property(*another)));
    EXPECT_NE(messageFor(run(401), fk), nullptr);
    // Its datatype is now its own.
    EXPECT_NE(messageFor(run(403), fk), nullptr);

    ASSERT_TRUE(m.set(id, comment, opf::string_property("the key")));
    EXPECT_EQ(messageFor(run(404), id), nullptr);
    EXPECT_NE(messageFor(run(404), fk), nullptr);
}

TEST_F(Checks, APrecisionAboveTheLengthIsAnError) {
    opf::object* t = table("T");
    opf::object* c = column(t, "AMOUNT");
    ASSERT_TRUE(m.set(c, prop::datatype_precision, opf::int_property(10)));
    ASSERT_TRUE(m.set(c, prop::datatype_length, opf::long_long_property(0)));
    EXPECT_NE(messageFor(run(402), c), nullptr);
    ASSERT_TRUE(m.set(c, prop::datatype_length, opf::long_long_property(10)));
    EXPECT_EQ(messageFor(run(402), c), nullptr);
}

TEST_F(Checks, ADefaultMustBeOneOfTheValidValuesAsQuoted) {
    opf::object* t = table("T");
    opf::object* c = column(t, "SIZE");
    ASSERT_TRUE(setVarchar(c));
    opf::object* list = m.create(type::valid_values_list, nullptr, "Sizes");
    opf::object* check = m.create(type::column_check_constraint, c, "CK");
    ASSERT_TRUE(m.set(check, check_type, opf::int_property(3)));
    ASSERT_TRUE(m.set(check, valid_values, opf::reference_property(list)));
    ASSERT_TRUE(m.set(c, default_expression, opf::string_property("'A'")));
    // A list without values reports every default.
    EXPECT_NE(messageFor(run(405), c), nullptr);
    m.create(type::valid_value, list, "A");
    struct row {
        bool quoted;
        const char* default_text;
        bool reported;
    };
    for (const row r : {row{true, "'A'", false}, row{true, "A", true}, row{false, "A", false}, row{false, "B", true}}) {
        ASSERT_TRUE(m.set(list, quote_values, opf::bool_property(r.quoted)));
        ASSERT_TRUE(m.set(c, default_expression, opf::string_property(r.default_text)));
        EXPECT_EQ(messageFor(run(405), c) != nullptr, r.reported) << r.default_text << (r.quoted ? " quoted" : "");
    }
}

TEST_F(Checks, KeysAndIndexesWithoutColumnsOfTablesButNotOfViews) {
    opf::object* t = table("T");
    opf::object* empty_key = m.create(type::key_constraint, t, "AK_EMPTY");
    opf::object* empty_index = m.create(type::index, t, "IX_EMPTY");
    keyColumn(t, "ID");
    opf::object* pk = primaryKey(t);
    opf::object* index = m.create(type::index, t, "IX");
    opf::object* member = m.create(type::index_member, index);
    ASSERT_TRUE(m.set(member, prop::index_member_column, opf::reference_property(columnsOf(t)[0])));
    EXPECT_NE(messageFor(run(501), empty_key), nullptr);
    EXPECT_EQ(messageFor(run(501), pk), nullptr);
    EXPECT_NE(messageFor(run(601), empty_index), nullptr);
    EXPECT_EQ(messageFor(run(601), index), nullptr);
}

// What the model's database cannot hold is listed by check 5 with the reason
// (the generation stops at it): in MySQL a foreign key of or to a partitioned
// table and a RANGE or LIST partition without its bound; in every family but
// PostgreSQL a table without columns. The same model elsewhere is clean.
TEST(HeldChecks, WhatTheDatabaseCannotHoldIsListedWithTheReason) {
    constexpr std::uint32_t partitioning_type = 381;
    constexpr std::uint32_t range_value = 472;
    constexpr std::uint32_t parent_table = 57;
    constexpr std::uint32_t generate = 76;
    struct row {
        std::uint32_t kind;
        const char* what;
        std::string partitioned;  // the table partitioned: "", "PARENT" or "CHILD"
        std::int16_t partitioning;
        bool bound;
        std::string reported;  // the object reported, "" for none
        std::string reason;
    };
    const row rows[] = {
        {type::mysql_8_0, "a partitioned child", "CHILD", 3, true, "FK",
         "a foreign key of the partitioned table CHILD, which MySQL cannot hold: its partitioned tables take part in "
         "no foreign key"},
        {type::mysql_8_0, "a partitioned parent", "PARENT", 3, true, "FK",
         "a foreign key referring to the partitioned table PARENT, which MySQL cannot hold: its partitioned tables "
         "take part in no foreign key"},
        {type::mysql_8_0, "a range partition without its bound", "LONE", 1, false, "P1",
         "a partition of a RANGE partitioned table without its bound (\"Range Value\"), which MySQL cannot hold"},
        {type::mysql_8_0, "a list partition without values", "LONE", 2, false, "P1",
         "a partition of a LIST partitioned table without its values (\"List Values\"), which MySQL cannot hold"},
        {type::mysql_8_0, "a range partition with its bound", "LONE", 1, true, "", ""},
        {type::mysql_8_0, "a table without columns", "", 0, true, "EMPTY",
         "a table without columns, which MySQL 8.0 cannot hold"},
        {type::sql_server_2019, "a table without columns", "", 0, true, "EMPTY",
         "a table without columns, which SQL Server 2019 cannot hold"},
        {type::postgresql_13, "a partitioned child", "CHILD", 3, true, "", ""},
        {type::postgresql_13, "a table without columns", "", 0, true, "", ""},
    };
    for (const row& r : rows) {
        nbx_test::kind_model k{r.kind};
        nbx_test::object_test_model& m = k.m;
        std::vector<opf::object*> made;
        const auto table = [&](const std::string& name) {
            opf::object* t = m.create(type::table, nullptr, name);
            m.create(type::column, t, "ID");
            made.push_back(t);
            return t;
        };
        opf::object* parent = table("PARENT");
        opf::object* child = table("CHILD");
        table("LONE");
        if (r.partitioned.empty()) made.push_back(m.create(type::table, nullptr, "EMPTY"));
        opf::object* fk = m.create(type::relation, child, "FK");
        ASSERT_TRUE(m.set(fk, parent_table, opf::reference_property(parent)));
        made.push_back(fk);
        // Neither a table nor a relation that is not generated counts.
        opf::object* quiet = m.create(type::table, nullptr, "QUIET");
        ASSERT_TRUE(m.set(quiet, generate, opf::bool_property(false)));
        if (!r.partitioned.empty()) {
            opf::object* partitioned = opf::child_by_name(m.root(), r.partitioned, type::table, false);
            ASSERT_TRUE(m.set(partitioned, partitioning_type, opf::short_property(r.partitioning)));
            opf::object* partition = m.create(type::partition, partitioned, "P1");
            if (r.bound && r.partitioning == 1) {
                ASSERT_TRUE(m.set(partition, range_value, opf::string_property("10")));
            }
            made.push_back(partition);
        }
        m.commit();
        const std::vector<NBXValidationFinding> findings = findingsOf(m.model(), 5);
        std::size_t expected = 0;
        for (const opf::object* o : made) {
            const std::string* message = messageFor(findings, o);
            if (opf::object_name(o) == r.reported) {
                ++expected;
                ASSERT_NE(message, nullptr) << r.kind << ", " << r.what;
                EXPECT_EQ(*message, r.reason) << r.kind << ", " << r.what;
            }
        }
        EXPECT_EQ(findings.size(), expected) << r.kind << ", " << r.what;
    }
}

// A name the database refuses is listed by check 3 with the reason, as the
// generation refuses it; the same names elsewhere are not.
TEST(HeldChecks, NamesTheDatabaseRefusesAreNonStandard) {
    struct row {
        std::uint32_t kind;
        std::string name;
        std::string message;  // "" for none
    };
    const row rows[] = {
        {type::mysql_8_0, "ENDS ", "Name cannot be written: a name ending in a blank, which MySQL refuses"},
        {type::mysql_8_0, "SMILE\xF0\x9F\x98\x80",
         "Name cannot be written: a name holding a character outside the Basic Multilingual Plane, which MySQL "
         "refuses"},
        {type::mysql_8_0, "EURO\xE2\x82\xAC", ""},
        {type::postgresql_13, "ENDS ", "Name contains illegal characters"},
        {type::postgresql_13, "SMILE\xF0\x9F\x98\x80", ""},
    };
    for (const row& r : rows) {
        nbx_test::kind_model k{r.kind};
        nbx_test::object_test_model& m = k.m;
        ASSERT_TRUE(m.set(m.root(), allow_special_characters, opf::bool_property(true)));
        opf::object* t = m.create(type::table, nullptr, "T");
        opf::object* c = m.create(type::column, t, "C");
        ASSERT_TRUE(m.set(c, 1, opf::string_property(r.name)));
        ASSERT_EQ(opf::object_name(c), r.name);
        m.commit();
        const std::vector<NBXValidationFinding> findings = findingsOf(m.model(), 3);
        const std::string* message = messageFor(findings, c);
        if (r.message.empty()) {
            EXPECT_EQ(message, nullptr) << r.kind << " " << r.name << ": " << *message;
        } else {
            ASSERT_NE(message, nullptr) << r.kind << " " << r.name;
            EXPECT_EQ(*message, r.message) << r.kind << " " << r.name;
        }
    }
}

// A PostgreSQL model's names as its server keeps them: the tables, views,
// materialized views, sequences and indexes of a schema share one name
// space (a plain name folded to lower case, a quoted one as it stands, and
// every object in one schema when the script writes no schema names); a
// name that is no UTF-8 the server refuses whatever it names. The object
// that comes second is reported, with the first named.
TEST(PostgreSQLNameChecks, NamesTheServerWouldRefuse) {
    constexpr std::uint32_t postgresql_13 = 361;
    constexpr std::uint32_t quote_names = 263;
    constexpr std::uint32_t schema_names = 298;
    constexpr std::uint32_t generate = 76;
    struct name_case {
        const char* what;
        const char* type_name;  // of the second object: table, view, index, sequence
        const char* second;
        bool in_sales;  // the second object (the table of an index) is in SALES
        bool quoted;
        bool with_schemas;
        bool generated;
        const char* reason;  // "" for none
    };
    const name_case cases[] = {
        {"a view folded to a table's name", "view", "orders", false, false, false, true,
         "\"orders\" is the name of Table ORDERS there"},
        {"a quoted view of another case", "view", "orders", false, true, false, true, ""},
        {"a view that is not generated", "view", "orders", false, false, false, false, ""},
        {"an index of a table's name", "index", "Orders", false, false, false, true,
         "\"orders\" is the name of Table ORDERS there"},
        {"a sequence of a table's name, quoted too", "sequence", "ORDERS", false, true, false, true,
         "\"ORDERS\" is the name of Table ORDERS there"},
        {"a table of another schema written without schema names", "table", "ORDERS", true, false, false, true,
         "\"orders\" is the name of Table ORDERS there"},
        {"a table of another schema written in it", "table", "ORDERS", true, false, true, true, ""},
        {"an index in another schema than the table of its name", "index", "ORDERS", true, false, true, true, ""},
        {"a name that is no UTF-8", "table", "BAD\xff", false, false, false, true, "no well-formed UTF-8"},
    };
    for (const name_case& c : cases) {
        SCOPED_TRACE(c.what);
        nbx_test::kind_model k{postgresql_13};
        nbx_test::object_test_model& m = k.m;
        opf::object* orders = m.create(type::table, nullptr, "ORDERS");
        opf::object* sales = m.create(type::schema, nullptr, "SALES");
        opf::object* options = nbx::NBXModel::currentSchemaGenOptionSet(&m.model(), true);
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(m.set(options, quote_names, opf::bool_property(c.quoted)));
        ASSERT_TRUE(m.set(options, schema_names, opf::bool_property(c.with_schemas)));
        const std::string kind = c.type_name;
        opf::object* second = nullptr;
        if (kind == "index") {
            opf::object* product = m.create(type::table, nullptr, "PRODUCT");
            if (c.in_sales) {
                ASSERT_TRUE(m.set(product, schema, opf::reference_property(sales)));
            }
            second = m.create(type::index, product, "IX");
        } else {
            second = m.create(kind == "view"       ? type::view
                              : kind == "sequence" ? type::pgsql_sequence
                                                   : type::table,
                              nullptr, "SECOND");
            if (c.in_sales) {
                ASSERT_TRUE(m.set(second, schema, opf::reference_property(sales)));
            }
        }
        ASSERT_TRUE(m.set(second, 1, opf::string_property(c.second)));
        if (!c.generated) {
            ASSERT_TRUE(m.set(second, generate, opf::bool_property(false)));
        }
        m.commit();
        const std::vector<NBXValidationFinding> findings = findingsOf(m.model(), 6);
        EXPECT_EQ(messageFor(findings, orders), nullptr);
        const std::string* reason = messageFor(findings, second);
        if (*c.reason == '\0') {
            EXPECT_EQ(reason, nullptr) << (reason != nullptr ? *reason : std::string());
        } else {
            ASSERT_NE(reason, nullptr) << "not reported";
            EXPECT_NE(reason->find(c.reason), std::string::npos) << *reason;
        }
        EXPECT_EQ(findings.size(), *c.reason == '\0' ? 0u : 1u);
    }
}

// Logical models read "Definition" where physical ones read "Comment".
TEST(LogicalChecks, EntitiesAndAttributesWithoutADefinition) {
    nbx_test::kind_model k{logical_kind};
    nbx_test::object_test_model& m = k.m;
    opf::object* entity = m.create(type::table, nullptr, "CUSTOMER");
    opf::object* attribute = m.create(type::column, entity, "NAME");
    ASSERT_TRUE(m.set(entity, comment, opf::string_property("a comment is not a definition")));
    ASSERT_TRUE(m.set(attribute, comment, opf::string_property("nor here")));
    m.commit();
    EXPECT_NE(messageFor(findingsOf(m.model(), 101), entity), nullptr);
    EXPECT_NE(messageFor(findingsOf(m.model(), 404), attribute), nullptr);
    ASSERT_TRUE(m.set(entity, definition, opf::string_property("who buys")));
    ASSERT_TRUE(m.set(attribute, definition, opf::string_property("what they are called")));
    m.commit();
    EXPECT_EQ(messageFor(findingsOf(m.model(), 101), entity), nullptr);
    EXPECT_EQ(messageFor(findingsOf(m.model(), 404), attribute), nullptr);
}

}  // namespace
