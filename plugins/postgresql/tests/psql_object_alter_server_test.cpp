// Alter scripts of the PostgreSQL objects beside tables (sequences, views,
// functions, triggers, rules, domains, types, tablespaces) on a real
// PostgreSQL server: the first model's database with the object made from
// its create script, the change's script run, the catalog read back.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "psql_first_model.h"
#include "psql_test_server.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::postgres_server& psql_object_alter_server() { return psql_test_server(); }

using psql_made = std::map<std::string, opf::object*>;
using psql_model = plugin_test::plugin_model;
using psql_first = psql_first_model;

struct psql_object_case {
    const char* what;
    // Makes the objects (kept by name) and answers their create scripts.
    std::function<std::string(psql_model&, psql_first&, psql_made&)> make;
    // Makes the change in the span and answers the scripts that carry it out.
    std::function<std::string(psql_model&, psql_first&, psql_made&)> change;
    const char* query;
    const char* expected;
};

opf::object* psql_make_sequence(psql_model& m, psql_made& made) {
    opf::object* sequence = m.create(type::pgsql_sequence, nullptr, "ORDER_NUMBERS");
    m.set_from_text(sequence, "Increment By", "5");
    m.set_from_text(sequence, "Start Value", "100");
    made["sequence"] = sequence;
    return sequence;
}

opf::object* psql_make_function(psql_model& m, psql_made& made) {
    opf::object* function = m.create(type::function, nullptr, "UPPER_NAME");
    m.set_text(function, "Text", "BEGIN NEW.NAME := upper(NEW.NAME); RETURN NEW; END;");
    m.set_text(function, "Return Code", "trigger");
    m.set_text(function, "Function Language", "plpgsql");
    made["function"] = function;
    return function;
}

opf::object* psql_make_trigger(psql_model& m, psql_first& f, psql_made& made) {
    opf::object* trigger = m.create(type::trigger, f.customer, "TR_UPPER_NAME");
    m.set_int(trigger, "Trigger Type", 1);   // BEFORE
    m.set_int(trigger, "Trigger Level", 2);  // each row
    m.add_text(trigger, "Triggering Event", "UPDATE");
    m.set_reference(trigger, "Function", made["function"]);
    made["trigger"] = trigger;
    return trigger;
}

opf::object* psql_make_rule(psql_model& m, psql_first& f, psql_made& made) {
    opf::object* rule = m.create(type::pgsql_rule, f.customer, "NO_DELETE");
    m.set_int(rule, "Event", 4);  // DELETE
    m.set_bool(rule, "Instead", true);
    made["rule"] = rule;
    return rule;
}

opf::object* psql_make_domain(psql_model& m, psql_first& f, psql_made& made) {
    opf::object* domain = m.create(type::column_template, nullptr, "POSITIVE");
    m.set_type(domain, "integer");
    m.set_bool(domain, "Generate", true);
    made["domain"] = domain;
    // A column of the domain, so that a drop of it would show.
    opf::object* column = m.create(type::column, f.customer, "RANK");
    m.set_reference(column, "DB Template", domain);
    made["ranked"] = column;
    return domain;
}

std::string psql_create_all(psql_model& m, std::initializer_list<opf::object*> objects) {
    m.commit();
    std::string script;
    for (opf::object* o : objects) script += m.evaluate(o, "Create Script");
    return script;
}

