// The exports of the Access front end: its parser, its generator and its
// script source, each made anew for an Access kind and for no other.

#include "access_parser.h"
#include "access_schema_generation.h"
#include "access_scripts.h"
#include "dbf/plugin_exports.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"

#define QM_Access_EXPORT extern "C" __attribute__((visibility("default")))

QM_Access_EXPORT nbx::parser_instance_fn parser_instance;
QM_Access_EXPORT nbx::sg_database_instance_fn sg_database_instance;
QM_Access_EXPORT nbx::database_script_instance_fn database_script_instance;

namespace {
using access_exports = dbf::plugin_exports<dbf::access_parser, dbf::access_database_schema_generation,
                                           dbf::access_scripts, &nbx::NBXDatabaseAccess::isAccessDatabase>;
}

void parser_instance(std::int32_t kind, boost::shared_ptr<dbf::parser>* out) {
    access_exports::parser_instance(kind, out);
}
dbf::schema_generation* sg_database_instance(std::int32_t kind) { return access_exports::sg_database_instance(kind); }
void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    access_exports::database_script_instance(kind, out);
}
