// The SQL Server objects that live beside the tables: partition functions and
// schemes, assemblies, full-text catalogs and indexes and XML schema
// collections, and where a clustered index keeps its filestream data. Each
// create script is its reviewed text (checked once against
// the T-SQL grammar of the statement) and a whole batch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "sqs_structure.h"

namespace {

namespace type = nbx::meta_type;

struct sqs_storage_case {
    const char* what;
    // Builds what the case needs and answers the text it writes.
    std::function<std::string(plugin_test::plugin_model&)> text;
    const char* expected;
};

opf::object* sqs_partition_function(plugin_test::plugin_model& m) {
    opf::object* function = m.create(type::partition_function, nullptr, "PF_YEARS");
    m.set_type(function, "int");
    m.set_bool(function, "boundary_side", true);
    m.add_text(function, "boundary_values", "2020");
    m.add_text(function, "boundary_values", "2021");
    return function;
}

const std::vector<sqs_storage_case> sqs_storage_cases = {
    {"a partition function",
     [](plugin_test::plugin_model& m) {
         opf::object* function = sqs_partition_function(m);
         m.commit();
         return m.evaluate(function, "Create Script");
     },
     "CREATE PARTITION FUNCTION PF_YEARS (int)\r\n\tAS RANGE RIGHT\r\n\tFOR VALUES\r\n\t(\r\n\t\t2020, "
     "\r\n\t\t2021\r\n\t)\r\nGO\r\n"},
    {"a partition scheme over its function",
     [](plugin_test::plugin_model& m) {
         opf::object* function = sqs_partition_function(m);
         opf::object* scheme = m.create(type::partition_scheme, nullptr, "PS_YEARS");
         m.set_reference(scheme, "Partition Function", function);
         m.set_bool(scheme, "All To", true);
         m.add_text(scheme, "Filegroups", "PRIMARY");
         m.commit();
         return m.evaluate(scheme, "Create Script");
     },
     "CREATE PARTITION SCHEME PS_YEARS\r\n\tAS PARTITION PF_YEARS\r\n\tALL "
     "TO\r\n\t(\r\n\t\t[PRIMARY]\r\n\t)\r\nGO\r\n"},
    {"an assembly",
     [](plugin_test::plugin_model& m) {
         opf::object* assembly = m.create(type::assembly, nullptr, "Geometry");
         m.set_text(assembly, "Authorization", "dbo");
         m.add_text(assembly, "Specifiers", "'C:\\clr\\geometry.dll'");
         m.set_from_text(assembly, "Permission Set", "1");
         m.commit();
         return m.evaluate(assembly, "Create Script");
     },
     "CREATE ASSEMBLY Geometry AUTHORIZATION dbo\r\n\tFROM\r\n\t\t'C:\\clr\\geometry.dll'\r\n\tWITH PERMISSION_SET = "
     "SAFE\r\nGO\r\n"},
    {"a full-text catalog",
     [](plugin_test::plugin_model& m) {
         opf::object* catalog = m.create(type::full_text_catalog, nullptr, "FT_DOCS");
         m.set_bool(catalog, "Accent Sensitivity", false);
         m.set_bool(catalog, "As Default", true);
         m.commit();
         return m.evaluate(catalog, "Create Script");
     },
     "CREATE FULLTEXT CATALOG FT_DOCS\r\n\tWITH ACCENT_SENSITIVITY = OFF\r\n\tAS DEFAULT\r\nGO\r\n"},
    {"a full-text index on its key index and catalog",
     [](plugin_test::plugin_model& m) {
         opf::object* catalog = m.create(type::full_text_catalog, nullptr, "FT_DOCS");
         opf::object* docs = m.create(type::table, nullptr, "DOCS");
         opf::object* id = m.column(docs, "ID", "int");
         m.set_bool(id, "Not Null", true);
         opf::object* body = m.column(docs, "BODY", "nvarchar");
         opf::object* unique = m.create(type::index, docs, "UX_DOCS_ID");
         m.set_bool(unique, "Unique", true);
         m.set_reference(m.create(type::index_member, unique, ""), "Column", id);
         opf::object* index = m.create(type::full_text_index, docs, "FTI_DOCS");
         m.set_reference(m.create(type::index_member, index, ""), "Column", body);
         m.set_reference(index, "Catalog", catalog);
         m.set_reference(index, "Key Index", unique);
         m.commit();
         return m.evaluate(index, "Create Script");
     },
     "CREATE FULLTEXT INDEX ON DOCS\r\n(\r\n\tBODY\r\n)\r\n\tKEY INDEX UX_DOCS_ID\r\n\tON FT_DOCS\r\nGO\r\n"},
    {"a clustered index keeps its filestream data on the filegroup picked for it",
     [](plugin_test::plugin_model& m) {
         opf::object* stream = m.create(type::filegroup, nullptr, "FG_STREAM");
         m.set_bool(stream, "Contains Filestream", true);
         opf::object* docs = m.create(type::table, nullptr, "DOCS");
         opf::object* id = m.column(docs, "ID", "int");
         m.set_bool(id, "Not Null", true);
         opf::object* index = m.create(type::index, docs, "CX_DOCS");
         m.set_bool(index, "CLUSTERED", true);
         m.set_reference(m.create(type::index_member, index, ""), "Column", id);
         EXPECT_TRUE(m.set_reference(index, "Filestream Dataspace", stream));
         m.commit();
         return m.evaluate(index, "Create Script");
     },
     "CREATE CLUSTERED INDEX CX_DOCS ON DOCS\r\n(\r\n\tID\r\n)\r\n\tFILESTREAM_ON FG_STREAM\r\nGO\r\n"},
    {"an XML schema collection",
     [](plugin_test::plugin_model& m) {
         opf::object* collection = m.create(type::xml_schema_collection, nullptr, "ORDER_SCHEMA");
         m.set_text(collection, "Expression",
                    "N'<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><xsd:element name=\"order\"/>"
                    "</xsd:schema>'");
         m.commit();
         return m.evaluate(collection, "Create Script");
     },
     "CREATE XML SCHEMA COLLECTION ORDER_SCHEMA AS N'<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
     "<xsd:element name=\"order\"/></xsd:schema>'\r\nGO\r\n"},
};

class SqsStorageObjects : public ::testing::TestWithParam<sqs_storage_case> {};

TEST_P(SqsStorageObjects, TheScriptIsItsReviewedTextAndAWholeBatch) {
    const sqs_storage_case& c = GetParam();
    plugin_test::plugin_model m(351, QM_PLUGIN_FOLDER);
    m.set_option("Generate Headers", false);
    m.set_option_text("Delim", "\\nGO\\n");
    const std::string text = c.text(m);
    EXPECT_EQ(text, c.expected) << c.what;
    for (const sqs_test::sqs_batch_problem& problem : sqs_test::sqs_script_problems(text, false))
        ADD_FAILURE() << c.what << ": " << problem.what << ":\n" << problem.batch;
}

INSTANTIATE_TEST_SUITE_P(Cases, SqsStorageObjects, ::testing::ValuesIn(sqs_storage_cases));

// A system-versioned table names its history table by two parts, as SQL
// Server requires: the schema picked for it, else its table's, else dbo.
struct sqs_history_case {
    const char* history_schema;  // null: none picked
    const char* table_schema;    // null: the table has none
    const char* expected;
};

class SqsHistoryTable : public ::testing::TestWithParam<sqs_history_case> {};

TEST_P(SqsHistoryTable, IsNamedByItsSchemaAndName) {
    const sqs_history_case& c = GetParam();
    plugin_test::plugin_model m(351, QM_PLUGIN_FOLDER);
    m.set_option("Generate Headers", false);
    m.set_option("Generate Table Storage", true);
    m.set_option_text("Delim", "\\nGO\\n");
    opf::object* table = m.create(type::table, nullptr, "ORDERS");
    opf::object* id = m.column(table, "ID", "int");
    m.set_bool(id, "Not Null", true);
    if (c.table_schema != nullptr) {
        EXPECT_TRUE(m.set_reference(table, "Schema", m.create(type::schema, nullptr, c.table_schema)));
    }
    if (c.history_schema != nullptr) {
        EXPECT_TRUE(m.set_reference(table, "History Table Schema", m.create(type::schema, nullptr, c.history_schema)));
    }
    EXPECT_TRUE(m.set_bool(table, "System Versioned", true));
    EXPECT_TRUE(m.set_text(table, "History Table Name", "ORDERS_HISTORY"));
    m.commit();
    const std::string text = m.evaluate(table, "Create Script");
    EXPECT_NE(text.find(c.expected), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SqsHistoryTable,
                         ::testing::Values(sqs_history_case{"hist", "sales", "(HISTORY_TABLE = hist.ORDERS_HISTORY)"},
                                           sqs_history_case{nullptr, "sales", "(HISTORY_TABLE = sales.ORDERS_HISTORY)"},
                                           sqs_history_case{nullptr, nullptr, "(HISTORY_TABLE = dbo.ORDERS_HISTORY)"}));

}  // namespace
