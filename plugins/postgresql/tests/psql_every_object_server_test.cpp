// One PostgreSQL model holding every kind of object the plug-in generates
// (schemas, a tablespace, types, domains, sequences, tables with every
// column datatype of the catalog, defaults, checks, keys, indexes, relations
// with every rule, views on views, a materialized view, functions, triggers,
// rules, roles and a user with privileges, comments) becomes, through the
// generator, a create script that a real PostgreSQL server runs without an
// error; the server's catalog is then read back object by object.

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dbf/schema_generation.h"
#include "dbf/sg_context_impl.h"
#include "nbx/database_interfaces.h"
#include "nbx/ddl_generation.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "plugin_test_model.h"
#include "psql_test_server.h"

namespace {

namespace type = nbx::meta_type;

qm_testing::postgres_server& psql_every_object_server() { return psql_test_server(); }

// Every datatype of the PostgreSQL catalog a column can take, with the name
// the server's format_type gives it back under (with the default length or
// precision the model gives the type).
struct psql_column_type {
    const char* catalog;
    const char* server;
};

const std::vector<psql_column_type> psql_column_types = {
    {"boolean", "boolean"},
    {"smallint", "smallint"},
    {"integer", "integer"},
    {"bigint", "bigint"},
    {"serial", "integer"},
    {"bigserial", "bigint"},
    {"decimal", "numeric(10,2)"},
    {"numeric", "numeric"},
    {"real", "real"},
    {"double precision", "double precision"},
    {"float", "double precision"},
    {"char", "character(1)"},
    {"varchar", "character varying(40)"},
    {"text", "text"},
    {"bit", "bit(1)"},
    {"bit varying", "bit varying(20)"},
    {"bytea", "bytea"},
    {"money", "money"},
    {"date", "date"},
    {"time", "time without time zone"},
    {"time with time zone", "time(6) with time zone"},
    {"time without time zone", "time(6) without time zone"},
    {"timestamp", "timestamp without time zone"},
    {"timestamp with time zone", "timestamp(6) with time zone"},
    {"timestamp without time zone", "timestamp(6) without time zone"},
    {"interval", "interval"},
    {"point", "point"},
    {"line", "line"},
    {"lseg", "lseg"},
    {"box", "box"},
    {"path", "path"},
    {"polygon", "polygon"},
    {"circle", "circle"},
    {"cidr", "cidr"},
    {"inet", "inet"},
    {"macaddr", "macaddr"},
    {"uuid", "uuid"},
    {"tsvector", "tsvector"},
    {"tsquery", "tsquery"},
    {"xml", "xml"},
    {"txid_snapshot", "txid_snapshot"},
};

// The catalog's pseudo-types, which no column takes: the functions' own
// types. Each is used by a function of the model (trigger by the trigger's
// function), except those the server lets only functions written in C use
// ("any", cstring, language_handler) and opaque, which the server no longer
// has.
struct psql_function_type {
    const char* catalog;
    const char* parameter;  // "" when the function takes none
    const char* result;
    const char* body;
};

const std::vector<psql_function_type> psql_function_types = {
    {"anyelement", "anyelement", "anyelement", "SELECT $1"},
    {"anyarray", "anyarray", "integer", "SELECT array_length($1, 1)"},
    {"anynonarray", "anynonarray", "text", "SELECT $1::text"},
    {"anyenum", "anyenum", "text", "SELECT $1::text"},
    {"record", "", "record", "SELECT 1, 'one'::text"},
    {"void", "", "void", "SELECT"},
};
const std::set<std::string> psql_c_only_types = {"any", "cstring", "language_handler", "opaque"};

// Records the warnings of the run.
class psql_every_object_context : public dbf::sg_context_impl {
public:
    using dbf::sg_context_impl::sg_context_impl;
    void write_warning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

class PsqlEveryObject : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* option : {"Create Tables",
                                   "Generate PK",
                                   "Generate UK",
                                   "Generate FK",
                                   "Create Indexes",
                                   "Generate PK Constraint Name",
                                   "Generate UK Constraint Name",
                                   "Generate FK Constraint Name",
                                   "Generate Comments",
                                   "Generate FK With Alter",
                                   "Create Views",
                                   "Create Materialized Views",
                                   "Create Triggers",
                                   "Create Table Triggers At End",
                                   "Create Functions",
                                   "Create Types",
                                   "Create PGSQL Sequences",
                                   "Create Column Domains",
                                   "Create PGSQL Rules",
                                   "Create Roles",
                                   "Create Schema",
                                   "Create Tablespaces",
                                   "Generate Schema Names"})
            m.set_option(option, true);
        m.set_option("Generate Headers", true);
        run_id = std::to_string(::getpid());
    }
    void TearDown() override {
        if (!psql_every_object_server().running()) return;
        psql_every_object_server().run_sql(
            "DROP SCHEMA IF EXISTS sales CASCADE;\nDROP SCHEMA public CASCADE;\n"
            "CREATE SCHEMA public;\nDROP TABLESPACE IF EXISTS every_space;\n"
            "DROP ROLE IF EXISTS qm_clerk_" +
            run_id + ", qm_staff_" + run_id + ";");
    }
    opf::object* commented(opf::object* o, const std::string& comment) {
        m.set_text(o, "Comment", comment);
        return o;
    }

    plugin_test::plugin_model m{361, QM_PLUGIN_FOLDER};
    std::string run_id;
};

