// The script source of the plug-ins: the user's override file, then the
// plug-in's built-in text.

#include "dbf/database_scripts_impl.h"

#include <filesystem>
#include <fstream>

#include "nbx/scripts.h"
#include "opf/string_utils.h"

namespace dbf {
namespace {

// Every object type's property conversion goes to the one entry of this name.
constexpr const char* convert_property_key = "Convert Property.vbs";

// Reads the file as a text-mode read would (CR LF arrives as LF) into `text`;
// false once more than the longest script would be read (`text` then holds
// the first max_script_length characters).
bool read_override_file(std::ifstream& in, std::string& text) {
    auto append = [&text](char c) {
        if (text.size() == nbx::NBXScript::max_script_length) return false;
        text += c;
        return true;
    };
    bool pending_cr = false;
    char c = 0;
    while (in.get(c)) {
        if (pending_cr) {
            pending_cr = false;
            if (c == '\n') {
                if (!append('\n')) return false;
                continue;
            }
            if (!append('\r')) return false;
        }
        if (c == '\r') {
            pending_cr = true;
            continue;
        }
        if (!append(c)) return false;
    }
    return !pending_cr || append('\r');
}

}  // namespace

bool database_scripts_impl::script_text(const std::string& path, std::string& text) const {
    text.clear();
    const std::map<std::string, int>& table = script_table();
    const bool shared_conversion = opf::string_ends_with(path, convert_property_key);
    const auto found = table.find(shared_conversion ? std::string(convert_property_key) : path);
    if (found == table.end()) return false;
    return script_text(path, found->second, text);
}

bool database_scripts_impl::master_script_text(const std::string& path, std::string& text) const {
    text.clear();
    const std::map<std::string, int>& table = script_table();
    const auto found = table.find(path);
    if (found == table.end()) return false;
    return load_script_from_resource(found->second, text);
}

bool database_scripts_impl::script_text(const std::string& path, int id, std::string& text) const {
    text.clear();
    text.reserve(nbx::NBXScript::max_script_length);
    std::string file;
    std::ifstream in;
    std::error_code failed;
    // A path that cannot name a place inside the user's folder has no file.
    if (nbx::NBXScript::scriptFilePath(path, file) && !std::filesystem::is_directory(file, failed))
        in.open(file, std::ios::binary);
    if (!in.is_open()) return id != 0 && load_script_from_resource(id, text);
    return read_override_file(in, text);
}

bool database_scripts_impl::load_script_from_resource(int id, std::string& text) const {
    text.clear();
    const nbx::script_resource_table* previous = nbx::setCurrentScriptResources(resource_module());
    const bool loaded = nbx::NBXScript::loadScriptFromResource(id, text);
    nbx::setCurrentScriptResources(previous);
    return loaded;
}

}  // namespace dbf
