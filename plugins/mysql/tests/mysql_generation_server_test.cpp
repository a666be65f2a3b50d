// Whole scripts of the MySQL front end, as the domain's generation entry
// points make them with the shared generator: a create script and an alter
// script run on a real MariaDB server, and the create script's text kept as
// a golden file.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "dbf/sg_context_impl.h"
#include "mysql_first_model.h"
#include "mysql_test_server.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "plugin_test_model.h"

namespace {

qm_testing::mariadb_server& mysql_generation_server() { return mysql_test_server(); }

std::string mysql_golden(const char* name) {
    std::ifstream in(std::string(QM_GOLDEN_FOLDER) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the SQL in an empty database; the output of its queries.
std::string mysql_generation_run(const std::string& sql) {
    const qm_testing::command_result result =
        mysql_generation_server().run_sql("DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + sql);
    EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << sql;
    return result.output;
}

class MysqlGeneration : public ::testing::Test {
protected:
    plugin_test::plugin_model m{357, QM_PLUGIN_FOLDER};
    mysql_first_model first{m};
};

TEST_F(MysqlGeneration, TheCreateScriptOfTheModelIsItsGoldenText) {
    const std::string script = nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", "");
    EXPECT_EQ(script, mysql_golden("first_model_create.sql")) << script;
}

TEST_F(MysqlGeneration, TheCreateScriptRunsAndTheCatalogShowsTheModel) {
    QM_REQUIRE_SERVER(mysql_generation_server(), "MariaDB");
    const std::string script = nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", "");
    EXPECT_EQ(mysql_generation_run(script + mysql_first_model::rows +
                                   "SELECT table_name, constraint_name, constraint_type FROM "
                                   "information_schema.table_constraints WHERE table_schema = 'qm_test' "
                                   "ORDER BY table_name, constraint_name;"),
              "CUSTOMER\tCK_NAME\tCHECK\n"
              "CUSTOMER\tPRIMARY\tPRIMARY KEY\n"
              "CUSTOMER\tUK_CUSTOMER_NAME\tUNIQUE\n"
              "ORDERS\tFK_ORDERS_CUSTOMER\tFOREIGN KEY\n"
              "ORDERS\tPRIMARY\tPRIMARY KEY\n")
        << script;
}

TEST_F(MysqlGeneration, AnAlterScriptOfSeveralChangesRunsAndKeepsTheRows) {
    QM_REQUIRE_SERVER(mysql_generation_server(), "MariaDB");
    const std::string created = nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", "");
    m.begin_span();
    m.set_text(first.customer, "Name", "CLIENT");
    m.set_int(first.name, "Datatype Length", 60);
    opf::object* phone = m.column(first.customer, "PHONE", "VARCHAR");
    m.set_int(phone, "Datatype Length", 20);
    m.set_int(first.relation, "Delete Rule", 2);
    ASSERT_TRUE(opf::framework::instance().delete_object(first.index));
    m.end_span();
    dbf::sg_context_impl context(&m.model(), m.summary(), true);
    context.set_option_set(m.options());
    std::string altered;
    ASSERT_TRUE(nbx::NBXModel::generateAlterScript(&m.model(), context, altered));
    EXPECT_EQ(mysql_generation_run(created + mysql_first_model::rows + altered +
                                   "SELECT group_concat(NAME ORDER BY ID), count(PHONE) FROM CLIENT;\n"
                                   "SELECT count(*) FROM information_schema.statistics WHERE index_name = "
                                   "'IX_PLACED';\n"
                                   "SELECT character_maximum_length FROM information_schema.columns WHERE "
                                   "table_name = 'CLIENT' AND column_name = 'NAME';"),
              "Ann,Bo,Cy\t0\n0\n60\n")
        << altered;
}

}  // namespace
