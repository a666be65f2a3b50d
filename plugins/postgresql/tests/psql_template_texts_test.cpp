// The texts the table templates write, with the templates they ask for
// columns, keys, indexes and relations, kept as a golden file. The model has
// a column of every kind those templates tell apart (commented or not, not
// generated, serial with a default, with a check, inherited, of a typed
// table, a name that needs quotes) and is written under option sets that
// switch each part on and off: the templates read an option once and ask
// only the objects that need it, and this text says they still write what
// they wrote.

#include <gtest/gtest.h>

#include <string>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "plugin_test_model.h"
#include "psql_golden.h"
#include "psql_test_server.h"

namespace {

namespace type = nbx::meta_type;

// The options of one run: each switch set as listed, the rest as the model
// made them.
struct psql_texts_options {
    const char* name;
    bool comments;
    bool headers;
    bool fk_with_alter;
    bool pk_with_alter;
    bool uk_with_alter;
    bool quote_names;
    bool schema_names;
    bool pre_post_scripts;
};

constexpr psql_texts_options psql_texts_runs[] = {
    {"comments, keys in the table", true, true, false, false, false, false, false, false},
    {"no comments, keys by ALTER", false, false, true, true, true, false, false, false},
    {"quoted names in their schema, pre and post scripts", true, true, true, false, true, true, true, true},
};

class PsqlTemplateTexts : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* option : {"Create Tables", "Generate PK", "Generate UK", "Generate FK", "Create Indexes",
                                   "Generate PK Constraint Name", "Generate UK Constraint Name",
                                   "Generate FK Constraint Name", "Generate PK Index", "Create Triggers"})
            m.set_option(option, true);
        sales = m.create(type::schema, nullptr, "SALES");

        parent = m.create(type::table, nullptr, "PARENT");
        m.set_reference(parent, "Schema", sales);
        m.set_text(parent, "Comment", "the parents' table");
        opf::object* id = m.column(parent, "ID", "integer");
        m.set_bool(id, "Not Null", true);
        m.set_text(id, "Comment", "its key");
        opf::object* code = m.column(parent, "CODE", "serial");
        m.set_text(code, "Default Expression", "0");
        opf::object* note = m.column(parent, "NOTE", "varchar");
        m.set_int(note, "Datatype Length", 20);
        m.set_text(note, "Default Expression", "'n/a'");
        note_check = m.create(type::column_check_constraint, note, "CK_NOTE");
        m.set_text(note_check, "Search Condition", "NOTE <> ''");
        opf::object* odd = m.column(parent, "Odd \"Name\"", "text");
        m.set_text(odd, "Comment", "needs quotes");
        opf::object* hidden = m.column(parent, "HIDDEN", "integer");
        m.set_bool(hidden, "Generate", false);
        m.set_text(hidden, "Comment", "never written");
        m.column(parent, "EMPTY_NOTE", "date");
        pk = m.key(parent, "PK_PARENT", true, {id});
        m.set_text(pk, "Comment", "the key's comment");
        m.key(parent, "UK_CODE", false, {code});
        opf::object* index = m.create(type::index, parent, "IX_NOTE");
        m.set_text(index, "Comment", "by note");
        m.set_text(index, "Pre Script", "-- before IX_NOTE\n");
        m.set_text(index, "Post Script", "-- after IX_NOTE\n");
        m.set_reference(m.create(type::index_member, index, ""), "Column", note);

        child = m.create(type::table, nullptr, "CHILD");
        m.column(child, "LEVEL", "smallint");
        EXPECT_TRUE(child->add_inherits_from(parent));
        opf::object* relation = m.relation(child, parent, "FK_CHILD_PARENT");
        m.set_text(relation, "Comment", "the child's parent");
        m.set_text(relation, "Pre Script", "-- before FK_CHILD_PARENT\n");
        m.set_int(relation, "Delete Rule", 2);

        address = m.create(type::type, nullptr, "ADDRESS");
        m.set_int(address, "Type", 2);  // Object
        m.set_type(m.create(type::type_attribute, address, "STREET"), "text");
        homes = m.create(type::table, nullptr, "HOMES");
        m.set_reference(homes, "Datatype", address);
        // The table takes its columns from the type.
        opf::object* street = opf::child_by_name(homes, "STREET", type::column, true);
        EXPECT_NE(street, nullptr);
        if (street != nullptr) m.set_bool(street, "Not Null", true);
        m.column(homes, "PLAIN", "text");
        m.commit();
    }

    // The three tables' create scripts, and the primary key's, under the run's options.
    std::string texts_of(const psql_texts_options& run) {
        m.set_option("Generate Comments", run.comments);
        m.set_option("Generate Headers", run.headers);
        m.set_option("Generate FK With Alter", run.fk_with_alter);
        m.set_option("Generate PK With Alter", run.pk_with_alter);
        m.set_option("Generate UK With Alter", run.uk_with_alter);
        m.set_option("Quote Names", run.quote_names);
        m.set_option("Generate Schema Names", run.schema_names);
        m.set_option("Generate Pre Scripts", run.pre_post_scripts);
        m.set_option("Generate Post Scripts", run.pre_post_scripts);
        m.commit();
        return std::string("-- run: ") + run.name + "\n" + m.evaluate(parent, "Create Script") +
               m.evaluate(child, "Create Script") + m.evaluate(homes, "Create Script") +
               m.evaluate(pk, "Create Script");
    }

    // What the server answers to the run's script, made in an empty database
    // with the schema and the type the tables need, and the catalog query.
    // A condition is the user's own SQL: with quoted names the user quotes
    // the column in it too.
    qm_testing::command_result run_on_server(const psql_texts_options& run, const std::string& query) {
        m.set_text(note_check, "Search Condition", run.quote_names ? "\"NOTE\" <> ''" : "NOTE <> ''");
        const std::string texts = texts_of(run);
        const std::string script = m.evaluate(sales, "Create Script") + m.evaluate(address, "Create Script") + texts;
        return psql_test_server().run_sql(
            "DROP SCHEMA public CASCADE;\nDROP SCHEMA IF EXISTS sales CASCADE;\nDROP SCHEMA IF EXISTS \"SALES\" "
            "CASCADE;\nDROP TYPE IF EXISTS address CASCADE;\nCREATE SCHEMA public;\n" +
            script + "\n" + query);
    }

    plugin_test::plugin_model m{361, QM_PLUGIN_FOLDER};
    opf::object* sales = nullptr;
    opf::object* address = nullptr;
    opf::object* note_check = nullptr;
    opf::object* parent = nullptr;
    opf::object* child = nullptr;
    opf::object* homes = nullptr;
    opf::object* pk = nullptr;
};

