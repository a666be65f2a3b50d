// The MySQL templates of the objects beside tables: views, functions,
// procedures and triggers, created on a real MariaDB server and read back
// from its catalog.

#include <gtest/gtest.h>

#include <string>

#include "mysql_first_model.h"
#include "mysql_test_server.h"
#include "nbx/meta_type_ids.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::mariadb_server& mysql_objects_server() { return mysql_test_server(); }

class MysqlObjects : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* option : {"Create Views", "Create Triggers", "Create Functions", "Create Procedures"})
            m.set_option(option, true);
        m.set_option_text("Prog Delim", "$$");
        m.commit();
    }
    std::string run(const std::string& sql) {
        const qm_testing::command_result result =
            mysql_objects_server().run_sql("DROP DATABASE qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n" + sql);
        EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << sql;
        return result.output;
    }

    plugin_test::plugin_model m{357, QM_PLUGIN_FOLDER};
    mysql_first_model first{m};
};

TEST_F(MysqlObjects, ViewsFunctionsProceduresAndTriggersRunAndReadBack) {
    QM_REQUIRE_SERVER(mysql_objects_server(), "MariaDB");
    opf::object* view = m.create(type::view, nullptr, "CUSTOMER_NAMES");
    m.set_text(view, "User Defined View SQL", "SELECT ID, NAME FROM CUSTOMER");
    opf::object* function = m.create(type::function, nullptr, "SHOUT");
    m.set_text(function, "Parameters", "WORDS VARCHAR(40)");
    m.set_text(function, "Return Code", "VARCHAR(40) DETERMINISTIC");
    m.set_text(function, "Text", "RETURN upper(WORDS);");
    m.set_text(function, "Comment", "it's loud");
    opf::object* procedure = m.create(type::procedure, nullptr, "COUNT_CUSTOMERS");
    m.set_text(procedure, "Text", "BEGIN SELECT count(*) FROM CUSTOMER; END");
    opf::object* trigger = m.create(type::trigger, first.customer, "TR_SHOUT");
    m.set_int(trigger, "Trigger Type", 1);  // BEFORE
    m.set_text(trigger, "Trigger Body Text", "SET NEW.NAME = SHOUT(NEW.NAME)");

    const std::string script = first.script + m.evaluate(view, "Create Script") +
                               m.evaluate(function, "Create Script") + m.evaluate(procedure, "Create Script") +
                               m.evaluate(trigger, "Create Script");
    EXPECT_EQ(run(script + "SELECT group_concat(NAME ORDER BY ID) FROM CUSTOMER_NAMES;\n"
                           "INSERT INTO CUSTOMER (ID, NAME) VALUES (9, 'zed');\n"
                           "SELECT NAME FROM CUSTOMER WHERE ID = 9;\n"
                           "CALL COUNT_CUSTOMERS();\n"
                           "SELECT routine_comment FROM information_schema.routines WHERE routine_name = 'SHOUT';"),
              "Ann,Bo,Cy\nZED\n4\nit's loud\n")
        << script;
}

}  // namespace
