// The DB2 texts that no create script of the family embeds and a user's
// script calls: the references clause of a scoped REF column, the file clause
// of a datafile and the log of a materialized view. Each text was reviewed
// once; names are quoted and literals escaped as in every DB2 script.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dbf/database_scripts.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace {

namespace type = nbx::meta_type;

struct db2_fragment_case {
    const char* what;
    // Builds what the case needs and answers the text it writes.
    std::function<std::string(plugin_test::plugin_model&)> text;
    const char* expected;
};

// The text the family's script table keeps under the type's script, run on
// the object as a user's script calling it does.
std::string db2_fragment(plugin_test::plugin_model& m, opf::object* o, const std::string& key) {
    m.commit();
    boost::shared_ptr<dbf::database_scripts> scripts;
    EXPECT_TRUE(nbx::NBXDBFInterfaces::loadDBScriptsInterface(252, scripts));
    std::string text;
    EXPECT_TRUE(scripts && scripts->script_text("Scripts\\Database\\DB2\\" + key, text)) << key;
    tpx::TPXClientContext context(o, m.options());
    tpx::TPXScriptEvaluator evaluator;
    return evaluator.Evaluate(text, context, false, true);
}

// A scoped REF column's relation from EMPLOYEE to the typed table DEPT.
opf::object* db2_ref_relation(plugin_test::plugin_model& m) {
    m.set_option("Generate Headers", false);
    opf::object* dept = m.create(type::table, nullptr, "DEPT");
    opf::object* employee = m.create(type::table, nullptr, "EMPLOYEE");
    opf::object* ref = m.create(type::ref_relation, employee, "RF_EMP_DEPT");
    m.set_reference(ref, "Parent Table", dept);
    return ref;
}

const std::vector<db2_fragment_case> db2_fragment_cases = {
    {"a REF relation references its scope table with its rule and state",
     [](plugin_test::plugin_model& m) {
         opf::object* ref = db2_ref_relation(m);
         m.set_bool(ref, "Generate Name", true);
         m.set_int(ref, "Delete Rule", 2);  // Cascade
         return db2_fragment(m, ref, "REF Relation\\Details Script.vbs");
     },
     "CONSTRAINT RF_EMP_DEPT REFERENCES DEPT ON DELETE CASCADE"},
    {"a REF relation's names are quoted when the options ask",
     [](plugin_test::plugin_model& m) {
         opf::object* ref = db2_ref_relation(m);
         m.set_bool(ref, "Generate Name", false);
         m.set_option("Quote Names", true);
         return db2_fragment(m, ref, "REF Relation\\Details Script.vbs");
     },
     "REFERENCES \"DEPT\""},
    {"a datafile's name is a literal with its quote doubled",
     [](plugin_test::plugin_model& m) {
         opf::object* space = m.create(type::tablespace, nullptr, "TS_DATA");
         opf::object* file = m.create(type::datafile, space, "it's.dbf");
         m.set_int(file, "SIZE", 10);
         m.set_text(file, "SIZE MODIFIER", "M");
         return db2_fragment(m, file, "Datafile\\Create Script.vbs");
     },
     "'it''s.dbf' SIZE 10M"},
    {"a materialized view log records the columns it names",
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         opf::object* orders = m.create(type::table, nullptr, "ORDERS");
         opf::object* total = m.column(orders, "TOTAL", "INTEGER");
         opf::object* log = m.create(type::materialized_view_log, orders, "LOG_ORDERS");
         m.set_bool(log, "WITH PRIMARY KEY", true);
         m.add_reference(log, "WITH COLUMNS", total);
         return db2_fragment(m, log, "Materialized View Log\\Create Script.vbs");
     },
     "CREATE MATERIALIZED VIEW LOG ON ORDERS\r\nWITH PRIMARY KEY (TOTAL);\r\n"},
};

class Db2Fragments : public ::testing::TestWithParam<db2_fragment_case> {};

TEST_P(Db2Fragments, TheTextIsItsReviewedText) {
    const db2_fragment_case& c = GetParam();
    plugin_test::plugin_model m(252, QM_PLUGIN_FOLDER);
    EXPECT_EQ(c.text(m), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, Db2Fragments, ::testing::ValuesIn(db2_fragment_cases));

}  // namespace
