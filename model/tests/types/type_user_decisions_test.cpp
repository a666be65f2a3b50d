// Which datatype properties a datatype user may have, as a column's rules
// ask them for every column they decide: the model's database kind is
// asked before the datatype, and a datatype that resolves to a built-in
// Type is none of a table Type. The answers are fixed for the cases that
// tell the kinds and the Types apart, are the same inside a run of rules
// (where the kind and the Type's name are remembered) as outside one, and
// a datatype change leaves the same marks and values after an undo and a
// redo as it did when made.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hooks/database_objects/type_user.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/rule_run_memo.h"
#include "type_fixture.h"

namespace type_user_decisions {

using nbx::database_objects::NBXTypeUser;
using nbx_test::type_model;
namespace ids = nbx_test::type_ids;
namespace type = nbx::meta_type;

// Every property the datatype user decides.
const std::uint32_t decided_properties[] = {
    ids::not_null,    ids::precision,      ids::scale,    ids::length,  ids::reference_type, ids::ref_constraint,
    ids::ref_scope_table, ids::char_semantics, ids::for_data, ids::compact, ids::logged,         ids::dimensions,
};

// Each decided property allowed (+) or not (-).
std::string decisionsOf(const opf::object* user) {
    std::string out;
    for (const std::uint32_t id : decided_properties)
        out += std::to_string(id) + (NBXTypeUser::allowsPropToBeSet(user, id) ? "+ " : "- ");
    return out;
}

// Each decided property's mark and local value.
std::string marksAndValuesOf(const opf::object* user) {
    std::string out;
    for (const std::uint32_t id : decided_properties) {
        out += std::to_string(id) + (user->is_not_inheritable(id) ? "x" : "");
        if (user->has_local_property(id)) {
            std::string shown;
            user->get_property_as_string(id, shown);
            out += "=" + shown;
        }
        out += " ";
    }
    return out;
}

struct decision_case {
    std::uint32_t kind;
    const char* datatype;
    std::uint32_t property;
    bool allowed;
};

TEST(TypeUserDecisions, EachDatabaseKindOffersItsOwnDatatypeProperties) {
    const decision_case cases[] = {
        {type::oracle_11g, "VARCHAR2", ids::char_semantics, true},
        {type::oracle_11g, "CHAR", ids::char_semantics, true},
        {type::oracle_11g, "NUMBER", ids::char_semantics, false},
        {type::oracle_11g, "VARCHAR2", ids::for_data, false},
        {type::oracle_11g, "BLOB", ids::compact, false},
        {type::oracle_11g, "NUMBER", ids::precision, true},
        {type::oracle_11g, "NUMBER", ids::length, false},
        {type::oracle_11g, "DATE", ids::scale, false},
        {type::oracle_11g, "VARCHAR2", ids::dimensions, false},
        {type::db2_luw_9_7, "VARCHAR", ids::char_semantics, false},
        {type::db2_luw_9_7, "VARCHAR", ids::for_data, true},
        {type::db2_luw_9_7, "INTEGER", ids::for_data, false},
        {type::db2_luw_9_7, "BLOB", ids::compact, true},
        {type::db2_luw_9_7, "BLOB", ids::logged, true},
        {type::db2_luw_9_7, "VARCHAR", ids::logged, false},
        {type::db2_9_for_zos, "CHAR", ids::for_data, true},
        {type::db2_9_for_zos, "INTEGER", ids::for_data, false},
        {type::postgresql_9_3, "varchar", ids::dimensions, true},
        {type::postgresql_9_3, "varchar", ids::char_semantics, false},
        {type::sql_server_2008, "char", ids::char_semantics, false},
        {type::sql_server_2008, "varchar", ids::for_data, false},
        {type::sql_server_2008, "int", ids::dimensions, false},
        {type::sql_server_2008, "varchar", ids::reference_type, false},
    };
    for (const decision_case& c : cases) {
        type_model t(c.kind);
        opf::object* column = t.column(t.table("T"), "C");
        ASSERT_TRUE(t.use(column, t.typeNamed(c.datatype))) << c.kind << " " << c.datatype;
        EXPECT_EQ(NBXTypeUser::allowsPropToBeSet(column, c.property), c.allowed)
            << c.kind << " " << c.datatype << " " << c.property;
        const nbx::NBXPropertyDependency::rule_run run;
        EXPECT_EQ(NBXTypeUser::allowsPropToBeSet(column, c.property), c.allowed)
            << "in a run: " << c.kind << " " << c.datatype << " " << c.property;
    }
}

// A model without a database is of the generic kind: its Oracle Types offer
// no Oracle property.
TEST(TypeUserDecisions, AModelWithoutADatabaseOffersNoPropertyOfAKind) {
    type_model t(type::oracle_11g);
    opf::object* column = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(column, t.typeNamed("VARCHAR2")));
    ASSERT_TRUE(NBXTypeUser::allowsPropToBeSet(column, ids::char_semantics));
    ASSERT_TRUE(t.m.dropDatabase());
    EXPECT_FALSE(NBXTypeUser::allowsPropToBeSet(column, ids::char_semantics));
    const nbx::NBXPropertyDependency::rule_run run;
    EXPECT_FALSE(NBXTypeUser::allowsPropToBeSet(column, ids::char_semantics));
}

