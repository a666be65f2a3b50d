// The PostgreSQL templates of the objects beside tables: schemas, sequences,
// views, functions, triggers, domains and types, created on a real
// PostgreSQL server and read back from its catalog.

#include <gtest/gtest.h>

#include <string>

#include "nbx/meta_type_ids.h"
#include "plugin_test_model.h"
#include "psql_first_model.h"
#include "test_servers.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::postgres_server& psql_objects_server() {
    static qm_testing::postgres_server running;
    return running;
}

class PsqlObjects : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* option : {"Create Views", "Create Triggers", "Create Functions", "Create Types",
                                   "Create PGSQL Sequences", "Create Column Domains"})
            m.set_option(option, true);
        m.commit();
    }
    std::string run(const std::string& sql) {
        const qm_testing::command_result result =
            psql_objects_server().run_sql("DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + sql);
        EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << sql;
        return result.output;
    }

    plugin_test::plugin_model m{361, QM_PLUGIN_FOLDER};
    psql_first_model first{m};
};

TEST_F(PsqlObjects, SequencesViewsFunctionsTriggersDomainsAndTypesRunAndReadBack) {
    QM_REQUIRE_SERVER(psql_objects_server(), "PostgreSQL");
    opf::object* sequence = m.create(type::pgsql_sequence, nullptr, "ORDER_NUMBERS");
    m.set_from_text(sequence, "Increment By", "5");
    m.set_from_text(sequence, "Start Value", "100");
    opf::object* view = m.create(type::view, nullptr, "CUSTOMER_NAMES");
    m.set_text(view, "User Defined View SQL", "SELECT ID, NAME FROM CUSTOMER");
    opf::object* function = m.create(type::function, nullptr, "UPPER_NAME");
    m.set_text(function, "Text", "BEGIN NEW.NAME := upper(NEW.NAME); RETURN NEW; END;");
    m.set_text(function, "Return Code", "trigger");
    m.set_text(function, "Function Language", "plpgsql");
    opf::object* trigger = m.create(type::trigger, first.customer, "TR_UPPER_NAME");
    m.set_int(trigger, "Trigger Type", 1);   // BEFORE
    m.set_int(trigger, "Trigger Level", 2);  // each row
    m.add_text(trigger, "Triggering Event", "UPDATE");
    m.set_reference(trigger, "Function", function);
    opf::object* domain = m.create(type::column_template, nullptr, "POSITIVE");
    m.set_type(domain, "integer");
    m.set_bool(domain, "Generate", true);
    m.set_bool(domain, "Not Null", true);
    opf::object* mood = m.create(type::type, nullptr, "MOOD");
    m.set_int(mood, "Type", 6);  // Enum
    m.add_text(mood, "Enum Values", "sad");
    m.add_text(mood, "Enum Values", "it's");
    opf::object* address = m.create(type::type, nullptr, "ADDRESS");
    m.set_int(address, "Type", 2);  // Object
    opf::object* street = m.create(type::type_attribute, address, "STREET");
    m.set_type(street, "text");

    const std::string script = first.script + m.evaluate(sequence, "Create Script") +
                               m.evaluate(view, "Create Script") + m.evaluate(function, "Create Script") +
                               m.evaluate(trigger, "Create Script") + m.evaluate(domain, "Create Script") +
                               m.evaluate(mood, "Create Script") + m.evaluate(address, "Create Script");
    EXPECT_EQ(run(script +
                  "SELECT increment_by || ' ' || start_value FROM pg_sequences WHERE sequencename = 'order_numbers';\n"
                  "SELECT string_agg(name, ',' ORDER BY id) FROM customer_names;\n"
                  "INSERT INTO customer (id, name) VALUES (9, 'zed');\n"
                  "SELECT name FROM customer WHERE id = 9;\n"
                  "SELECT format_type(typbasetype, typtypmod) || ' ' || typnotnull FROM pg_type WHERE typname = "
                  "'positive';\n"
                  "SELECT string_agg(enumlabel, ',' ORDER BY enumsortorder) FROM pg_enum;\n"
                  "SELECT attname || ' ' || format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = "
                  "'address'::regclass;"),
              "5 100\nAnn,Bo,Cy\nZED\ninteger true\nsad,it's\nstreet text\n")
        << script;
}

}  // namespace

namespace {

TEST_F(PsqlObjects, ATablespaceIsMadeWhereTheModelSaysAndDroppedAgain) {
    QM_REQUIRE_SERVER(psql_objects_server(), "PostgreSQL");
    const std::string location = psql_objects_server().make_server_folder("model_space");
    ASSERT_NE(location, "");
    opf::object* space = m.create(type::tablespace, nullptr, "MODEL_SPACE");
    m.set_text(space, "Tablespace Location", location);
    const std::string created = m.evaluate(space, "Create Script");
    EXPECT_EQ(
        run(created + "SELECT pg_tablespace_location(oid) FROM pg_tablespace WHERE spcname = 'model_space';\n" +
            m.evaluate(space, "Drop Script") + "SELECT count(*) FROM pg_tablespace WHERE spcname = 'model_space';"),
        location + "\n0\n")
        << created;
}

}  // namespace
