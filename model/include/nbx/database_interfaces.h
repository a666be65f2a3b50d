#pragma once
// Loading the database plug-ins and binding their factories. Every database
// family has a front-end plug-in (FE_<family>.so: the SQL parser, schema
// generation and built-in scripts of that family); connecting to a live
// database and reading it back are done by outside libraries named after the
// family as well. A library is loaded from the program's plug-in folder only,
// on first use, and stays loaded for the life of the process. A library that
// cannot be loaded is reported once, through the message callback, and never
// tried again.
//
// The factory exports are C functions. A C-linkage function cannot portably
// return a class such as boost::shared_ptr, so the factories of shared
// objects hand their result back through an out-parameter.

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

namespace dbf {
class database;
class reverse_engineer;
class schema_generation;
class parser;
class database_scripts;
}  // namespace dbf

namespace nbx {

// The exports a plug-in offers, under their undecorated names (the binders
// below look them up by these names). `kind` is the model's database kind.
extern "C" {
// "connect_database_instance": a new connection, owned by the caller.
using connect_database_instance_fn = dbf::database*(std::int32_t kind);
// "re_database_instance": a new reverse engineer on `connection`, owned by the caller.
using re_database_instance_fn = dbf::reverse_engineer*(std::int32_t kind, dbf::database* connection);
// "sg_database_instance": a new schema generation object, owned by the caller; null
// for a kind the plug-in does not serve.
using sg_database_instance_fn = dbf::schema_generation*(std::int32_t kind);
// "parser_instance": stores the plug-in's parser in `*out` (empty for a kind it does not serve).
using parser_instance_fn = void(std::int32_t kind, boost::shared_ptr<dbf::parser>* out);
// "database_script_instance": stores the plug-in's scripts in `*out` (empty for a kind it does not serve).
using database_script_instance_fn = void(std::int32_t kind, boost::shared_ptr<dbf::database_scripts>* out);
}

namespace NBXDBFInterfaces {

// Shows a message to the user; the program sets it at start-up.
using MessageCallback = void (*)(const std::string& message);

// The folder every plug-in is loaded from, an absolute path the program sets
// at start-up. A relative or empty path is refused (false) and changes
// nothing. Libraries are never looked up along a search path: without a
// folder, every load fails.
[[nodiscard]] bool setPluginFolder(const std::string& folder);
// The folder set; empty while the program has set none.
std::string pluginFolder();
// A later registration replaces the earlier one; null reports nothing.
void setMessageCallback(MessageCallback callback);

// The binders: each answers true when it loaded the kind's library, found the
// export, called it and got an object back, and stores that object in `out`.
// Otherwise it answers false and leaves `out` untouched: for a kind without
// that library, a library that does not load (reported once), a missing
// export, and a plug-in that serves no such kind.
[[nodiscard]] bool loadDBConnectInterface(std::uint32_t kind, dbf::database*& out);
[[nodiscard]] bool loadDBReverseEngineerInterface(std::uint32_t kind, dbf::database* connection,
                                                  dbf::reverse_engineer*& out);
[[nodiscard]] bool loadDBSchemaGenerationInterface(std::uint32_t kind, dbf::schema_generation*& out);
[[nodiscard]] bool loadDBParserInterface(std::uint32_t kind, boost::shared_ptr<dbf::parser>& out);
[[nodiscard]] bool loadDBScriptsInterface(std::uint32_t kind, boost::shared_ptr<dbf::database_scripts>& out);

// Makes the front-end plug-ins' parsers the text parser every SQL text of a
// model is read with (nbx/sql_text_parser.h), with the parser of this kind
// bound now; a text of another kind goes to that kind's parser. The library
// calls it whenever a model is opened, created or takes another database
// kind, so that every program that reaches a model parses it. A parser the
// host installed itself stays. False when the kind has no parser (no
// plug-in, one that does not load, or one that does not serve the kind).
bool installDBParser(std::uint32_t kind);

}  // namespace NBXDBFInterfaces
}  // namespace nbx
