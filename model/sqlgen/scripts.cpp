// Scripts: where a script's text comes from, the finders over the script
// tree, script files and the built-in script resources.

#include "nbx/scripts.h"

#include <dlfcn.h>

#include <boost/shared_ptr.hpp>
#include <vector>

#include "dbf/database_scripts.h"
#include "nbx/database.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/util.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "sqlgen/script_files.h"
#include "sqlgen/script_ids.h"

namespace nbx {
namespace {

namespace fs = std::filesystem;

// The script engine's export that hands out the global namespace script.
using load_global_namespace = void (*)(std::string& text);

load_global_namespace global_namespace_loader() {
    static load_global_namespace bound = nullptr;
    if (bound == nullptr) {
        if (void* library = NBXScript::LoadScriptLibrary())
            bound = reinterpret_cast<load_global_namespace>(dlsym(library, "LoadGlobalNamespace"));
    }
    return bound;
}

const script_resource_table*& current_resources() {
    static const script_resource_table* table = nullptr;
    return table;
}

bool cache(const opf::object* script, const std::string& text, std::string& out) {
    // The cache answers for the model while it is registered; the text is the value either way.
    (void)NBXScriptInfo::setScriptText(script, text);
    out = text;
    return true;
}

bool invalid(const opf::object* script) {
    (void)NBXScriptInfo::setScriptOrScriptCatAsValid(script, false);
    return false;
}

}  // namespace

void* NBXScript::LoadScriptLibrary() {
    static void* library = nullptr;
    // The engine is the one the program loaded by its full path (it links
    // it, or loads it from beside itself); a bare name is only matched
    // against the libraries already loaded, never searched for on disk. A
    // failure is not kept: the next use tries again.
    if (library == nullptr) library = dlopen("libTPX.so", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    return library;
}

bool NBXScript::isScript(const opf::object* o) { return o != nullptr && o->type() == meta_type::script; }

std::string NBXScript::text(const opf::object* script) {
    return script != nullptr ? opf::value_of<std::string>(*script, script_property::text) : std::string();
}

bool NBXScript::setText(opf::object* script, const std::string& text) {
    return script != nullptr && script->set_property(script_property::text, opf::string_property(text));
}

bool NBXScript::externalScript(const opf::object* script) {
    return NBXUtil::boolProp(script, script_property::external_script);
}
bool NBXScript::setAsExternalScript(opf::object* script, bool external) {
    return script != nullptr && script->set_property(script_property::external_script, opf::bool_property(external));
}
bool NBXScript::databaseScript(const opf::object* script) {
    return NBXUtil::boolProp(script, script_property::database_script);
}
bool NBXScript::setAsDatabaseScript(opf::object* script, bool database) {
    return script != nullptr && script->set_property(script_property::database_script, opf::bool_property(database));
}

bool NBXScript::isGlobalNamespace(const opf::object* script) {
    return script != nullptr && opf::object_name(script) == "GlobalNamespace";
}

void NBXScript::path(const opf::object* script, std::string& out) {
    if (script == nullptr) return;
    NBXScriptCat::path(script->owner(), out);
    out += opf::object_name(script);
    out += ".vbs";
}

bool NBXScript::readScriptFromFile(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    fs::path file;
    return script_files::diskPath(path, file, error) && script_files::readText(file, text, error);
}

bool NBXScript::scriptFilePath(const std::string& path, std::string& file) {
    fs::path place;
    std::string error;
    if (!script_files::diskPath(path, place, error)) return false;
    file = place.string();
    return true;
}

bool NBXScript::writeScriptToFile(opf::object* script, std::string& error) {
    if (!isScript(script)) return false;
    opf::object* owner = script->owner();
    if (!NBXScriptCat::categoryExists(owner) && !NBXScriptCat::writeScriptCatToFile(owner, error)) return false;
    std::string script_path;
    path(script, script_path);
    fs::path file;
    if (!script_files::diskPath(script_path, file, error)) return false;
    if (!script_files::writeText(file, text(script), error)) return false;
    (void)NBXScriptInfo::removeScriptText(script);
    return opf::framework::instance().delete_property_in_transaction(script, script_property::text);
}

bool NBXScript::computedText(const opf::object* script, std::string& text) {
    text.clear();
    if (!isScript(script) || !NBXScriptInfo::isScriptOrScriptCatValid(script)) return false;
    if (NBXScriptInfo::scriptText(script, text)) return true;
    if (NBXScriptInfo::textMissingInThisRun(script)) return false;
    std::string script_path;
    path(script, script_path);
    if (script_path.empty()) return invalid(script);
    std::string read;
    std::string error;
    if (readScriptFromFile(script_path, read, error)) return cache(script, read, text);
    if (!databaseScript(script)) {
        if (!isGlobalNamespace(script)) return invalid(script);
        if (LoadScriptLibrary() == nullptr) return false;
        const load_global_namespace loader = global_namespace_loader();
        if (loader == nullptr) return invalid(script);
        loader(read);
        return cache(script, read, text);
    }
    const opf::object* database = NBXModel::database(script->model());
    boost::shared_ptr<dbf::database_scripts> scripts;
    if (database == nullptr || !NBXDBFInterfaces::loadDBScriptsInterface(database->type(), scripts) || !scripts ||
        !scripts->script_text(script_path, read)) {
        // Neither a file nor the plug-in has a text (or no plug-in loads, which
        // the loader does not try again): without this mark a run would look
        // again for every object.
        (void)NBXScriptInfo::setTextMissingInThisRun(script);
        return false;
    }
    return cache(script, read, text);
}

opf::object* NBXScript::findScriptByPath(opf::model* m, const std::string& path) {
    if (m == nullptr) return nullptr;
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : path + '\\') {
        if (c != '\\') {
            piece += c;
        } else if (!piece.empty()) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (pieces.empty()) return nullptr;
    opf::object* current = m->as_object();
    for (std::size_t i = 0; i + 1 < pieces.size() && current != nullptr; ++i)
        current = opf::child_by_name(current, pieces[i], meta_type::script_category, true);
    return current != nullptr ? opf::child_by_name(current, pieces.back(), meta_type::script, true) : nullptr;
}

opf::object* NBXScript::findDbScriptByName(opf::model* m, std::uint32_t type, const std::string& name) {
    const opf::object* category = NBXScriptCat::findDbScriptCategory(m, type);
    return category != nullptr ? opf::child_by_name(category, name, meta_type::script, true) : nullptr;
}

opf::object* NBXScript::findDbScriptByProperty(opf::model* m, std::uint32_t type, std::uint32_t property) {
    if (m == nullptr) return nullptr;
    opf::object* script = nullptr;
    if (NBXDatabaseScriptInfo::databaseScript(m, type, property, script)) return script;
    script = nullptr;
    const opf::object* category = NBXScriptCat::findDbScriptCategory(m, type);
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    const opf::meta_property* meta_property = meta != nullptr ? meta->property(property) : nullptr;
    if (category != nullptr && meta_property != nullptr)
        script = opf::child_by_name(category, meta_property->name(), meta_type::script, true);
    (void)NBXDatabaseScriptInfo::addDatabaseScript(m, type, property, script);
    return script;
}

const std::string& NBXScript::getGenericScriptText(opf::model* m, std::uint32_t type, std::uint32_t property) {
    static std::string text;
    text.clear();
    if (const opf::object* script = findDbScriptByProperty(m, type, property)) text = NBXScript::text(script);
    return text;
}

bool NBXScript::hasGenericScriptText(opf::model* m, std::uint32_t type, std::uint32_t property) {
    const opf::object* script = findDbScriptByProperty(m, type, property);
    return script != nullptr && script->has_property(script_property::text);
}

const script_resource_table* setCurrentScriptResources(const script_resource_table* table) {
    const script_resource_table* before = current_resources();
    current_resources() = table;
    return before;
}

bool NBXScript::loadScriptFromResource(int id, std::string& text) {
    text.clear();
    const script_resource_table* table = current_resources();
    if (table == nullptr) return false;
    for (std::size_t i = 0; i < table->count; ++i) {
        const script_resource& resource = table->entries[i];
        if (resource.id != id) continue;
        std::size_t end = 0;
        while (end < resource.size && resource.bytes[end] != '\0' &&
               !(resource.bytes[end] == '#' && end + 1 < resource.size && resource.bytes[end + 1] == '#'))
            ++end;
        if (end > max_script_length) return false;
        text.assign(resource.bytes, end);
        return true;
    }
    return false;
}

bool NBXScript::complete(const opf::object* o, std::string* message) {
    if (NBXScriptInfo::isScriptOrScriptCatValid(o)) return true;
    if (message != nullptr) {
        if (!message->empty()) *message += '\n';
        *message += NBXObject::metaName(o) + " " + opf::object_full_path_name(o) + " is invalid.";
    }
    return false;
}

}  // namespace nbx
