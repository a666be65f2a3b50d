// The user's folders the program names to the library: a process-wide slot,
// written at start-up on the user-interface thread and read on it afterwards.

#include <cstdlib>
#include <filesystem>

#include "nbx/model.h"

namespace nbx {
namespace {

std::string& user_scripts_folder() {
    static std::string folder;
    return folder;
}

}  // namespace

bool NBXModel::setUserScriptsFolder(const std::string& folder) {
    // A relative path would depend on the working folder of the moment.
    if (folder.empty() || !std::filesystem::path(folder).is_absolute()) return false;
    user_scripts_folder() = folder;
    return true;
}

std::string NBXModel::userScriptsFolder() { return user_scripts_folder(); }

std::string NBXModel::standardUserScriptsFolder() {
    namespace fs = std::filesystem;
    // A relative base would depend on the working folder; the base
    // directory rules say to ignore it.
    const auto absolute = [](const char* path) { return path != nullptr && fs::path(path).is_absolute(); };
    fs::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg)) {
        data = xdg;
    } else if (const char* home = std::getenv("HOME"); absolute(home)) {
        data = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    // The organisation's folder, then the program's, as the window's
    // toolkit names its data folder.
    return (data / "Quillmarsh" / "Quillmarsh" / "Scripts").string();
}

}  // namespace nbx
