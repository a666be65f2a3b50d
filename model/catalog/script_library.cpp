// The script library's services as the database script categories reach
// them: the library itself, unless a test put its own in their place.

#include "catalog/script_library.h"

#include "nbx/scripts.h"

namespace nbx::catalog {
namespace {

script_library_services& services() {
    static script_library_services table;
    return table;
}

}  // namespace

void setScriptLibraryServices(const script_library_services& table) { services() = table; }

void addDatabaseScript(opf::model* m, std::uint32_t type, std::uint32_t property, opf::object* script) {
    if (services().addDatabaseScript != nullptr)
        services().addDatabaseScript(m, type, property, script);
    else
        (void)NBXDatabaseScriptInfo::addDatabaseScript(m, type, property, script);  // false: model not registered
}

bool categoryExists(const opf::object* category) {
    if (services().categoryExists != nullptr) return services().categoryExists(category);
    return NBXScriptCat::categoryExists(category);
}

void loadScriptsFromFolder(opf::object* category, const std::string& path) {
    if (services().loadScriptsFromFolder != nullptr) {
        services().loadScriptsFromFolder(category, path);
        return;
    }
    // The category's own path names the same folder; a folder that cannot be
    // read leaves the category marked invalid, which its completeness reports.
    std::string error;
    (void)NBXScriptCat::loadScriptsFromFolder(category, error);
}

}  // namespace nbx::catalog
