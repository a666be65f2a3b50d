// The database part of a model's script tree: below the root script
// category "Database", in it one category per database family (named by its
// scripts folder), in that one category per object type that has database
// scripts, and in each one Script per script property; beside the type
// categories "Trigger Body" where the kind has triggers.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/script_library.h"
#include "catalog/script_paths.h"
#include "catalog/scripted_types.h"
#include "nbx/database.h"
#include "nbx/domain_texts.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model_filters.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx {
namespace {

constexpr std::uint32_t name_property = 1;
constexpr std::uint32_t external_script_property = 469;
constexpr std::uint32_t database_script_property = 470;
constexpr std::uint32_t built_in_property = 471;

// The storage categories that files of meta model 3.9 and before have and
// later versions do not.
constexpr std::array<std::string_view, 5> deprecated_categories = {
    "DEFAULT STORAGE", "Oracle Rollback Segment Storage", "Physical Attributes", "Segment Attributes", "Storage"};

bool is_older_than_3_10(std::int32_t major, std::int32_t minor) {
    return (major > 0 && major < 3) || (major == 3 && minor <= 9) || (major == 0 && minor != 0);
}

opf::object* child_named(const opf::object* owner, std::string_view name, std::uint32_t type) {
    return opf::child_by_name(owner, std::string(name), type, true);
}

// A new built-in object of the type under the owner; null when refused.
opf::object* create_built_in(std::uint32_t type, opf::object* owner, std::string_view name) {
    opf::object* o = opf::framework::instance().create_object(type, owner);
    if (o == nullptr) return nullptr;
    if (!o->set_property(name_property, opf::string_property(std::string(name))) ||
        !o->set_property(built_in_property, opf::bool_property(true)))
        return nullptr;
    return o;
}

opf::object* find_or_create_category(opf::object* owner, std::string_view name) {
    opf::object* found = child_named(owner, name, meta_type::script_category);
    return found != nullptr ? found : create_built_in(meta_type::script_category, owner, name);
}

opf::object* find_or_create_script(opf::object* category, std::string_view name) {
    if (opf::object* found = child_named(category, name, meta_type::script)) return found;
    opf::object* script = create_built_in(meta_type::script, category, name);
    if (script == nullptr || !script->set_property(database_script_property, opf::bool_property(true)) ||
        !script->set_property(external_script_property, opf::bool_property(true)))
        return nullptr;
    return script;
}

// Deletes what files of meta model 3.9 and before left in the family's
// category, all in one undoable transaction or none of it.
bool remove_deprecated_categories(opf::model* m, opf::object* family_category) {
    std::vector<opf::object*> doomed;
    for (std::string_view name : deprecated_categories)
        if (opf::object* found = child_named(family_category, name, meta_type::script_category))
            doomed.push_back(found);
    if (doomed.empty()) return true;
    opf::transaction_object transaction(m, "Remove Deprecated Scripts");
    for (opf::object* category : doomed)
        if (!opf::framework::instance().delete_object(category)) return false;  // rolled back
    return transaction.commit();
}

// Step by step the database part of the tree; `ok` turns false at the first refusal.
class category_builder {
public:
    category_builder(opf::object* database, bool reuse) : database_(database), reuse_(reuse) {}

    opf::object* family_category(opf::object* root_category) {
        opf::object* database_category = find_or_create_category(root_category, texts::database_scripts_category);
        if (!check(database_category)) return nullptr;
        const std::string folder = NBXDatabase::databaseScriptsFolder(database_->type());
        if (folder.empty()) return check(nullptr);
        if (!reuse_) remove(child_named(database_category, folder, meta_type::script_category));
        return check(find_or_create_category(database_category, folder));
    }

    void add_scripts(opf::object* family_category) {
        opf::model* m = database_->model();
        const std::uint32_t kind = database_->type();
        const opf::meta_filter_ptr filter = NBXDatabase::scriptedTypesFilter(database_);
        for (const catalog::scripted_type& entry : catalog::scriptedTypes(*m, *filter, true)) {
            opf::object* type_category =
                check(find_or_create_category(family_category, NBXDatabase::metaName(kind, *entry.type)));
            if (type_category == nullptr) continue;
            for (const opf::meta_property* property : entry.scripts) {
                opf::object* script = check(find_or_create_script(type_category, property->name()));
                if (script != nullptr) catalog::addDatabaseScript(m, entry.type->id(), property->id(), script);
            }
        }
    }

    void add_trigger_bodies(opf::object* family_category) {
        if (!reuse_) remove(child_named(family_category, texts::trigger_body_category, meta_type::script_category));
        const opf::meta_object* trigger = database_->model()->meta_model().meta_object(meta_type::trigger);
        if (trigger == nullptr || !NBXModelFilters::instance().metaFilter(database_->type())->evaluate(*trigger))
            return;
        opf::object* bodies = check(find_or_create_category(family_category, texts::trigger_body_category));
        if (bodies != nullptr && catalog::categoryExists(bodies)) {
            const std::string folder = NBXDatabase::databaseScriptsFolder(database_->type());
            catalog::loadScriptsFromFolder(
                bodies, catalog::databaseScriptsPath(folder) + "\\" + std::string(texts::trigger_body_category));
        }
    }

    bool ok() const { return ok_; }
    void refused() { ok_ = false; }

private:
    opf::object* check(opf::object* o) {
        if (o == nullptr) ok_ = false;
        return o;
    }
    void remove(opf::object* o) {
        if (o != nullptr && !opf::framework::instance().delete_object(o)) ok_ = false;
    }

    opf::object* database_;
    bool reuse_;
    bool ok_ = true;
};

}  // namespace

opf::meta_filter_ptr NBXDatabase::scriptedTypesFilter(const opf::object* database) {
    const std::uint32_t kind = database != nullptr ? database->type() : 0;
    opf::meta_filter_ptr in_kind =
        kind == 0 ? opf::factor(meta_attr::database_object, opf::bool_property(true)) : databaseMetaFilter(kind, true);
    return opf::either(std::move(in_kind),
                       opf::factor(meta_attr::object_has_database_script, opf::bool_property(true)));
}

bool NBXDatabase::setupDatabaseScriptsCategory(opf::object* database, opf::object* rootCategory, bool reuse,
                                               std::int32_t major, std::int32_t minor) {
    if (database == nullptr || rootCategory == nullptr || database->model() == nullptr) return false;
    category_builder builder(database, reuse);
    opf::object* family_category = builder.family_category(rootCategory);
    if (family_category == nullptr) return false;
    if (is_older_than_3_10(major, minor) && !remove_deprecated_categories(database->model(), family_category))
        builder.refused();
    builder.add_scripts(family_category);
    builder.add_trigger_bodies(family_category);
    return builder.ok();
}

}  // namespace nbx
