// A test plug-in: the exports its build asks for (QM_TEST_FRONT_END,
// QM_TEST_CONNECT, QM_TEST_REVERSE_ENGINEER), serving the kinds for which
// QM_TEST_SERVES(kind) holds; a build with none of them exports nothing the
// loader looks for.

#include <boost/make_shared.hpp>

#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"
#include "test_dbf_types.h"

namespace {

const int module_tag = 0;

template <typename Interface>
class served : public Interface {
public:
    explicit served(std::int32_t kind) : kind_(kind) {}
    std::int32_t kind() const override { return kind_; }
    const void* module() const override { return &module_tag; }

private:
    std::int32_t kind_;
};

class served_reverse_engineer : public served<dbf::reverse_engineer> {
public:
    served_reverse_engineer(std::int32_t kind, dbf::database* connection) : served(kind), connection_(connection) {}
    dbf::database* connection() const override { return connection_; }

private:
    dbf::database* connection_;
};

// The SQL Server plug-in of these tests leaves the Compact kinds out, so
// that a loaded plug-in can be asked for a kind it does not serve.
[[maybe_unused]] bool full_sql_server(std::uint32_t kind) {
    return nbx::NBXDatabaseSQLServer::isSQLServerDatabase(kind) && !nbx::NBXDatabaseSQLServer::isSQLServerCE(kind);
}

[[maybe_unused]] bool serves(std::int32_t kind) { return QM_TEST_SERVES(static_cast<std::uint32_t>(kind)); }

}  // namespace

#define QM_TEST_EXPORT extern "C" __attribute__((visibility("default")))

#ifdef QM_TEST_FRONT_END
QM_TEST_EXPORT nbx::parser_instance_fn parser_instance;
QM_TEST_EXPORT nbx::database_script_instance_fn database_script_instance;
QM_TEST_EXPORT nbx::sg_database_instance_fn sg_database_instance;

void parser_instance(std::int32_t kind, boost::shared_ptr<dbf::parser>* out) {
    if (serves(kind)) *out = boost::make_shared<served<dbf::parser>>(kind);
}
void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    if (serves(kind)) *out = boost::make_shared<served<dbf::database_scripts>>(kind);
}
dbf::schema_generation* sg_database_instance(std::int32_t kind) {
    return serves(kind) ? new served<dbf::schema_generation>(kind) : nullptr;
}
#endif

#ifdef QM_TEST_CONNECT
QM_TEST_EXPORT nbx::connect_database_instance_fn connect_database_instance;
dbf::database* connect_database_instance(std::int32_t kind) {
    return serves(kind) ? new served<dbf::database>(kind) : nullptr;
}
#endif

#ifdef QM_TEST_REVERSE_ENGINEER
QM_TEST_EXPORT nbx::re_database_instance_fn re_database_instance;
dbf::reverse_engineer* re_database_instance(std::int32_t kind, dbf::database* connection) {
    return serves(kind) ? new served_reverse_engineer(kind, connection) : nullptr;
}
#endif

// Something every build exports, so that a build without the factories is still a loadable library.
QM_TEST_EXPORT int test_plugin_marker() { return 1; }
