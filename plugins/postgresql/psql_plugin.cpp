// The exports of the PostgreSQL front end: its parser, its generator and its
// script source, each made anew for a PostgreSQL kind and for no other.

#include <boost/make_shared.hpp>
#include <memory>

#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"
#include "opf/meta_filter.h"
#include "psql_parser.h"
#include "psql_schema_generation.h"
#include "psql_scripts.h"

#define QM_PSQL_EXPORT extern "C" __attribute__((visibility("default")))

QM_PSQL_EXPORT nbx::parser_instance_fn parser_instance;
QM_PSQL_EXPORT nbx::sg_database_instance_fn sg_database_instance;
QM_PSQL_EXPORT nbx::database_script_instance_fn database_script_instance;

namespace {

bool psql_serves(std::int32_t kind) {
    return kind > 0 && nbx::NBXDatabasePSQL::isPSQLDatabase(static_cast<std::uint32_t>(kind));
}

}  // namespace

void parser_instance(std::int32_t kind, boost::shared_ptr<dbf::parser>* out) {
    if (out != nullptr && psql_serves(kind)) *out = boost::make_shared<dbf::PSQL_parser>(static_cast<unsigned>(kind));
}

dbf::schema_generation* sg_database_instance(std::int32_t kind) {
    if (!psql_serves(kind)) return nullptr;
    auto generator = std::make_unique<dbf::postgress_database_schema_generation>(static_cast<unsigned>(kind));
    generator->set_meta_filter(nbx::NBXDatabase::databaseMetaFilter(static_cast<std::uint32_t>(kind), true));
    return generator.release();
}

void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    if (out != nullptr && psql_serves(kind)) *out = boost::make_shared<dbf::PSQL_scripts>();
}