TEST_F(PsqlTemplateTexts, TablesWithEveryKindOfColumnWriteTheirGoldenText) {
    std::string texts;
    for (const psql_texts_options& run : psql_texts_runs) texts += texts_of(run);
    EXPECT_EQ(texts, psql_golden("template_texts_create.sql")) << texts;
}

}  // namespace

namespace {

// The child's columns with their comments, both tables' indexes (by the
// column they index) and the parent's primary key with its comment, in
// lower case: the runs with quoted names read the same.
constexpr const char* psql_inheritance_catalog =
    "SELECT lower(c.relname) || ':' || string_agg(lower(a.attname) || '=' || coalesce(col_description(c.oid, "
    "a.attnum), '-'), ',' ORDER BY a.attnum) FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND "
    "a.attnum > 0 AND NOT a.attisdropped WHERE lower(c.relname) = 'child' AND c.relkind = 'r' GROUP BY c.relname;\n"
    "SELECT lower(t.relname) || ':' || lower(ix.relname) || ':' || replace(lower(pg_get_indexdef(i.indexrelid, 1, "
    "true)), '\"', '') "
    "|| CASE WHEN i.indisunique THEN ':unique' ELSE '' END FROM pg_index i JOIN pg_class t ON t.oid = i.indrelid "
    "JOIN pg_class ix ON ix.oid = i.indexrelid WHERE lower(t.relname) IN ('parent', 'child') ORDER BY 1;\n"
    "SELECT 'pk:' || lower(c.relname) || ':' || coalesce(obj_description(k.oid, 'pg_constraint'), '-') FROM "
    "pg_constraint k JOIN pg_class c ON c.oid = k.conrelid WHERE k.contype = 'p' AND lower(c.relname) = 'parent';";

// Each run's tables run on the server: the inherited table gets its own
// index on the inherited column although the parent's index has its name,
// an inherited column the parent does not generate is the child's own, and
// a key the server names itself keeps no comment the script cannot place.
TEST_F(PsqlTemplateTexts, EveryRunsScriptRunsOnTheServer) {
    QM_REQUIRE_SERVER(psql_test_server(), "PostgreSQL");
    // The schema the quoted run makes goes again, whatever the test finds:
    // other tests read the whole catalog.
    struct drop_sales_schema {
        ~drop_sales_schema() { psql_test_server().run_sql("DROP SCHEMA IF EXISTS \"SALES\" CASCADE;"); }
    } drop_sales;
    for (const psql_texts_options& run : psql_texts_runs) {
        SCOPED_TRACE(run.name);
        const qm_testing::command_result result = run_on_server(run, psql_inheritance_catalog);
        EXPECT_EQ(result.exit_code, 0) << result.errors << "\n" << texts_of(run);
        const std::string its_key = run.comments ? "its key" : "-";
        const std::string needs_quotes = run.comments ? "needs quotes" : "-";
        const std::string never_written = run.comments ? "never written" : "-";
        EXPECT_EQ(result.output, "child:id=" + its_key + ",code=-,note=-,odd__name_=" + needs_quotes +
                                     ",empty_note=-,level=-,hidden=" + never_written +
                                     ",parent_id=-\n"
                                     "child:child_note_idx:note\n"
                                     "child:key_constraint_1:id:unique\n"
                                     "child:key_constraint_2:code:unique\n"
                                     "parent:ix_note:note\n"
                                     "parent:parent_pkey:id:unique\n"
                                     "parent:pk_parent:id:unique\n"
                                     "parent:uk_code:code:unique\n"
                                     "pk:parent:-\n");
    }
}

}  // namespace