const std::vector<psql_object_case> psql_object_cases = {
    {"rename a sequence and change its steps, bounds, cache and cycling",
     [](psql_model& m, psql_first&, psql_made& made) { return psql_create_all(m, {psql_make_sequence(m, made)}); },
     [](psql_model& m, psql_first&, psql_made& made) {
         opf::object* sequence = made["sequence"];
         m.set_text(sequence, "Name", "ORDER_NOS");
         m.set_from_text(sequence, "Increment By", "2");
         m.set_from_text(sequence, "Min Value", "10");
         m.set_from_text(sequence, "Max Value", "9000");
         m.set_from_text(sequence, "Start Value", "50");
         m.set_from_text(sequence, "Cache", "4");
         m.set_bool(sequence, "Cycle", true);
         m.set_text(sequence, "Comment", "numbers' source");
         m.end_span();
         return m.alter_of(sequence);
     },
     "SELECT sequencename, increment_by, min_value, max_value, cache_size, cycle, (SELECT nextval('order_nos')), "
     "obj_description('order_nos'::regclass) FROM pg_sequences;",
     "order_nos|2|10|9000|4|t|50|numbers' source\n"},
    {"a sequence comes to belong to a column",
     [](psql_model& m, psql_first&, psql_made& made) { return psql_create_all(m, {psql_make_sequence(m, made)}); },
     [](psql_model& m, psql_first& f, psql_made& made) {
         m.set_reference(made["sequence"], "Owned By", f.id);
         m.end_span();
         return m.alter_of(made["sequence"]) + "ALTER TABLE customer DROP COLUMN id CASCADE;\n";
     },
     "SELECT count(*) FROM pg_sequences;", "0\n"},
    {"rename a view and comment it",
     [](psql_model& m, psql_first&, psql_made& made) {
         opf::object* view = m.create(type::view, nullptr, "CUSTOMER_NAMES");
         m.set_text(view, "User Defined View SQL", "SELECT ID, NAME FROM CUSTOMER");
         made["view"] = view;
         return psql_create_all(m, {view});
     },
     [](psql_model& m, psql_first&, psql_made& made) {
         m.set_text(made["view"], "Name", "CLIENT_NAMES");
         m.set_text(made["view"], "Comment", "who's who");
         m.end_span();
         return m.alter_of(made["view"]);
     },
     "SELECT string_agg(name, ',' ORDER BY id), obj_description('client_names'::regclass) FROM client_names;",
     "Ann,Bo,Cy|who's who\n"},
    {"move a sequence, a function and a renamed view to another schema",
     [](psql_model& m, psql_first&, psql_made& made) {
         m.set_option("Generate Schema Names", true);
         made["schema"] = m.create(type::schema, nullptr, "ARCHIVE");
         opf::object* view = m.create(type::view, nullptr, "CUSTOMER_NAMES");
         m.set_text(view, "User Defined View SQL", "SELECT ID, NAME FROM CUSTOMER");
         made["view"] = view;
         return psql_create_all(m, {made["schema"], psql_make_sequence(m, made), psql_make_function(m, made), view});
     },
     [](psql_model& m, psql_first&, psql_made& made) {
         m.set_reference(made["sequence"], "Schema", made["schema"]);
         m.set_reference(made["function"], "Schema", made["schema"]);
         m.set_text(made["view"], "Name", "CLIENT_NAMES");
         m.set_reference(made["view"], "Schema", made["schema"]);
         m.end_span();
         return m.alter_of(made["sequence"]) + m.alter_of(made["function"]) + m.alter_of(made["view"]);
     },
     "SELECT (SELECT string_agg(name, ',' ORDER BY id) FROM archive.client_names), (SELECT schemaname FROM "
     "pg_sequences), (SELECT pronamespace::regnamespace FROM pg_proc WHERE proname = 'upper_name');",
     "Ann,Bo,Cy|archive|archive\n"},
    {"rename a function and change its options",
     [](psql_model& m, psql_first&, psql_made& made) { return psql_create_all(m, {psql_make_function(m, made)}); },
     [](psql_model& m, psql_first&, psql_made& made) {
         opf::object* function = made["function"];
         m.set_text(function, "Name", "UPPER_NAMES");
         m.set_int(function, "Volatility", 2);
         m.set_text(function, "Comment", "it's upper");
         m.end_span();
         return m.alter_of(function);
     },
     "SELECT proname, provolatile, obj_description(oid, 'pg_proc') FROM pg_proc WHERE proname LIKE 'upper_name%';",
     "upper_names|s|it's upper\n"},
    {"change a function's body",
     [](psql_model& m, psql_first& f, psql_made& made) {
         psql_make_function(m, made);
         return psql_create_all(m, {made["function"], psql_make_trigger(m, f, made)});
     },
     [](psql_model& m, psql_first&, psql_made& made) {
         m.set_text(made["function"], "Text", "BEGIN NEW.NAME := lower(NEW.NAME); RETURN NEW; END;");
         m.end_span();
         // The trigger goes with the function's drop and comes back.
         return m.alter_of(made["function"]) + m.evaluate(made["trigger"], "Create Script") +
                "UPDATE customer SET name = 'ZED' WHERE id = 1;\n";
     },
     "SELECT name FROM customer WHERE id = 1;", "zed\n"},
    {"rename a trigger",
     [](psql_model& m, psql_first& f, psql_made& made) {
         psql_make_function(m, made);
         return psql_create_all(m, {made["function"], psql_make_trigger(m, f, made)});
     },
     [](psql_model& m, psql_first&, psql_made& made) {
         m.set_text(made["trigger"], "Name", "TR_NAME_UP");
         m.set_text(made["trigger"], "Comment", "name's case");
         m.end_span();
         return m.alter_of(made["trigger"]);
     },
     "SELECT tgname, obj_description(oid, 'pg_trigger') FROM pg_trigger WHERE NOT tgisinternal;",
     "tr_name_up|name's case\n"},
    {"change a trigger's events",
     [](psql_model& m, psql_first& f, psql_made& made) {
         psql_make_function(m, made);
         return psql_create_all(m, {made["function"], psql_make_trigger(m, f, made)});
     },
     [](psql_model& m, psql_first&, psql_made& made) {
         m.add_text(made["trigger"], "Triggering Event", "DELETE");
         m.end_span();
         return m.alter_of(made["trigger"]) + "INSERT INTO customer (id, name) VALUES (7, 'gil');\n";
     },
     // The trigger fires on inserts (the model's first event), updates and now deletes.
     "SELECT (SELECT name FROM customer WHERE id = 7), tgtype & 28 FROM pg_trigger WHERE NOT tgisinternal;",
     "GIL|28\n"},
    {"create a rule",
     [](psql_model& m, psql_first& f, psql_made& made) { return psql_create_all(m, {psql_make_rule(m, f, made)}); },
     [](psql_model&, psql_first&, psql_made&) { return std::string("DELETE FROM customer;\n"); },
     "SELECT count(*), (SELECT ev_type FROM pg_rewrite WHERE rulename = 'no_delete') FROM customer;", "3|4\n"},
    {"change a rule's command",
     [](psql_model& m, psql_first& f, psql_made& made) { return psql_create_all(m, {psql_make_rule(m, f, made)}); },
     [](psql_model& m, psql_first&, psql_made& made) {
         m.set_text(made["rule"], "Name", "SOFT_DELETE");
         m.set_text(made["rule"], "Command", "UPDATE CUSTOMER SET CITY = 'gone' WHERE ID = OLD.ID");
         m.set_text(made["rule"], "Where Condition", "OLD.ID > 0");
         m.end_span();
         return m.alter_of(made["rule"]) + "DELETE FROM customer;\n";
     },
     "SELECT string_agg(city, ',' ORDER BY id) FROM customer;", "gone,gone,gone\n"},
    {"comment and drop a rule",
     [](psql_model& m, psql_first& f, psql_made& made) { return psql_create_all(m, {psql_make_rule(m, f, made)}); },
     [](psql_model& m, psql_first&, psql_made& made) {
         m.set_text(made["rule"], "Comment", "keep 'em");
         m.end_span();
         const std::string commented = m.alter_of(made["rule"]);
         m.begin_span();
         return commented +
                "SELECT obj_description(oid, 'pg_rewrite') FROM pg_rewrite WHERE rulename = "
                "'no_delete';\n" +
                m.drop_of(made["rule"]) + "DELETE FROM customer WHERE id = 3;\n";
     },
     "SELECT count(*) FROM customer;", "keep 'em\n2\n"},
    {"a domain becomes NOT NULL and is renamed, keeping its columns",
     [](psql_model& m, psql_first& f, psql_made& made) {
         psql_make_domain(m, f, made);
         m.commit();
         return m.evaluate(made["domain"], "Create Script") + m.evaluate(made["ranked"], "Create Script") +
                "UPDATE customer SET rank = id;\n";
     },
     [](psql_model& m, psql_first&, psql_made& made) {
         m.set_bool(made["domain"], "Not Null", true);
         m.set_text(made["domain"], "Name", "RANKING");
         m.set_text(made["domain"], "Comment", "a rank's domain");
         m.end_span();
         return m.alter_of(made["domain"]);
     },
     "SELECT typname, typnotnull, obj_description(oid, 'pg_type'), (SELECT sum(rank) FROM customer) FROM pg_type "
     "WHERE typname IN ('positive', 'ranking');",
     "ranking|t|a rank's domain|6\n"},
    {"a domain's check gets a comment, named on the domain",
     [](psql_model& m, psql_first& f, psql_made& made) {
         psql_make_domain(m, f, made);
         opf::object* check = m.create(type::column_check_constraint, made["domain"], "CK_POSITIVE");
         m.set_text(check, "Search Condition", "VALUE > 0");
         m.set_bool(check, "Generate Name", true);
         made["check"] = check;
         m.commit();
         return m.evaluate(made["domain"], "Create Script") + m.evaluate(made["ranked"], "Create Script");
     },
     [](psql_model& m, psql_first&, psql_made& made) {
         m.set_text(made["check"], "Comment", "above nought");
         m.end_span();
         return m.alter_of(made["check"]);
     },
     "SELECT conname, obj_description(oid, 'pg_constraint') FROM pg_constraint WHERE conname = 'ck_positive';",
     "ck_positive|above nought\n"},
    {"a composite type is renamed",
     [](psql_model& m, psql_first&, psql_made& made) {
         opf::object* address = m.create(type::type, nullptr, "ADDRESS");
         m.set_int(address, "Type", 2);  // Object
         opf::object* street = m.create(type::type_attribute, address, "STREET");
         m.set_type(street, "text");
         made["type"] = address;
         return psql_create_all(m, {address});
     },
     [](psql_model& m, psql_first&, psql_made& made) {
         m.set_text(made["type"], "Comment", "where's that");
         m.end_span();
         return m.alter_of(made["type"]);
     },
     "SELECT obj_description('address'::regtype, 'pg_type');", "where's that\n"},
};

