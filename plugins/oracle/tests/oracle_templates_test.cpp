// The Oracle templates one by one: the name limits of the family's kinds,
// names and literals escaped, the rules of the family's prose (a cache of 0,
// a check written by script) and the storage clauses, forward and altered.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "oracle_first_model.h"
#include "oracle_script_checks.h"
#include "plugin_test_model.h"

namespace {

namespace type = nbx::meta_type;

struct oracle_template_case {
    const char* what;
    std::uint32_t kind;
    // Builds what the case needs and answers the scripts it writes.
    std::function<std::string(plugin_test::plugin_model&)> scripts;
    const char* expected;
};

// A table of a 40-character name, its temporary copy's name cut to the kind's limit. A cut
// name ends in the table's id (eight hex digits), shown as "<id>" so that the text does not
// depend on how many objects a new model holds.
std::string oracle_long_table_copy(plugin_test::plugin_model& m) {
    opf::object* table = m.create(type::table, nullptr, std::string(40, 'T'));
    m.column(table, "A", "NUMBER");
    m.set_option("Generate Headers", false);
    std::string text = m.evaluate(table, "Drop Temporary Script");
    char id[9];
    std::snprintf(id, sizeof id, "%08X", static_cast<unsigned>(table->id()));
    if (const std::size_t at = text.find(id); at != std::string::npos) text.replace(at, 8, "<id>");
    return text;
}

// A table whose segment, physical attributes and storage are set, and its index.
opf::object* oracle_stored_table(plugin_test::plugin_model& m) {
    m.set_option("Generate Headers", false);
    m.set_option("Generate Table Storage", true);
    m.set_option("Create Tables", true);
    opf::object* tablespace = m.create(type::tablespace, nullptr, "TS_HOT");
    opf::object* table = m.create(type::table, nullptr, "EVENTS");
    opf::object* id = m.column(table, "ID", "NUMBER");
    m.set_reference(table, "TABLESPACE", tablespace);
    m.set_int(table, "PCTFREE", 20);
    m.set_int(table, "INITIAL", 64);
    m.set_text(table, "INITIAL MODIFIER", "K");
    opf::object* index = m.create(type::index, table, "IX_EVENTS_ID");
    opf::object* member = m.create(type::index_member, index, "");
    m.set_reference(member, "Column", id);
    m.commit();
    return table;
}

// A table of regions partitioned by the kind given, on its REGION column: a
// LIST table names its one key column itself, the others hold key columns.
opf::object* oracle_partitioned_table(plugin_test::plugin_model& m, const char* kind) {
    m.set_option("Generate Headers", false);
    m.set_option("Create Tables", true);
    opf::object* table = m.create(type::table, nullptr, "VISITS");
    opf::object* region = m.column(table, "REGION", "VARCHAR2");
    m.set_int(region, "Datatype Length", 2);
    m.set_text(table, "Partitioning Type", kind);
    if (std::string(kind) == "LIST") {
        m.set_reference(table, "Partitioning Key Column", region);
    } else {
        m.set_reference(m.create(type::partitioning_key_column, table, ""), "Column", region);
    }
    return table;
}

// A table of sales by day, partitioned by RANGE on its day and divided in
// each partition by the subpartitioning kind given on its REGION column.
opf::object* oracle_subpartitioned_table(plugin_test::plugin_model& m, const char* subkind) {
    m.set_option("Generate Headers", false);
    m.set_option("Create Tables", true);
    opf::object* table = m.create(type::table, nullptr, "SALES");
    opf::object* day = m.column(table, "SOLD_ON", "DATE");
    opf::object* region = m.column(table, "REGION", "VARCHAR2");
    m.set_int(region, "Datatype Length", 2);
    m.set_text(table, "Partitioning Type", "RANGE");
    m.set_reference(m.create(type::partitioning_key_column, table, ""), "Column", day);
    m.set_text(table, "Subpartitioning Type", subkind);
    m.add_reference(table, "Subpartitioning Key Columns", region);
    return table;
}

// The LOB storage the model gave the column, or a new one.
opf::object* oracle_lob_storage_of(plugin_test::plugin_model& m, opf::object* column) {
    std::vector<opf::object*> storages;
    opf::children_by_type(column, storages, type::lob_storage);
    return storages.empty() ? m.create(type::lob_storage, column, "") : storages.front();
}

const std::vector<oracle_template_case> oracle_template_cases = {
    {"a temporary copy's name is cut to 30 characters before 12.2", 62, oracle_long_table_copy,
     "DROP TABLE QM_TEMP_TTTTTTTTTTTTT_<id> CASCADE CONSTRAINTS;\r\n"},
    {"a temporary copy's name may take 128 characters from 12.2", 359, oracle_long_table_copy,
     "DROP TABLE QM_TEMP_TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT CASCADE CONSTRAINTS;\r\n"},
    {"a name given as text is quoted and its quote doubled", 359,
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         opf::object* synonym = m.create(type::synonym, nullptr, "ODD");
         m.set_text(synonym, "Referenced Object Text", "OTHER\"OBJ");
         m.set_bool(synonym, "Public", true);
         return m.evaluate(synonym, "Create Script");
     },
     "CREATE OR REPLACE PUBLIC SYNONYM ODD\r\n\tFOR \"OTHER\"\"OBJ\"\r\n;\r\n"},
    {"a check written by a script", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* table = m.create(type::table, nullptr, "T");
         opf::object* check = m.create(type::table_check_constraint, table, "CK_T");
         m.set_int(check, "Type", 1);  // Script
         return m.evaluate(check, "Create Script");
     },
     "ALTER TABLE T ADD CONSTRAINT CK_T CHECK (Overwrite this script to do something else...);\r\n"},
    {"a tablespace is not renamed before 10g", 35,
     [](plugin_test::plugin_model& m) {
         opf::object* tablespace = m.create(type::tablespace, nullptr, "TS_OLD");
         m.commit();
         m.begin_span();
         m.set_text(tablespace, "Name", "TS_NEW");
         m.end_span();
         return m.alter_of(tablespace);
     },
     "-- NOT ALTERED: tablespace TS_OLD cannot be renamed to TS_NEW before Oracle 10g without losing its contents\r\n"},
    {"a table's segment attributes, physical attributes and storage", 359,
     [](plugin_test::plugin_model& m) { return m.evaluate(oracle_stored_table(m), "Create Script"); },
     "CREATE TABLE EVENTS\r\n"
     "(\r\n"
     "\tID NUMBER\r\n"
     ")\r\n"
     "TABLESPACE TS_HOT\r\n"
     "PCTFREE 20\r\n"
     "STORAGE\r\n"
     "(\r\n"
     "\tINITIAL 64K\r\n"
     ");\r\n"
     "\r\n"
     "CREATE INDEX IX_EVENTS_ID ON EVENTS\r\n"
     "(\r\n"
     "\tID\r\n"
     ");\r\n"
     "\r\n"},
    {"a table moved to another tablespace rebuilds its indexes", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* table = oracle_stored_table(m);
         opf::object* other = m.create(type::tablespace, nullptr, "TS_COLD");
         m.commit();
         m.begin_span();
         m.set_reference(table, "TABLESPACE", other);
         m.set_int(table, "PCTFREE", 30);
         m.end_span();
         return m.alter_of(table);
     },
     "ALTER TABLE EVENTS MOVE TABLESPACE TS_COLD;\r\n"
     "ALTER INDEX IX_EVENTS_ID REBUILD;\r\n"
     "ALTER TABLE EVENTS MOVE PCTFREE 30;\r\n"
     "ALTER INDEX IX_EVENTS_ID REBUILD;\r\n"},
    {"a bitmap index", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* table = m.create(type::table, nullptr, "T");
         opf::object* column = m.column(table, "KIND", "NUMBER");
         opf::object* index = m.create(type::index, table, "BX_KIND");
         m.set_bool(index, "Bitmap", true);
         m.set_reference(m.create(type::index_member, index, ""), "Column", column);
         m.set_option("Generate Headers", false);
         return m.evaluate(index, "Create Script");
     },
     "CREATE BITMAP INDEX BX_KIND ON T\r\n(\r\n\tKIND\r\n);\r\n\r\n"},
    {"an invisible index says so after its columns, a visible one says nothing", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* table = m.create(type::table, nullptr, "T");
         opf::object* column = m.column(table, "KIND", "NUMBER");
         opf::object* hidden = m.create(type::index, table, "IX_HIDDEN_KIND");
         m.set_bool(hidden, "INVISIBLE", true);
         m.set_reference(m.create(type::index_member, hidden, ""), "Column", column);
         opf::object* shown = m.create(type::index, table, "IX_SHOWN_KIND");
         m.set_bool(shown, "INVISIBLE", false);
         m.set_reference(m.create(type::index_member, shown, ""), "Column", column);
         m.set_option("Generate Headers", false);
         return m.evaluate(hidden, "Create Script") + m.evaluate(shown, "Create Script");
     },
     "CREATE INDEX IX_HIDDEN_KIND ON T\r\n(\r\n\tKIND\r\n)\r\nINVISIBLE;\r\n\r\n"
     "CREATE INDEX IX_SHOWN_KIND ON T\r\n(\r\n\tKIND\r\n);\r\n\r\n"},
    {"a table whose columns are all left out still writes its comment and indexes", 359,
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         m.set_option("Create Tables", true);
         m.set_option("Create Indexes", true);
         m.set_option("Generate Comments", true);
         opf::object* table = m.create(type::table, nullptr, "HIDDEN");
         m.set_text(table, "Comment", "kept elsewhere");
         opf::object* column = m.column(table, "A", "NUMBER");
         m.set_bool(column, "Generate", false);
         opf::object* index = m.create(type::index, table, "IX_HIDDEN");
         m.set_reference(m.create(type::index_member, index, ""), "Column", column);
         return m.evaluate(table, "Create Script");
     },
     "COMMENT ON TABLE HIDDEN IS 'kept elsewhere';\r\n"
     "\r\n"
     "CREATE INDEX IX_HIDDEN ON HIDDEN\r\n"
     "(\r\n"
     "\tA\r\n"
     ");\r\n"
     "\r\n"},
    {"an index-organized table keeps its primary key inside CREATE TABLE", 359,
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         m.set_option("Create Tables", true);
         m.set_option("Generate PK", true);
         m.set_option("Generate PK With Alter", true);
         m.set_option("Generate Table Storage", true);
         opf::object* table = m.create(type::table, nullptr, "LOOKUP");
         opf::object* code = m.column(table, "CODE", "NUMBER");
         m.set_bool(code, "Not Null", true);
         m.key(table, "PK_LOOKUP", true, {code});
         m.set_text(table, "ORGANIZATION", "INDEX");
         return m.evaluate(table, "Create Script");
     },
     "CREATE TABLE LOOKUP\r\n"
     "(\r\n"
     "\tCODE NUMBER NOT NULL,\r\n"
     "\tCONSTRAINT PK_LOOKUP PRIMARY KEY (CODE)\r\n"
     ")\r\n"
     "ORGANIZATION INDEX;\r\n"
     "\r\n"},
    {"a new NOT NULL column without a value is named for review", 359,
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         opf::object* table = m.create(type::table, nullptr, "T");
         m.column(table, "A", "NUMBER");
         m.commit();
         m.begin_span();
         opf::object* added = m.column(table, "B", "NUMBER");
         m.set_bool(added, "Not Null", true);
         m.end_span();
         opf::delta_detail* change = m.change_of(table->id());
         return m.evaluate_change(change, "Insert Data Script") + m.evaluate_change(change, "Drop Temporary Script");
     },
     "--- TO DO: NO SUITABLE DEFAULT VALUE GENERATE FOR COLUMN B; PLEASE REVIEW SCRIPT FOR MANUAL CHANGES\r\n"
     "INSERT INTO T (A)\r\n"
     "SELECT A\r\n"
     "FROM QM_TEMP_T;\r\n"
     "-- QM_TEMP_T is kept: no value to copy into column(s) B\r\n"},
    {"a user's new password and profile, a profile's new limit", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* profile = m.create(type::profile, nullptr, "STAFF");
         opf::object* user = m.create(type::user, nullptr, "ANN");
         m.set_text(user, "Password", "old");
         m.commit();
         m.begin_span();
         m.set_text(user, "Password", "it's new");
         m.set_reference(user, "Profile", profile);
         m.set_text(profile, "IDLE_TIME", "30");
         m.end_span();
         return m.alter_of(user) + m.alter_of(profile);
     },
     "ALTER USER ANN\r\n"
     "\tIDENTIFIED BY \"it's new\"\r\n"
     "\tPROFILE STAFF;\r\n"
     "ALTER PROFILE STAFF LIMIT\r\n"
     "\tIDLE_TIME 30;\r\n"},
    {"a privilege granted again when it changes, and revoked", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* table = m.create(type::table, nullptr, "T");
         opf::object* role = m.create(type::role, nullptr, "READER");
         opf::object* grant = m.create(type::object_privilege, role, "");
         m.set_reference(grant, "Object", table);
         m.set_text(grant, "Privilege Type", "SELECT");
         opf::object* system = m.create(type::system_privilege, role, "");
         m.set_text(system, "Privilege Type", "CREATE VIEW");
         m.commit();
         m.begin_span();
         m.set_text(grant, "Privilege Type", "UPDATE");
         m.end_span();
         return m.alter_of(grant) + m.drop_of(system);
     },
     "REVOKE SELECT ON T FROM READER;\r\n"
     "GRANT UPDATE ON T TO READER;\r\n"
     "REVOKE CREATE VIEW FROM READER;\r\n"},
    {"a type's new body and a renamed package", 359,
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         opf::object* point = m.create(type::type, nullptr, "POINT_T");
         m.set_type(m.create(type::type_attribute, point, "X"), "NUMBER");
         m.set_text(point, "Text", "  MEMBER FUNCTION NORM RETURN NUMBER IS BEGIN RETURN ABS(X); END;");
         opf::object* package = m.create(type::package, nullptr, "API");
         m.set_text(package, "Text", "AS\n  PROCEDURE PING;");
         m.commit();
         m.begin_span();
         m.set_text(point, "Text", "  MEMBER FUNCTION NORM RETURN NUMBER IS BEGIN RETURN X * X; END;");
         m.set_text(package, "Name", "API2");
         m.end_span();
         return m.alter_of(point) + m.alter_of(package);
     },
     "DROP TYPE BODY POINT_T;\r\n"
     "CREATE OR REPLACE TYPE BODY POINT_T AS\r\n"
     "  MEMBER FUNCTION NORM RETURN NUMBER IS BEGIN RETURN X * X; END;\r\n"
     "END;\r\n"
     "/\r\n"
     "DROP PACKAGE API;\r\n"
     "CREATE OR REPLACE PACKAGE API2\r\n"
     "AS\n  PROCEDURE PING;\r\n"
     "END API2;\r\n"
     "/\r\n"},
    {"a LOB's settings changed in place and by a move", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* table = m.create(type::table, nullptr, "DOCS");
         opf::object* body = m.column(table, "BODY", "CLOB");
         opf::object* lob = m.create(type::lob_storage, body, "");
         opf::object* tablespace = m.create(type::tablespace, nullptr, "TS_LOB");
         m.commit();
         m.begin_span();
         m.set_int(lob, "PCTVERSION", 20);
         m.end_span();
         std::string text = m.alter_of(lob);
         m.begin_span();
         m.set_reference(lob, "TABLESPACE", tablespace);
         m.end_span();
         return text + m.alter_of(lob);
     },
     "ALTER TABLE DOCS MODIFY LOB (BODY) (\r\n"
     "\tPCTVERSION 20\r\n"
     ");\r\n"
     "ALTER TABLE DOCS MOVE LOB (BODY) STORE AS (\r\n"
     "\tTABLESPACE TS_LOB\r\n"
     "\tPCTVERSION 20\r\n"
     "\t);\r\n"},
    {"a LOB's index is named, one the database named is not", 359,
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         m.set_option("Create Tables", true);
         opf::object* table = m.create(type::table, nullptr, "DOCS");
         opf::object* body = m.column(table, "BODY", "CLOB");
         opf::object* note = m.column(table, "NOTE", "CLOB");
         opf::object* lob = m.create(type::lob_storage, body, "");
         m.set_int(lob, "CHUNK", 8192);
         m.set_text(lob, "Index Name", "DOCS_BODY_IX");
         opf::object* system_named = m.create(type::lob_storage, note, "");
         m.set_int(system_named, "CHUNK", 8192);
         m.set_text(system_named, "Index Name", "SYS_IL0000073512C00002$$");
         m.commit();
         return m.evaluate(table, "Create Script");
     },
     "CREATE TABLE DOCS\r\n(\r\n\tBODY CLOB,\r\n\tNOTE CLOB\r\n)\r\n"
     "LOB (BODY) STORE AS (\r\n\tCHUNK 8192\r\n\tINDEX DOCS_BODY_IX\r\n\t)\r\n"
     "LOB (NOTE) STORE AS (\r\n\tCHUNK 8192\r\n\t);\r\n\r\n"},
    {"a table partitioned by list", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* table = oracle_partitioned_table(m, "LIST");
         opf::object* north = m.create(type::partition, table, "P_NORTH");
         m.add_text(north, "List Values", "'NO'");
         m.add_text(north, "List Values", "'SE'");
         opf::object* rest = m.create(type::partition, table, "P_REST");
         m.add_text(rest, "List Values", "DEFAULT");
         m.commit();
         return m.evaluate(table, "Create Script");
     },
     "CREATE TABLE VISITS\r\n(\r\n\tREGION VARCHAR2(2)\r\n)\r\nPARTITION BY LIST (REGION)\r\n(\r\n"
     "\tPARTITION P_NORTH VALUES ('NO', 'SE'),\r\n\tPARTITION P_REST VALUES (DEFAULT)\r\n);\r\n\r\n"},
    {"a table partitioned by hash into named partitions", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* table = oracle_partitioned_table(m, "HASH");
         m.create(type::partition, table, "P_1");
         m.create(type::partition, table, "P_2");
         m.commit();
         return m.evaluate(table, "Create Script");
     },
     "CREATE TABLE VISITS\r\n(\r\n\tREGION VARCHAR2(2)\r\n)\r\nPARTITION BY HASH (REGION)\r\n(\r\n"
     "\tPARTITION P_1,\r\n\tPARTITION P_2\r\n);\r\n\r\n"},
    {"a table partitioned by hash into a number of partitions", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* table = oracle_partitioned_table(m, "HASH");
         m.set_bool(table, "Partition By Quantity", true);
         m.set_int(table, "Partition Quantity", 4);
         m.commit();
         return m.evaluate(table, "Create Script");
     },
     "CREATE TABLE VISITS\r\n(\r\n\tREGION VARCHAR2(2)\r\n)\r\nPARTITION BY HASH (REGION)\r\nPARTITIONS 4;\r\n\r\n"},
    {"a table partitioned by range, each partition divided into a number of hash subpartitions", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* table = oracle_subpartitioned_table(m, "HASH");
         m.set_int(table, "Subpartition Quantity", 4);
         m.add_reference(table, "Hash Subpartition Tablespaces", m.create(type::tablespace, nullptr, "TS_A"));
         m.add_reference(table, "Hash Subpartition Tablespaces", m.create(type::tablespace, nullptr, "LEVEL"));
         m.add_text(m.create(type::partition, table, "P_2025"), "Range Values", "DATE '2026-01-01'");
         m.add_text(m.create(type::partition, table, "P_REST"), "Range Values", "MAXVALUE");
         m.commit();
         return m.evaluate(table, "Create Script");
     },
     "CREATE TABLE SALES\r\n(\r\n\tSOLD_ON DATE,\r\n\tREGION VARCHAR2(2)\r\n)\r\n"
     "PARTITION BY RANGE (SOLD_ON)\r\nSUBPARTITION BY HASH (REGION)\r\nSUBPARTITIONS 4\r\n"
     "STORE IN (TS_A, \"LEVEL\")\r\n(\r\n"
     "\tPARTITION P_2025 VALUES LESS THAN (DATE '2026-01-01'),\r\n"
     "\tPARTITION P_REST VALUES LESS THAN (MAXVALUE)\r\n);\r\n\r\n"},
    {"a table partitioned by range, each partition divided into list subpartitions", 359,
     [](plugin_test::plugin_model& m) {
         opf::object* table = oracle_subpartitioned_table(m, "LIST");
         opf::object* early = m.create(type::partition, table, "P_2025");
         m.add_text(early, "Range Values", "DATE '2026-01-01'");
         m.add_text(m.create(type::subpartition, early, "P_2025_NORTH"), "List Values", "'NO'");
         m.add_text(m.create(type::subpartition, early, "P_2025_REST"), "List Values", "DEFAULT");
         m.add_text(m.create(type::partition, table, "P_REST"), "Range Values", "MAXVALUE");
         m.commit();
         return m.evaluate(table, "Create Script");
     },
     "CREATE TABLE SALES\r\n(\r\n\tSOLD_ON DATE,\r\n\tREGION VARCHAR2(2)\r\n)\r\n"
     "PARTITION BY RANGE (SOLD_ON)\r\nSUBPARTITION BY LIST (REGION)\r\n(\r\n"
     "\tPARTITION P_2025 VALUES LESS THAN (DATE '2026-01-01')\r\n"
     "\t(\r\n\t\tSUBPARTITION P_2025_NORTH VALUES ('NO'),\r\n\t\tSUBPARTITION P_2025_REST VALUES (DEFAULT)\r\n\t),\r\n"
     "\tPARTITION P_REST VALUES LESS THAN (MAXVALUE)\r\n);\r\n\r\n"},
    {"a partition stores its LOB column in its own tablespace", 359,
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         m.set_option("Create Tables", true);
         opf::object* table = m.create(type::table, nullptr, "LETTERS");
         opf::object* day = m.column(table, "SENT_ON", "DATE");
         opf::object* body = m.column(table, "BODY", "CLOB");
         m.set_text(table, "Partitioning Type", "RANGE");
         m.set_reference(m.create(type::partitioning_key_column, table, ""), "Column", day);
         opf::object* early = m.create(type::partition, table, "P_2025");
         m.add_text(early, "Range Values", "DATE '2026-01-01'");
         std::vector<opf::object*> storages;
         opf::children_by_type(early, storages, type::lob_storage);
         opf::object* lob = storages.empty() ? m.create(type::lob_storage, early, "") : storages.front();
         m.set_reference(lob, "LOB_item", body);
         m.set_reference(lob, "TABLESPACE", m.create(type::tablespace, nullptr, "TS_LOB"));
         m.commit();
         return m.evaluate(table, "Create Script");
     },
     "CREATE TABLE LETTERS\r\n(\r\n\tSENT_ON DATE,\r\n\tBODY CLOB\r\n)\r\n"
     "PARTITION BY RANGE (SENT_ON)\r\n(\r\n"
     "\tPARTITION P_2025 VALUES LESS THAN (DATE '2026-01-01')\r\n"
     "\tLOB (BODY) STORE AS (\r\n\tTABLESPACE TS_LOB\r\n\t)\r\n);\r\n\r\n"},
    {"an index-organized table's overflow segment, and a partition's in its own tablespace", 359,
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         m.set_option("Create Tables", true);
         m.set_option("Generate PK", true);
         m.set_option("Generate Table Storage", true);
         opf::object* table = m.create(type::table, nullptr, "LOOKUP");
         opf::object* code = m.column(table, "CODE", "NUMBER");
         m.set_bool(code, "Not Null", true);
         m.key(table, "PK_LOOKUP", true, {code});
         m.set_text(table, "ORGANIZATION", "INDEX");
         m.set_text(table, "Partitioning Type", "RANGE");
         m.set_reference(m.create(type::partitioning_key_column, table, ""), "Column", code);
         opf::object* segment = m.create(type::tablespace, nullptr, "TS_OVERFLOW");
         std::vector<opf::object*> overflows;
         opf::children_by_type(table, overflows, type::overflow_storage);
         opf::object* table_overflow =
             overflows.empty() ? m.create(type::overflow_storage, table, "") : overflows.front();
         m.set_reference(table_overflow, "TABLESPACE", segment);
         opf::object* low = m.create(type::partition, table, "P_LOW");
         m.add_text(low, "Range Values", "100");
         m.set_bool(low, "OVERFLOW", true);
         overflows.clear();
         opf::children_by_type(low, overflows, type::overflow_storage);
         opf::object* overflow = overflows.empty() ? m.create(type::overflow_storage, low, "") : overflows.front();
         m.set_reference(overflow, "TABLESPACE", m.create(type::tablespace, nullptr, "TS_LOW_OVERFLOW"));
         m.commit();
         return m.evaluate(table, "Create Script");
     },
     "CREATE TABLE LOOKUP\r\n(\r\n\tCODE NUMBER NOT NULL,\r\n\tCONSTRAINT PK_LOOKUP PRIMARY KEY (CODE)\r\n)\r\n"
     "ORGANIZATION INDEX\r\nOVERFLOW\r\nTABLESPACE TS_OVERFLOW\r\nPARTITION BY RANGE (CODE)\r\n(\r\n"
     "\tPARTITION P_LOW VALUES LESS THAN (100)\r\n\tOVERFLOW TABLESPACE TS_LOW_OVERFLOW\r\n);\r\n\r\n"},
    {"a VARRAY column stored as a LOB; one whose storage sets nothing is left to the database", 359,
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         m.set_option("Create Tables", true);
         opf::object* phones_t = m.create(type::type, nullptr, "PHONES_T");
         m.set_int(phones_t, "Type", 3);  // Varray
         m.set_text(phones_t, "Varray Length", "5");
         opf::object* table = m.create(type::table, nullptr, "CONTACTS");
         m.column(table, "ID", "NUMBER");
         opf::object* phones = m.create(type::column, table, "PHONES");
         m.set_reference(phones, "Datatype", phones_t);
         opf::object* faxes = m.create(type::column, table, "FAXES");
         m.set_reference(faxes, "Datatype", phones_t);
         opf::object* lob = oracle_lob_storage_of(m, phones);
         m.set_text(lob, "Name", "PHONES_SEG");
         m.set_bool(lob, "Generate Name", true);
         m.set_bool(lob, "SECUREFILE", true);
         m.set_int(lob, "CHUNK", 8192);
         oracle_lob_storage_of(m, faxes);
         m.commit();
         return m.evaluate(table, "Create Script");
     },
     "CREATE TABLE CONTACTS\r\n(\r\n\tID NUMBER,\r\n\tPHONES PHONES_T,\r\n\tFAXES PHONES_T\r\n)\r\n"
     "VARRAY PHONES STORE AS SECUREFILE LOB PHONES_SEG (\r\n\tCHUNK 8192\r\n\t);\r\n\r\n"},
    {"an object table of its type, its identifier the primary key", 359,
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         m.set_option("Create Tables", true);
         m.set_option("Generate PK", true);
         opf::object* dept_t = m.create(type::type, nullptr, "DEPT_T");
         m.set_type(m.create(type::type_attribute, dept_t, "DEPTNO"), "NUMBER");
         opf::object* dept = m.create(type::table, nullptr, "DEPT");
         m.set_text(dept, "Type", "Object");
         m.set_reference(dept, "Datatype", dept_t);
         opf::object* deptno = m.column(dept, "DEPTNO", "NUMBER");
         m.set_bool(deptno, "Not Null", true);
         opf::object* name = m.column(dept, "DNAME", "VARCHAR2");
         m.set_int(name, "Datatype Length", 30);
         m.key(dept, "PK_DEPT", true, {deptno});
         m.set_bool(dept, "PK Is Object Identifier", true);
         m.commit();
         return m.evaluate(dept, "Create Script");
     },
     "CREATE TABLE DEPT OF DEPT_T\r\n(\r\n\tDEPTNO NOT NULL,\r\n\tCONSTRAINT PK_DEPT PRIMARY KEY (DEPTNO)\r\n)\r\n"
     "OBJECT IDENTIFIER IS PRIMARY KEY;\r\n\r\n"},
    {"a cluster with its index", 359,
     [](plugin_test::plugin_model& m) {
         m.set_option("Generate Headers", false);
         opf::object* cluster = m.create(type::cluster, nullptr, "CL_ORDERS");
         opf::object* key = m.create(type::cluster_column, cluster, "ORDER_ID");
         m.set_type(key, "NUMBER");
         m.set_int(cluster, "SIZE", 512);
         return m.evaluate(cluster, "Create Script");
     },
     "CREATE CLUSTER CL_ORDERS (ORDER_ID NUMBER)\r\n"
     "SIZE 512\r\n"
     "INDEX;\r\n"
     "CREATE INDEX Cluster_Index_1 ON CLUSTER CL_ORDERS;\r\n"},
};