// NOT NULL is refused to a column whose datatype is, or through its aliases
// resolves to, a table Type, and allowed to every other, an object Type and
// a circle of aliases among them.
TEST(TypeUserDecisions, NotNullIsRefusedOnlyToADatatypeThatResolvesToATableType) {
    constexpr std::int32_t table_kind = 4;
    constexpr std::int32_t object_kind = 2;
    type_model t(type::oracle_11g);
    opf::object* table_type = t.userType("ROWS_T", table_kind);
    opf::object* first = t.alias("FIRST_T", nullptr);
    opf::object* second = t.alias("SECOND_T", first);
    ASSERT_TRUE(t.use(first, second));
    struct row {
        opf::object* datatype;
        bool allowed;
    };
    const row rows[] = {
        {t.typeNamed("NUMBER"), true},
        {t.alias("AMOUNT_T", t.alias("MONEY_T", t.typeNamed("NUMBER"))), true},
        {table_type, false},
        {t.alias("MORE_ROWS_T", t.alias("SOME_ROWS_T", table_type)), false},
        {t.userType("POINT_T", object_kind), true},
        {second, true},
    };
    opf::object* table = t.table("T");
    int n = 0;
    for (const row& r : rows) {
        ASSERT_NE(r.datatype, nullptr);
        const std::string name = "C" + std::to_string(n++);
        opf::object* column = t.column(table, name.c_str());
        ASSERT_TRUE(t.use(column, r.datatype)) << opf::object_name(r.datatype);
        EXPECT_EQ(NBXTypeUser::allowsPropToBeSet(column, ids::not_null), r.allowed) << opf::object_name(r.datatype);
        const nbx::NBXPropertyDependency::rule_run run;
        EXPECT_EQ(NBXTypeUser::allowsPropToBeSet(column, ids::not_null), r.allowed)
            << "in a run: " << opf::object_name(r.datatype);
    }
}

// For every Type of each kind: what a column that took it inside a run of
// rules is allowed, asked inside the run, is what a column that took it
// outside one is allowed, and both took the same marks and values.
TEST(TypeUserDecisions, EveryDatatypeIsDecidedInARunAsOutsideOne) {
    for (const std::uint32_t kind : {type::oracle_11g, type::db2_luw_9_7, type::db2_9_for_zos, type::postgresql_9_3,
                                     type::sql_server_2008, type::mysql_5_7, type::generic_database}) {
        type_model t(kind);
        std::string decided;
        std::string marked;
        const int compared = nbx_test::takeEachTypeInAndOutsideARun(
            t,
            [&](const opf::object* outside, const opf::object*) {
                decided = decisionsOf(outside);
                marked = marksAndValuesOf(outside);
            },
            [&](const opf::object* inside, const opf::object* datatype) {
                EXPECT_EQ(decisionsOf(inside), decided) << kind << " " << opf::object_name(datatype);
                EXPECT_EQ(marksAndValuesOf(inside), marked) << kind << " " << opf::object_name(datatype);
            });
        EXPECT_GT(compared, 5) << kind;
    }
}

