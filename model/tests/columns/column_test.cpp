// Columns: NOT NULL mirrored by a Not Null Constraint, period columns,
// becoming the child column of a relation, one-per-table rules, and leaving
// keys when a new datatype cannot be indexed (never without asking).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/columns/column.h"
#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/keys/key_constraint.h"
#include "kind_model.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace {

using nbx::columns::NBXColumn;
namespace type = nbx::meta_type;
namespace exc = nbx::NBXException;

constexpr std::uint32_t column_test_not_null = 38;
constexpr std::uint32_t column_test_comment = 39;
constexpr std::uint32_t column_test_datatype = 236;
constexpr std::uint32_t relations = 306;
constexpr std::uint32_t column_test_key_columns = 312;
constexpr std::uint32_t parent_column = 323;
constexpr std::uint32_t child_column = 324;
constexpr std::uint32_t parent_optionality = 538;
constexpr std::uint32_t column_test_auto_increment = 599;
constexpr std::uint32_t system_versioned = 1385;
constexpr std::uint32_t row_start_column = 1388;
constexpr std::uint32_t generated_always_as_row = 1390;

std::vector<opf::object*> entries(const opf::object* o) {
    std::vector<opf::object*> list;
    o->inherits_from_list(list);
    return list;
}

bool column_test_flag(const opf::object* o, std::uint32_t id) { return opf::value_of<bool>(*o, id, false); }

opf::vector_property refs(std::initializer_list<opf::object*> objects) {
    opf::vector_property v;
    for (opf::object* o : objects) v.push_back(new opf::reference_property(o));
    return v;
}

class Columns : public ::testing::Test {
protected:
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* a = m.create(type::column, table, "A");
    opf::object* b = m.create(type::column, table, "B");

    opf::object* typeNamed(const char* name) { return nbx::columns::datatype_lookup::modelTypeNamed(a, name); }
    bool setType(opf::object* column, const char* name) {
        opf::object* t = typeNamed(name);
        return t != nullptr && m.set(column, column_test_datatype, opf::reference_property(t));
    }
};

TEST_F(Columns, NotNullIsMirroredByANotNullConstraintAndUndoesByteIdentical) {
    m.commit();
    const std::string before = m.bytes();
    m.model().begin_transaction("Not Null");
    ASSERT_TRUE(a->set_property(column_test_not_null, opf::bool_property(true)));
    m.commit();
    opf::object* constraint = NBXColumn::notNullConstraint(a);
    ASSERT_NE(constraint, nullptr);
    EXPECT_FALSE(opf::value_of<bool>(*constraint, 117, true)) << "its name is not generated";
    EXPECT_EQ(NBXColumn::createNotNullConstraint(a), constraint) << "one constraint per column";

    m.model().begin_transaction("Nullable");
    ASSERT_TRUE(a->set_property(column_test_not_null, opf::bool_property(false)));
    m.commit();
    EXPECT_EQ(NBXColumn::notNullConstraint(a), nullptr);
    m.model().undo();
    m.model().undo();
    // Past the id counter, which never goes back.
    EXPECT_TRUE(m.bytes().substr(20) == before.substr(20));
}

TEST_F(Columns, BecomingTheChildOfAMandatoryRelationMakesTheColumnNotNullAndInheritFromItsParent) {
    opf::object* parent_table = m.create(type::table, nullptr, "P");
    opf::object* id = m.create(type::column, parent_table, "ID");
    struct row {
        bool mandatory;
        bool expect_not_null;
    };
    for (const row r : {row{true, true}, row{false, false}}) {
        opf::object* child = m.create(type::column, table, r.mandatory ? "FK1" : "FK2");
        opf::object* relation = m.create(type::relation, table);
        opf::object* pair = m.create(type::member, relation);
        ASSERT_TRUE(m.set(pair, parent_column, opf::reference_property(id)));
        ASSERT_TRUE(m.set(pair, child_column, opf::reference_property(child)));
        if (r.mandatory) {
            ASSERT_TRUE(m.set(relation, parent_optionality, opf::short_property(1)));
        }
        m.begin();
        ASSERT_TRUE(child->append_vecprop_element(relations, opf::reference_property(relation)));
        m.commit();
        EXPECT_EQ(column_test_flag(child, column_test_not_null), r.expect_not_null)
            << "a meta default optionality does not count";
        EXPECT_EQ(entries(child), std::vector<opf::object*>{id}) << "the parent takes the built-in template's place";
    }
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << report;
}