class OracleTemplates : public ::testing::TestWithParam<oracle_template_case> {};

TEST_P(OracleTemplates, TheScriptIsItsReviewedTextAndHasTheDialectsForm) {
    const oracle_template_case& c = GetParam();
    plugin_test::plugin_model m(c.kind, QM_PLUGIN_FOLDER);
    const std::string text = c.scripts(m);
    EXPECT_EQ(text, c.expected) << c.what;
    EXPECT_EQ(oracle_form_problems(text), std::vector<std::string>{}) << c.what << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, OracleTemplates, ::testing::ValuesIn(oracle_template_cases));

// Every reviewed text parses with an independent parser of Oracle's dialect,
// but for the forms it does not know and the check written by a script,
// whose condition is the fixed text a user replaces.
TEST(OracleTemplatesParsed, EveryStatementParsesButTheFormsTheParserDoesNotKnow) {
    std::vector<std::string> statements;
    for (const oracle_template_case& c : oracle_template_cases) {
        if (std::string(c.what) == "a check written by a script") continue;
        for (const std::string& statement : oracle_statements(c.expected)) statements.push_back(statement);
    }
    const plugin_test::parser_answer answer = plugin_test::parse_independently(statements, "oracle");
    QM_REQUIRE_INDEPENDENT_PARSER(answer);
    EXPECT_EQ(plugin_test::unexplained_refusals(answer, oracle_unknown_forms()), std::vector<std::string>{});
}

