// The exports of the DB2 for z/OS front end: its parser, its generator and
// its script source, each made anew for a DB2 for z/OS kind and for no other.

#include "db2_zos_parser.h"
#include "db2_zos_schema_generation.h"
#include "db2_zos_scripts.h"
#include "dbf/plugin_exports.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"

#define QM_DB2_ZOS_EXPORT extern "C" __attribute__((visibility("default")))

QM_DB2_ZOS_EXPORT nbx::parser_instance_fn parser_instance;
QM_DB2_ZOS_EXPORT nbx::sg_database_instance_fn sg_database_instance;
QM_DB2_ZOS_EXPORT nbx::database_script_instance_fn database_script_instance;

namespace {
using zos_exports = dbf::plugin_exports<dbf::db2_zos_parser, dbf::db2_zos_database_schema_generation,
                                        dbf::db2_zos_scripts, &nbx::NBXDatabaseDB2zOS::isDB2zOSDatabase>;
}

void parser_instance(std::int32_t kind, boost::shared_ptr<dbf::parser>* out) {
    zos_exports::parser_instance(kind, out);
}
dbf::schema_generation* sg_database_instance(std::int32_t kind) { return zos_exports::sg_database_instance(kind); }
void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    zos_exports::database_script_instance(kind, out);
}