TEST_F(PsqlEveryObject, TheCreateScriptRunsAndTheCatalogShowsEveryObject) {
    QM_REQUIRE_SERVER(psql_every_object_server(), "PostgreSQL");
    const std::string location = psql_every_object_server().make_server_folder("every_space");
    ASSERT_NE(location, "");

    // Every built-in type of the model is one of the lists above.
    std::vector<opf::object*> children;
    m.root()->children(children);
    std::size_t catalog_types = 0;
    for (const opf::object* child : children) {
        if (child->type() != type::type) continue;
        ++catalog_types;
        const std::string name = opf::object_name(child);
        bool listed = psql_c_only_types.count(name) != 0 || name == "trigger";
        for (const psql_column_type& t : psql_column_types) listed = listed || name == t.catalog;
        for (const psql_function_type& t : psql_function_types) listed = listed || name == t.catalog;
        EXPECT_TRUE(listed) << name << " is in the catalog but not in the test";
    }
    EXPECT_EQ(catalog_types, psql_column_types.size() + psql_function_types.size() + psql_c_only_types.size() + 1);

    opf::object* sales = commented(m.create(type::schema, nullptr, "SALES"), "the sales' schema");
    opf::object* space = commented(m.create(type::tablespace, nullptr, "EVERY_SPACE"), "room's place");
    m.set_text(space, "Tablespace Location", location);
    opf::object* mood = commented(m.create(type::type, nullptr, "MOOD"), "how one's feeling");
    m.set_int(mood, "Type", 6);  // Enum
    m.add_text(mood, "Enum Values", "sad");
    m.add_text(mood, "Enum Values", "it's fine");
    opf::object* address = commented(m.create(type::type, nullptr, "ADDRESS"), "where");
    m.set_int(address, "Type", 2);  // Object
    m.set_type(m.create(type::type_attribute, address, "STREET"), "text");
    m.set_type(m.create(type::type_attribute, address, "ZIP"), "integer");
    opf::object* positive = commented(m.create(type::column_template, nullptr, "POSITIVE"), "above nought");
    m.set_type(positive, "integer");
    m.set_bool(positive, "Generate", true);
    m.set_bool(positive, "Not Null", true);
    opf::object* numbers = commented(m.create(type::pgsql_sequence, nullptr, "NUMBERS"), "counts");
    m.set_reference(numbers, "Schema", sales);
    m.set_from_text(numbers, "Increment By", "10");
    m.set_from_text(numbers, "Start Value", "1000");

    // A table with every column datatype, defaults and checks, keys and an index.
    opf::object* all_types = commented(m.create(type::table, nullptr, "ALL_TYPES"), "every type's column");
    m.set_reference(all_types, "TABLESPACE", space);
    m.set_int(all_types, "Fill Factor", 90);
    std::vector<opf::object*> columns;
    for (std::size_t i = 0; i < psql_column_types.size(); ++i) {
        opf::object* column = m.column(all_types, "C" + std::to_string(i), psql_column_types[i].catalog);
        columns.push_back(column);
    }
    m.set_bool(columns[2], "Not Null", true);
    m.set_int(columns[6], "Datatype Precision", 10);
    m.set_int(columns[6], "Datatype Scale", 2);
    m.set_int(columns[12], "Datatype Length", 40);
    m.set_text(columns[12], "Default Expression", "'it''s none'");
    m.set_text(columns[3], "Default Expression", "nextval('SALES.NUMBERS')");
    m.set_text(columns[18], "Default Expression", "CURRENT_DATE");
    commented(columns[13], "a column's note");
    opf::object* column_check = m.create(type::column_check_constraint, columns[1], "CK_SMALL");
    m.set_text(column_check, "Search Condition", "C1 BETWEEN 0 AND 100");
    opf::object* table_check = commented(m.create(type::table_check_constraint, all_types, "CK_TIMES"), "in order");
    m.set_text(table_check, "Search Condition", "C22 <= C24");
    opf::object* ranked = m.create(type::column, all_types, "RANKED");
    m.set_reference(ranked, "DB Template", positive);
    m.set_text(ranked, "Default Expression", "1");
    opf::object* feeling = m.create(type::column, all_types, "FEELING");
    m.set_reference(feeling, "Datatype", mood);
    m.key(all_types, "PK_ALL_TYPES", true, {columns[2]});
    m.key(all_types, "UK_ALL_TYPES", false, {columns[12], columns[18]});
    opf::object* index = commented(m.create(type::index, all_types, "IX_ALL_TYPES"), "by time");
    opf::object* member = m.create(type::index_member, index, "");
    m.set_reference(member, "Column", columns[22]);
    m.set_bool(member, "Descending", true);

    // A parent in the schema and a child with one relation per rule.
    opf::object* parent = commented(m.create(type::table, nullptr, "PARENT"), "parent's table");
    m.set_reference(parent, "Schema", sales);
    opf::object* parent_id = m.column(parent, "ID", "integer");
    m.set_bool(parent_id, "Not Null", true);
    m.set_text(parent_id, "Default Expression", "0");
    m.column(parent, "LABEL", "text");
    m.key(parent, "PK_PARENT", true, {parent_id});
    opf::object* child = m.create(type::table, nullptr, "CHILD");
    opf::object* child_id = m.column(child, "CHILD_ID", "integer");
    m.set_bool(child_id, "Not Null", true);
    m.key(child, "PK_CHILD", true, {child_id});
    for (int rule = 0; rule < 5; ++rule) {
        opf::object* relation = m.relation(child, parent, "FK_RULE_" + std::to_string(rule));
        m.set_int(relation, "Delete Rule", rule);
        m.set_int(relation, "Update Rule", (rule + 1) % 5);
        m.set_int(relation, "Match Type", rule % 3);  // FULL, PARTIAL, SIMPLE
        if (rule == 0) commented(relation, "a rule's relation");
    }

    // Views on views, a materialized view on them, a rule on a view.
    opf::object* labels = commented(m.create(type::view, nullptr, "LABELS"), "labels' view");
    m.set_text(labels, "User Defined View SQL", "SELECT ID, LABEL FROM SALES.PARENT");
    opf::object* long_labels = m.create(type::view, nullptr, "LONG_LABELS");
    m.set_text(long_labels, "User Defined View SQL", "SELECT ID, LABEL FROM LABELS WHERE length(LABEL) > 3");
    opf::object* frozen = commented(m.create(type::materialized_view, nullptr, "FROZEN_LABELS"), "kept");
    m.set_text(frozen, "User Defined View SQL", "SELECT ID, LABEL FROM LONG_LABELS");
    opf::object* keep = commented(m.create(type::pgsql_rule, labels, "KEEP_LABELS"), "no deletes");
    m.set_int(keep, "Event", 4);  // DELETE
    m.set_bool(keep, "Instead", true);

    // Functions of every pseudo-type, a trigger function and its trigger.
    std::vector<opf::object*> functions;
    for (std::size_t i = 0; i < psql_function_types.size(); ++i) {
        const psql_function_type& t = psql_function_types[i];
        opf::object* function = m.create(type::function, nullptr, "F_" + std::to_string(i));
        if (*t.parameter != '\0') m.set_type(m.create(type::param, function, "P"), t.parameter);
        m.set_text(function, "Return Code", t.result);
        m.set_text(function, "Text", t.body);
        m.set_text(function, "Function Language", "sql");
        functions.push_back(function);
    }
    opf::object* stamp = commented(m.create(type::function, nullptr, "STAMP"), "stamps a row");
    m.set_text(stamp, "Return Code", "trigger");
    m.set_text(stamp, "Text", "BEGIN NEW.CHILD_ID := NEW.CHILD_ID + 1000; RETURN NEW; END;");
    m.set_text(stamp, "Function Language", "plpgsql");
    opf::object* trigger = commented(m.create(type::trigger, child, "TR_STAMP"), "the stamp's trigger");
    m.set_int(trigger, "Trigger Type", 1);              // BEFORE
    m.set_int(trigger, "Trigger Level", 2);             // each row
    m.add_text(trigger, "Triggering Event", "UPDATE");  // after the model's first event, INSERT
    m.set_reference(trigger, "Function", stamp);

    // A role with every privilege on the parent and a user that logs in.
    opf::object* staff = m.create(type::role, nullptr, "qm_staff_" + run_id);
    for (int kind : {3, 5, 6, 7, 23, 24, 8}) {
        opf::object* privilege = m.create(type::object_privilege, staff, "");
        m.set_reference(privilege, "Object", parent);
        m.set_int(privilege, "Privilege Type", kind);
    }
    opf::object* clerk = m.create(type::role, nullptr, "qm_clerk_" + run_id);
    m.set_bool(clerk, "Can Login", true);
    m.set_text(clerk, "Password", "clerk's \\word");
    m.set_bool(clerk, "Encrypted", true);
    for (const auto& [target, kind] : std::vector<std::pair<opf::object*, int>>{
             {long_labels, 7}, {numbers, 25}, {sales, 25}, {space, 26}, {stamp, 13}, {columns[13], 8}}) {
        opf::object* privilege = m.create(type::object_privilege, clerk, "");
        m.set_reference(privilege, "Object", target);
        m.set_int(privilege, "Privilege Type", kind);
    }
    opf::object* membership = m.create(type::role_privilege, clerk, "");
    m.set_reference(membership, "Role", staff);
    m.commit();

    dbf::schema_generation* made = nullptr;
    ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(361, made));
    const std::unique_ptr<dbf::schema_generation> generator(made);
    psql_every_object_context context(&m.model(), nullptr, false);
    context.set_option_set(m.options());
    nbx::selectObjectsToGenerate(&m.model(), context, nullptr, {}, {});
    generator->set_context(&context);
    ASSERT_TRUE(generator->do_schema_generation());
    std::string script;
    for (const std::string& text : generator->generated_scripts()) script += text;
    // The relations the server cannot take as the model says, reported.
    EXPECT_EQ(context.warnings,
              (std::vector<std::string>{"WARNING: PostgreSQL has no MATCH PARTIAL; FK_RULE_1 is MATCH SIMPLE, which "
                                        "does not check a key that is partly null",
                                        "WARNING: PostgreSQL has no MATCH PARTIAL; FK_RULE_4 is MATCH SIMPLE, which "
                                        "does not check a key that is partly null"}));
    // The password is in the script the user asked for, once, as a literal.
    EXPECT_NE(script.find("ENCRYPTED PASSWORD E'clerk''s \\\\word'"), std::string::npos);

    std::string expected_columns;
    for (std::size_t i = 0; i < psql_column_types.size(); ++i)
        expected_columns += "c" + std::to_string(i) + " " + psql_column_types[i].server + "\n";
    expected_columns += "ranked positive\nfeeling mood\n";
    const std::string roles = "'qm_clerk_" + run_id + "', 'qm_staff_" + run_id + "'";
    const std::string query =
        "SELECT attname || ' ' || format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = "
        "'all_types'::regclass AND attnum > 0 ORDER BY attnum;\n"
        "SELECT conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint WHERE "
        "connamespace IN ('public'::regnamespace, 'sales'::regnamespace) ORDER BY 1;\n"
        "SELECT column_name || ' ' || column_default FROM information_schema.columns WHERE column_default IS NOT "
        "NULL AND table_schema IN ('public', 'sales') ORDER BY 1;\n"
        "SELECT indexdef FROM pg_indexes WHERE schemaname IN ('public', 'sales') ORDER BY 1;\n"
        "SELECT reloptions, (SELECT spcname FROM pg_tablespace t WHERE t.oid = reltablespace) FROM pg_class WHERE "
        "relname = 'all_types';\n"
        "SELECT schemaname || '.' || viewname FROM pg_views WHERE schemaname = 'public' ORDER BY 1;\n"
        "SELECT matviewname || ' ' || ispopulated FROM pg_matviews;\n"
        "SELECT schemaname || '.' || sequencename || ' ' || increment_by || ' ' || start_value FROM pg_sequences "
        "ORDER BY 1;\n"
        "SELECT proname || '(' || pg_get_function_identity_arguments(oid) || ') ' || pg_get_function_result(oid) "
        "FROM pg_proc WHERE pronamespace = 'public'::regnamespace ORDER BY 1;\n"
        "SELECT tgname || ' ' || tgrelid::regclass FROM pg_trigger WHERE NOT tgisinternal;\n"
        "SELECT rulename || ' ' || ev_class::regclass || ' ' || ev_type::text || ' ' || is_instead::text FROM "
        "pg_rewrite WHERE "
        "rulename <> '_RETURN' AND oid >= 16384;\n"
        "SELECT string_agg(enumlabel, ',' ORDER BY enumsortorder) FROM pg_enum;\n"
        "SELECT string_agg(attname || ' ' || format_type(atttypid, atttypmod), ',' ORDER BY attnum) FROM "
        "pg_attribute WHERE attrelid = 'address'::regclass;\n"
        "SELECT typname || ' ' || format_type(typbasetype, typtypmod) || ' ' || typnotnull FROM pg_type WHERE "
        "typtype = 'd' AND typnamespace = 'public'::regnamespace;\n"
        "SELECT rolname || ' ' || rolcanlogin FROM pg_roles WHERE rolname IN (" +
        roles +
        ") ORDER BY 1;\n"
        "SELECT r.rolname || ' ' || m.rolname FROM pg_auth_members a JOIN pg_roles r ON r.oid = a.roleid JOIN "
        "pg_roles m ON m.oid = a.member WHERE m.rolname IN (" +
        roles +
        ");\n"
        "SELECT grantee || ' ' || table_schema || '.' || table_name || ' ' || privilege_type FROM "
        "information_schema.role_table_grants WHERE grantee IN (" +
        roles +
        ") ORDER BY 1;\n"
        "SELECT has_sequence_privilege('qm_clerk_" +
        run_id + "', 'sales.numbers', 'USAGE'), has_schema_privilege('qm_clerk_" + run_id +
        "', 'sales', 'USAGE'), has_tablespace_privilege('qm_clerk_" + run_id +
        "', 'every_space', 'CREATE'), has_function_privilege('qm_clerk_" + run_id +
        "', 'stamp()', 'EXECUTE'), has_column_privilege('qm_clerk_" + run_id +
        "', 'all_types', 'c13', 'UPDATE');\n"
        // Objects the user made have ids from 16384 on.
        "SELECT string_agg(description, '|' ORDER BY description COLLATE \"C\") FROM pg_description WHERE objoid >= "
        "16384;\n"
        "SELECT shobj_description(oid, 'pg_tablespace') FROM pg_tablespace WHERE spcname = 'every_space';\n"
        "INSERT INTO sales.parent (id, label) VALUES (1, 'long one'), (2, 'x');\n"
        "REFRESH MATERIALIZED VIEW frozen_labels;\n"
        "SELECT string_agg(label, ',') FROM frozen_labels;\n"
        "INSERT INTO child (child_id) VALUES (7);\n"
        "SELECT child_id FROM child;\n";
    const qm_testing::command_result result = psql_every_object_server().run_sql(
        "DROP SCHEMA IF EXISTS sales CASCADE;\nDROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\n" + script + "\n" +
        query);
    ASSERT_EQ(result.exit_code, 0) << result.errors << "\n" << script;
    const std::string clerk_name = "qm_clerk_" + run_id, staff_name = "qm_staff_" + run_id;
    EXPECT_EQ(
        result.output,
        expected_columns +
            // Checks, keys and the relations with their rules (MATCH SIMPLE is the server's default).
            "all_types ck_small CHECK (((c1 >= 0) AND (c1 <= 100)))\n"
            "all_types ck_times CHECK ((c22 <= c24))\n"
            "all_types pk_all_types PRIMARY KEY (c2)\n"
            "all_types uk_all_types UNIQUE (c12, c18)\n"
            "child fk_rule_0 FOREIGN KEY (parent_id) REFERENCES sales.parent(id) MATCH FULL ON UPDATE SET NULL\n"
            "child fk_rule_1 FOREIGN KEY (parent_id) REFERENCES sales.parent(id) ON UPDATE CASCADE ON DELETE SET "
            "NULL\n"
            "child fk_rule_2 FOREIGN KEY (parent_id) REFERENCES sales.parent(id) ON UPDATE RESTRICT ON DELETE "
            "CASCADE\n"
            "child fk_rule_3 FOREIGN KEY (parent_id) REFERENCES sales.parent(id) MATCH FULL ON UPDATE SET DEFAULT "
            "ON DELETE RESTRICT\n"
            "child fk_rule_4 FOREIGN KEY (parent_id) REFERENCES sales.parent(id) ON DELETE SET DEFAULT\n"
            "child pk_child PRIMARY KEY (child_id)\n"
            "sales.parent pk_parent PRIMARY KEY (id)\n"
            // Defaults.
            "c12 'it''s none'::character varying\nc18 CURRENT_DATE\nc3 nextval('sales.numbers'::regclass)\n"
            "c4 nextval('all_types_c4_seq'::regclass)\nc5 nextval('all_types_c5_seq'::regclass)\nid 0\nranked 1\n"
            // Indexes, the table's storage.
            "CREATE INDEX ix_all_types ON public.all_types USING btree (c22 DESC)\n"
            "CREATE UNIQUE INDEX pk_all_types ON public.all_types USING btree (c2)\n"
            "CREATE UNIQUE INDEX pk_child ON public.child USING btree (child_id)\n"
            "CREATE UNIQUE INDEX pk_parent ON sales.parent USING btree (id)\n"
            "CREATE UNIQUE INDEX uk_all_types ON public.all_types USING btree (c12, c18)\n"
            "{fillfactor=90}|every_space\n"
            // Views, the materialized view, sequences (two made by serial columns).
            "public.labels\npublic.long_labels\nfrozen_labels true\n"
            "public.all_types_c4_seq 1 1\npublic.all_types_c5_seq 1 1\nsales.numbers 10 1000\n"
            // Functions, the trigger, the rule.
            "f_0(p anyelement) anyelement\nf_1(p anyarray) integer\nf_2(p anynonarray) text\n"
            "f_3(p anyenum) text\nf_4() record\nf_5() void\nstamp() trigger\n"
            "tr_stamp child\nkeep_labels labels 4 true\n"
            // Types and the domain.
            "sad,it's fine\nstreet text,zip integer\npositive integer true\n"
            // Roles, membership, grants.
            + clerk_name + " true\n" + staff_name + " false\n" + staff_name + " " + clerk_name + "\n" + clerk_name +
            " public.long_labels SELECT\n" + staff_name + " sales.parent DELETE\n" + staff_name +
            " sales.parent INSERT\n" + staff_name + " sales.parent REFERENCES\n" + staff_name +
            " sales.parent SELECT\n" + staff_name + " sales.parent TRIGGER\n" + staff_name +
            " sales.parent TRUNCATE\n" + staff_name + " sales.parent UPDATE\n" +
            "t|t|t|t|t\n"
            // Comments.
            "a column's note|a rule's relation|above nought|by time|counts|every type's column|how one's "
            "feeling|kept|labels' view|no deletes|parent's table|stamps a row|the sales' schema|the stamp's "
            "trigger|where\n"
            "room's place\n"
            // Rows through the materialized view and the trigger.
            "long one\n1007\n")
        << script;
}

}  // namespace
