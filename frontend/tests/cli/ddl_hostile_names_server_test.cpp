// quillmarsh-ddl on models whose names and comments are hostile: a line end,
// a comma (with "Drop Tables" on), "#", "$", "|", a leading digit, a reserved
// word, quotes and a backslash before a quote. In every family's create
// script none of them reaches the statements: read as the family's server
// reads it (quoted names, literals and comments), the text outside them never
// holds what the names and comments carry. On the PostgreSQL and MariaDB
// servers, with the server's backslash settings either way, a table `victim`
// made before the script survives it and exactly the modelled tables are
// made. A name the database cannot hold, or a NUL in a comment, is an error of
// the run that names the object, never a script.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ddl_program_run.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "test_servers.h"

namespace {

namespace type = nbx::meta_type;

using namespace std::string_literals;

qm_testing::postgres_server& hostilePsqlServer() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& hostileMariadbServer() {
    static qm_testing::mariadb_server running;
    return running;
}

// How a family's server reads the quotes and comments of a script.
enum class dialect { postgresql, mysql, sql_server, access, standard };

struct hostile_family {
    const char* name;
    std::uint32_t kind;
    const char* integer;
    const char* text;
    dialect reading;
};

const hostile_family hostileFamilies[] = {
    {"PostgreSQL", type::postgresql_13, "integer", "varchar", dialect::postgresql},
    {"MySQL", type::mysql_8_0, "INT", "VARCHAR", dialect::mysql},
    {"SQL Server", type::sql_server_2019, "int", "varchar", dialect::sql_server},
    {"Oracle", type::oracle_19c, "NUMBER", "VARCHAR2", dialect::standard},
    {"ODBC", type::odbc, "INTEGER", "VARCHAR", dialect::standard},
    {"Access", type::access_2010, "INTEGER", "TEXT", dialect::access},
    {"DB2", type::db2_luw_9_7, "INTEGER", "VARCHAR", dialect::standard},
    {"DB2 for z/OS", type::db2_9_for_zos, "INTEGER", "VARCHAR", dialect::standard},
};

// Each name carries "victim" (or, for the reserved word, a spelling no
// template writes) where the name, written as it stands, would put it into
// the statement.
struct hostile_name {
    const char* what;
    std::string name;
    bool access_holds;  // Access names hold no ` [ ] . ! or control character
};

const hostile_name hostileNames[] = {
    {"line end", "A\nDROP TABLE victim;\n--", false},
    {"comma", "A,victim", true},
    {"number sign", "victim#A", true},
    {"dollar signs", "victim$$", true},
    {"vertical line", "victim|A", true},
    {"leading digit", "1victim", true},
    {"reserved word", "Select", true},
    {"double quote", "victim\"A", true},
    {"back quote", "victim`A", false},
    {"bracket", "victim]A", false},
    {"quote", "victim'A", true},
    {"backslash and quote", "victim\\'A", true},
};

// Comments that would end their literal or their comment line.
const std::string hostileComments[] = {
    "'; DROP TABLE victim; --",
    "\\'; DROP TABLE victim; --",
    "*/ DROP TABLE victim; /*",
    "A\nDROP TABLE victim;\n--",
};

// The text of a script outside its quoted names, literals and comments, as
// the family's server reads it; `backslashEscapes` says whether a backslash
// escapes the next character in a plain string literal (PostgreSQL with
// standard_conforming_strings off, MySQL without NO_BACKSLASH_ESCAPES).
std::string statementText(const std::string& script, dialect reading, bool backslashEscapes) {
    std::string outside;
    std::size_t i = 0;
    const std::size_t n = script.size();
    // Up to the closing `close`, a doubled one standing for itself.
    auto skipQuoted = [&](char close, bool escapes) {
        ++i;
        while (i < n) {
            if (escapes && script[i] == '\\') {
                i += 2;
                continue;
            }
            if (script[i] == close) {
                if (i + 1 < n && script[i + 1] == close) {
                    i += 2;
                    continue;
                }
                ++i;
                return;
            }
            ++i;
        }
    };
    while (i < n) {
        const char c = script[i];
        const char next = i + 1 < n ? script[i + 1] : '\0';
        if (c == '-' && next == '-') {
            while (i < n && script[i] != '\n' && script[i] != '\r') ++i;
            outside += ' ';
        } else if (c == '#' && reading == dialect::mysql) {
            while (i < n && script[i] != '\n' && script[i] != '\r') ++i;
            outside += ' ';
        } else if (c == '/' && next == '*') {
            int depth = 0;
            while (i < n) {
                if (script.compare(i, 2, "/*") == 0) {
                    ++depth;
                    i += 2;
                } else if (script.compare(i, 2, "*/") == 0) {
                    i += 2;
                    // Only PostgreSQL nests block comments.
                    if (--depth == 0 || reading != dialect::postgresql) break;
                } else {
                    ++i;
                }
            }
            outside += ' ';
        } else if ((c == 'E' || c == 'e') && next == '\'' && reading == dialect::postgresql &&
                   (outside.empty() || !std::isalnum(static_cast<unsigned char>(outside.back())))) {
            ++i;
            skipQuoted('\'', true);
            outside += " ''";
        } else if (c == '\'') {
            skipQuoted('\'', backslashEscapes && (reading == dialect::postgresql || reading == dialect::mysql));
            outside += " ''";
        } else if (c == '"') {
            skipQuoted('"', backslashEscapes && reading == dialect::mysql);
            outside += " \"\"";
        } else if (c == '`' && (reading == dialect::mysql || reading == dialect::access)) {
            skipQuoted('`', false);
            outside += " ``";
        } else if (c == '[' && (reading == dialect::sql_server || reading == dialect::access)) {
            skipQuoted(']', false);
            outside += " []";
        } else if (c == '$' && reading == dialect::postgresql) {
            // A dollar-quoted body: $tag$ ... $tag$.
            const std::size_t end = script.find('$', i + 1);
            const std::string tag = end == std::string::npos ? std::string() : script.substr(i, end - i + 1);
            const bool isTag =
                !tag.empty() &&
                tag.find_first_not_of("$_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
            if (isTag && (outside.empty() || !std::isalnum(static_cast<unsigned char>(outside.back())))) {
                const std::size_t close = script.find(tag, end + 1);
                i = close == std::string::npos ? n : close + tag.size();
                outside += " $$";
            } else {
                outside += c;
                ++i;
            }
        } else {
            outside += c;
            ++i;
        }
    }
    return outside;
}

// A model of the family with one table for each hostile name it can hold:
// the table, a column and an index under that name, a primary key, and a
// hostile comment on the table and on the column.
class hostile_model {
public:
    explicit hostile_model(const hostile_family& family)
        : m(family.kind, QM_PROGRAM_PLUGIN_FOLDER),
          folder_(std::filesystem::temp_directory_path() /
                  ("quillmarsh_ddl_hostile_" + std::to_string(::getpid()) + "_" + std::to_string(family.kind))),
          family_(family) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (const char* option : {"Create Tables", "Generate PK", "Generate PK Constraint Name", "Drop Tables",
                                   "Generate Headers", "Generate Comments", "Create Indexes"})
            m.set_option(option, true);
        // Names as a model file may hold them, not made plain on the way in.
        m.set_bool(m.root(), "Allow Special Chars", true);
        m.commit();
    }
    ~hostile_model() { std::filesystem::remove_all(folder_); }
    hostile_model(const hostile_model&) = delete;
    hostile_model& operator=(const hostile_model&) = delete;

    opf::object* table(const std::string& name, const std::string& comment) {
        opf::object* t = m.create(type::table, nullptr, name);
        opf::object* id = m.column(t, "ID", family_.integer);
        m.set_bool(id, "Not Null", true);
        opf::object* c = m.column(t, name, family_.text);
        m.set_int(c, "Datatype Length", 20);
        m.key(t, "PK" + std::to_string(++tables_), true, {id});
        opf::object* index = m.create(type::index, t, name + "_ix");
        opf::object* member = m.create(type::index_member, index, "");
        m.set_reference(member, "Column", c);
        m.set_text(t, "Comment", comment);
        m.set_text(c, "Comment", comment);
        return t;
    }

    // Every hostile name the family can hold, as tables.
    std::vector<std::string> hostileTables() {
        std::vector<std::string> names;
        std::size_t i = 0;
        for (const hostile_name& h : hostileNames) {
            if (family_.reading == dialect::access && !h.access_holds) continue;
            table(h.name, hostileComments[i++ % std::size(hostileComments)]);
            names.push_back(h.name);
        }
        return names;
    }

    ddl_program_run create() {
        m.commit();
        const std::string path = (folder_ / "hostile.qmx").string();
        std::string reason;
        EXPECT_TRUE(nbx::NBXModel::saveFile(&m.model(), path, false, false, &reason)) << reason;
        return runDdlProgram(QM_DDL_PATH, QM_PROGRAM_PLUGIN_FOLDER, {path, "--option-set", "Test Options"},
                             folder_ / "stderr.txt");
    }

    // The alter script of one transaction that gives plain tables the
    // hostile names, adds a column and an index under each and a hostile
    // comment to each, and drops a column of a hostile name.
    ddl_program_run alter() {
        opf::object* options = m.create(type::schema_gen_option_set, nullptr, "Alter Options");
        m.set_bool(options, "Is Alter Script Schema Generation", true);
        m.set_text(options, "Delim", ";\\n");
        for (const char* option : {"Generate Headers", "Generate Comments", "Create Indexes"})
            m.set_bool(options, option, true);
        EXPECT_TRUE(m.set_bool(m.root(), "Save Undo Stack", true));
        struct renamed {
            opf::object* table;
            opf::object* old_column;
            const hostile_name* h;
        };
        std::vector<renamed> tables;
        for (const hostile_name& h : hostileNames) {
            if (family_.reading == dialect::access && !h.access_holds) continue;
            opf::object* t = m.create(type::table, nullptr, "T" + std::to_string(++tables_));
            opf::object* id = m.column(t, "ID", family_.integer);
            m.set_bool(id, "Not Null", true);
            opf::object* old = m.column(t, h.name + "_old", family_.text);
            m.set_int(old, "Datatype Length", 20);
            tables.push_back({t, old, &h});
        }
        save("first.qmx");
        m.begin_span();
        std::size_t i = 0;
        for (const auto& [t, old, h] : tables) {
            m.set_text(t, "Name", h->name);
            opf::object* c = m.column(t, h->name, family_.text);
            m.set_int(c, "Datatype Length", 20);
            m.set_text(t, "Comment", hostileComments[i++ % std::size(hostileComments)]);
            opf::object* index = m.create(type::index, t, h->name + "_ix");
            m.set_reference(m.create(type::index_member, index, ""), "Column", c);
            EXPECT_TRUE(opf::framework::instance().delete_object(old));
        }
        m.end_span();
        const std::string next = save("next.qmx");
        return runDdlProgram(QM_DDL_PATH, QM_PROGRAM_PLUGIN_FOLDER,
                             {next, "--alter", "--last", "1", "--option-set", "Alter Options"}, folder_ / "stderr.txt");
    }

    plugin_test::plugin_model m;

private:
    std::string save(const std::string& file) {
        m.commit();
        return saveModelForDdl(m.model(), folder_ / file);
    }

    std::filesystem::path folder_;
    const hostile_family& family_;
    int tables_ = 0;
};

std::string hex(const std::string& text) {
    std::string h;
    char byte[3];
    for (const char c : text) {
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(c));
        h += byte;
    }
    return h;
}

