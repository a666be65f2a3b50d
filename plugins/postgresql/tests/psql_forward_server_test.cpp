// Create scripts of the PostgreSQL templates run on a real PostgreSQL server,
// and the server's catalog read back.

#include <gtest/gtest.h>

#include <string>

#include "nbx/meta_type_ids.h"
#include "plugin_test_model.h"
#include "psql_test_server.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::postgres_server& psql_server() { return psql_test_server(); }

// The newest PostgreSQL kind.
constexpr std::uint32_t psql_kind = 361;

class PsqlForward : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* option : {"Create Tables", "Generate PK", "Generate UK", "Generate FK", "Create Indexes",
                                   "Generate PK Constraint Name", "Generate UK Constraint Name",
                                   "Generate FK Constraint Name", "Generate Comments", "Generate FK With Alter"})
            m.set_option(option, true);
        m.commit();
    }

    // What the server answers to the script followed by the catalog query.
    std::string run(const std::string& script, const std::string& query) {
        const qm_testing::command_result result =
            psql_server().run_sql("DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + script + "\n" + query);
        EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << script;
        return result.output;
    }

    plugin_test::plugin_model m{psql_kind, QM_PLUGIN_FOLDER};
};

TEST_F(PsqlForward, TablesWithKeysChecksDefaultsRelationsAndIndexesRunAndReadBack) {
    QM_REQUIRE_SERVER(psql_server(), "PostgreSQL");
    opf::object* customer = m.create(type::table, nullptr, "CUSTOMER");
    opf::object* id = m.column(customer, "ID", "integer");
    m.set_bool(id, "Not Null", true);
    opf::object* name = m.column(customer, "NAME", "varchar");
    m.set_int(name, "Datatype Length", 40);
    m.set_bool(name, "Not Null", true);
    m.set_text(name, "Default Expression", "'nobody'");
    m.set_text(name, "Comment", "the customer's name");
    opf::object* check = m.create(type::column_check_constraint, name, "CK_NAME");
    m.set_text(check, "Search Condition", "NAME <> ''");
    m.key(customer, "PK_CUSTOMER", true, {id});
    m.key(customer, "UK_CUSTOMER_NAME", false, {name});
    opf::object* orders = m.create(type::table, nullptr, "ORDERS");
    opf::object* order_id = m.column(orders, "ORDER_ID", "bigserial");
    opf::object* placed = m.column(orders, "PLACED", "date");
    m.key(orders, "PK_ORDERS", true, {order_id});
    opf::object* relation = m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
    m.set_int(relation, "Delete Rule", 2);  // Cascade
    opf::object* index = m.create(type::index, orders, "IX_ORDERS_PLACED");
    opf::object* member = m.create(type::index_member, index, "");
    m.set_reference(member, "Column", placed);
    m.set_bool(member, "Descending", true);

    const std::string script = m.evaluate(customer, "Create Script") + m.evaluate(orders, "Create Script");
    EXPECT_EQ(run(script,
                  "SELECT table_name, column_name, data_type, is_nullable, coalesce(column_default, '-') FROM "
                  "information_schema.columns WHERE table_schema = 'public' ORDER BY table_name, ordinal_position;"),
              "customer|id|integer|NO|-\n"
              "customer|name|character varying|NO|'nobody'::character varying\n"
              "orders|order_id|bigint|NO|nextval('orders_order_id_seq'::regclass)\n"
              "orders|placed|date|YES|-\n"
              "orders|customer_id|integer|YES|-\n")
        << script;
    EXPECT_EQ(run(script,
                  "SELECT conname, contype, pg_get_constraintdef(oid) FROM pg_constraint WHERE connamespace = "
                  "'public'::regnamespace ORDER BY conname;"),
              "ck_name|c|CHECK (((name)::text <> ''::text))\n"
              "fk_orders_customer|f|FOREIGN KEY (customer_id) REFERENCES customer(id) ON DELETE CASCADE\n"
              "pk_customer|p|PRIMARY KEY (id)\n"
              "pk_orders|p|PRIMARY KEY (order_id)\n"
              "uk_customer_name|u|UNIQUE (name)\n");
    EXPECT_EQ(run(script, "SELECT indexdef FROM pg_indexes WHERE indexname = 'ix_orders_placed';"),
              "CREATE INDEX ix_orders_placed ON public.orders USING btree (placed DESC)\n");
    EXPECT_EQ(run(script, "SELECT col_description('customer'::regclass, 2);"), "the customer's name\n");
}

}  // namespace

