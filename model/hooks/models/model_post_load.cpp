#include "hooks/models/model_post_load.h"

#include <cstdint>
#include <vector>

#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/tables/table.h"
#include "models/model_ids.h"
#include "models/new_model.h"
#include "nbx/completeness_manager.h"
#include "nbx/database.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx::models {
namespace {

constexpr std::uint32_t loaded_default_graphics_theme = 611;
constexpr std::uint32_t loaded_displayed_type = 1182;

bool post_load_in_progress = false;

// Foreign-key columns list the relations they belong to; older files may
// lack entries.
bool repairForeignKeyColumnRelations(const opf::object* root) {
    std::vector<opf::object*> tables;
    opf::children_by_type(root, tables, meta_type::table);
    for (opf::object* table : tables)
        if (!tables::NBXTable::repairColumnRelationLists(table, false)) return false;
    return true;
}

bool hasBuiltInInheritsRelationTemplate(const opf::object* root) {
    std::vector<opf::object*> templates;
    opf::children_by_type(root, templates, meta_type::inherits_relation_graphics_template);
    for (const opf::object* t : templates)
        if (NBXObject::boolProp(t, model_ops::property::built_in, false)) return true;
    return false;
}

}  // namespace

bool isModelLoading() { return post_load_in_progress; }

model_loading_scope::model_loading_scope() : saved_(post_load_in_progress) { post_load_in_progress = true; }

model_loading_scope::~model_loading_scope() { post_load_in_progress = saved_; }

bool repairDrawableDisplayedTypes(opf::model* m) {
    std::vector<opf::object*> subsets;
    opf::children_by_type(m->as_object(), subsets, meta_type::model_subset);
    for (const opf::object* subset : subsets) {
        std::vector<opf::object*> diagrams;
        opf::children_by_type(subset, diagrams, meta_type::diagram);
        for (const opf::object* diagram : diagrams) {
            const opf::object* contents = NBXObject::referenceProp(diagram, diagrams::NBXModelView::displayed_contents);
            if (contents == nullptr) continue;
            for (opf::object* drawable : diagram->children()) {
                if (!diagrams::NBXDrawable::isModelObjectDrawable(drawable) ||
                    drawable->has_property(loaded_displayed_type))
                    continue;
                opf::object* entry = diagrams::NBXDisplayedTypeOwner::displayedType(
                    contents, diagrams::NBXDrawable::modelObjectType(drawable));
                if (entry != nullptr && !diagrams::NBXDrawable::setDisplayedType(drawable, entry)) return false;
            }
        }
    }
    return true;
}

bool repairLoadedModel(opf::model* m, std::int32_t major, std::int32_t minor) {
    const model_loading_scope loading;
    NBXCompletenessManager& completeness = NBXCompletenessManager::instance();
    if (!completeness.isRegistered(m)) completeness.registerModel(m);
    // The model's texts are read by the parser of its kind, also by the
    // upgrade steps (a kind without one parses nothing).
    (void)nbx::NBXDBFInterfaces::installDBParser(nbx::NBXModel::databaseType(m));
    opf::transaction_object post_load(m, "Post Model Load");
    setUpScriptsOfLoadedModel(m, major, minor);
    // The content of an older file brought up to the current meta model
    // (every file's built-in Types bound to the catalog again).
    if (!nbx::NBXModel::upgradeModel(m, major, minor)) return false;
    // What the database kind needs and an older file may lack: explorer
    // lists, default templates, the kind's own objects and option sets. A
    // damaged file whose Current Database names no database object has no
    // kind to take defaults from; it is left as it was read.
    const std::uint32_t kind = nbx::NBXModel::databaseType(m);
    if (nbx::NBXDatabase::isDatabaseObject(kind) && !new_model::applyDatabaseDefaults(m, kind, nullptr)) return false;
    opf::object* root = m->as_object();
    if (!repairForeignKeyColumnRelations(root) || !repairDrawableDisplayedTypes(m)) return false;
    if (!hasBuiltInInheritsRelationTemplate(root)) {
        opf::object* theme = NBXObject::referenceProp(root, loaded_default_graphics_theme);
        if (diagrams::NBXDrawableDomain::addInheritsRelationDrawableDomain(root, theme) == nullptr) return false;
    }
    return post_load.commit();
}

}  // namespace nbx::models
