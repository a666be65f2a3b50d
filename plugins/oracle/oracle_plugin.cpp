// The exports of the Oracle front end: its parser, its generator and its
// script source, each made anew for an Oracle kind and for no other.

#include "dbf/plugin_exports.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"
#include "oracle_parser.h"
#include "oracle_schema_generation.h"
#include "oracle_scripts.h"

#define QM_ORACLE_EXPORT extern "C" __attribute__((visibility("default")))

QM_ORACLE_EXPORT nbx::parser_instance_fn parser_instance;
QM_ORACLE_EXPORT nbx::sg_database_instance_fn sg_database_instance;
QM_ORACLE_EXPORT nbx::database_script_instance_fn database_script_instance;

namespace {
using oracle_exports = dbf::plugin_exports<dbf::oracle_parser, dbf::oracle_database_schema_generation,
                                           dbf::oracle_scripts, &nbx::NBXDatabaseOracle::isOracleDatabase>;
}

void parser_instance(std::int32_t kind, boost::shared_ptr<dbf::parser>* out) {
    oracle_exports::parser_instance(kind, out);
}
dbf::schema_generation* sg_database_instance(std::int32_t kind) { return oracle_exports::sg_database_instance(kind); }
void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    oracle_exports::database_script_instance(kind, out);
}
