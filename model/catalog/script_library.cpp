// The table of the script library's services, written when the library
// starts and read on the user-interface thread afterwards.

#include "catalog/script_library.h"

namespace nbx::catalog {
namespace {

script_library_services& services() {
    static script_library_services table;
    return table;
}

}  // namespace

void setScriptLibraryServices(const script_library_services& table) { services() = table; }

void addDatabaseScript(opf::model* m, std::uint32_t type, std::uint32_t property, opf::object* script) {
    if (services().addDatabaseScript != nullptr) services().addDatabaseScript(m, type, property, script);
}

bool categoryExists(const opf::object* category) {
    return services().categoryExists != nullptr && services().categoryExists(category);
}

void loadScriptsFromFolder(opf::object* category, const std::string& path) {
    if (services().loadScriptsFromFolder != nullptr) services().loadScriptsFromFolder(category, path);
}

}  // namespace nbx::catalog
