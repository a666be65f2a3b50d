#pragma once
// The factory binders over one loader: what the NBXDBFInterfaces binders do
// with the program's loader. Each answers true only when it got an object
// from the factory, and then stores it in `out`; otherwise `out` stays as it was.

#include <cstdint>

#include "nbx/database_interfaces.h"
#include "plugins/plugin_loader.h"

namespace nbx::plugins {

[[nodiscard]] bool bindConnect(plugin_loader& loader, std::uint32_t kind, dbf::database*& out);
[[nodiscard]] bool bindReverseEngineer(plugin_loader& loader, std::uint32_t kind, dbf::database* connection,
                                       dbf::reverse_engineer*& out);
[[nodiscard]] bool bindSchemaGeneration(plugin_loader& loader, std::uint32_t kind, dbf::schema_generation*& out);
[[nodiscard]] bool bindParser(plugin_loader& loader, std::uint32_t kind, boost::shared_ptr<dbf::parser>& out);
[[nodiscard]] bool bindScripts(plugin_loader& loader, std::uint32_t kind,
                               boost::shared_ptr<dbf::database_scripts>& out);

}  // namespace nbx::plugins