// A column that two relations feed keeps following a parent column while
// another relation still migrates that column into it; when the relation
// that goes was the only one from that parent column, the column stops
// following it and keeps the name it showed.
TEST_F(Columns, LosingOneOfTwoRelationsKeepsTheParentColumnOnlyWhileAnotherStillMigratesIt) {
    opf::object* parent_table = m.create(type::table, nullptr, "P");
    opf::object* id = m.create(type::column, parent_table, "ID");
    opf::object* code = m.create(type::column, parent_table, "CODE");
    struct row {
        const char* name;
        opf::object* second_parent;
        bool still_follows_id;
    };
    for (const row& r : {row{"SAME", id, true}, row{"OTHER", code, false}}) {
        opf::object* child = m.create(type::column, table, r.name);
        std::vector<opf::object*> relations_of_child;
        for (opf::object* parent : {id, r.second_parent}) {
            opf::object* relation = m.create(type::relation, table);
            opf::object* pair = m.create(type::member, relation);
            ASSERT_TRUE(m.set(pair, parent_column, opf::reference_property(parent)));
            ASSERT_TRUE(m.set(pair, child_column, opf::reference_property(child)));
            ASSERT_TRUE(child->append_vecprop_element(relations, opf::reference_property(relation)));
            relations_of_child.push_back(relation);
        }
        ASSERT_TRUE(child->inherits_from(id, false)) << r.name;
        m.commit();
        const std::string shown = opf::object_name(child);
        const std::string before = m.bytes();

        m.model().begin_transaction("Leave A Relation");
        ASSERT_TRUE(child->delete_vecprop_element(relations, 0)) << r.name;
        m.commit();
        EXPECT_EQ(child->inherits_from(id, false), r.still_follows_id) << r.name;
        EXPECT_EQ(opf::object_name(child), shown) << r.name;
        m.model().undo();
        EXPECT_TRUE(m.bytes().substr(20) == before.substr(20)) << r.name;
    }
}

TEST_F(Columns, AForeignKeyColumnTakesItsTypeFromItsParentColumnButItsCommentOnlyFromATemplate) {
    opf::object* parent_table = m.create(type::table, nullptr, "P");
    opf::object* id = m.create(type::column, parent_table, "ID");
    ASSERT_TRUE(setType(id, "bigint"));
    ASSERT_TRUE(m.set(id, column_test_comment, opf::string_property("the parent's own words")));
    opf::object* relation = m.create(type::relation, table);
    opf::object* pair = m.create(type::member, relation);
    ASSERT_TRUE(m.set(pair, parent_column, opf::reference_property(id)));
    ASSERT_TRUE(m.set(pair, child_column, opf::reference_property(a)));
    m.begin();
    ASSERT_TRUE(a->append_vecprop_element(relations, opf::reference_property(relation)));
    m.commit();
    EXPECT_EQ(opf::value_of<opf::object*>(*a, column_test_datatype, nullptr), typeNamed("bigint"));
    EXPECT_TRUE(a->is_not_inheritable(column_test_comment));
    EXPECT_FALSE(a->has_property(column_test_comment)) << "a comment comes from a template, never from a parent column";
}

// A SQL Server rowversion column (timestamp is its other name) reads NOT NULL
// until it holds a value of its own; no other datatype does, nor a
// timestamp of another database.
TEST(RowVersionColumns, ReadNotNullInSQLServerUntilTheyHoldAValueOfTheirOwn) {
    struct row_version_case {
        std::uint32_t kind;
        const char* datatype;
        bool own_value_false;
        bool not_null;
    };
    constexpr std::uint32_t sql_server_2012 = 306;
    constexpr std::uint32_t oracle_11g = 62;
    const row_version_case cases[] = {
        {sql_server_2012, "rowversion", false, true}, {sql_server_2012, "timestamp", false, true},
        {sql_server_2012, "int", false, false},       {sql_server_2012, "rowversion", true, false},
        {sql_server_2012, "timestamp", true, false},  {oracle_11g, "TIMESTAMP", false, false},
    };
    for (const row_version_case& c : cases) {
        nbx_test::kind_model km(c.kind);
        opf::object* t = km.m.create(type::table, nullptr, "T");
        opf::object* column = km.m.create(type::column, t, "C");
        ASSERT_TRUE(km.setType(column, c.datatype)) << c.datatype;
        // The datatype's own NOT NULL, which the type gives the column, goes:
        // the column reads what its hooks make of no value.
        if (column->has_local_property(column_test_not_null)) {
            ASSERT_TRUE(column->delete_property(column_test_not_null)) << c.datatype;
        }
        if (c.own_value_false) {
            ASSERT_TRUE(km.m.set(column, column_test_not_null, opf::bool_property(false))) << c.datatype;
        }
        km.m.commit();
        ASSERT_EQ(column->has_local_property(column_test_not_null), c.own_value_false) << c.datatype;
        EXPECT_EQ(column_test_flag(column, column_test_not_null), c.not_null)
            << c.kind << ", " << c.datatype << (c.own_value_false ? ", own value false" : "");
    }
}