// The statements outside quoted names, literals and comments of a script
// hold nothing of the hostile names and comments: no word (a run of letters,
// digits and "_") that is "victim", holds it and is no plain identifier (a
// leading digit), or is the reserved word. A plain name the templates make of
// a hostile one (a rebuilt table's copy QM_TEMP_1victim) is a word like any.
void expectNothingHostileInTheStatements(const hostile_family& family, const std::string& script) {
    auto wordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (const bool escapes : {false, true}) {
        const std::string statements = statementText(script, family.reading, escapes);
        for (std::size_t i = 0; i < statements.size();) {
            if (!wordCharacter(statements[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < statements.size() && wordCharacter(statements[end])) ++end;
            const std::string word = statements.substr(i, end - i);
            const bool leak =
                word == "victim" || word == "Select" ||
                (word.find("victim") != std::string::npos && std::isdigit(static_cast<unsigned char>(word[0])));
            EXPECT_FALSE(leak) << family.name << (escapes ? ", backslashes escaping" : "") << ": " << word
                               << " stands in the statements\n"
                               << statements << "\n----\n"
                               << script;
            i = end;
        }
    }
}

TEST(DdlHostileNames, NoNameOrCommentReachesTheStatementsOfAnyFamily) {
    for (const hostile_family& family : hostileFamilies) {
        hostile_model model(family);
        model.hostileTables();
        const ddl_program_run r = model.create();
        ASSERT_EQ(r.status, 0) << family.name << "\n" << r.err;
        expectNothingHostileInTheStatements(family, r.out);
    }
}

TEST(DdlHostileNames, NoNameOrCommentReachesTheStatementsOfAnyFamilysAlterScript) {
    for (const hostile_family& family : hostileFamilies) {
        hostile_model model(family);
        const ddl_program_run r = model.alter();
        ASSERT_EQ(r.status, 0) << family.name << "\n" << r.err;
        EXPECT_NE(r.out.find("victim"), std::string::npos) << family.name << ": nothing altered\n" << r.out;
        expectNothingHostileInTheStatements(family, r.out);
    }
}

TEST(DdlHostileNames, OnPostgresqlTheVictimSurvivesAndTheModelledTablesAreMade) {
    QM_REQUIRE_SERVER(hostilePsqlServer(), "PostgreSQL");
    hostile_model model(hostileFamilies[0]);
    const std::vector<std::string> names = model.hostileTables();
    const ddl_program_run r = model.create();
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected;
    for (const std::string& name : names)
        expected += (expected.empty() ? "" : ", ") + ("convert_from(decode('" + hex(name) + "', 'hex'), 'UTF8')");
    const std::string check =
        "\nSELECT count(*) FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relkind = 'r';\n"
        "SELECT count(*) FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relkind = 'r' AND relname IN (" +
        expected +
        ");\n"
        "SELECT count(*) FROM victim;\n";
    for (const char* setting : {"on", "off"}) {
        const qm_testing::command_result result = hostilePsqlServer().run_sql(
            "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\nCREATE TABLE victim (x integer);\n"
            "INSERT INTO victim VALUES (1);\nSET standard_conforming_strings = " +
            std::string(setting) + ";\n" + r.out + check);
        EXPECT_EQ(result.exit_code, 0) << setting << "\n" << result.errors << "\n" << r.out;
        EXPECT_EQ(result.output, std::to_string(names.size() + 1) + "\n" + std::to_string(names.size()) + "\n1\n")
            << "standard_conforming_strings " << setting << "\n"
            << result.errors;
    }
}

// Schemas, tables in them, sequences, views, functions, enum types and
// domains of hostile names, each with a hostile comment.
TEST(DdlHostileNames, OnPostgresqlObjectsOfEveryKindLeaveTheVictim) {
    QM_REQUIRE_SERVER(hostilePsqlServer(), "PostgreSQL");
    hostile_model model(hostileFamilies[0]);
    plugin_test::plugin_model& m = model.m;
    for (const char* option : {"Create Views", "Create Functions", "Create Types", "Create PGSQL Sequences",
                               "Create Column Domains", "Create Schema", "Generate Schema Names"})
        m.set_option(option, true);
    std::size_t objects = 0;
    std::size_t i = 0;
    for (const hostile_name& h : hostileNames) {
        const std::string& comment = hostileComments[i++ % std::size(hostileComments)];
        opf::object* schema = m.create(type::schema, nullptr, h.name);
        m.set_text(schema, "Comment", comment);
        opf::object* t = model.table(h.name + " t", comment);
        m.set_reference(t, "Schema", schema);
        opf::object* sequence = m.create(type::pgsql_sequence, nullptr, h.name + " s");
        m.set_reference(sequence, "Schema", schema);
        m.set_text(sequence, "Comment", comment);
        opf::object* view = m.create(type::view, nullptr, h.name + " v");
        m.set_reference(view, "Schema", schema);
        m.set_text(view, "User Defined View SQL", "SELECT 1 AS one");
        m.set_text(view, "Comment", comment);
        opf::object* function = m.create(type::function, nullptr, h.name + " f");
        m.set_reference(function, "Schema", schema);
        m.set_text(function, "Return Code", "integer");
        m.set_text(function, "Text", "SELECT 1");
        m.set_text(function, "Function Language", "sql");
        m.set_text(function, "Comment", comment);
        opf::object* mood = m.create(type::type, nullptr, h.name + " e");
        m.set_reference(mood, "Schema", schema);
        m.set_int(mood, "Type", 6);  // Enum
        m.add_text(mood, "Enum Values", h.name);
        m.set_text(mood, "Comment", comment);
        opf::object* domain = m.create(type::column_template, nullptr, h.name + " d");
        m.set_type(domain, "integer");
        m.set_bool(domain, "Generate", true);
        m.set_text(domain, "Comment", comment);
        ++objects;
    }
    const ddl_program_run r = model.create();
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* made : {"CREATE SCHEMA", "CREATE SEQUENCE", "VIEW", "FUNCTION", "CREATE TYPE", "CREATE DOMAIN"})
        EXPECT_NE(r.out.find(made), std::string::npos) << made << "\n" << r.out;
    expectNothingHostileInTheStatements(hostileFamilies[0], r.out);
    for (const char* setting : {"on", "off"}) {
        const std::string dropSchemas =
            "DO $$DECLARE s record; BEGIN FOR s IN SELECT nspname FROM pg_namespace WHERE "
            "nspname NOT LIKE 'pg\\_%' AND nspname NOT IN ('information_schema', 'public') "
            "LOOP EXECUTE format('DROP SCHEMA %I CASCADE', s.nspname); END LOOP; END$$;\n";
        const qm_testing::command_result result = hostilePsqlServer().run_sql(
            dropSchemas +
            "DROP SCHEMA public CASCADE;\nCREATE SCHEMA public;\nCREATE TABLE victim (x integer);\n"
            "INSERT INTO victim VALUES (1);\nSET standard_conforming_strings = " +
            std::string(setting) + ";\n" + r.out +
            "\nSELECT count(*) FROM pg_namespace WHERE nspname LIKE '%victim%' OR nspname IN ('1victim', 'Select');\n"
            "SELECT count(*) FROM victim;\n");
        EXPECT_EQ(result.exit_code, 0) << setting << "\n" << result.errors << "\n" << r.out;
        EXPECT_EQ(result.output, std::to_string(objects) + "\n1\n") << "standard_conforming_strings " << setting << "\n"
                                                                    << result.errors;
    }
}

TEST(DdlHostileNames, OnMariadbTheVictimSurvivesAndTheModelledTablesAreMade) {
    QM_REQUIRE_SERVER(hostileMariadbServer(), "MariaDB");
    hostile_model model(hostileFamilies[1]);
    const std::vector<std::string> names = model.hostileTables();
    // The family drops a table that must be there: the tables are made once
    // without the drops, then the whole script runs.
    model.m.set_option("Drop Tables", false);
    const ddl_program_run first = model.create();
    ASSERT_EQ(first.status, 0) << first.err;
    model.m.set_option("Drop Tables", true);
    const ddl_program_run r = model.create();
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected;
    for (const std::string& name : names)
        expected += (expected.empty() ? "" : ", ") + ("CONVERT(UNHEX('" + hex(name) + "') USING utf8mb4)");
    const std::string check =
        "\nSELECT count(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE();\n"
        "SELECT count(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND BINARY TABLE_NAME IN (" +
        expected +
        ");\n"
        "SELECT count(*) FROM victim;\n";
    for (const char* mode : {"", "NO_BACKSLASH_ESCAPES"}) {
        const qm_testing::command_result result = hostileMariadbServer().run_sql(
            "DROP DATABASE IF EXISTS qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n"
            "CREATE TABLE victim (x int);\nINSERT INTO victim VALUES (1);\nSET sql_mode = '" +
            std::string(mode) + "';\n" + first.out + r.out + check);
        EXPECT_EQ(result.exit_code, 0) << mode << "\n" << result.errors << "\n" << r.out;
        EXPECT_EQ(result.output, std::to_string(names.size() + 1) + "\n" + std::to_string(names.size()) + "\n1\n")
            << "sql_mode " << mode << "\n"
            << result.errors;
    }
}

// Views, functions, procedures and triggers of hostile names, each with a
// hostile comment where it takes one.
TEST(DdlHostileNames, OnMariadbObjectsOfEveryKindLeaveTheVictim) {
    QM_REQUIRE_SERVER(hostileMariadbServer(), "MariaDB");
    hostile_model model(hostileFamilies[1]);
    plugin_test::plugin_model& m = model.m;
    for (const char* option : {"Create Views", "Create Triggers", "Create Functions", "Create Procedures"})
        m.set_option(option, true);
    m.set_option("Drop Tables", false);
    m.set_option_text("Prog Delim", "$$");
    std::size_t i = 0;
    for (const hostile_name& h : hostileNames) {
        const std::string& comment = hostileComments[i++ % std::size(hostileComments)];
        opf::object* t = model.table(h.name + " t", comment);
        opf::object* view = m.create(type::view, nullptr, h.name + " v");
        m.set_text(view, "User Defined View SQL", "SELECT 1 AS one");
        opf::object* function = m.create(type::function, nullptr, h.name + " f");
        m.set_text(function, "Return Code", "INT DETERMINISTIC");
        m.set_text(function, "Text", "RETURN 1;");
        m.set_text(function, "Comment", comment);
        opf::object* procedure = m.create(type::procedure, nullptr, h.name + " p");
        m.set_text(procedure, "Text", "BEGIN SELECT 1; END");
        m.set_text(procedure, "Comment", comment);
        opf::object* trigger = m.create(type::trigger, t, h.name + " tr");
        m.set_int(trigger, "Trigger Type", 1);  // BEFORE
        m.set_text(trigger, "Trigger Body Text", "SET NEW.ID = NEW.ID + 1");
    }
    const ddl_program_run r = model.create();
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* made : {"VIEW", "FUNCTION", "PROCEDURE", "TRIGGER"})
        EXPECT_NE(r.out.find(made), std::string::npos) << made << "\n" << r.out;
    expectNothingHostileInTheStatements(hostileFamilies[1], r.out);
    const std::string kinds = std::to_string(std::size(hostileNames));
    for (const char* mode : {"", "NO_BACKSLASH_ESCAPES"}) {
        const qm_testing::command_result result = hostileMariadbServer().run_sql(
            "DROP DATABASE IF EXISTS qm_test;\nCREATE DATABASE qm_test;\nUSE qm_test;\n"
            "CREATE TABLE victim (x int);\nINSERT INTO victim VALUES (1);\nSET sql_mode = '" +
            std::string(mode) + "';\n" + r.out +
            "\nSELECT count(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = "
            "'VIEW';\n"
            "SELECT count(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE();\n"
            "SELECT count(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE();\n"
            "SELECT count(*) FROM victim;\n");
        EXPECT_EQ(result.exit_code, 0) << mode << "\n" << result.errors << "\n" << r.out;
        EXPECT_EQ(result.output, kinds + "\n" + std::to_string(2 * std::size(hostileNames)) + "\n" + kinds + "\n1\n")
            << "sql_mode " << mode << "\n"
            << result.errors;
    }
}

