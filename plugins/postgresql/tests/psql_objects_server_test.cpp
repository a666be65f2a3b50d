// The PostgreSQL templates of the objects beside tables: schemas, sequences,
// views, functions, triggers, domains, types, tablespaces and materialized
// views, tables that inherit, and relations the server takes otherwise than
// the model says, created on a real PostgreSQL server and read back from its
// catalog.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dbf/schema_generation.h"
#include "dbf/sg_context_impl.h"
#include "nbx/database_interfaces.h"
#include "nbx/ddl_generation.h"
#include "nbx/meta_type_ids.h"
#include "plugin_test_model.h"
#include "psql_first_model.h"
#include "psql_test_server.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::postgres_server& psql_objects_server() { return psql_test_server(); }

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

namespace {

TEST_F(PsqlObjects, ATablespaceIsRenamedAndMovedToANewLocation) {
    QM_REQUIRE_SERVER(psql_objects_server(), "PostgreSQL");
    const std::string first_place = psql_objects_server().make_server_folder("first_place");
    const std::string second_place = psql_objects_server().make_server_folder("second_place");
    ASSERT_NE(first_place, "");
    ASSERT_NE(second_place, "");
    opf::object* space = m.create(type::tablespace, nullptr, "SPACE_A");
    m.set_text(space, "Tablespace Location", first_place);
    const std::string created = m.evaluate(space, "Create Script");
    m.begin_span();
    m.set_text(space, "Name", "SPACE_B");
    m.set_text(space, "Comment", "b's place");
    m.end_span();
    const std::string renamed = m.alter_of(space);
    m.begin_span();
    m.set_text(space, "Tablespace Location", second_place);
    m.end_span();
    const std::string moved = m.alter_of(space);
    EXPECT_EQ(run(created + renamed +
                  "SELECT spcname, shobj_description(oid, 'pg_tablespace') FROM pg_tablespace WHERE spcname LIKE "
                  "'space%';\n" +
                  moved +
                  "SELECT spcname, pg_tablespace_location(oid) FROM pg_tablespace WHERE spcname LIKE 'space%';\n"
                  "DROP TABLESPACE space_b;"),
              "space_b|b's place\nspace_b|" + second_place + "\n")
        << renamed << moved;
}

TEST_F(PsqlObjects, TablesInheritAndTakeTheirStorageOptionsAndTablespace) {
    QM_REQUIRE_SERVER(psql_objects_server(), "PostgreSQL");
    const std::string location = psql_objects_server().make_server_folder("table_space");
    ASSERT_NE(location, "");
    opf::object* space = m.create(type::tablespace, nullptr, "TABLE_SPACE");
    m.set_text(space, "Tablespace Location", location);
    opf::object* vip = m.create(type::table, nullptr, "VIP_CUSTOMER");
    m.column(vip, "LEVEL", "smallint");
    ASSERT_TRUE(vip->add_inherits_from(first.customer));
    m.set_int(vip, "Fill Factor", 70);
    m.set_bool(vip, "OIDS", false);
    m.set_reference(vip, "TABLESPACE", space);
    opf::object* old_style = m.create(type::table, nullptr, "OLD_STYLE");
    m.column(old_style, "A", "integer");
    m.set_bool(old_style, "OIDS", true);
    m.commit();
    const std::string script =
        m.evaluate(space, "Create Script") + m.evaluate(vip, "Create Script") + m.evaluate(old_style, "Create Script");
    EXPECT_NE(script.find("-- WARNING: PostgreSQL 12 and later have no table OIDs; OLD_STYLE"), std::string::npos)
        << script;
    EXPECT_EQ(run(first.script + script +
                  "INSERT INTO vip_customer (id, name, level) VALUES (8, 'Vi', 1);\n"
                  "SELECT string_agg(name, ',' ORDER BY id) FROM customer;\n"
                  "SELECT reloptions, (SELECT spcname FROM pg_tablespace WHERE oid = reltablespace) FROM pg_class "
                  "WHERE relname = 'vip_customer';\n"
                  "SELECT string_agg(attname, ',' ORDER BY attnum) FROM pg_attribute WHERE attrelid = "
                  "'vip_customer'::regclass AND attnum > 0;\n"
                  "DROP TABLE vip_customer;\nDROP TABLESPACE table_space;"),
              "Ann,Bo,Cy,Vi\n{fillfactor=70}|table_space\nid,name,city,level\n")
        << script;
}

TEST_F(PsqlObjects, MaterializedViewsOnViewsOnViewsWithIndexesAndKeys) {
    QM_REQUIRE_SERVER(psql_objects_server(), "PostgreSQL");
    m.set_option("Create Materialized Views", true);
    m.set_option("Create Indexes", true);
    opf::object* named = m.create(type::view, nullptr, "NAMED");
    m.set_text(named, "User Defined View SQL", "SELECT ID, NAME, CITY FROM CUSTOMER WHERE NAME IS NOT NULL");
    opf::object* in_ely = m.create(type::view, nullptr, "IN_ELY");
    m.set_text(in_ely, "User Defined View SQL", "SELECT ID, NAME FROM NAMED WHERE CITY = 'Ely'");
    opf::object* snapshot = m.create(type::materialized_view, nullptr, "ELY_SNAPSHOT");
    m.set_text(snapshot, "User Defined View SQL", "SELECT ID, NAME FROM IN_ELY");
    m.set_int(snapshot, "Fill Factor", 60);
    m.set_text(snapshot, "Comment", "Ely's people");
    opf::object* snapshot_id = m.create(type::mview_column, snapshot, "CUSTOMER_ID");
    opf::object* snapshot_name = m.create(type::mview_column, snapshot, "CUSTOMER_NAME");
    m.set_text(snapshot_name, "Comment", "the name");
    opf::object* index = m.create(type::index, snapshot, "IX_SNAPSHOT_NAME");
    opf::object* member = m.create(type::index_member, index, "");
    m.set_reference(member, "Column", snapshot_name);
    opf::object* key = m.create(type::key_constraint, snapshot, "UK_SNAPSHOT_ID");
    m.set_int(key, "Type", 0);
    m.add_reference(key, "Columns", snapshot_id);
    m.set_option("Generate UK", true);
    m.commit();
    const std::string script = m.evaluate(named, "Create Script") + m.evaluate(in_ely, "Create Script") +
                               m.evaluate(snapshot, "Create Script");
    EXPECT_NE(script.find("-- WARNING: PostgreSQL takes no key constraint on the materialized view ELY_SNAPSHOT"),
              std::string::npos)
        << script;
    EXPECT_EQ(run(first.script + script +
                  "SELECT string_agg(customer_name, ',' ORDER BY customer_id) FROM ely_snapshot;\n"
                  "SELECT obj_description('ely_snapshot'::regclass), col_description('ely_snapshot'::regclass, 2), "
                  "(SELECT reloptions FROM pg_class WHERE relname = 'ely_snapshot');\n"
                  "SELECT indexdef FROM pg_indexes WHERE tablename = 'ely_snapshot' ORDER BY 1;\n" +
                  m.evaluate(snapshot, "Drop Script") + "SELECT count(*) FROM pg_matviews;"),
              "Ann,Bo,Cy\nEly's people|the name|{fillfactor=60}\n"
              "CREATE INDEX ix_snapshot_name ON public.ely_snapshot USING btree (customer_name)\n"
              "CREATE UNIQUE INDEX uk_snapshot_id ON public.ely_snapshot USING btree (customer_id)\n0\n")
        << script;
}

// Records the warnings of a generation run.
class psql_warning_context : public dbf::sg_context_impl {
public:
    using dbf::sg_context_impl::sg_context_impl;
    void write_warning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

TEST_F(PsqlObjects, AMatchPartialRelationIsMadeMatchSimpleAndTheRunSaysSo) {
    QM_REQUIRE_SERVER(psql_objects_server(), "PostgreSQL");
    m.set_int(first.relation, "Match Type", 1);  // MATCH PARTIAL
    m.commit();
    dbf::schema_generation* made = nullptr;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(361, made));
    const std::unique_ptr<dbf::schema_generation> generator(made);
    psql_warning_context context(&m.model(), nullptr, false);
    context.set_option_set(m.options());
    nbx::selectObjectsToGenerate(&m.model(), context, nullptr, {}, {});
    generator->set_context(&context);
    ASSERT_TRUE(generator->do_schema_generation());
    std::string script;
    for (const std::string& text : generator->generated_scripts()) script += text;
    EXPECT_EQ(context.warnings,
              std::vector<std::string>{"WARNING: PostgreSQL has no MATCH PARTIAL; FK_ORDERS_CUSTOMER is MATCH SIMPLE, "
                                       "which does not check a key that is partly null"})
        << script;
    EXPECT_EQ(run(script + psql_first_model::rows +
                  "SELECT confmatchtype FROM pg_constraint WHERE conname = 'fk_orders_customer';"),
              "s\n")
        << script;
}

}  // namespace
