// How a DB2 table is organised, as its physical page stores it: by
// dimensions (a dimension of several columns grouped) or by a key sequence
// with each column's range, its overflow and free space, in DB2's own
// ORGANIZE BY form after the table's columns; nothing for a table organised
// by neither.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "db2_ddl_run.h"
#include "db2_parser_forms.h"
#include "db2_script_check.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

struct db2_organize_case {
    const char* what;
    // Organises the table SALES of the columns REGION, YEAR and ID.
    std::function<void(plugin_test::plugin_model&, opf::object* table, const std::vector<opf::object*>& columns)> set;
    // What follows the column list; "" for nothing.
    const char* clause;
    // The comment written before the statement; "" for none.
    const char* note = "";
};

opf::object* db2_dimension(plugin_test::plugin_model& m, opf::object* table, std::initializer_list<opf::object*> of) {
    opf::object* dimension = m.create(type::dimension, table, "");
    for (opf::object* column : of) m.add_reference(dimension, "Columns", column);
    return dimension;
}

opf::object* db2_key(plugin_test::plugin_model& m, opf::object* table, opf::object* column, const char* from,
                     const char* to) {
    opf::object* key = m.create(type::key_sequence, table, "");
    if (column != nullptr) m.set_reference(key, "Column", column);
    if (from != nullptr) m.set_text(key, "Starting From", from);
    if (to != nullptr) m.set_text(key, "Ending At", to);
    return key;
}

const std::vector<db2_organize_case> db2_organize_cases = {
    {"a table organised by nothing has no clause, its overflow and free space unwritten",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>&) {
         m.set_bool(t, "Allow Overflow", false);
         m.set_int(t, "PCTFREE", 10);
     },
     ""},
    {"dimensions set but none made yet writes no clause",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>&) {
         m.set_int(t, "ORGANIZATION", 5);
     },
     ""},
    {"one column per dimension, in the order of the dimensions",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 5);
         db2_dimension(m, t, {c[1]});
         db2_dimension(m, t, {c[0]});
     },
     "\r\nORGANIZE BY DIMENSIONS (YEAR, REGION)"},
    {"a dimension of two columns is grouped in its own parentheses",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 5);
         db2_dimension(m, t, {c[0], c[1]});
         db2_dimension(m, t, {c[2]});
     },
     "\r\nORGANIZE BY DIMENSIONS ((REGION, YEAR), ID)"},
    {"dimensions never take overflow or free space",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 5);
         db2_dimension(m, t, {c[0]});
         m.set_bool(t, "Allow Overflow", true);
         m.set_int(t, "PCTFREE", 10);
     },
     "\r\nORGANIZE BY DIMENSIONS (REGION)"},
    {"a key sequence with its ranges",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 6);
         db2_key(m, t, c[1], "2000", "2030");
         db2_key(m, t, c[2], nullptr, "1000");
     },
     "\r\nORGANIZE BY KEY SEQUENCE (YEAR STARTING FROM 2000 ENDING AT 2030, ID ENDING AT 1000)"},
    {"a key sequence that disallows overflow and leaves free space",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 6);
         db2_key(m, t, c[2], "1", "1000");
         m.set_bool(t, "Allow Overflow", false);
         m.set_int(t, "PCTFREE", 15);
     },
     "\r\nORGANIZE BY KEY SEQUENCE (ID STARTING FROM 1 ENDING AT 1000)\r\nDISALLOW OVERFLOW\r\nPCTFREE 15"},
    {"a key sequence that allows overflow, names quoted when the options ask",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_option("Quote Names", true);
         m.set_int(t, "ORGANIZATION", 6);
         db2_key(m, t, c[2], nullptr, "99");
         m.set_bool(t, "Allow Overflow", true);
     },
     "\r\nORGANIZE BY KEY SEQUENCE (\"ID\" ENDING AT 99)\r\nALLOW OVERFLOW"},
    {"the clause follows the table's distribution",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_text(t, "Distribute By", "HASH");
         m.add_reference(t, "Distribution Key Columns", c[2]);
         m.set_int(t, "ORGANIZATION", 5);
         db2_dimension(m, t, {c[0]});
     },
     "\r\nDISTRIBUTE BY HASH (ID)\r\nORGANIZE BY DIMENSIONS (REGION)"},
    // DB2 takes no range without its end: the clause is left out and the
    // script says why, before the statement.
    {"a key sequence without its end leaves the clause out and says which column lacks it",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 6);
         db2_key(m, t, c[1], "2000", "2030");
         db2_key(m, t, c[2], "1", nullptr);
         m.set_bool(t, "Allow Overflow", false);
     },
     "",
     "-- Table SALES is created without ORGANIZE BY KEY SEQUENCE: its key sequence of ID has no Ending At value, and "
     "DB2 ranges a key column only up to an end given. Give each key sequence its Ending At value.\r\n"},
    {"every key sequence without its end is named",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 6);
         db2_key(m, t, c[1], nullptr, nullptr);
         db2_key(m, t, c[2], nullptr, nullptr);
     },
     "",
     "-- Table SALES is created without ORGANIZE BY KEY SEQUENCE: its key sequence of YEAR, ID has no Ending At value, "
     "and DB2 ranges a key column only up to an end given. Give each key sequence its Ending At value.\r\n"},
    {"a key sequence without a column yet is no fault of the range",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 6);
         db2_key(m, t, c[2], nullptr, "50");
         db2_key(m, t, nullptr, nullptr, nullptr);
     },
     "\r\nORGANIZE BY KEY SEQUENCE (ID ENDING AT 50)"},
};

