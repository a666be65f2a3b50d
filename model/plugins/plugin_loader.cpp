// Loading by full path only: dlopen is always given the folder the program
// named, so no search path (LD_LIBRARY_PATH, run paths, the system folders)
// can bring in another library of the same name.

#include "plugins/plugin_loader.h"

#include <dlfcn.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "nbx/database.h"

namespace nbx::plugins {
namespace {

// The number shown when a library does not load: why the file could not be
// used, or, for a file that is there but is no loadable library, ENOEXEC.
int load_error_of(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) return error.value();
    if (!std::filesystem::is_regular_file(status)) return ENOENT;
    return ENOEXEC;
}

}  // namespace

bool plugin_loader::setFolder(const std::string& folder) {
    if (folder.empty() || !std::filesystem::path(folder).is_absolute()) return false;
    folder_ = folder;
    return true;
}

void* plugin_loader::library(std::uint32_t kind, library_role role) {
    const std::optional<std::size_t> row_index = libraryRowOf(kind);
    if (!row_index) return nullptr;
    const library_row& row = libraryRow(*row_index);
    const library_role slot_role = slotRole(row, role);
    return load(kind, row, slot_role, slots_[*row_index][static_cast<std::size_t>(slot_role)]);
}

void* plugin_loader::exportOf(std::uint32_t kind, library_role role, const char* name) {
    void* module = library(kind, role);
    return module ? dlsym(module, name) : nullptr;
}

void* plugin_loader::load(std::uint32_t kind, const library_row& row, library_role role, slot& into) {
    if (into.handle) return into.handle;
    if (into.failed) return nullptr;
    // A row without such a library loads nothing and reports nothing: there
    // is no file to look for.
    const std::string_view name = libraryName(row, role);
    if (name.empty()) return nullptr;

    if (!folder_.empty()) {
        const std::filesystem::path file = std::filesystem::path(folder_) / (std::string(name) + ".so");
        into.handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (into.handle) return into.handle;
        report(kind, role, name, load_error_of(file));
    } else {
        report(kind, role, name, ENOENT);
    }
    into.failed = true;
    return nullptr;
}

void plugin_loader::report(std::uint32_t kind, library_role role, std::string_view name, int error) const {
    if (!message_callback_) return;
    std::string message = "Unable to load library - " + std::string(name) + ", " + std::to_string(error);
    if (role != library_role::front_end)
        message += ".\nPlease try adding the directory containing the 32 bit " + NBXDatabase::clientLibraryName(kind) +
                   " to your PATH";
    message_callback_(message);
}

}  // namespace nbx::plugins
