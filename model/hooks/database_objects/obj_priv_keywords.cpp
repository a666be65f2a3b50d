// The object privilege keywords. The kinds stored in models, the database
// catalog's privilege lists, the SQL parser and the property translator all
// use these indexes: never reorder the table.

#include <array>

#include "hooks/database_objects/obj_priv.h"

namespace nbx::database_objects {

namespace {

using info = NBXObjPriv::NBXObjPrivInfo;

constexpr std::array<info, NBXObjPriv::numObjPrivs()> obj_priv_keyword_table = {{
    {"None", ""},
    {"ALL PRIVILEGES", ""},
    {"ALTER", "Change the table definition with the ALTER TABLE statement."},
    {"DELETE", "Remove rows from the table with the DELETE statement."},
    {"INDEX", "Create an index on the table with the CREATE INDEX statement."},
    {"INSERT", "Add new rows to the table with the INSERT statement."},
    {"REFERENCES", "Create a constraint that refers to the table. You cannot grant this privilege to a role."},
    {"SELECT", "Query the table with the SELECT statement."},
    {"UPDATE", "Change data in the table with the UPDATE statement."},
    {"UNDER", "Create a subview under this view."},
    {"ON COMMIT REFRESH", "Create a refresh-on-commit materialized view on the table."},
    {"QUERY REWRITE", "Create a materialized view for query rewrite using the table."},
    {"DEBUG", "Access the object's code and the SQL it runs through a debugger."},
    {"EXECUTE", "Use the object and invoke its methods."},
    {"MERGE", "Merge the views named in the ON clause as MERGE ANY VIEW would, for those views only."},
    {"CONTROL", ""},
    {"RECEIVE", ""},
    {"TAKE OWNERSHIP", ""},
    {"VIEW CHANGE TRACKING", ""},
    {"VIEW DEFINITION", ""},
    {"CREATE SEQUENCE", ""},
    {"IMPERSONATE", ""},
    {"FLASHBACK", ""},
    {"TRIGGER", ""},
    {"TRUNCATE", ""},
    {"USAGE", ""},
    {"CREATE", ""},
    {"CONNECT", ""},
    {"TEMPORARY", ""},
    {"READ", ""},
    {"WRITE", ""},
    {"DEQUEUE", ""},
    {"MERGE VIEW", ""},
    {"ALTER ROUTINE", ""},
    {"CREATE ROUTINE", ""},
    {"CREATE TABLESPACE", ""},
    {"CREATE TEMPORARY TABLES", ""},
    {"CREATE USER", ""},
    {"CREATE VIEW", ""},
    {"DROP", ""},
    {"EVENT", ""},
    {"FILE", ""},
    {"LOCK TABLES", ""},
    {"PROCESS", ""},
    {"PROXY", ""},
    {"RELOAD", ""},
    {"REPLICATION CLIENT", ""},
    {"REPLICATION SLAVE", ""},
    {"SHOW DATABASES", ""},
    {"SHOW VIEW", ""},
    {"SHUTDOWN", ""},
    {"SUPER", ""},
}};

}  // namespace

const NBXObjPriv::NBXObjPrivInfo* NBXObjPriv::objPriv(std::int32_t kind) {
    if (kind < 0 || kind >= numObjPrivs()) return nullptr;
    return &obj_priv_keyword_table[static_cast<std::size_t>(kind)];
}

}  // namespace nbx::database_objects