class Db2Organize : public ::testing::TestWithParam<db2_organize_case> {};

TEST_P(Db2Organize, TheClauseIsDb2sFormOfWhatThePageStores) {
    const db2_organize_case& c = GetParam();
    plugin_test::plugin_model m(252, QM_PLUGIN_FOLDER);
    m.set_option("Generate Headers", false);
    m.set_option("Create Tables", true);
    m.set_option("Create Indexes", false);
    opf::object* sales = m.create(type::table, nullptr, "SALES");
    const std::vector<opf::object*> columns = {m.column(sales, "REGION", "INTEGER"), m.column(sales, "YEAR", "INTEGER"),
                                               m.column(sales, "ID", "INTEGER")};
    c.set(m, sales, columns);
    m.commit();
    const std::string text = m.evaluate(sales, "Create Script");
    const std::string note = c.note;
    ASSERT_EQ(text.substr(0, note.size()), note) << c.what;
    const bool quoted = text.rfind("CREATE TABLE \"", note.size()) == note.size();
    const std::string head = quoted ? "CREATE TABLE \"SALES\"\r\n(\r\n\t\"REGION\" INTEGER,\r\n\t\"YEAR\" INTEGER,\r\n\t\"ID\" INTEGER\r\n)"
                                    : "CREATE TABLE SALES\r\n(\r\n\tREGION INTEGER,\r\n\tYEAR INTEGER,\r\n\tID INTEGER\r\n)";
    EXPECT_EQ(text, note + head + c.clause + ";\r\n") << c.what;
    EXPECT_EQ(db2_check::db2_script_faults(text), "") << c.what << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, Db2Organize, ::testing::ValuesIn(db2_organize_cases));

// The alter script of a change to how a table is organised. DB2 changes no
// table's ORGANIZE BY in place, nor the overflow or free space of a
// range-clustered table: the table is built again and its rows copied; the
// free space of any other table is altered in place.
struct db2_reorganize_case {
    const char* what;
    // SALES as it was saved first, with its columns REGION, YEAR and ID.
    std::function<void(plugin_test::plugin_model&, opf::object* table, const std::vector<opf::object*>& columns)> first;
    std::function<void(plugin_test::plugin_model&, opf::object* table, const std::vector<opf::object*>& columns)>
        change;
    // What the ORGANIZE BY part of the new table reads; nullptr when the
    // table is altered in place and script is the whole script.
    const char* rebuilt;
    const char* script;
};

constexpr const char* db2_sales_rebuild =
    "RENAME TABLE SALES TO QM_TEMP_SALES;\r\n"
    "CREATE TABLE SALES\r\n(\r\n\tREGION INTEGER NOT NULL,\r\n\tYEAR INTEGER NOT NULL,\r\n\tID INTEGER NOT "
    "NULL\r\n)%s;\r\n"
    "INSERT INTO SALES (REGION, YEAR, ID)\r\nSELECT REGION, YEAR, ID\r\nFROM QM_TEMP_SALES;\r\n"
    "DROP TABLE QM_TEMP_SALES;\r\n";

