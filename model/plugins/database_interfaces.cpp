// The binders over the program's one loader. Called on the user-interface
// thread only, like the loader itself.

#include "nbx/database_interfaces.h"

#include "nbx/sql_text_parser.h"
#include "plugins/factory_binders.h"
#include "plugins/plugin_text_parser.h"

namespace nbx::NBXDBFInterfaces {
namespace {

plugins::plugin_loader& program_loader() {
    static plugins::plugin_loader loader;
    return loader;
}

// Made once, kept for the life of the process: the parses of every model go
// through it once it is installed.
plugins::plugin_text_parser& program_text_parser() {
    static plugins::plugin_text_parser parser;
    return parser;
}

}  // namespace

bool setPluginFolder(const std::string& folder) { return program_loader().setFolder(folder); }

std::string pluginFolder() { return program_loader().folder(); }

void setMessageCallback(MessageCallback callback) { program_loader().setMessageCallback(callback); }

bool loadDBConnectInterface(std::uint32_t kind, dbf::database*& out) {
    return plugins::bindConnect(program_loader(), kind, out);
}

bool loadDBReverseEngineerInterface(std::uint32_t kind, dbf::database* connection, dbf::reverse_engineer*& out) {
    return plugins::bindReverseEngineer(program_loader(), kind, connection, out);
}

bool loadDBSchemaGenerationInterface(std::uint32_t kind, dbf::schema_generation*& out) {
    return plugins::bindSchemaGeneration(program_loader(), kind, out);
}

bool loadDBParserInterface(std::uint32_t kind, boost::shared_ptr<dbf::parser>& out) {
    return plugins::bindParser(program_loader(), kind, out);
}

bool loadDBScriptsInterface(std::uint32_t kind, boost::shared_ptr<dbf::database_scripts>& out) {
    return plugins::bindScripts(program_loader(), kind, out);
}

bool installDBParser(std::uint32_t kind) {
    plugins::plugin_text_parser& parser = program_text_parser();
    if (parser.parserOf(kind) == nullptr) return false;
    // Installing empties the parse cache, so it is done only while none is there.
    if (sqlTextParser() == nullptr) setSQLTextParser(&parser);
    return true;
}

}  // namespace nbx::NBXDBFInterfaces
