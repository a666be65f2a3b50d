// What the column rules decide while a run of rules lasts keeps up with
// the column: the run keeps the column's flags, its datatype with the
// built-in type behind it, that type's name and catalog entry, and the
// model's database kind, and every decision asked after a change made in
// the run (a datatype of another class, a mark of a flag the rules read, a
// template whose flags differ, an undo) must be the one a fresh look gives
// once the run is over. A change of the model's database between two runs
// is seen by the second.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "hooks/columns/column_domain.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/database_objects/type_user_properties.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tables/rule_run_memo.h"

namespace rule_run_answers {

namespace type = nbx::meta_type;
using nbx::columns::NBXColumnDomain;
using nbx::database_objects::NBXTypeUser;
using nbx::database_objects::NBXTypeUserProperties;
using nbx::NBXPropertyDependency::rule_run;

constexpr std::uint32_t answers_auto_increment = 599;
constexpr std::uint32_t answers_is_computed = 685;
constexpr std::uint32_t answers_is_column_set = 1237;
constexpr std::uint32_t answers_datatype_length = 874;

constexpr std::uint32_t answers_oracle_11g = 62;
constexpr std::uint32_t answers_db2_luw = 252;
constexpr std::uint32_t answers_sql_server_2005 = 169;
constexpr std::uint32_t answers_sql_server_2012 = 306;
constexpr std::uint32_t answers_sql_server_azure = 276;

// Every property a column's rules decide, those of its datatype among them.
const std::uint32_t decided[] = {38,  202, 599, 600, 601, 602, 603, 620, 621, 680,  683,  684,  685,
                                 686, 687, 710, 761, 811, 814, 853, 854, 855, 856,  859,  860,  861,
                                 862, 863, 864, 975, 977, 978, 232, 233, 874, 1352, 1353, 1402, 1403};

// The decisions as one line: each property allowed (+) or not (-), and
// what the datatype resolves to.
std::string answersOf(const opf::object* column) {
    std::string out;
    for (const std::uint32_t id : decided)
        out += std::to_string(id) + (NBXColumnDomain::allowsPropToBeSet(column, id) ? "+ " : "- ");
    const opf::object* builtin = NBXTypeUser::builtinType(column);
    std::string own;
    out += builtin != nullptr ? NBXTypeUser::builtinNameOf(builtin, own) : std::string("no built-in type");
    out += NBXTypeUserProperties::isRef(column) ? " REF" : "";
    return out;
}

struct ColumnWithTemplates : nbx_test::kind_model {
    explicit ColumnWithTemplates(std::uint32_t kind) : kind_model(kind) {}

    // A template of an integer type with the flag on.
    opf::object* makeTemplate(std::uint32_t flag) {
        opf::object* made = m.create(type::column_template, nullptr, "With" + std::to_string(flag));
        if (made == nullptr || !(setType(made, "int") || setType(made, "INTEGER")) ||
            !m.set(made, flag, opf::bool_property(true)))
            return nullptr;
        return made;
    }
    bool makeIdentityTemplate() { return (identity = makeTemplate(answers_auto_increment)) != nullptr; }
    bool takesTemplateWith(std::uint32_t flag) {
        opf::object* made = makeTemplate(flag);
        return made != nullptr && column->add_inherits_from(made);
    }

    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "C");
    opf::object* identity = nullptr;
};

// The mark alone, as the column's hooks see it first: the hooks' own rules
// would change more, and each further change makes the run read afresh.
bool markWithoutRules(ColumnWithTemplates& f, std::uint32_t property_id) {
    {
        const opf::semantics_suspension no_hooks;
        if (!f.column->set_not_inheritable(property_id, true)) return false;
    }
    nbx::NBXPropertyDependency::runMarkChanged(f.column, property_id);
    return true;
}

struct change_in_run {
    const char* what;
    std::uint32_t kind;
    std::function<bool(ColumnWithTemplates&)> before;  // committed before the run
    std::function<bool(ColumnWithTemplates&)> change;  // made while the run lasts
};

bool takesIdentityTemplate(ColumnWithTemplates& f) {
    return f.makeIdentityTemplate() && f.column->add_inherits_from(f.identity);
}
bool takesColumnSetTemplate(ColumnWithTemplates& f) { return f.takesTemplateWith(answers_is_column_set); }

