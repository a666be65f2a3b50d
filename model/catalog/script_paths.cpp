// The names and paths of database scripts.

#include "catalog/script_paths.h"

namespace nbx::catalog {

bool isPlainScriptName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

std::string databaseScriptsPath(std::string_view folder) {
    std::string path = "Scripts\\Database\\";
    path += folder;
    return path;
}

std::string masterScriptKey(std::string_view folder, std::string_view type, std::string_view script) {
    std::string key = databaseScriptsPath(folder);
    key += '\\';
    key += type;
    key += '\\';
    key += script;
    key += script_extension;
    return key;
}

}  // namespace nbx::catalog
