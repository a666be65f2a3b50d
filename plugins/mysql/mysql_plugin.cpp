// The exports of the MySQL front end: its parser, its generator and its
// script source, each made anew for a MySQL kind and for no other.

#include "dbf/plugin_exports.h"
#include "mysql_parser.h"
#include "mysql_schema_generation.h"
#include "mysql_scripts.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"

#define QM_MYSQL_EXPORT extern "C" __attribute__((visibility("default")))

QM_MYSQL_EXPORT nbx::parser_instance_fn parser_instance;
QM_MYSQL_EXPORT nbx::sg_database_instance_fn sg_database_instance;
QM_MYSQL_EXPORT nbx::database_script_instance_fn database_script_instance;

namespace {
using mysql_exports = dbf::plugin_exports<dbf::mysql_parser, dbf::mysql_database_schema_generation, dbf::mysql_scripts,
                                          &nbx::NBXDatabaseMySQL::isMySQLDatabase>;
}

void parser_instance(std::int32_t kind, boost::shared_ptr<dbf::parser>* out) {
    mysql_exports::parser_instance(kind, out);
}
dbf::schema_generation* sg_database_instance(std::int32_t kind) { return mysql_exports::sg_database_instance(kind); }
void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    mysql_exports::database_script_instance(kind, out);
}
