// The column rules after a not-inheritable mark changes. A lift that takes
// back the mark whose rules just ran, with nothing else changed, runs the
// rules of that property no more; that is right only while the rules of a
// property, run again on the state they left, leave it as it was, which the
// first test asks of every trigger, database kind and datatype. The second
// follows columns through edits (datatype, length of their own or their
// template's, nullability, identity, a comment of their own, key
// membership): the marks each edit leaves in SQL Server and DB2 models are
// the ones the rules gave when every lift still ran them, and undo and redo
// give back every state (marks, values, children) exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "column_state.h"
#include "hooks/columns/column_domain_rules.h"
#include "hooks/columns/table_or_view_column.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace column_mark_rules {

namespace type = nbx::meta_type;
using nbx::columns::columnDomainRules;
using nbx::columns::NBXTableOrViewColumn;

constexpr std::uint32_t not_null_id = 38;
constexpr std::uint32_t comment_id = 39;
constexpr std::uint32_t auto_increment_id = 599;
constexpr std::uint32_t datatype_length_id = 874;

constexpr std::uint32_t oracle_11g = 62;
constexpr std::uint32_t mysql = 166;
constexpr std::uint32_t db2_luw = 252;
constexpr std::uint32_t sql_server_2012 = 306;
constexpr std::uint32_t postgresql = 361;

std::string marksOf(const opf::object* column) {
    std::vector<std::uint32_t> marks = column->not_inheritable_properties();
    std::sort(marks.begin(), marks.end());
    std::string out;
    for (const std::uint32_t id : marks) out += (out.empty() ? "" : " ") + std::to_string(id);
    return out;
}

std::string stateOf(const opf::object* column) { return nbx_test::columnState(column); }

// The datatypes tried in each kind; a kind's models lack some of them.
const char* const datatype_names[] = {"int",       "INTEGER", "varchar", "VARCHAR2",  "char",   "decimal",
                                      "timestamp", "date",    "xml",     "text",      "bigint", "NUMBER",
                                      "binary",    "enum",    "serial",  "rowversion"};
const std::uint32_t kinds[] = {oracle_11g, mysql, db2_luw, sql_server_2012, postgresql};

TEST(ColumnMarkRules, ATriggersRulesRunAgainOnTheStateTheyLeftChangeNothing) {
    const std::vector<std::uint32_t> triggers = columnDomainRules().triggers();
    for (const std::uint32_t kind : kinds) {
        nbx_test::kind_model km(kind);
        opf::object* table = km.m.create(type::table, nullptr, "T");
        int datatypes_tried = 0;
        for (const char* datatype : datatype_names) {
            if (km.typeNamed(datatype) == nullptr) continue;
            ++datatypes_tried;
            for (const bool identity : {false, true}) {
                opf::object* column = km.m.create(type::column, table, std::string(identity ? "I_" : "C_") + datatype);
                ASSERT_NE(column, nullptr);
                ASSERT_TRUE(km.setType(column, datatype)) << kind << ' ' << datatype;
                // An identity the column may not be is refused; the column stays as it was.
                if (identity) (void)km.m.set(column, auto_increment_id, opf::bool_property(true));
                km.m.commit();
                for (const std::uint32_t trigger : triggers) {
                    for (const bool mark : {true, false}) {
                        const std::string where = std::to_string(kind) + ' ' + datatype +
                                                  (identity ? " identity" : "") + ", trigger " +
                                                  std::to_string(trigger) + (mark ? " marked" : " lifted");
                        opf::transaction_object t(&km.m.model(), "Mark");
                        // The mark's own hooks run the rules (and the column's) once.
                        if (!column->set_not_inheritable(trigger, mark) ||
                            !column->set_not_inheritable(trigger, !mark) ||
                            !column->set_not_inheritable(trigger, mark)) {
                            t.rollback();
                            continue;  // refused: a key column keeps its NOT NULL
                        }
                        const std::string left = stateOf(column);
                        EXPECT_TRUE(columnDomainRules().apply_rules(column, trigger)) << where;
                        EXPECT_EQ(stateOf(column), left) << where;
                        t.rollback();
                    }
                }
            }
        }
        EXPECT_GE(datatypes_tried, 4) << kind;
    }
}

struct column_edit {
    const char* what;
    std::function<bool(nbx_test::kind_model&, opf::object* column)> edit;
    // The marks the edit leaves, in SQL Server 2012 and DB2 LUW models.
    const char* sql_server_marks;
    const char* db2_marks;
};

// A new column's marks.
const char* const new_sql_server_marks =
    "232 233 301 302 303 600 601 602 603 680 683 684 687 761 781 853 854 857 858 859 860 861 862 863 864 975 977 978 "
    "1352 1353 1402 1403";
