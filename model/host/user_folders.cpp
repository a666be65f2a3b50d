// The user's folders the program names to the library: a process-wide slot,
// written at start-up on the user-interface thread and read on it afterwards.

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

}  // namespace nbx