TEST_F(Columns, APeriodColumnPointsItsTableAtItAndIsNotNull) {
    opf::object* datetime2 = typeNamed("datetime2");
    ASSERT_NE(datetime2, nullptr);
    EXPECT_FALSE(NBXColumn::allowsPropToBeSet(a, generated_always_as_row)) << "not a system-versioned table";
    ASSERT_TRUE(m.set(table, system_versioned, opf::bool_property(true)));
    EXPECT_FALSE(NBXColumn::allowsPropToBeSet(a, generated_always_as_row)) << "not a datetime2 column";
    ASSERT_TRUE(setType(a, "datetime2"));
    EXPECT_TRUE(NBXColumn::allowsPropToBeSet(a, generated_always_as_row));
    EXPECT_FALSE(NBXColumn::allowsPropToBeSet(a, 1391)) << "Hidden needs a period column";
    ASSERT_TRUE(m.set(a, generated_always_as_row, opf::short_property(1)));
    m.commit();
    EXPECT_EQ(opf::value_of<opf::object*>(*table, row_start_column, nullptr), a);
    EXPECT_TRUE(column_test_flag(a, column_test_not_null));
    EXPECT_FALSE(NBXColumn::allowsPropToBeSet(a, generated_always_as_row)) << "only while it is 0";
    EXPECT_FALSE(NBXColumn::allowsPropToBeSet(a, column_test_not_null));
    EXPECT_TRUE(NBXColumn::allowsPropToBeSet(a, 1391));

    // A second START column takes the period from the first.
    ASSERT_TRUE(m.set(b, generated_always_as_row, opf::short_property(1)));
    EXPECT_FALSE(a->has_local_property(generated_always_as_row));
}

TEST_F(Columns, OnlyOneIdentityColumnPerTableWhereTheDatabaseSaysSo) {
    struct row {
        std::uint32_t kind;
        nbx::NBXModel::MODEL_STATE state;
        bool first_keeps_it;
    };
    const row rows[] = {
        {type::sql_server_2008, nbx::NBXModel::Normal, false},
        {166, nbx::NBXModel::Normal, true},  // MySQL: several auto-increment columns
        {type::sql_server_2008, nbx::NBXModel::ReverseEngineering, true},
    };
    for (const row& r : rows) {
        nbx_test::object_test_model fresh;
        ASSERT_NE(fresh.useDatabase(r.kind), nullptr);
        opf::object* t = fresh.create(type::table, nullptr, "T");
        opf::object* first = fresh.create(type::column, t, "A");
        opf::object* second = fresh.create(type::column, t, "B");
        nbx::NBXModel::setModelState(&fresh.model(), r.state);
        ASSERT_TRUE(fresh.set(first, column_test_auto_increment, opf::bool_property(true)));
        ASSERT_TRUE(fresh.set(second, column_test_auto_increment, opf::bool_property(true)));
        EXPECT_EQ(column_test_flag(first, column_test_auto_increment), r.first_keeps_it)
            << r.kind << " state " << r.state;
        EXPECT_TRUE(column_test_flag(second, column_test_auto_increment));
    }
}

