// A test plug-in: the exports its build asks for (QM_TEST_FRONT_END,
// QM_TEST_CONNECT, QM_TEST_REVERSE_ENGINEER), serving the kinds for which
// QM_TEST_SERVES(kind) holds; a build with none of them exports nothing the
// loader looks for. A front end's script source answers a small table of
// built-in scripts, embedded in the plug-in as the real ones are.

#include <boost/make_shared.hpp>
#include <string>
#include <string_view>

#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"
#include "nbx/scripts.h"
#include "test_dbf_types.h"

// The texts of scripts/*.vbs, embedded by the build.
extern const nbx::script_resource_table test_plugin_scripts;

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

// The built-in scripts of the test plug-ins: each script path with the id of
// the resource that holds its text (scripts/*.vbs, embedded at build time);
// each plug-in answers those of its own family's folder. The texts end their
// lines in CR LF as the real ones do, except one that ends them in LF only.
struct built_in_script {
    std::string_view key;
    int resource;
};
constexpr built_in_script built_in_scripts[] = {
    {"Scripts\\Database\\SQL Server\\Table\\Create Script.vbs", 101},
    {"Scripts\\Database\\SQL Server\\Table\\Drop Script.vbs", 102},
    {"Scripts\\Database\\SQL Server\\Index\\Create Script.vbs", 103},
    // No real plug-in holds a key like this one: it proves that the writer
    // refuses such a name before it asks for a text.
    {"Scripts\\Database\\SQL Server\\Table\\../../../../escaped.vbs", 104},
    {"Scripts\\Database\\Logical\\Entity\\Create Script.vbs", 105},
    {"Scripts\\Database\\Logical\\Attribute\\Create Script.vbs", 106},
};

// The built-in text of a resource of this plug-in, its table made current for
// the read and the caller's put back afterwards.
bool embedded_text(int resource, std::string& text) {
    const nbx::script_resource_table* previous = nbx::setCurrentScriptResources(&test_plugin_scripts);
    const bool found = nbx::NBXScript::loadScriptFromResource(resource, text);
    nbx::setCurrentScriptResources(previous);
    return found;
}

class served_scripts : public served<dbf::test_scripts> {
public:
    explicit served_scripts(std::int32_t kind)
        : served(kind),
          prefix_("Scripts\\Database\\" + nbx::NBXDatabase::databaseScriptsFolder(static_cast<std::uint32_t>(kind)) +
                  "\\") {}

    bool script_text(const std::string& path, std::string& text) const override {
        return master_script_text(path, text);
    }
    bool master_script_text(const std::string& path, std::string& text) const override {
        text.clear();
        if (path.compare(0, prefix_.size(), prefix_) != 0) return false;
        for (const built_in_script& script : built_in_scripts)
            if (script.key == path) return embedded_text(script.resource, text);
        return false;
    }

private:
    std::string prefix_;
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
    if (serves(kind)) *out = boost::make_shared<served<dbf::test_parser>>(kind);
}
void database_script_instance(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out) {
    if (serves(kind)) *out = boost::make_shared<served_scripts>(kind);
}
dbf::schema_generation* sg_database_instance(std::int32_t kind) {
    return serves(kind) ? new served<dbf::test_schema_generation>(kind) : nullptr;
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