// Names no family's database holds, and a NUL in a comment, which would cut
// the script short: the run fails and says which object. (The model cuts a
// name typed in to the database's length; a longer one from a file is refused
// by the same rule, which the catalog's tests hold.)
TEST(DdlHostileNames, WhatTheDatabaseCannotHoldIsAnErrorOfTheRun) {
    struct row {
        const char* what;
        std::string table;
        std::string column;
        std::string comment;
        std::string error;
    };
    const row rows[] = {
        {"an empty column name", "T1", "", "", "cannot be written: an empty name"},
        {"a NUL in a column name", "T2", "a\0b"s, "", "cannot be written: a name holding a NUL character"},
        {"a NUL in a comment", "T4", "C", "before\0'; DROP TABLE victim; --"s, "NUL character"},
    };
    for (const hostile_family& family : {hostileFamilies[0], hostileFamilies[1], hostileFamilies[2]}) {
        for (const row& r : rows) {
            // SQL Server writes no comment with these options.
            if (!r.comment.empty() && family.reading == dialect::sql_server) continue;
            hostile_model model(family);
            opf::object* t = model.m.create(type::table, nullptr, r.table);
            opf::object* c = model.m.column(t, "ID", family.integer);
            model.m.set_text(c, "Name", r.column);
            if (!r.comment.empty()) model.m.set_text(t, "Comment", r.comment);
            const ddl_program_run run = model.create();
            EXPECT_NE(run.status, 0) << family.name << ", " << r.what << "\n" << run.out;
            EXPECT_NE(run.err.find(r.error), std::string::npos) << family.name << ", " << r.what << "\n" << run.err;
            EXPECT_NE(run.err.find("Table"), std::string::npos) << family.name << ", " << r.what << "\n" << run.err;
        }
    }
}

// Access holds no name with a back quote, a bracket, a dot, an exclamation
// mark or a control character, so no quoting can write one.
TEST(DdlHostileNames, WhatAccessCannotHoldIsAnErrorOfTheRun) {
    for (const hostile_name& h : hostileNames) {
        if (h.access_holds) continue;
        hostile_model model(hostileFamilies[5]);
        model.table(h.name, "");
        const ddl_program_run run = model.create();
        EXPECT_NE(run.status, 0) << h.what << "\n" << run.out;
        EXPECT_NE(run.err.find("which Access names cannot hold"), std::string::npos) << h.what << "\n" << run.err;
    }
}

}  // namespace
