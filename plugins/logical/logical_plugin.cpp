// The exports of the logical model's front end: its parser, its generator
// (which generates nothing) and its script source, each made anew for the
// Logical and Conceptual kinds and for no other.

#include "dbf/plugin_exports.h"
#include "logical_parser.h"
#include "logical_schema_generation.h"
#include "logical_scripts.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"

#define QM_LOGICAL_EXPORT extern "C" __attribute__((visibility("default")))

QM_LOGICAL_EXPORT nbx::parser_instance_fn parser_instance;
QM_LOGICAL_EXPORT nbx::sg_database_instance_fn sg_database_instance;
QM_LOGICAL_EXPORT nbx::database_script_instance_fn database_script_instance;

namespace {
using logical_exports = dbf::plugin_exports<dbf::logical_parser, dbf::logical_database_schema_generation,
                                            dbf::logical_scripts, &nbx::NBXDatabaseLogical::isLogicalDatabase>;
}

void parser_instance(std::int32_t kind, boost::shared_ptr<dbf::parser>* out) {
    logical_exports::parser_instance(kind, out);
}
dbf::schema_generation* sg_database_instance(std::int32_t kind) { return logical_exports::sg_database_instance(kind); }
void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    logical_exports::database_script_instance(kind, out);
}