namespace {

TEST_F(PsqlForward, QuotesInNamesAndCommentsAndLongNamesStayOneStatement) {
    QM_REQUIRE_SERVER(psql_server(), "PostgreSQL");
    m.set_option("Quote Names", true);
    const std::string long_name(63, 'L');
    opf::object* table = m.create(type::table, nullptr, "Odd\"Name");
    opf::object* column = m.column(table, long_name, "integer");
    m.set_text(column, "Comment", "it's a C:\\path");
    m.set_text(table, "Comment", "'; DROP TABLE x; --");
    const std::string script = m.evaluate(table, "Create Script");
    EXPECT_EQ(run(script,
                  "SELECT c.relname || '|' || a.attname || '|' || col_description(c.oid, 1) || '|' || "
                  "obj_description(c.oid) FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND "
                  "a.attnum = 1 WHERE c.relname LIKE 'Odd%';"),
              // The model gives the name's quote up for "_"; the templates
              // would double one that reached them.
              "Odd_Name|" + long_name + "|it's a C:\\path|'; DROP TABLE x; --\n")
        << script;
}

// Constraint comments land on their constraint when the script names it;
// a constraint the script leaves for the server to name gets a warning in
// the script instead of a comment that would name a constraint that is
// not there. A domain's constraint is commented ON DOMAIN.
struct psql_constraint_names_case {
    const char* name;
    bool named;
    const char* catalog;
};

constexpr psql_constraint_names_case psql_constraint_names_cases[] = {
    {"named constraints keep their comments", true,
     "ck_positive|above nought\n"
     "ck_qty|no negative amounts\n"
     "fk_lines_orders|the line's order\n"
     "pk_orders|the order's key\n"},
    {"unnamed constraints are warned about", false, ""},
};

// A domain and two tables, created; then checks added to the domain and a
// column, with their own create scripts (as a later script adds them): the
// text of both, under the case's naming.
std::string psql_constraint_names_script(plugin_test::plugin_model& m, bool named) {
    for (const char* option : {"Create Tables", "Generate PK", "Generate FK", "Generate Comments",
                               "Generate FK With Alter", "Generate PK With Alter"})
        m.set_option(option, true);
    m.set_option("Generate PK Constraint Name", named);
    m.set_option("Generate FK Constraint Name", named);
    opf::object* positive = m.create(type::column_template, nullptr, "POSITIVE");
    m.set_type(positive, "integer");
    m.set_bool(positive, "Generate", true);
    opf::object* orders = m.create(type::table, nullptr, "ORDERS");
    opf::object* order_id = m.column(orders, "ORDER_ID", "integer");
    m.set_bool(order_id, "Not Null", true);
    opf::object* pk = m.key(orders, "PK_ORDERS", true, {order_id});
    m.set_text(pk, "Comment", "the order's key");
    opf::object* lines = m.create(type::table, nullptr, "LINES");
    opf::object* qty = m.column(lines, "QTY", "integer");
    opf::object* relation = m.relation(lines, orders, "FK_LINES_ORDERS");
    m.set_text(relation, "Comment", "the line's order");
    for (opf::object* o : {pk, relation}) m.set_bool(o, "Generate Name", named);
    m.commit();
    std::string script =
        m.evaluate(positive, "Create Script") + m.evaluate(orders, "Create Script") + m.evaluate(lines, "Create Script");
    opf::object* positive_check = m.create(type::column_check_constraint, positive, "CK_POSITIVE");
    m.set_text(positive_check, "Search Condition", "VALUE > 0");
    m.set_text(positive_check, "Comment", "above nought");
    opf::object* qty_check = m.create(type::column_check_constraint, qty, "CK_QTY");
    m.set_text(qty_check, "Search Condition", "QTY >= 0");
    m.set_text(qty_check, "Comment", "no negative amounts");
    for (opf::object* o : {positive_check, qty_check}) m.set_bool(o, "Generate Name", named);
    m.commit();
    return script + m.evaluate(positive_check, "Create Script") + m.evaluate(qty_check, "Create Script");
}

TEST_F(PsqlForward, ConstraintCommentsNameTheirConstraintOrAreWarnedAbout) {
    QM_REQUIRE_SERVER(psql_server(), "PostgreSQL");
    for (const psql_constraint_names_case& c : psql_constraint_names_cases) {
        SCOPED_TRACE(c.name);
        plugin_test::plugin_model model{psql_kind, QM_PLUGIN_FOLDER};
        const std::string script = psql_constraint_names_script(model, c.named);
        EXPECT_EQ(run(script,
                      "SELECT conname || '|' || obj_description(oid, 'pg_constraint') FROM pg_constraint WHERE "
                      "obj_description(oid, 'pg_constraint') IS NOT NULL ORDER BY conname;"),
                  c.catalog)
            << script;
        for (const char* name : {"CK_POSITIVE", "CK_QTY", "FK_LINES_ORDERS", "PK_ORDERS"}) {
            const std::string warning =
                std::string("-- WARNING: the constraint ") + name + " is created without a name";
            EXPECT_EQ(script.find(warning) != std::string::npos, !c.named) << name << "\n" << script;
        }
    }
}

// The model's own types are named in columns, domains, parameters and
// type attributes as their create scripts name them: quoted and in their
// schema when the options ask for it. Built-in types stay as they are.
TEST_F(PsqlForward, ModelTypesAreNamedAsTheirOwnScriptsNameThem) {
    QM_REQUIRE_SERVER(psql_server(), "PostgreSQL");
    m.set_option("Quote Names", true);
    m.set_option("Generate Schema Names", true);
    opf::object* sales = m.create(type::schema, nullptr, "SALES");
    opf::object* mood = m.create(type::type, nullptr, "MOOD");
    m.set_reference(mood, "Schema", sales);
    m.set_int(mood, "Type", 6);  // Enum
    m.add_text(mood, "Enum Values", "sad");
    m.add_text(mood, "Enum Values", "glad");
    opf::object* visit = m.create(type::type, nullptr, "VISIT");
    m.set_reference(visit, "Schema", sales);
    m.set_int(visit, "Type", 2);  // Object
    opf::object* visit_mood = m.create(type::type_attribute, visit, "FEELING");
    m.set_reference(visit_mood, "Datatype", mood);
    m.set_type(m.create(type::type_attribute, visit, "AT"), "timestamp with time zone");
    opf::object* glad = m.create(type::column_template, nullptr, "GLAD_MOOD");
    m.set_reference(glad, "Datatype", mood);
    m.set_bool(glad, "Generate", true);
    opf::object* guests = m.create(type::table, nullptr, "GUESTS");
    opf::object* feeling = m.create(type::column, guests, "FEELING");
    m.set_reference(feeling, "Datatype", mood);
    opf::object* last = m.create(type::column, guests, "LAST");
    m.set_reference(last, "Datatype", visit);
    opf::object* note = m.column(guests, "NOTE", "text");
    m.column(guests, "SEEN", "double precision");
    opf::object* cheer = m.create(type::function, nullptr, "CHEER");
    m.set_reference(m.create(type::param, cheer, "WHO"), "Datatype", mood);
    m.set_text(cheer, "Return Code", "text");
    m.set_text(cheer, "Text", "SELECT 'cheer up'");
    m.set_text(cheer, "Function Language", "sql");
    m.commit();
    std::string script;
    for (opf::object* o : {sales, mood, visit, glad, guests, cheer}) script += m.evaluate(o, "Create Script");
    m.begin_span();
    m.set_reference(note, "Datatype", mood);
    m.end_span();
    const std::string alter = m.alter_of(note);
    EXPECT_NE(alter.find("TYPE \"SALES\".\"MOOD\""), std::string::npos) << alter;
    EXPECT_EQ(run("DROP SCHEMA IF EXISTS \"SALES\" CASCADE;\n" + script +
                      "INSERT INTO \"GUESTS\" (\"NOTE\") VALUES ('glad');\n" + alter,
                  "SELECT a.attname || ' ' || format_type(a.atttypid, a.atttypmod) FROM pg_attribute a WHERE "
                  "a.attrelid IN ('\"GUESTS\"'::regclass, '\"SALES\".\"VISIT\"'::regclass) AND "
                  "a.attnum > 0 ORDER BY a.attrelid, a.attnum;\n"
                  "SELECT format_type(typbasetype, typtypmod) FROM pg_type WHERE typname = 'GLAD_MOOD';\n"
                  "SELECT pg_get_function_arguments('\"CHEER\"'::regproc);\n"
                  "SELECT \"NOTE\" FROM \"GUESTS\";\n"
                  "DROP SCHEMA \"SALES\" CASCADE;"),
              "FEELING \"SALES\".\"MOOD\"\nAT timestamp(6) with time zone\n"
              "FEELING \"SALES\".\"MOOD\"\nLAST \"SALES\".\"VISIT\"\nNOTE \"SALES\".\"MOOD\"\n"
              "SEEN double precision\n"
              "\"SALES\".\"MOOD\"\n"
              "\"WHO\" \"SALES\".\"MOOD\"\n"
              "glad\n")
        << script << alter;
}

}  // namespace