// The identity goes to the column last given it where the database allows
// one per table, and undo and redo move it back and forth: each column's
// flag after every step is the one the steps define. The rule reads the
// column's own flag as its run keeps it.
TEST_F(Columns, TheIdentityFollowsTheColumnLastGivenItThroughUndoAndRedo) {
    struct row {
        std::uint32_t kind;
        bool one_per_table;
    };
    const row rows[] = {{type::sql_server_2008, true}, {166, false}};
    for (const row& r : rows) {
        nbx_test::object_test_model fresh;
        ASSERT_NE(fresh.useDatabase(r.kind), nullptr);
        opf::object* t = fresh.create(type::table, nullptr, "T");
        const std::vector<opf::object*> columns{fresh.create(type::column, t, "A"), fresh.create(type::column, t, "B"),
                                                fresh.create(type::column, t, "C")};
        fresh.commit();
        const auto flags = [&] {
            std::string out;
            for (const opf::object* c : columns) out += column_test_flag(c, column_test_auto_increment) ? '1' : '0';
            return out;
        };
        std::vector<std::string> states{flags()};
        std::string expected = "000";
        for (const std::size_t given : {0u, 1u, 2u, 0u}) {
            ASSERT_TRUE(fresh.set(columns[given], column_test_auto_increment, opf::bool_property(true)));
            fresh.commit();
            if (r.one_per_table) expected = "000";
            expected[given] = '1';
            EXPECT_EQ(flags(), expected) << r.kind << " given to " << given;
            states.push_back(flags());
        }
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            fresh.model().undo();
            EXPECT_EQ(flags(), states[i - 1]) << r.kind << " undo to " << i - 1;
        }
        for (std::size_t i = 1; i < states.size(); ++i) {
            fresh.model().redo();
            EXPECT_EQ(flags(), states[i]) << r.kind << " redo to " << i;
        }
    }
}

// A key and an index that hold column A.
class LeavingKeys : public Columns {
protected:
    opf::object* key = m.create(type::key_constraint, table, "PK");
    opf::object* index = m.create(type::index, table, "IX");
    opf::object* member = m.create(25, index);

    void SetUp() override {
        ASSERT_TRUE(setType(a, "int"));
        ASSERT_TRUE(m.set(key, column_test_key_columns, refs({a})));
        ASSERT_TRUE(m.set(member, 62, opf::reference_property(a)));
        m.commit();
    }
    void TearDown() override { exc::setExceptionHandler(exc::YesNoAskAgain, {}); }

    bool inKey() const {
        return nbx::keys::NBXKeyConstraint::columnPosition(key, a) != nbx::keys::NBXKeyConstraint::not_found;
    }
    bool changeToText() {
        m.model().begin_transaction("Change Datatype");
        const bool changed = setType(a, "text");
        m.commit();
        return changed;
    }
};

TEST_F(LeavingKeys, WithoutAHostTheColumnStaysInItsKeysAndTheChangeIsRefused) {
    const std::string before = m.bytes();
    std::string warning;
    exc::setExceptionHandler(exc::MessageBox, [&warning](exc::exception_data& data) {
        warning = dynamic_cast<exc::NBXMessageBoxException&>(data).text();
        return 0;
    });
    EXPECT_FALSE(changeToText());
    exc::setExceptionHandler(exc::MessageBox, {});
    EXPECT_TRUE(inKey());
    EXPECT_TRUE(m.bytes() == before) << "the refused change is rolled back whole";
    EXPECT_EQ(warning, NBXColumn::removalFromKeysQuestion(a));
    EXPECT_NE(warning.find("to be removed from any key constraints or indexes.  Are you sure"), std::string::npos);
}

TEST_F(LeavingKeys, TheHostsAnswerDecides) {
    struct row {
        std::int32_t answer;
        bool changed;
    };
    for (const row r : {row{0, false}, row{1, true}}) {
        std::string asked;
        exc::setExceptionHandler(exc::YesNoAskAgain, [&asked, r](exc::exception_data&) {
            asked = "yes";
            return r.answer;
        });
        const std::string before = m.bytes();
        EXPECT_EQ(changeToText(), r.changed);
        EXPECT_EQ(asked, "yes");
        EXPECT_EQ(inKey(), !r.changed);
        EXPECT_EQ(member->state() == opf::state_normal && index->num_children_of_type(25) == 1, !r.changed);
        if (r.changed) {
            m.model().undo();
            EXPECT_TRUE(m.bytes().substr(20) == before.substr(20));
        }
    }
}

}  // namespace
