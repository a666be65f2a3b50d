#pragma once
// Loads the libraries of the database families from one folder and keeps
// them: a module, once loaded, stays loaded for the life of the loader's
// process; a library that failed is reported once and never tried again.
// The program has one loader (behind the NBXDBFInterfaces binders); tests
// make their own to start from a clean state.

#include <array>
#include <cstdint>
#include <string>

#include "nbx/database_interfaces.h"
#include "plugins/library_table.h"

namespace nbx::plugins {

class plugin_loader {
public:
    // False for a relative or empty path, which changes nothing. Modules
    // already loaded, and failures already reported, stay as they are.
    [[nodiscard]] bool setFolder(const std::string& folder);
    // Empty until a folder was set.
    const std::string& folder() const { return folder_; }
    void setMessageCallback(NBXDBFInterfaces::MessageCallback callback) { message_callback_ = callback; }

    // The module that serves `role` for the kind; null for a kind without such
    // a library and for a library that does not load.
    void* library(std::uint32_t kind, library_role role);
    // The address of the export `name` of that module; null when the module or the export is missing.
    void* exportOf(std::uint32_t kind, library_role role, const char* name);

private:
    struct slot {
        void* handle = nullptr;
        bool failed = false;
    };
    void* load(std::uint32_t kind, const library_row& row, library_role role, slot& into);
    void report(std::uint32_t kind, library_role role, std::string_view name, int error) const;

    std::string folder_;
    NBXDBFInterfaces::MessageCallback message_callback_ = nullptr;
    // Per row: the connection, reverse-engineering and front-end slots, by library_role.
    std::array<std::array<slot, 3>, library_row_count> slots_{};
};

}  // namespace nbx::plugins
