// Where a model keeps its scripts: the root category (the first top-level
// Script Category, whatever its name), in it "GlobalNamespace", "User
// Defined" and "Database", and in "Database" the category of the model's
// database family. Names are matched ignoring case, and only among objects
// of the class looked for.

#include <string>

#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx {
namespace {

opf::object* scriptChildNamed(const opf::object* owner, const std::string& name, std::uint32_t type) {
    return owner != nullptr ? opf::child_by_name(owner, name, type, true) : nullptr;
}

}  // namespace

opf::object* NBXModel::rootScriptsCategory(const opf::model* m) {
    return m != nullptr ? const_cast<opf::model*>(m)->as_object()->child_at(meta_type::script_category, 0) : nullptr;
}

opf::object* NBXModel::globalNamespaceScript(const opf::model* m) {
    return scriptChildNamed(rootScriptsCategory(m), "GlobalNamespace", meta_type::script);
}

opf::object* NBXModel::genericDatabaseScriptsCategory(const opf::model* m) {
    return scriptChildNamed(rootScriptsCategory(m), "Database", meta_type::script_category);
}

opf::object* NBXModel::databaseScriptsCategory(const opf::model* m) {
    opf::object* database_scripts = genericDatabaseScriptsCategory(m);
    if (database_scripts == nullptr) return nullptr;
    const std::string folder = NBXDatabase::databaseScriptsFolder(databaseType(m));
    return folder.empty() ? nullptr : scriptChildNamed(database_scripts, folder, meta_type::script_category);
}

opf::object* NBXModel::userDefinedScriptsCategory(const opf::model* m) {
    return scriptChildNamed(rootScriptsCategory(m), "User Defined", meta_type::script_category);
}

}  // namespace nbx