// After each change of datatype a column's refused datatype properties are
// marked not inheritable and its allowed ones are not: every property is
// re-decided, also after a datatype of another kind of Type (built-in, REF,
// LOB) and after the rules that a step's mark ran in turn.
TEST(TypeUserDecisions, EveryDatatypeChangeMarksWhatTheNewDatatypeRefuses) {
    for (const std::uint32_t kind : {type::oracle_11g, type::db2_luw_9_7, type::db2_9_for_zos, type::postgresql_9_3,
                                     type::sql_server_2008, type::mysql_5_7, type::generic_database}) {
        type_model t(kind);
        // User-defined Types too: aliases of a built-in Type and of a REF,
        // and an object Type.
        std::vector<opf::object*> types;
        opf::children_by_type(t.m.root(), types, type::type);
        ASSERT_FALSE(types.empty()) << kind;
        ASSERT_NE(t.alias("FIRST_ALIAS_T", types.front()), nullptr);
        if (opf::object* ref = t.typeNamed("REF")) {
            ASSERT_NE(t.alias("POINTER_T", ref), nullptr);
        }
        ASSERT_NE(t.userType("POINT_T", 2), nullptr);
        types.clear();
        opf::children_by_type(t.m.root(), types, type::type);
        opf::object* column = t.column(t.table("T"), "C");
        int checked = 0;
        for (opf::object* datatype : types) {
            if (!t.use(column, datatype)) continue;
            for (const std::uint32_t id : decided_properties) {
                if (id == ids::dimensions) continue;  // decided only as its bounds change
                EXPECT_EQ(column->is_not_inheritable(id), !NBXTypeUser::allowsPropToBeSet(column, id))
                    << kind << " " << opf::object_name(datatype) << " " << id;
            }
            ++checked;
        }
        EXPECT_GT(checked, 5) << kind;
    }
}

// A datatype change made in one step: the undo brings back the marks and
// values the column had before it, and the redo those it made.
TEST(TypeUserDecisions, UndoAndRedoOfADatatypeChangeBringBackItsMarksAndValues) {
    const struct {
        std::uint32_t kind;
        const char* from;
        const char* to;
    } changes[] = {
        {type::oracle_11g, "VARCHAR2", "NUMBER"},
        {type::oracle_11g, "NUMBER", "CHAR"},
        {type::db2_luw_9_7, "VARCHAR", "BLOB"},
        {type::db2_luw_9_7, "BLOB", "DECIMAL"},
        {type::postgresql_9_3, "numeric", "varchar"},
    };
    for (const auto& change : changes) {
        type_model t(change.kind);
        opf::object* column = t.column(t.table("T"), "C");
        ASSERT_TRUE(t.use(column, t.typeNamed(change.from))) << change.from;
        t.m.commit();
        const std::string before = marksAndValuesOf(column);
        const std::string decided_before = decisionsOf(column);
        ASSERT_TRUE(t.use(column, t.typeNamed(change.to))) << change.to;
        t.m.commit();
        const std::string after = marksAndValuesOf(column);
        EXPECT_NE(after, before) << change.kind << " " << change.from << " to " << change.to;
        t.m.model().undo();
        EXPECT_EQ(marksAndValuesOf(column), before) << change.kind << " " << change.from << " to " << change.to;
        EXPECT_EQ(decisionsOf(column), decided_before) << change.kind << " " << change.from;
        t.m.model().redo();
        EXPECT_EQ(marksAndValuesOf(column), after) << change.kind << " " << change.from << " to " << change.to;
    }
}

