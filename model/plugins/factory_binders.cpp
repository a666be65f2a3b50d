// A factory that hands back nothing (a plug-in asked for a kind it does not
// serve) makes its binder answer false, so that a caller who checks the
// answer never holds a null object.

#include "plugins/factory_binders.h"

namespace nbx::plugins {
namespace {

template <typename Function>
Function* bind(plugin_loader& loader, std::uint32_t kind, library_role role, const char* name) {
    return reinterpret_cast<Function*>(loader.exportOf(kind, role, name));
}

// The exports take the kind as a C int.
std::int32_t kind_argument(std::uint32_t kind) { return static_cast<std::int32_t>(kind); }

template <typename Object, typename Function>
bool bind_shared(plugin_loader& loader, std::uint32_t kind, const char* name, boost::shared_ptr<Object>& out) {
    auto* factory = bind<Function>(loader, kind, library_role::front_end, name);
    if (!factory) return false;
    boost::shared_ptr<Object> object;
    factory(kind_argument(kind), &object);
    if (!object) return false;
    out = std::move(object);
    return true;
}

template <typename Object>
bool hand_back(Object* object, Object*& out) {
    if (!object) return false;
    out = object;
    return true;
}

}  // namespace

bool bindConnect(plugin_loader& loader, std::uint32_t kind, dbf::database*& out) {
    auto* factory =
        bind<connect_database_instance_fn>(loader, kind, library_role::connect, "connect_database_instance");
    return factory && hand_back(factory(kind_argument(kind)), out);
}

bool bindReverseEngineer(plugin_loader& loader, std::uint32_t kind, dbf::database* connection,
                         dbf::reverse_engineer*& out) {
    auto* factory = bind<re_database_instance_fn>(loader, kind, library_role::reverse_engineer, "re_database_instance");
    return factory && hand_back(factory(kind_argument(kind), connection), out);
}

bool bindSchemaGeneration(plugin_loader& loader, std::uint32_t kind, dbf::schema_generation*& out) {
    auto* factory = bind<sg_database_instance_fn>(loader, kind, library_role::front_end, "sg_database_instance");
    return factory && hand_back(factory(kind_argument(kind)), out);
}

bool bindParser(plugin_loader& loader, std::uint32_t kind, boost::shared_ptr<dbf::parser>& out) {
    return bind_shared<dbf::parser, parser_instance_fn>(loader, kind, "parser_instance", out);
}

bool bindScripts(plugin_loader& loader, std::uint32_t kind, boost::shared_ptr<dbf::database_scripts>& out) {
    return bind_shared<dbf::database_scripts, database_script_instance_fn>(loader, kind, "database_script_instance",
                                                                           out);
}

}  // namespace nbx::plugins