const change_in_run changes[] = {
    {"SQL Server: varchar to int", answers_sql_server_2012, [](auto& f) { return f.setType(f.column, "varchar"); },
     [](auto& f) { return f.setType(f.column, "int"); }},
    {"SQL Server: int to varbinary of the greatest length", answers_sql_server_2012,
     [](auto& f) { return f.setType(f.column, "int"); },
     [](auto& f) {
         return f.setType(f.column, "varbinary") &&
                f.m.set(f.column, answers_datatype_length, opf::long_long_property(-1));
     }},
    {"SQL Server: the inherited column-set flag marked, the mark alone", answers_sql_server_2012,
     takesColumnSetTemplate, [](auto& f) { return markWithoutRules(f, answers_is_column_set); }},
    {"SQL Server: the inherited column-set flag marked, through the hooks", answers_sql_server_2012,
     takesColumnSetTemplate, [](auto& f) { return f.column->set_not_inheritable(answers_is_column_set, true); }},
    {"SQL Server: the template's identity turned off", answers_sql_server_2012, takesIdentityTemplate,
     [](auto& f) { return f.identity->set_property(answers_auto_increment, opf::bool_property(false)); }},
    {"SQL Server: the identity template taken", answers_sql_server_2012,
     [](auto& f) { return f.makeIdentityTemplate() && f.setType(f.column, "varchar"); },
     [](auto& f) { return f.column->add_inherits_from(f.identity); }},
    {"SQL Server: the identity template let go", answers_sql_server_2012, takesIdentityTemplate,
     [](auto& f) { return f.column->cancel_inherits_from(f.identity); }},
    {"SQL Server: a computed column", answers_sql_server_2012, [](auto& f) { return f.setType(f.column, "int"); },
     [](auto& f) { return f.m.set(f.column, answers_is_computed, opf::bool_property(true)); }},
    {"DB2: INTEGER to TIMESTAMP", answers_db2_luw, [](auto& f) { return f.setType(f.column, "INTEGER"); },
     [](auto& f) { return f.setType(f.column, "TIMESTAMP"); }},
    {"Oracle: VARCHAR2 to REF", answers_oracle_11g, [](auto& f) { return f.setType(f.column, "VARCHAR2"); },
     [](auto& f) { return f.setType(f.column, "REF"); }},
    {"Oracle: REF to NUMBER", answers_oracle_11g, [](auto& f) { return f.setType(f.column, "REF"); },
     [](auto& f) { return f.setType(f.column, "NUMBER"); }},
    {"SQL Server: a datatype change undone", answers_sql_server_2012,
     [](auto& f) {
         if (!f.setType(f.column, "int")) return false;
         f.m.commit();
         return f.setType(f.column, "varchar");
     },
     [](auto& f) {
         f.m.commit();
         f.m.model().undo();
         return true;
     }},
};

TEST(RuleRunAnswers, EveryDecisionAfterAChangeInARunIsTheOneAFreshLookGives) {
    for (const change_in_run& c : changes) {
        ColumnWithTemplates f(c.kind);
        ASSERT_TRUE(c.before(f)) << c.what;
        f.m.commit();
        const std::string before = answersOf(f.column);
        std::string in_run;
        f.m.begin();
        {
            const rule_run run;
            EXPECT_EQ(answersOf(f.column), before) << c.what;  // what the run now keeps
            ASSERT_TRUE(c.change(f)) << c.what;
            in_run = answersOf(f.column);
        }
        const std::string fresh = answersOf(f.column);
        EXPECT_EQ(in_run, fresh) << c.what;
        EXPECT_NE(fresh, before) << c.what << ": the change decides something";
    }
}

// The run keeps the database kind for as long as it lasts; the next one
// asks again.
TEST(RuleRunAnswers, ARunAfterTheDatabaseChangedDecidesForTheNewOne) {
    const struct {
        const char* what;
        std::uint32_t from;
        std::uint32_t to;
        const char* datatype;
        std::int64_t length;  // 0: the datatype's own
    } kinds[] = {
        {"SQL Server 2005 to 2012 (FILESTREAM)", answers_sql_server_2005, answers_sql_server_2012, "varbinary", -1},
        {"SQL Server 2012 to Azure (bound rules)", answers_sql_server_2012, answers_sql_server_azure, "int", 0},
    };
    for (const auto& k : kinds) {
        ColumnWithTemplates f(k.from);
        ASSERT_TRUE(f.setType(f.column, k.datatype)) << k.what;
        if (k.length != 0) {
            ASSERT_TRUE(f.m.set(f.column, answers_datatype_length, opf::long_long_property(k.length))) << k.what;
        }
        f.m.commit();
        std::string before;
        {
            const rule_run run;
            before = answersOf(f.column);
        }
        ASSERT_NE(f.m.useDatabase(k.to), nullptr) << k.what;
        f.m.commit();
        std::string after;
        {
            const rule_run run;
            after = answersOf(f.column);
        }
        EXPECT_EQ(after, answersOf(f.column)) << k.what;
        EXPECT_NE(after, before) << k.what;
    }
}

}  // namespace rule_run_answers
