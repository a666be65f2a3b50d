// What a model read from a file needs of the script library before it is used.

#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/model.h"
#include "opf/object.h"

namespace nbx {

void setUpScriptsOfLoadedModel(opf::model* m, std::int32_t major, std::int32_t minor) {
    if (m == nullptr) return;
    registerWithScriptCaches(m);
    opf::object* root = m->as_object();
    opf::object* scripts = root->num_children_of_type(meta_type::script_category) != 0
                               ? root->child_at(meta_type::script_category, 0)
                               : nullptr;
    if (scripts == nullptr) return;
    const bool own_transaction = !m->in_transaction();
    if (own_transaction) m->begin_transaction("Post Model Load");
    // A category that cannot be made, or a folder that cannot be read, is
    // reported by the completeness of what it concerns; the model still opens.
    if (opf::object* database = NBXModel::database(m))
        (void)NBXDatabase::setupDatabaseScriptsCategory(database, scripts, true, major, minor);
    std::string error;
    (void)NBXScriptCat::loadUserDefinedScripts(scripts, error);
    if (own_transaction) m->end_transaction();
}

}  // namespace nbx