// A SQL Server rule or default may be bound to a user of most built-in
// types: never of a LOB, XML or row-version type, not of a character or
// binary type of the largest length (a default not only of a binary one),
// and no rule in the cloud edition.
TEST(TypeUserDecisions, SqlServerBindsRulesAndDefaultsByTheBuiltinTypeAndItsLength) {
    struct row {
        std::uint32_t kind;
        const char* datatype;
        bool max_length;
        bool rule;
        bool default_value;
    };
    const row rows[] = {
        {type::sql_server_2008, "int", false, true, true},
        {type::sql_server_2008, "char", false, true, true},
        {type::sql_server_2008, "text", false, false, false},
        {type::sql_server_2008, "ntext", false, false, false},
        {type::sql_server_2008, "image", false, false, false},
        {type::sql_server_2008, "xml", false, false, false},
        {type::sql_server_2008, "timestamp", false, false, false},
        {type::sql_server_2008, "varchar", false, true, true},
        {type::sql_server_2008, "varchar", true, false, true},
        {type::sql_server_2008, "nvarchar", true, false, true},
        {type::sql_server_2008, "varbinary", false, true, true},
        {type::sql_server_2008, "varbinary", true, false, false},
        {type::sql_server_azure, "int", false, false, true},
        {type::sql_server_azure, "text", false, false, false},
    };
    for (const row& r : rows) {
        type_model t(r.kind);
        opf::object* column = t.column(t.table("T"), "C");
        ASSERT_TRUE(t.use(column, t.typeNamed(r.datatype))) << r.kind << " " << r.datatype;
        if (r.max_length) {
            ASSERT_TRUE(t.m.set(column, ids::length, opf::long_long_property(-1))) << r.datatype;
        }
        EXPECT_EQ(NBXTypeUser::sqlServerAllowsRule(column), r.rule) << r.kind << " " << r.datatype << " " << r.max_length;
        EXPECT_EQ(NBXTypeUser::sqlServerAllowsDefault(column), r.default_value)
            << r.kind << " " << r.datatype << " " << r.max_length;
    }
}

// A column whose new datatype requires NOT NULL (the SQL Server row-version
// and name types) becomes NOT NULL, whether it takes the datatype inside a
// run of rules or outside one, also in a model whose database changed to
// SQL Server before the run.
TEST(TypeUserDecisions, ADatatypeThatRequiresNotNullMakesTheColumnNotNull) {
    struct row {
        std::uint32_t kind;
        const char* datatype;
        bool not_null;
    };
    const row rows[] = {
        {type::sql_server_2008, "timestamp", true},
        {type::sql_server_2008, "sysname", true},
        {type::sql_server_2008, "int", false},
        {type::postgresql_9_3, "timestamp", false},
    };
    for (const row& r : rows) {
        for (const bool in_run : {false, true}) {
            type_model t(r.kind);
            opf::object* column = t.column(t.table("T"), "C");
            std::optional<nbx::NBXPropertyDependency::rule_run> run;
            if (in_run) run.emplace();
            ASSERT_TRUE(t.use(column, t.typeNamed(r.datatype))) << r.kind << " " << r.datatype;
            run.reset();
            EXPECT_EQ(nbx::NBXObject::boolProp(column, ids::not_null, false), r.not_null)
                << r.kind << " " << r.datatype << (in_run ? " in a run" : "");
        }
    }
    type_model t(type::oracle_11g);
    opf::object* column = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(column, t.typeNamed("DATE")));
    {
        const nbx::NBXPropertyDependency::rule_run before;
        EXPECT_FALSE(nbx::NBXObject::boolProp(column, ids::not_null, false));
    }
    ASSERT_NE(t.m.useDatabase(type::sql_server_2008), nullptr);
    opf::object* later = t.column(t.table("U"), "D");
    const nbx::NBXPropertyDependency::rule_run after;
    ASSERT_TRUE(t.use(later, t.typeNamed("timestamp")));
    EXPECT_TRUE(nbx::NBXObject::boolProp(later, ids::not_null, false));
}

}  // namespace type_user_decisions