TEST(OracleRefColumns, AScopeARowidOrAReferencesClauseFollowsTheDatatype) {
    plugin_test::plugin_model m(359, QM_PLUGIN_FOLDER);
    m.set_option("Generate Headers", false);
    opf::object* dept = m.create(type::table, nullptr, "DEPT");
    opf::object* emp = m.create(type::table, nullptr, "EMP");
    opf::object* scoped = m.column(emp, "DEPT_REF", "REF");
    m.set_int(scoped, "REF Constraint Type", 0);
    m.set_reference(scoped, "REF Scope Table", dept);
    opf::object* rowid = m.column(emp, "DEPT_ROWID", "REF");
    m.set_int(rowid, "REF Constraint Type", 1);
    opf::object* checked = m.column(emp, "DEPT_CHECKED", "REF");
    m.set_int(checked, "REF Constraint Type", 2);
    opf::object* relation = m.create(type::ref_relation, emp, "FK_EMP_DEPT");
    m.set_reference(relation, "Parent Table", dept);
    m.set_bool(relation, "Generate Name", true);
    m.set_int(relation, "Delete Rule", 2);  // Cascade
    m.set_reference(checked, "REF Relation", relation);
    opf::object* plain = m.column(emp, "DEPT_PLAIN", "REF");
    m.set_int(plain, "REF Constraint Type", 0);  // a scope that names no table writes nothing
    m.commit();
    EXPECT_EQ(m.evaluate(scoped, "Details Script"), "DEPT_REF REF SCOPE IS DEPT");
    EXPECT_EQ(m.evaluate(rowid, "Details Script"), "DEPT_ROWID REF WITH ROWID");
    EXPECT_EQ(m.evaluate(checked, "Details Script"),
              "DEPT_CHECKED REF CONSTRAINT FK_EMP_DEPT REFERENCES DEPT ON DELETE CASCADE");
    EXPECT_EQ(m.evaluate(plain, "Details Script"), "DEPT_PLAIN REF");
    // A column of another type has no REF clause, whatever it holds.
    opf::object* number = m.column(emp, "N", "NUMBER");
    m.set_int(number, "REF Constraint Type", 1);
    EXPECT_EQ(m.evaluate(number, "Details Script"), "N NUMBER");
}