const char* const new_db2_marks =
    "232 233 301 302 303 600 602 603 680 683 684 686 687 761 781 854 855 857 858 859 860 861 862 863 864 978 1352 1353 "
    "1402 1403";

bool setType(nbx_test::kind_model& km, opf::object* column, const char* first, const char* second) {
    return km.setType(column, first) || km.setType(column, second);
}

const column_edit edits[] = {
    {"a character datatype",
     [](nbx_test::kind_model& km, opf::object* c) { return setType(km, c, "varchar", "VARCHAR2"); },
     "232 233 301 302 303 600 602 603 680 683 684 687 761 781 853 854 857 858 859 860 861 862 863 864 975 978 1352 "
     "1353 1402 1403",
     "232 233 301 302 303 600 602 603 680 683 684 686 687 761 781 854 855 857 858 859 860 861 862 863 864 978 1352 "
     "1353 1402 1403"},
    {"an integer datatype", [](nbx_test::kind_model& km, opf::object* c) { return setType(km, c, "int", "INTEGER"); },
     "232 233 301 302 303 601 603 620 621 680 683 684 686 687 761 781 853 854 857 858 859 860 861 862 863 864 874 975 "
     "977 978 1352 1353 1402 1403",
     "232 233 301 302 303 601 603 620 621 680 683 684 686 687 761 781 853 854 855 857 858 859 860 861 862 863 864 874 "
     "977 978 1352 1353 1402 1403"},
    {"a timestamp datatype",
     [](nbx_test::kind_model& km, opf::object* c) { return setType(km, c, "timestamp", "TIMESTAMP"); },
     "232 233 301 302 303 600 601 602 603 620 621 680 683 684 686 687 761 781 853 854 857 858 859 860 861 862 863 864 "
     "874 975 977 978 1352 1353 1402 1403",
     "232 233 301 302 303 600 601 602 603 620 621 680 683 684 686 687 761 781 853 855 857 858 859 860 861 862 863 864 "
     "874 975 977 978 1352 1353 1402 1403"},
    {"a length of its own",
     [](nbx_test::kind_model& km, opf::object* c) { return km.m.set(c, datatype_length_id, opf::long_property(40)); },
     "232 233 301 302 303 600 601 602 603 620 621 680 683 684 686 687 761 781 853 854 857 858 859 860 861 862 863 864 "
     "874 975 977 978 1352 1353 1402 1403",
     "232 233 301 302 303 600 601 602 603 620 621 680 683 684 686 687 761 781 853 855 857 858 859 860 861 862 863 864 "
     "874 975 977 978 1352 1353 1402 1403"},
    {"the length back to the template's",
     [](nbx_test::kind_model& km, opf::object* c) {
         km.m.begin();
         return c->delete_property(datatype_length_id);
     },
     "232 233 301 302 303 600 601 602 603 620 621 680 683 684 686 687 761 781 853 854 857 858 859 860 861 862 863 864 "
     "874 975 977 978 1352 1353 1402 1403",
     "232 233 301 302 303 600 601 602 603 620 621 680 683 684 686 687 761 781 853 855 857 858 859 860 861 862 863 864 "
     "874 975 977 978 1352 1353 1402 1403"},
    {"NOT NULL",
     [](nbx_test::kind_model& km, opf::object* c) { return km.m.set(c, not_null_id, opf::bool_property(true)); },
     "232 233 301 302 303 600 601 602 603 620 621 680 683 684 686 687 761 781 853 854 857 858 859 860 861 862 863 864 "
     "874 975 977 978 1352 1353 1402 1403",
     "232 233 301 302 303 600 601 602 603 620 621 680 683 684 686 687 761 781 853 855 857 858 859 860 861 862 863 864 "
     "874 975 977 978 1352 1353 1402 1403"},
    {"nullable again",
     [](nbx_test::kind_model& km, opf::object* c) { return km.m.set(c, not_null_id, opf::bool_property(false)); },
     "232 233 301 302 303 600 601 602 603 620 621 680 683 684 686 687 761 781 853 854 857 858 859 860 861 862 863 864 "
     "874 975 977 978 1352 1353 1402 1403",
     "232 233 301 302 303 600 601 602 603 620 621 680 683 684 686 687 761 781 853 855 857 858 859 860 861 862 863 864 "
     "874 975 977 978 1352 1353 1402 1403"},
    {"an identity",
     [](nbx_test::kind_model& km, opf::object* c) {
         return setType(km, c, "int", "INTEGER") && km.m.set(c, auto_increment_id, opf::bool_property(true));
     },
     "232 233 301 302 303 601 603 620 621 683 686 761 781 853 854 857 858 859 860 861 862 863 864 874 975 977 978 1352 "
     "1353 1403",
     "232 233 301 302 303 601 603 620 621 683 686 761 781 853 854 855 857 858 874 977 978 1352 1353 1403"},
    {"no identity",
     [](nbx_test::kind_model& km, opf::object* c) { return km.m.set(c, auto_increment_id, opf::bool_property(false)); },
     "232 233 301 302 303 601 603 620 621 680 683 684 686 687 761 781 853 854 857 858 859 860 861 862 863 864 874 975 "
     "977 978 1352 1353 1402 1403",
     "232 233 301 302 303 601 603 620 621 680 683 684 686 687 761 781 853 854 855 857 858 859 860 861 862 863 864 874 "
     "977 978 1352 1353 1402 1403"},
    {"a comment of its own",
     [](nbx_test::kind_model& km, opf::object* c) { return km.m.set(c, comment_id, opf::string_property("own")); },
     "232 233 301 302 303 601 603 620 621 680 683 684 686 687 761 781 853 854 857 858 859 860 861 862 863 864 874 975 "
     "977 978 1352 1353 1402 1403",
     "232 233 301 302 303 601 603 620 621 680 683 684 686 687 761 781 853 854 855 857 858 859 860 861 862 863 864 874 "
     "977 978 1352 1353 1402 1403"},
    {"a member of the primary key",
     [](nbx_test::kind_model& km, opf::object* c) {
         km.m.begin();
         return NBXTableOrViewColumn::setIsPk(c, true);
     },
     "232 233 301 302 303 601 603 620 621 680 683 684 686 687 761 781 853 854 857 858 859 860 861 862 863 864 874 975 "
     "977 978 1352 1353 1402 1403",
     "232 233 301 302 303 601 603 620 621 680 683 684 686 687 761 781 853 854 855 857 858 859 860 861 862 863 864 874 "
     "977 978 1352 1353 1402 1403"},
    {"out of the primary key",
     [](nbx_test::kind_model& km, opf::object* c) {
         km.m.begin();
         return NBXTableOrViewColumn::setIsPk(c, false);
     },
     "232 233 301 302 303 601 603 620 621 680 683 684 686 687 761 781 853 854 857 858 859 860 861 862 863 864 874 975 "
     "977 978 1352 1353 1402 1403",
     "232 233 301 302 303 601 603 620 621 680 683 684 686 687 761 781 853 854 855 857 858 859 860 861 862 863 864 874 "
     "977 978 1352 1353 1402 1403"}};

