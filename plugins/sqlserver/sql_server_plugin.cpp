// The exports of the SQL Server front end: its parser, its generator and its
// script source, each made anew for a SQL Server kind (the Compact kinds
// included) and for no other.

#include "dbf/plugin_exports.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"
#include "sql_server_parser.h"
#include "sql_server_schema_generation.h"
#include "sql_server_scripts.h"

#define QM_SQS_EXPORT extern "C" __attribute__((visibility("default")))

QM_SQS_EXPORT nbx::parser_instance_fn parser_instance;
QM_SQS_EXPORT nbx::sg_database_instance_fn sg_database_instance;
QM_SQS_EXPORT nbx::database_script_instance_fn database_script_instance;

namespace {
using sqs_exports = dbf::plugin_exports<dbf::sql_server_parser, dbf::sql_server_database_schema_generation,
                                        dbf::sql_server_scripts, &nbx::NBXDatabaseSQLServer::isSQLServerDatabase>;
}

void parser_instance(std::int32_t kind, boost::shared_ptr<dbf::parser>* out) {
    sqs_exports::parser_instance(kind, out);
}
dbf::schema_generation* sg_database_instance(std::int32_t kind) { return sqs_exports::sg_database_instance(kind); }
void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    sqs_exports::database_script_instance(kind, out);
}