// The clause's form; the column's collection type is the model's business,
// so a plain column stands in for it here.
TEST(OracleNestedTables, AColumnsStorageTableIsNamedInTheTablesProperties) {
    plugin_test::plugin_model m(359, QM_PLUGIN_FOLDER);
    m.set_option("Generate Headers", false);
    m.set_option("Create Tables", true);
    opf::object* table = m.create(type::table, nullptr, "PROJECTS");
    opf::object* members = m.column(table, "MEMBERS", "VARCHAR2");
    opf::object* storage = m.create(type::table, members, "PROJECT_MEMBERS_NT");
    ASSERT_NE(storage, nullptr);
    m.column(storage, "COLUMN_VALUE", "VARCHAR2");
    ASSERT_TRUE(m.set_reference(members, "Nested Table", storage));
    m.commit();
    const std::string text = m.evaluate(table, "Create Script");
    EXPECT_EQ(text,
              "CREATE TABLE PROJECTS\r\n(\r\n\tMEMBERS VARCHAR2(20)\r\n)\r\n"
              "NESTED TABLE MEMBERS STORE AS PROJECT_MEMBERS_NT;\r\n\r\n");
    EXPECT_EQ(oracle_form_problems(text), std::vector<std::string>{}) << text;
    // The storage table is created with its column, not as a table of its own.
    EXPECT_EQ(m.evaluate(storage, "Create Script"), "");
}

}  // namespace
