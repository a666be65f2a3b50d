#pragma once
// The statement forms of DB2 that the independent DB2 grammar of
// testing/sql-dialects/db2 does not know, each with why the family's
// statement is DB2 all the same. The grammar knows tables, their columns and
// constraints, ALTER TABLE ... ADD, DROP TABLE, RENAME TABLE and the
// statements on rows.

#include <vector>

#include "sql_parser_check.h"

namespace db2_check {

inline const std::vector<plugin_test::unknown_form>& db2_unknown_forms() {
    static const std::vector<plugin_test::unknown_form> forms = {
        {"^COMMENT ON ", "the grammar has no COMMENT ON"},
        {"^LABEL ON ", "the grammar has no LABEL ON"},
        {"^CREATE (UNIQUE (WHERE NOT NULL )?)?INDEX ", "the grammar has no CREATE INDEX"},
        {"^CREATE VIEW ", "the grammar has no CREATE VIEW"},
        {"^CREATE (ALIAS|SYNONYM|SEQUENCE|(DISTINCT )?TYPE|"
         "(REGULAR |LARGE |SYSTEM TEMPORARY |USER TEMPORARY )?TABLESPACE|STOGROUP|DATABASE|TRIGGER|PROCEDURE|"
         "FUNCTION) ",
         "the grammar creates only tables and schemas"},
        {"^DROP (INDEX|VIEW|TRIGGER|SYNONYM|ALIAS|TYPE|SEQUENCE|PROCEDURE|FUNCTION|TABLESPACE|STOGROUP|DATABASE) ",
         "the grammar drops only tables"},
        {"^RENAME (INDEX|TABLESPACE) ", "the grammar renames only tables"},
        {"^ALTER (SEQUENCE|DATABASE|TABLESPACE|INDEX|TYPE) ", "the grammar alters only tables"},
        {"^ALTER TABLE \\S+ ALTER COLUMN \\S+ (SET|DROP|RESTART) ",
         "the grammar has no ALTER COLUMN ... SET, DROP or RESTART"},
        {"^ALTER TABLE \\S+ RENAME COLUMN \\S+ TO \\S+$", "the grammar has no RENAME COLUMN"},
        {"^ALTER TABLE \\S+ DROP (CONSTRAINT|UNIQUE|FOREIGN KEY) \\S+$",
         "the grammar drops a constraint only as DROP CHECK; DB2 drops any by DROP CONSTRAINT and a unique key or a "
         "foreign key by DROP UNIQUE or DROP FOREIGN KEY"},
        {"^ALTER TABLE \\S+ DROP PRIMARY KEY$", "the grammar has no DROP PRIMARY KEY"},
        {"^CREATE TABLE \\S+ AS \\( ",
         "the grammar has no materialized query table (CREATE TABLE ... AS (select) DATA ...)"},
        {"^CREATE TABLE .* GENERATED (ALWAYS|BY DEFAULT) AS IDENTITY",
         "the grammar has no identity column (GENERATED ... AS IDENTITY)"},
        {"^CREATE TABLE .* CONSTRAINT \\S+ CHECK \\(", "the grammar takes no named check constraint on a column"},
        {"^CREATE TABLE .*\\) (IN|INDEX IN|LONG IN|COMPRESS|DISTRIBUTE BY|PARTITION BY|ORGANIZE BY|DATA CAPTURE|CCSID|"
         "VOLATILE|NOT VOLATILE|APPEND|AUDIT|WITH RESTRICT ON DROP|NOT LOGGED INITIALLY) ",
         "the grammar has no table options of DB2 (table space, compression, distribution, partitioning, ...)"},
    };
    return forms;
}

}  // namespace db2_check
