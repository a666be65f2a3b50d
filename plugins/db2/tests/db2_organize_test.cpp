// How a DB2 table is organised, as its physical page stores it: by
// dimensions (a dimension of several columns grouped) or by a key sequence
// with each column's range, its overflow and free space, in DB2's own
// ORGANIZE BY form after the table's columns; nothing for a table organised
// by neither.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "db2_script_check.h"
#include "nbx/meta_type_ids.h"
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
};

opf::object* db2_dimension(plugin_test::plugin_model& m, opf::object* table, std::initializer_list<opf::object*> of) {
    opf::object* dimension = m.create(type::dimension, table, "");
    for (opf::object* column : of) m.add_reference(dimension, "Columns", column);
    return dimension;
}

opf::object* db2_key(plugin_test::plugin_model& m, opf::object* table, opf::object* column, const char* from,
                     const char* to) {
    opf::object* key = m.create(type::key_sequence, table, "");
    m.set_reference(key, "Column", column);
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
    const bool quoted = text.rfind("CREATE TABLE \"", 0) == 0;
    const std::string head = quoted ? "CREATE TABLE \"SALES\"\r\n(\r\n\t\"REGION\" INTEGER,\r\n\t\"YEAR\" INTEGER,\r\n\t\"ID\" INTEGER\r\n)"
                                    : "CREATE TABLE SALES\r\n(\r\n\tREGION INTEGER,\r\n\tYEAR INTEGER,\r\n\tID INTEGER\r\n)";
    EXPECT_EQ(text, head + c.clause + ";\r\n") << c.what;
    EXPECT_EQ(db2_check::db2_script_faults(text), "") << c.what << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, Db2Organize, ::testing::ValuesIn(db2_organize_cases));

}  // namespace
