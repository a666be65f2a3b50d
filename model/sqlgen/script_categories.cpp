// Script categories: their paths and folders, the database script category
// of an object type, and the model side of a folder tree of script files.

#include <algorithm>
#include <system_error>
#include <vector>

#include "catalog/script_paths.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/property_access.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "sqlgen/script_files.h"
#include "sqlgen/script_ids.h"

namespace nbx {
namespace {

namespace fs = std::filesystem;

bool folder_of(const opf::object* category, fs::path& folder, std::string& error) {
    std::string category_path;
    NBXScriptCat::path(category, category_path);
    return script_files::diskPath(category_path, folder, error);
}

opf::object* create_named(std::uint32_t type, opf::object* owner, const std::string& name) {
    opf::object* o = opf::framework::instance().create_object(type, owner);
    return o != nullptr && o->set_property(script_property::name, opf::string_property(name)) ? o : nullptr;
}

// The database scripts category: "Database" under the root script category,
// and in it the folder of the model's database kind.
opf::object* database_scripts_category(const opf::model* m) {
    const opf::object* root = m != nullptr ? const_cast<opf::model*>(m)->as_object() : nullptr;
    const opf::object* scripts = root != nullptr && root->num_children_of_type(meta_type::script_category) != 0
                                     ? root->child_at(meta_type::script_category, 0)
                                     : nullptr;
    const opf::object* database = opf::child_by_name(scripts, "Database", meta_type::script_category, true);
    const std::string folder = NBXDatabase::databaseScriptsFolder(NBXModel::databaseType(m));
    return database != nullptr && !folder.empty()
               ? opf::child_by_name(database, folder, meta_type::script_category, true)
               : nullptr;
}

bool has_extension_vbs(const fs::path& file) { return opf::equals_no_case(file.extension().string(), ".vbs"); }

}  // namespace

bool NBXScriptCat::isScriptCat(const opf::object* o) { return o != nullptr && o->type() == meta_type::script_category; }

void NBXScriptCat::path(const opf::object* category, std::string& out) {
    std::vector<const opf::object*> chain;
    for (const opf::object* c = category; isScriptCat(c); c = c->owner()) chain.push_back(c);
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        out += opf::object_name(*c);
        out += '\\';
    }
}

bool NBXScriptCat::externalScriptCat(const opf::object* category) {
    bool value = false;
    return category != nullptr && getBoolPropValue(category, script_property::external_script_category, value) && value;
}

bool NBXScriptCat::setAsExternalScriptCat(opf::object* category, bool external) {
    return category != nullptr &&
           category->set_property(script_property::external_script_category, opf::bool_property(external));
}

bool NBXScriptCat::writeScriptCatToFile(const opf::object* category, std::string& error) {
    if (!isScriptCat(category)) return false;
    const opf::object* owner = category->owner();
    if (isScriptCat(owner) && !categoryExists(owner) && !writeScriptCatToFile(owner, error)) return false;
    fs::path folder;
    if (!folder_of(category, folder, error)) return false;
    return script_files::isFolder(folder) || script_files::makeFolder(folder, error);
}

bool NBXScriptCat::writeRecursivelyScriptCatToFile(opf::object* category, std::string& error) {
    if (!isScriptCat(category) || !isScriptCat(category->owner())) return false;
    if (!writeScriptCatToFile(category, error)) return false;
    for (std::size_t i = 0; i < category->num_children_of_type(meta_type::script); ++i)
        if (!NBXScript::writeScriptToFile(category->child_at(meta_type::script, static_cast<std::uint32_t>(i)), error))
            return false;
    for (std::size_t i = 0; i < category->num_children_of_type(meta_type::script_category); ++i)
        if (!writeRecursivelyScriptCatToFile(
                category->child_at(meta_type::script_category, static_cast<std::uint32_t>(i)), error))
            return false;
    return true;
}

opf::object* NBXScriptCat::findDbScriptCategory(opf::model* m, std::uint32_t type) {
    const opf::object* scripts = database_scripts_category(m);
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    if (scripts == nullptr || meta == nullptr) return nullptr;
    return opf::child_by_name(scripts, NBXDatabase::metaName(NBXModel::databaseType(m), *meta),
                              meta_type::script_category, true);
}

bool NBXScriptCat::categoryExists(const opf::object* category) {
    fs::path folder;
    std::string error;
    return isScriptCat(category) && folder_of(category, folder, error) && script_files::isFolder(folder);
}

bool NBXScriptCat::loadScriptsFromFolder(opf::object* category, std::string& error) {
    if (!isScriptCat(category)) return false;
    std::string category_path;
    path(category, category_path);
    fs::path folder;
    std::string why;
    if (!script_files::diskPath(category_path, folder, why) || !script_files::isFolder(folder)) {
        (void)NBXScriptInfo::setScriptOrScriptCatAsValid(category, false);
        error = "Invalid folder: " + (folder.empty() ? category_path : folder.string());
        return false;
    }
    std::vector<fs::directory_entry> entries;
    std::error_code failed;
    for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end; entry.increment(failed))
        entries.push_back(*entry);
    if (failed) {
        error = "Error browsing: " + folder.string();
        return false;
    }
    // Name order, so that a load makes its objects in the same order on every machine.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(failed)) {
            if (!catalog::isPlainScriptName(name)) continue;
            opf::object* sub = opf::child_by_name(category, name, meta_type::script_category, true);
            if (sub == nullptr) {
                sub = create_named(meta_type::script_category, category, name);
                if (sub == nullptr || !setAsExternalScriptCat(sub, true)) return false;
                (void)NBXScriptInfo::setScriptOrScriptCatAsValid(sub, true);
            }
            if (!loadScriptsFromFolder(sub, error)) return false;
        } else if (has_extension_vbs(entry.path())) {
            const std::string script_name = entry.path().stem().string();
            if (!catalog::isPlainScriptName(script_name) ||
                opf::child_by_name(category, script_name, meta_type::script, true) != nullptr)
                continue;
            opf::object* script = create_named(meta_type::script, category, script_name);
            if (script == nullptr || !NBXScript::setAsDatabaseScript(script, false) ||
                !NBXScript::setAsExternalScript(script, true))
                return false;
            (void)NBXScriptInfo::setScriptOrScriptCatAsValid(script, true);
        }
    }
    return true;
}

bool NBXScriptCat::loadUserDefinedScripts(opf::object* category, std::string& error) {
    if (category == nullptr || category->model() == nullptr) return false;
    const opf::object* root = category->model()->as_object();
    const opf::object* scripts = root->num_children_of_type(meta_type::script_category) != 0
                                     ? root->child_at(meta_type::script_category, 0)
                                     : nullptr;
    opf::object* user_defined = opf::child_by_name(scripts, "User Defined", meta_type::script_category, true);
    if (user_defined == nullptr) {
        user_defined = create_named(meta_type::script_category, category, "User Defined");
        if (user_defined == nullptr || !user_defined->set_property(script_property::built_in, opf::bool_property(true)))
            return false;
    }
    error.clear();
    const bool loaded = loadScriptsFromFolder(user_defined, error);
    (void)NBXScriptInfo::setScriptOrScriptCatAsValid(user_defined, true);
    return loaded;
}

}  // namespace nbx
