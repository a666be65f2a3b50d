// The exports of the ODBC front end: its parser, its generator and its
// script source, each made anew for the ODBC kind and for no other.

#include "dbf/plugin_exports.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"
#include "odbc_parser.h"
#include "odbc_schema_generation.h"
#include "odbc_scripts.h"

#define QM_ODBC_EXPORT extern "C" __attribute__((visibility("default")))

QM_ODBC_EXPORT nbx::parser_instance_fn parser_instance;
QM_ODBC_EXPORT nbx::sg_database_instance_fn sg_database_instance;
QM_ODBC_EXPORT nbx::database_script_instance_fn database_script_instance;

namespace {
using odbc_exports = dbf::plugin_exports<dbf::odbc_parser, dbf::odbc_database_schema_generation, dbf::odbc_scripts,
                                         &nbx::NBXDatabaseODBC::isODBCDatabase>;
}

void parser_instance(std::int32_t kind, boost::shared_ptr<dbf::parser>* out) {
    odbc_exports::parser_instance(kind, out);
}
dbf::schema_generation* sg_database_instance(std::int32_t kind) { return odbc_exports::sg_database_instance(kind); }
void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    odbc_exports::database_script_instance(kind, out);
}
