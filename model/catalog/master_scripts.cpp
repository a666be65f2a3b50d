// Writing the master script files of a database: the built-in scripts of its
// front-end plug-in, one file per object type and script property, into the
// user's scripts folder, where the user can edit them. The program's own
// folder is read-only; the user's copies found there stand before it.
//
// Every folder and file name comes from the catalog and the model's meta
// model, and a model file can bring user-defined properties of any name; so
// all names are checked before anything is written, and one that could lead
// out of the scripts folder refuses the whole run.

#include <boost/shared_ptr.hpp>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "catalog/master_script_files.h"
#include "catalog/script_paths.h"
#include "catalog/scripted_types.h"
#include "dbf/database_scripts.h"
#include "nbx/database.h"
#include "nbx/database_interfaces.h"
#include "nbx/exception_handlers.h"
#include "nbx/model.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"

namespace nbx {
namespace {

namespace fs = std::filesystem;

struct planned_script {
    std::string name;  // the script property's name
    std::string key;   // its key in the plug-in
};

struct planned_type {
    std::string folder;  // the type's name in the kind
    std::vector<planned_script> scripts;
};

std::string refused_name(const std::string& name) {
    return "Refused the script name \"" + name +
           "\": a folder or file name may not be empty, \".\" or \"..\", nor hold a slash, backslash or control "
           "character";
}

// Every type folder and script file of the kind, each name checked; false
// with the reason at the first name that cannot stand as one.
bool plan_master_scripts(const opf::object* database, const std::string& family_folder, std::vector<planned_type>& plan,
                         std::string& error) {
    const std::uint32_t kind = database->type();
    const opf::meta_filter_ptr filter = NBXDatabase::scriptedTypesFilter(database);
    for (const catalog::scripted_type& entry : catalog::scriptedTypes(*database->model(), *filter, false)) {
        planned_type type{NBXDatabase::metaName(kind, *entry.type), {}};
        if (!catalog::isPlainScriptName(type.folder)) {
            error = refused_name(type.folder);
            return false;
        }
        for (const opf::meta_property* property : entry.scripts) {
            const std::string name = property->name();
            if (!catalog::isPlainScriptName(name + std::string(catalog::script_extension))) {
                error = refused_name(name);
                return false;
            }
            type.scripts.push_back({name, catalog::masterScriptKey(family_folder, type.folder, name)});
        }
        plan.push_back(std::move(type));
    }
    return true;
}

bool ensure_folder(const fs::path& folder, std::string& error) {
    std::error_code failed;
    if (fs::is_directory(folder, failed)) return true;
    if (fs::create_directory(folder, failed) || fs::is_directory(folder, failed)) return true;
    error = "Cannot create :" + folder.string();
    return false;
}

// The user's scripts folder, with its parents, made when missing.
bool ensure_scripts_folder(const fs::path& folder, std::string& error) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (fs::is_directory(folder, failed)) return true;
    error = "Cannot create :" + folder.string();
    return false;
}

void report_kept(const std::vector<fs::path>& kept) {
    if (kept.empty()) return;
    std::string text = "These master script files were changed since they were last written, and are kept as they are:";
    for (const fs::path& file : kept) text += "\n" + file.string();
    NBXException::showWarning(text, NBXException::MsgBoxKeptEditedScripts);
}

}  // namespace

bool NBXDatabase::writeDatabaseMasterScripts(const opf::object* database, std::string& error) {
    error.clear();
    if (database == nullptr || database->model() == nullptr) return false;
    const std::uint32_t kind = database->type();
    boost::shared_ptr<dbf::database_scripts> scripts;
    if (!NBXDBFInterfaces::loadDBScriptsInterface(kind, scripts)) return false;

    const std::string user_folder = NBXModel::userScriptsFolder();
    if (user_folder.empty()) {
        error = "No folder is set for the user's scripts";
        return false;
    }
    const std::string family_folder = databaseScriptsFolder(kind);
    if (!catalog::isPlainScriptName(family_folder)) {
        error = refused_name(family_folder);
        return false;
    }
    std::vector<planned_type> plan;
    if (!plan_master_scripts(database, family_folder, plan, error)) return false;

    const fs::path scripts_folder(user_folder);
    const fs::path database_folder = scripts_folder / "Database";
    const fs::path family_path = database_folder / family_folder;
    if (!ensure_scripts_folder(scripts_folder, error) || !ensure_folder(database_folder, error) ||
        !ensure_folder(family_path, error))
        return false;

    catalog::written_scripts_record record;
    record.read(family_path);
    std::vector<fs::path> kept;
    // What is written stays written, and is recorded, even when a later file fails.
    const auto finish = [&](bool ok) {
        if (!record.write(family_path) && ok) {
            error = "Cannot create :" + (family_path / catalog::written_scripts_record::file_name).string();
            ok = false;
        }
        report_kept(kept);
        return ok;
    };
    std::string text;
    for (const planned_type& type : plan) {
        const fs::path type_path = family_path / type.folder;
        if (!ensure_folder(type_path, error)) return finish(false);
        for (const planned_script& script : type.scripts) {
            if (!scripts->master_script_text(script.key, text)) continue;  // no built-in text: no file
            const std::string bytes = catalog::masterScriptFileBytes(text);
            const std::string relative = type.folder + "/" + script.name + std::string(catalog::script_extension);
            const fs::path file = family_path / relative;
            switch (catalog::whoseFile(file, relative, bytes, record)) {
            case catalog::existing_file::users: kept.push_back(file); continue;
            case catalog::existing_file::unreadable: error = "Cannot create :" + file.string(); return finish(false);
            case catalog::existing_file::none:
            case catalog::existing_file::ours: break;
            }
            if (!catalog::replaceFile(file, bytes)) {
                error = "Cannot create :" + file.string();
                return finish(false);
            }
            record.wrote(relative, catalog::contentFingerprint(bytes));
        }
    }
    if (!ensure_folder(family_path / std::string(catalog::trigger_body_folder), error)) return finish(false);
    return finish(true);
}

}  // namespace nbx