const std::vector<db2_reorganize_case> db2_reorganize_cases = {
    {"organised by dimensions from none",
     [](plugin_test::plugin_model&, opf::object*, const std::vector<opf::object*>&) {},
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 5);
         db2_dimension(m, t, {c[0]});
     },
     "\r\nORGANIZE BY DIMENSIONS (REGION)", ""},
    {"from dimensions to a key sequence",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 5);
         db2_dimension(m, t, {c[0]});
     },
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 6);
         db2_key(m, t, c[2], "1", "500");
     },
     "\r\nORGANIZE BY KEY SEQUENCE (ID STARTING FROM 1 ENDING AT 500)", ""},
    {"a key sequence given up",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 6);
         db2_key(m, t, c[2], "1", "500");
     },
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>&) {
         m.set_int(t, "ORGANIZATION", 1);
     },
     "", ""},
    {"a column added to a dimension",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 5);
         db2_dimension(m, t, {c[0]});
     },
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.add_reference(t->child_at(type::dimension, 0), "Columns", c[1]);
     },
     "\r\nORGANIZE BY DIMENSIONS ((REGION, YEAR))", ""},
    {"a second dimension removed",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 5);
         db2_dimension(m, t, {c[0]});
         db2_dimension(m, t, {c[1]});
     },
     [](plugin_test::plugin_model&, opf::object* t, const std::vector<opf::object*>&) {
         EXPECT_TRUE(opf::framework::instance().delete_object_in_transaction(t->child_at(type::dimension, 1)));
     },
     "\r\nORGANIZE BY DIMENSIONS (REGION)", ""},
    {"the end of a key sequence's range",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 6);
         db2_key(m, t, c[2], nullptr, "500");
     },
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>&) {
         m.set_text(t->child_at(type::key_sequence, 0), "Ending At", "900");
     },
     "\r\nORGANIZE BY KEY SEQUENCE (ID ENDING AT 900)", ""},
    {"a range-clustered table's free space",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 6);
         db2_key(m, t, c[2], nullptr, "500");
     },
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>&) {
         m.set_int(t, "PCTFREE", 20);
         m.set_bool(t, "Allow Overflow", false);
     },
     "\r\nORGANIZE BY KEY SEQUENCE (ID ENDING AT 500)\r\nDISALLOW OVERFLOW\r\nPCTFREE 20", ""},
    {"the free space of a table organised by dimensions is altered in place",
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>& c) {
         m.set_int(t, "ORGANIZATION", 5);
         db2_dimension(m, t, {c[0]});
     },
     [](plugin_test::plugin_model& m, opf::object* t, const std::vector<opf::object*>&) {
         m.set_int(t, "PCTFREE", 20);
     },
     nullptr, "ALTER TABLE SALES PCTFREE 20;\r\n"},
};

TEST(Db2Reorganize, TheTableIsBuiltAgainWithItsRows) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qm_db2_reorganize_" + std::to_string(::getpid()));
    for (const db2_reorganize_case& c : db2_reorganize_cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        plugin_test::plugin_model m(252, QM_PLUGIN_FOLDER);
        m.set_option("Create Tables", true);
        m.set_option("Generate Headers", false);
        opf::object* alter = m.create(type::schema_gen_option_set, nullptr, "Alter Options");
        m.set_bool(alter, "Is Alter Script Schema Generation", true);
        m.set_bool(alter, "Generate Headers", false);
        m.set_bool(m.root(), "Save Undo Stack", true);
        opf::object* sales = m.create(type::table, nullptr, "SALES");
        std::vector<opf::object*> columns;
        for (const char* name : {"REGION", "YEAR", "ID"}) {
            columns.push_back(m.column(sales, name, "INTEGER"));
            m.set_bool(columns.back(), "Not Null", true);
        }
        c.first(m, sales, columns);
        m.commit();
        c.change(m, sales, columns);
        m.commit();
        const std::string model = (folder / "reorganized.nbx").string();
        std::string reason;
        ASSERT_TRUE(nbx::NBXModel::saveFile(&m.model(), model, false, false, &reason)) << reason;
        const db2_check::ddl_run run = db2_check::run_ddl(model + " --alter --last 1 --option-set 'Alter Options'",
                                                          (folder / "errors.txt").string());
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.err;
        std::string expected = c.script;
        if (c.rebuilt != nullptr) {
            expected = db2_sales_rebuild;
            expected.replace(expected.find("%s"), 2, c.rebuilt);
        }
        EXPECT_EQ(run.out, expected) << c.what;
        std::string faults;
        const std::vector<std::string> statements = db2_check::db2_statements_for_grammar(run.out, faults);
        EXPECT_EQ(faults + db2_check::db2_script_faults(run.out), "") << c.what << "\n" << run.out;
        const plugin_test::parser_answer answer = plugin_test::parse_independently(statements, "db2");
        QM_REQUIRE_INDEPENDENT_PARSER(answer);
        EXPECT_EQ(plugin_test::unexplained_refusals(answer, db2_check::db2_unknown_forms()), std::vector<std::string>{})
            << c.what;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
