// The exports of the PostgreSQL front end: its parser, its generator and its
// script source, each made anew for a PostgreSQL kind and for no other.

#include "dbf/plugin_exports.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"
#include "psql_parser.h"
#include "psql_schema_generation.h"
#include "psql_scripts.h"

#define QM_PSQL_EXPORT extern "C" __attribute__((visibility("default")))

QM_PSQL_EXPORT nbx::parser_instance_fn parser_instance;
QM_PSQL_EXPORT nbx::sg_database_instance_fn sg_database_instance;
QM_PSQL_EXPORT nbx::database_script_instance_fn database_script_instance;

namespace {
using psql_exports = dbf::plugin_exports<dbf::PSQL_parser, dbf::postgress_database_schema_generation, dbf::PSQL_scripts,
                                         &nbx::NBXDatabasePSQL::isPSQLDatabase>;
}

void parser_instance(std::int32_t kind, boost::shared_ptr<dbf::parser>* out) {
    psql_exports::parser_instance(kind, out);
}
dbf::schema_generation* sg_database_instance(std::int32_t kind) { return psql_exports::sg_database_instance(kind); }
void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    psql_exports::database_script_instance(kind, out);
}
