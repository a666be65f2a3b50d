// The refresh clause of an Oracle materialized view as the refresh page
// stores it, each setting in Oracle's own form, and a view with no query yet
// written without the text of its empty select.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "oracle_script_checks.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

struct mview_refresh_case {
    const char* what;
    // Sets the case's options on the view.
    std::function<void(plugin_test::plugin_model&, opf::object*)> set;
    // The text between the view's name and its query; nullptr when the
    // script writes nothing.
    const char* clause;
};

const std::vector<mview_refresh_case> mview_refresh_cases = {
    {"no refresh option leaves the clause out", [](plugin_test::plugin_model&, opf::object*) {}, ""},
    {"REFRESH set to false is NEVER REFRESH, its options ignored",
     [](plugin_test::plugin_model& m, opf::object* v) {
         m.set_bool(v, "REFRESH", false);
     },
     "\r\nNEVER REFRESH"},
    {"a method and when",
     [](plugin_test::plugin_model& m, opf::object* v) {
         m.set_bool(v, "REFRESH", true);
         m.set_int(v, "REFRESH METHOD", 1);
         m.set_bool(v, "REFRESH ON COMMIT", true);
     },
     "\r\nREFRESH COMPLETE ON COMMIT"},
    {"enforced constraints",
     [](plugin_test::plugin_model& m, opf::object* v) {
         m.set_bool(v, "REFRESH", true);
         m.set_int(v, "REFRESH METHOD", 0);
         m.set_bool(v, "REFRESH USING TRUSTED CONSTRAINTS", false);
     },
     "\r\nREFRESH FAST\r\n\tUSING ENFORCED CONSTRAINTS"},
    {"trusted constraints alone still make a refresh clause",
     [](plugin_test::plugin_model& m, opf::object* v) {
         m.set_bool(v, "REFRESH", true);
         m.set_bool(v, "REFRESH USING TRUSTED CONSTRAINTS", true);
     },
     "\r\nREFRESH\r\n\tUSING TRUSTED CONSTRAINTS"},
    {"the default rollback segment of the master site",
     [](plugin_test::plugin_model& m, opf::object* v) {
         m.set_bool(v, "REFRESH", true);
         m.set_int(v, "REFRESH METHOD", 2);
         m.set_bool(v, "REFRESH USING DEFAULT ROLLBACK SEGMENT", true);
         m.set_bool(v, "REFRESH USING MASTER SITE", true);
     },
     "\r\nREFRESH FORCE\r\n\tUSING DEFAULT MASTER ROLLBACK SEGMENT"},
    {"a named rollback segment of the local site, its name quoted when it needs it",
     [](plugin_test::plugin_model& m, opf::object* v) {
         opf::object* segment = m.create(type::rollback_segment, nullptr, "rb one");
         m.set_bool(v, "REFRESH", true);
         m.set_bool(v, "REFRESH ON COMMIT", false);
         m.set_reference(v, "REFRESH USING ROLLBACK SEGMENT", segment);
         m.set_bool(v, "REFRESH USING MASTER SITE", false);
     },
     "\r\nREFRESH ON DEMAND\r\n\tUSING LOCAL ROLLBACK SEGMENT \"rb one\""},
    {"a named rollback segment, no site",
     [](plugin_test::plugin_model& m, opf::object* v) {
         opf::object* segment = m.create(type::rollback_segment, nullptr, "RB1");
         m.set_bool(v, "REFRESH", true);
         m.set_reference(v, "REFRESH USING ROLLBACK SEGMENT", segment);
     },
     "\r\nREFRESH\r\n\tUSING ROLLBACK SEGMENT RB1"},
    {"every option in its order",
     [](plugin_test::plugin_model& m, opf::object* v) {
         m.set_bool(v, "REFRESH", true);
         m.set_int(v, "REFRESH METHOD", 0);
         m.set_bool(v, "REFRESH ON COMMIT", false);
         m.set_text(v, "REFRESH START WITH", "SYSDATE");
         m.set_text(v, "REFRESH NEXT", "SYSDATE + 1");
         m.set_bool(v, "REFRESH WITH ROWID", false);
         m.set_bool(v, "REFRESH USING DEFAULT ROLLBACK SEGMENT", true);
         m.set_bool(v, "REFRESH USING TRUSTED CONSTRAINTS", true);
     },
     "\r\nREFRESH FAST ON DEMAND\r\n\tSTART WITH SYSDATE\r\n\tNEXT SYSDATE + 1\r\n\tWITH PRIMARY KEY"
     "\r\n\tUSING DEFAULT ROLLBACK SEGMENT\r\n\tUSING TRUSTED CONSTRAINTS"},
};

// The view MV_ORDERS on the query of a user's SQL, the case's options set.
std::string mview_script(plugin_test::plugin_model& m, const mview_refresh_case& c) {
    m.set_option("Generate Headers", false);
    opf::object* view = m.create(type::materialized_view, nullptr, "MV_ORDERS");
    m.set_text(view, "User Defined View SQL", "SELECT ID FROM ORDERS");
    c.set(m, view);
    m.commit();
    return m.evaluate(view, "Create Script");
}

class OracleMViewRefresh : public ::testing::TestWithParam<mview_refresh_case> {};

TEST_P(OracleMViewRefresh, TheClauseIsOraclesFormOfWhatThePageStores) {
    const mview_refresh_case& c = GetParam();
    plugin_test::plugin_model m(359, QM_PLUGIN_FOLDER);
    const std::string text = mview_script(m, c);
    EXPECT_EQ(text, "CREATE MATERIALIZED VIEW MV_ORDERS" + std::string(c.clause) + "\r\nAS\r\nSELECT ID FROM ORDERS;\r\n\r\n")
        << c.what;
    EXPECT_EQ(oracle_form_problems(text), std::vector<std::string>{}) << c.what << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, OracleMViewRefresh, ::testing::ValuesIn(mview_refresh_cases));

// A new view's select names nothing: its "SELECT FROM" is no query, so the
// view is written with none, as the other families write a view without
// one; once the select has a column and a table its statement is the query.
TEST(OracleMViewQuery, AnEmptySelectWritesNoQueryAndOneWithAColumnAndATableDoes) {
    plugin_test::plugin_model m(359, QM_PLUGIN_FOLDER);
    m.set_option("Generate Headers", false);
    opf::object* orders = m.create(type::table, nullptr, "ORDERS");
    m.column(orders, "ID", "NUMBER");
    opf::object* view = m.create(type::materialized_view, nullptr, "MV_NEW");
    m.set_bool(view, "REFRESH", false);
    m.commit();
    EXPECT_EQ(m.evaluate(view, "Create Script"), "CREATE MATERIALIZED VIEW MV_NEW\r\nNEVER REFRESH\r\nAS\r\n;\r\n\r\n");

    std::vector<opf::object*> selects;
    opf::children_by_type(view, selects, type::select);
    ASSERT_EQ(selects.size(), 1u);
    opf::object* item = m.create(type::expression_column, selects[0], "ID");
    m.set_text(item, "SQL DDL", "ID");
    opf::object* from = m.create(type::select_from, selects[0], "");
    m.set_reference(from, "Parent Table", orders);
    m.commit();
    const std::string text = m.evaluate(view, "Create Script");
    EXPECT_EQ(text.rfind("CREATE MATERIALIZED VIEW MV_NEW\r\nNEVER REFRESH\r\nAS\r\nSELECT", 0), 0u) << text;
    EXPECT_NE(text.find("ORDERS"), std::string::npos) << text;
    EXPECT_EQ(oracle_form_problems(text), std::vector<std::string>{}) << text;
}

}  // namespace
