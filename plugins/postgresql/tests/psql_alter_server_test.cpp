// Alter scripts of the PostgreSQL templates on a real PostgreSQL server: the
// database made from the first model holds rows, the templates of each
// change run on it, the catalog shows the changed model and the rows stay.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dbf/sg_context_impl.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "psql_first_model.h"
#include "psql_test_server.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::postgres_server& psql_alter_server() { return psql_test_server(); }

struct psql_alter_case {
    const char* what;
    // Makes the change in the span and answers the scripts that carry it out.
    std::function<std::string(plugin_test::plugin_model&, psql_first_model&)> change;
    const char* query;
    const char* expected;
};

const char* const psql_columns_query =
    "SELECT table_name || '.' || column_name || ' ' || data_type || coalesce('(' || character_maximum_length || "
    "')', '') || ' ' || is_nullable || ' ' || coalesce(column_default, '-') FROM information_schema.columns WHERE "
    "table_schema = 'public' ORDER BY table_name, ordinal_position;";
const char* const psql_constraints_query =
    "SELECT conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE "
    "connamespace = 'public'::regnamespace ORDER BY 1;";
const char* const psql_indexes_query =
    "SELECT indexdef FROM pg_indexes WHERE schemaname = 'public' ORDER BY indexname;";

using psql_model = plugin_test::plugin_model;
using psql_first = psql_first_model;

