// The exports of the DB2 front end: its parser, its generator and its script
// source, each made anew for a DB2 LUW kind and for no other. The kinds
// before 9.5 take the script source whose type script writes CREATE
// DISTINCT TYPE.

#include <boost/make_shared.hpp>

#include "db2_parser.h"
#include "db2_schema_generation.h"
#include "db2_scripts.h"
#include "dbf/plugin_exports.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"

#define QM_DB2_EXPORT extern "C" __attribute__((visibility("default")))

QM_DB2_EXPORT nbx::parser_instance_fn parser_instance;
QM_DB2_EXPORT nbx::sg_database_instance_fn sg_database_instance;
QM_DB2_EXPORT nbx::database_script_instance_fn database_script_instance;

namespace {
using db2_exports = dbf::plugin_exports<dbf::db2_parser, dbf::db2_database_schema_generation, dbf::db2_scripts,
                                        &nbx::NBXDatabaseDB2::isDB2Database>;
}

void parser_instance(std::int32_t kind, boost::shared_ptr<dbf::parser>* out) {
    db2_exports::parser_instance(kind, out);
}
dbf::schema_generation* sg_database_instance(std::int32_t kind) { return db2_exports::sg_database_instance(kind); }
void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    if (out == nullptr || !db2_exports::serves(kind)) return;
    if (nbx::NBXDatabaseDB2::is9_5(static_cast<std::uint32_t>(kind)))
        *out = boost::make_shared<dbf::db2_scripts>();
    else
        *out = boost::make_shared<dbf::db2_pre9_5_scripts>();
}
