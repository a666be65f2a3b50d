// Whole scripts of the PostgreSQL front end, as the domain's generation entry
// points make them with the shared generator: a create script and an alter
// script run on a real PostgreSQL server, and the create script's text kept
// as a golden file.

#include <gtest/gtest.h>

#include <string>

#include "dbf/sg_context_impl.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "plugin_test_model.h"
#include "psql_first_model.h"
#include "psql_golden.h"
#include "psql_test_server.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::postgres_server& psql_generation_server() { return psql_test_server(); }

// Runs the SQL in a fresh public schema; the output of the last query.
std::string psql_generation_run(const std::string& sql) {
    const qm_testing::command_result result =
        psql_generation_server().run_sql("DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + sql);
    EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << sql;
    return result.output;
}

class PsqlGeneration : public ::testing::Test {
protected:
    plugin_test::plugin_model m{361, QM_PLUGIN_FOLDER};
    psql_first_model first{m};
};

TEST_F(PsqlGeneration, TheCreateScriptOfTheModelIsItsGoldenText) {
    const std::string script = nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", "");
    EXPECT_EQ(script, psql_golden("first_model_create.sql")) << script;
}

TEST_F(PsqlGeneration, TheCreateScriptRunsAndTheCatalogShowsTheModel) {
    QM_REQUIRE_SERVER(psql_generation_server(), "PostgreSQL");
    const std::string script = nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", "");
    EXPECT_EQ(psql_generation_run(script + psql_first_model::rows +
                                  "SELECT conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid) "
                                  "FROM pg_constraint WHERE connamespace = 'public'::regnamespace ORDER BY 1;"),
              "customer ck_name CHECK (((name)::text <> ''::text))\n"
              "customer pk_customer PRIMARY KEY (id)\n"
              "customer uk_customer_name UNIQUE (name)\n"
              "orders fk_orders_customer FOREIGN KEY (customer_id) REFERENCES customer(id)\n"
              "orders pk_orders PRIMARY KEY (order_id)\n")
        << script;
}

TEST_F(PsqlGeneration, AnAlterScriptOfSeveralChangesRunsAndKeepsTheRows) {
    QM_REQUIRE_SERVER(psql_generation_server(), "PostgreSQL");
    const std::string created = nbx::NBXModel::generateCreateScript(&m.model(), "", "Test Options", "", "");
    m.begin_span();
    m.set_text(first.customer, "Name", "CLIENT");
    m.set_int(first.name, "Datatype Length", 60);
    opf::object* phone = m.column(first.customer, "PHONE", "varchar");
    m.set_int(phone, "Datatype Length", 20);
    m.set_int(first.relation, "Delete Rule", 2);
    ASSERT_TRUE(opf::framework::instance().delete_object(first.index));
    m.end_span();
    dbf::sg_context_impl context(&m.model(), m.summary(), true);
    context.set_option_set(m.options());
    std::string altered;
    ASSERT_TRUE(nbx::NBXModel::generateAlterScript(&m.model(), context, altered));
    EXPECT_EQ(psql_generation_run(created + psql_first_model::rows + altered +
                                  "SELECT string_agg(name, ',' ORDER BY id), count(phone) FROM client;\n"
                                  "SELECT count(*) FROM pg_indexes WHERE indexname = 'ix_placed';\n"
                                  "SELECT character_maximum_length FROM information_schema.columns WHERE "
                                  "table_name = 'client' AND column_name = 'name';"),
              "Ann,Bo,Cy|0\n0\n60\n")
        << altered;
}

}  // namespace