const std::vector<psql_alter_case> psql_alter_cases = {
    {"rename a table",
     [](psql_model& m, psql_first& f) {
         m.set_text(f.customer, "Name", "CLIENT");
         m.end_span();
         return m.alter_of(f.customer);
     },
     "SELECT count(*) FROM client;", "3\n"},
    {"rename a column",
     [](psql_model& m, psql_first& f) {
         m.set_text(f.name, "Name", "FULL_NAME");
         m.end_span();
         return m.alter_of(f.name);
     },
     "SELECT string_agg(full_name, ',' ORDER BY id) FROM customer;", "Ann,Bo,Cy\n"},
    {"lengthen a column",
     [](psql_model& m, psql_first& f) {
         m.set_int(f.name, "Datatype Length", 80);
         m.end_span();
         return m.alter_of(f.name);
     },
     "SELECT character_maximum_length, (SELECT count(*) FROM customer) FROM information_schema.columns WHERE "
     "table_schema = 'public' AND column_name = 'name';",
     "80|3\n"},
    {"change a datatype",
     [](psql_model& m, psql_first& f) {
         m.set_type(f.city, "text");
         m.end_span();
         return m.alter_of(f.city);
     },
     "SELECT data_type, (SELECT count(*) FROM customer WHERE city = 'Ely') FROM information_schema.columns WHERE "
     "table_schema = 'public' AND column_name = 'city';",
     "text|3\n"},
    {"make a column NOT NULL",
     [](psql_model& m, psql_first& f) {
         m.set_bool(f.name, "Not Null", true);
         m.end_span();
         return m.alter_of(f.name);
     },
     "SELECT is_nullable FROM information_schema.columns WHERE table_schema = 'public' AND column_name = 'name';",
     "NO\n"},
    {"let a column be NULL",
     [](psql_model& m, psql_first& f) {
         m.set_bool(f.city, "Not Null", false);
         m.end_span();
         return m.alter_of(f.city) + "INSERT INTO customer (id, name, city) VALUES (4, 'Di', NULL);\n";
     },
     "SELECT is_nullable, (SELECT count(*) FROM customer) FROM information_schema.columns WHERE table_schema = "
     "'public' AND column_name = 'city';",
     "YES|4\n"},
    {"change a default",
     [](psql_model& m, psql_first& f) {
         m.set_text(f.city, "Default Expression", "'York'");
         m.end_span();
         return m.alter_of(f.city) + "INSERT INTO customer (id, name) VALUES (4, 'Di');\n";
     },
     "SELECT string_agg(city, ',' ORDER BY id) FROM customer;", "Ely,Ely,Ely,York\n"},
    {"drop a default",
     [](psql_model& m, psql_first& f) {
         m.set_text(f.city, "Default Expression", "");
         m.end_span();
         return m.alter_of(f.city);
     },
     "SELECT coalesce(column_default, '-') FROM information_schema.columns WHERE table_schema = 'public' AND "
     "column_name = 'city';",
     "-\n"},
    {"add a column",
     [](psql_model& m, psql_first& f) {
         opf::object* phone = m.column(f.customer, "PHONE", "varchar");
         m.set_int(phone, "Datatype Length", 30);
         m.set_text(phone, "Comment", "a number's text");
         m.end_span();
         return m.create_of(phone);
     },
     "SELECT col_description('customer'::regclass, 4), (SELECT count(*) FROM customer);", "a number's text|3\n"},
    {"drop a column", [](psql_model& m, psql_first& f) { return m.drop_of(f.city); },
     "SELECT count(*) FROM information_schema.columns WHERE table_schema = 'public' AND table_name = 'customer';",
     "2\n"},
    {"rename a primary key",
     [](psql_model& m, psql_first& f) {
         m.set_text(f.pk, "Name", "PK_CLIENT");
         m.end_span();
         return m.alter_of(f.pk);
     },
     "SELECT conname, (SELECT count(*) FROM pg_constraint WHERE contype = 'f') FROM pg_constraint WHERE contype = 'p' "
     "AND conrelid = 'customer'::regclass;",
     "pk_client|1\n"},
    {"change the columns of a key a relation uses",
     [](psql_model& m, psql_first& f) {
         // The key's kind changes from primary to unique and back: the
         // relation that uses it is dropped with it and comes back.
         m.set_int(f.pk, "Type", 0);
         m.set_int(f.pk, "Type", 1);
         m.set_text(f.pk, "Comment", "the key");
         m.end_span();
         return m.alter_of(f.pk);
     },
     "SELECT obj_description(oid, 'pg_constraint'), (SELECT count(*) FROM pg_constraint WHERE contype = 'f') FROM "
     "pg_constraint WHERE conname = 'pk_customer';",
     "the key|1\n"},
    {"add a unique key",
     [](psql_model& m, psql_first& f) {
         opf::object* key = m.key(f.orders, "UK_ORDERS_PLACED", false, {f.placed});
         m.end_span();
         return m.create_of(key);
     },
     "SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 'uk_orders_placed';", "UNIQUE (placed)\n"},
    {"drop a unique key", [](psql_model& m, psql_first& f) { return m.drop_of(f.uk); },
     "SELECT count(*) FROM pg_constraint WHERE conname = 'uk_customer_name';", "0\n"},
    {"change a unique key's columns",
     [](psql_model& m, psql_first& f) {
         m.add_reference(f.uk, "Columns", f.city);
         m.end_span();
         return m.alter_of(f.uk);
     },
     "SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 'uk_customer_name';",
     "UNIQUE (name, city)\n"},
    {"add an index",
     [](psql_model& m, psql_first& f) {
         opf::object* index = m.create(type::index, f.customer, "IX_CITY");
         opf::object* member = m.create(type::index_member, index, "");
         m.set_reference(member, "Column", f.city);
         m.end_span();
         return m.create_of(index);
     },
     "SELECT indexdef FROM pg_indexes WHERE indexname = 'ix_city';",
     "CREATE INDEX ix_city ON public.customer USING btree (city)\n"},
    {"drop an index", [](psql_model& m, psql_first& f) { return m.drop_of(f.index); },
     "SELECT count(*) FROM pg_indexes WHERE indexname = 'ix_placed';", "0\n"},
    {"rename an index",
     [](psql_model& m, psql_first& f) {
         m.set_text(f.index, "Name", "IX_ORDERS_PLACED");
         m.end_span();
         return m.alter_of(f.index);
     },
     "SELECT indexname FROM pg_indexes WHERE tablename = 'orders' ORDER BY 1;", "ix_orders_placed\npk_orders\n"},
    {"make an index unique",
     [](psql_model& m, psql_first& f) {
         m.set_bool(f.index, "Unique", true);
         m.end_span();
         return m.alter_of(f.index);
     },
     "SELECT indexdef FROM pg_indexes WHERE indexname = 'ix_placed';",
     "CREATE UNIQUE INDEX ix_placed ON public.orders USING btree (placed)\n"},
    {"turn an index member round",
     [](psql_model& m, psql_first& f) {
         m.set_bool(f.member, "Descending", true);
         m.end_span();
         return m.alter_of(f.member);
     },
     "SELECT indexdef FROM pg_indexes WHERE indexname = 'ix_placed';",
     "CREATE INDEX ix_placed ON public.orders USING btree (placed DESC)\n"},
    {"change a relation's delete rule",
     [](psql_model& m, psql_first& f) {
         m.set_int(f.relation, "Delete Rule", 2);
         m.end_span();
         return m.alter_of(f.relation) + "DELETE FROM customer WHERE id = 1;\n";
     },
     "SELECT count(*) FROM orders;", "1\n"},
    {"rename a relation",
     [](psql_model& m, psql_first& f) {
         m.set_text(f.relation, "Name", "FK_ORDER_PLACED_BY");
         m.end_span();
         return m.alter_of(f.relation);
     },
     "SELECT conname FROM pg_constraint WHERE contype = 'f';", "fk_order_placed_by\n"},
    {"drop a relation", [](psql_model& m, psql_first& f) { return m.drop_of(f.relation); },
     "SELECT count(*) FROM pg_constraint WHERE contype = 'f';", "0\n"},
    {"add a check",
     [](psql_model& m, psql_first& f) {
         opf::object* check = m.create(type::table_check_constraint, f.orders, "CK_ORDER");
         m.set_text(check, "Search Condition", "ORDER_ID > 0");
         m.end_span();
         return m.create_of(check);
     },
     "SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 'ck_order';", "CHECK ((order_id > 0))\n"},
    {"rename a check",
     [](psql_model& m, psql_first& f) {
         m.set_text(f.check, "Name", "CK_NAME_GIVEN");
         m.end_span();
         return m.alter_of(f.check);
     },
     "SELECT conname FROM pg_constraint WHERE contype = 'c' AND connamespace = 'public'::regnamespace;",
     "ck_name_given\n"},
    {"change a check's condition",
     [](psql_model& m, psql_first& f) {
         m.set_text(f.check, "Search Condition", "length(NAME) > 1");
         m.end_span();
         return m.alter_of(f.check);
     },
     "SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE contype = 'c' AND connamespace = "
     "'public'::regnamespace;",
     "CHECK ((length((name)::text) > 1))\n"},
    {"drop a check", [](psql_model& m, psql_first& f) { return m.drop_of(f.check); },
     "SELECT count(*) FROM pg_constraint WHERE contype = 'c' AND connamespace = 'public'::regnamespace;", "0\n"},
    {"comment a table and a column",
     [](psql_model& m, psql_first& f) {
         m.set_text(f.customer, "Comment", "who 'buys'");
         m.set_text(f.city, "Comment", "where");
         m.end_span();
         return m.alter_of(f.customer) + m.alter_of(f.city);
     },
     "SELECT obj_description('customer'::regclass) || '|' || col_description('customer'::regclass, 3);",
     "who 'buys'|where\n"},
    {"rename and retype a column at once",
     [](psql_model& m, psql_first& f) {
         m.set_text(f.placed, "Name", "PLACED_AT");
         m.set_type(f.placed, "timestamp");
         m.end_span();
         return m.alter_of(f.placed);
     },
     "SELECT data_type, (SELECT count(placed_at) FROM orders) FROM information_schema.columns WHERE column_name = "
     "'placed_at';",
     "timestamp without time zone|1\n"},
    {"rebuild a table, keeping its rows",
     [](psql_model& m, psql_first& f) {
         // A new NOT NULL column goes before the others, with a value to
         // insert (which the model reads as a blank).
         opf::object* code = m.column(f.customer, "CODE", "varchar");
         m.set_int(code, "Datatype Length", 5);
         m.set_bool(code, "Not Null", true);
         m.set_text(code, "Insert Value For Column", "'C'");
         EXPECT_TRUE(f.customer->set_child_order(code, 0));
         m.end_span();
         opf::delta_detail* table = m.change_of(f.customer->id());
         // The relation to the rebuilt table goes first and comes back last.
         return m.evaluate(f.relation, "Drop Script") + m.evaluate_change(table, "Rename To Temporary Script") +
                m.evaluate(f.customer, "Create Script") + m.evaluate_change(table, "Insert Data Script") +
                m.evaluate_change(table, "Drop Temporary Script") + m.evaluate(f.relation, "Create Script");
     },
     "SELECT string_agg(code || name, ',' ORDER BY id), count(*), (SELECT count(*) FROM pg_constraint WHERE contype "
     "= 'f'), (SELECT count(*) FROM pg_class WHERE relname LIKE 'qm_temp%') FROM customer;",
     " Ann, Bo, Cy|3|1|0\n"},
    {"add a relation",
     [](psql_model& m, psql_first& f) {
         // A second relation to the same parent: its column migrates in too.
         opf::object* relation = m.relation(f.orders, f.customer, "FK_ORDERS_BILLED_TO");
         m.end_span();
         std::string script;
         for (opf::delta_detail* created : m.summary()->created())
             if (created->object_type() == type::column) script += m.evaluate_change(created, "Create Script");
         return script + m.create_of(relation);
     },
     "SELECT count(*), (SELECT count(*) FROM orders) FROM pg_constraint WHERE contype = 'f';", "2|2\n"},
    {"add a view",
     [](psql_model& m, psql_first&) {
         m.set_option("Create Views", true);
         opf::object* view = m.create(type::view, nullptr, "ORDER_DATES");
         m.set_text(view, "User Defined View SQL", "SELECT ORDER_ID, PLACED FROM ORDERS");
         m.end_span();
         return m.create_of(view);
     },
     "SELECT count(*) FROM order_dates;", "2\n"},
    {"drop a view",
     [](psql_model& m, psql_first&) {
         m.set_option("Create Views", true);
         opf::object* view = m.create(type::view, nullptr, "ORDER_DATES");
         m.set_text(view, "User Defined View SQL", "SELECT ORDER_ID, PLACED FROM ORDERS");
         m.end_span();
         const std::string created = m.evaluate(view, "Create Script");
         m.begin_span();
         return created + m.drop_of(view);
     },
     "SELECT count(*), (SELECT count(*) FROM orders) FROM pg_views WHERE viewname = 'order_dates';", "0|2\n"},
    {"move a column, rebuilding its table through the whole generator",
     [](psql_model& m, psql_first& f) {
         EXPECT_TRUE(f.customer->set_child_order(f.city, 0));
         m.end_span();
         dbf::sg_context_impl context(&m.model(), m.summary(), true);
         context.set_option_set(m.options());
         std::string altered;
         EXPECT_TRUE(nbx::NBXModel::generateAlterScript(&m.model(), context, altered));
         return altered;
     },
     "SELECT string_agg(column_name, ',' ORDER BY ordinal_position), (SELECT string_agg(name || city, ',' ORDER BY "
     "id) FROM customer), (SELECT count(*) FROM pg_constraint WHERE contype = 'f') FROM information_schema.columns "
     "WHERE table_name = 'customer';",
     "city,id,name|AnnEly,BoEly,CyEly|1\n"},
};

class PsqlAlter : public ::testing::TestWithParam<psql_alter_case> {};

TEST_P(PsqlAlter, TheChangeRunsAndTheRowsStay) {
    QM_REQUIRE_SERVER(psql_alter_server(), "PostgreSQL");
    const psql_alter_case& c = GetParam();
    plugin_test::plugin_model m(361, QM_PLUGIN_FOLDER);
    psql_first_model first(m);
    m.begin_span();
    const std::string alter = c.change(m, first);
    EXPECT_NE(alter, "") << c.what;
    const qm_testing::command_result result = psql_alter_server().run_sql(
        "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + first.script + alter + "\n" + c.query);
    EXPECT_EQ(result.exit_code, 0) << c.what << "\n" << result.errors << "\n" << first.script << alter;
    EXPECT_EQ(result.output, c.expected) << c.what << "\n" << alter;
}

INSTANTIATE_TEST_SUITE_P(Changes, PsqlAlter, ::testing::ValuesIn(psql_alter_cases));

}  // namespace