TEST(ColumnMarkRules, EveryEditLeavesTheMarksTheRulesDecideAndUndoAndRedoGiveEachStateBack) {
    for (const std::uint32_t kind : kinds) {
        nbx_test::kind_model km(kind);
        opf::object* table = km.m.create(type::table, nullptr, "T");
        opf::object* column = km.m.create(type::column, table, "C");
        ASSERT_NE(column, nullptr);
        km.m.commit();
        if (kind == sql_server_2012) {
            EXPECT_EQ(marksOf(column), new_sql_server_marks);
        }
        if (kind == db2_luw) {
            EXPECT_EQ(marksOf(column), new_db2_marks);
        }
        // The column and its twin made the same way read alike: the rules
        // decide a new column from its template alone.
        opf::object* twin = km.m.create(type::column, table, "D");
        km.m.commit();
        EXPECT_EQ(marksOf(twin), marksOf(column)) << kind;
        std::vector<std::string> states{stateOf(column)};
        for (const column_edit& e : edits) {
            const std::string where = std::to_string(kind) + ' ' + e.what;
            const bool done = e.edit(km, column);
            km.m.commit();
            if (!done) {
                // A refused edit leaves nothing behind.
                EXPECT_EQ(stateOf(column), states.back()) << where << " (refused)";
                continue;
            }
            states.push_back(stateOf(column));
            if (kind == sql_server_2012) {
                EXPECT_EQ(marksOf(column), e.sql_server_marks) << where;
            }
            if (kind == db2_luw) {
                EXPECT_EQ(marksOf(column), e.db2_marks) << where;
            }
        }
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            km.m.model().undo();
            EXPECT_EQ(stateOf(column), states[i - 1]) << kind << " undo to state " << i - 1;
        }
        for (std::size_t i = 1; i < states.size(); ++i) {
            km.m.model().redo();
            EXPECT_EQ(stateOf(column), states[i]) << kind << " redo to state " << i;
        }
    }
}

}  // namespace column_mark_rules