class PsqlObjectAlter : public ::testing::TestWithParam<psql_object_case> {};

TEST_P(PsqlObjectAlter, TheChangeRunsAndTheCatalogShowsIt) {
    QM_REQUIRE_SERVER(psql_object_alter_server(), "PostgreSQL");
    const psql_object_case& c = GetParam();
    psql_model m(361, QM_PLUGIN_FOLDER);
    for (const char* option : {"Create Views", "Create Triggers", "Create Functions", "Create Types",
                               "Create PGSQL Sequences", "Create Column Domains"})
        m.set_option(option, true);
    psql_first_model first(m);
    psql_made made;
    const std::string created = c.make(m, first, made);
    m.begin_span();
    const std::string alter = c.change(m, first, made);
    EXPECT_NE(alter, "") << c.what;
    const qm_testing::command_result result = psql_object_alter_server().run_sql(
        "DROP SCHEMA IF EXISTS archive CASCADE;\nDROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + first.script +
        created + alter + "\n" + c.query);
    EXPECT_EQ(result.exit_code, 0) << c.what << "\n" << result.errors << "\n" << created << alter;
    EXPECT_EQ(result.output, c.expected) << c.what << "\n" << created << alter;
}

INSTANTIATE_TEST_SUITE_P(Changes, PsqlObjectAlter, ::testing::ValuesIn(psql_object_cases));

}  // namespace
