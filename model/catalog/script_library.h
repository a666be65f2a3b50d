#pragma once
// What the database script categories need of the script library: the
// database-script cache of each model, and the script files found on disk.
// Each entry calls the library (nbx/scripts.h) unless a table of other
// services was set, which tests use to see the calls.

#include <cstdint>
#include <string>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::catalog {

struct script_library_services {
    // Registers `script` as the model's script of `property` for objects of `type`.
    void (*addDatabaseScript)(opf::model* m, std::uint32_t type, std::uint32_t property, opf::object* script) = nullptr;
    // Whether the category's folder exists, in the user's scripts folder or the program's.
    bool (*categoryExists)(const opf::object* category) = nullptr;
    // Makes a sub-category per folder and an external script per ".vbs" file
    // found in the category's folder; `path` is the category's script path
    // ("Scripts\Database\<folder>\Trigger Body").
    void (*loadScriptsFromFolder)(opf::object* category, const std::string& path) = nullptr;
};

// A later registration replaces the earlier one; an empty table gives the library back.
void setScriptLibraryServices(const script_library_services& services);

// The entries: the table's, else the library's.
void addDatabaseScript(opf::model* m, std::uint32_t type, std::uint32_t property, opf::object* script);
bool categoryExists(const opf::object* category);
void loadScriptsFromFolder(opf::object* category, const std::string& path);

}  // namespace nbx::catalog
