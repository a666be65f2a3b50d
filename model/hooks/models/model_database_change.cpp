#include "hooks/models/model_database_change.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "models/model_ids.h"
#include "models/new_model.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"
#include "nbx/domain_values.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/naming_options.h"
#include "nbx/object.h"
#include "nbx/script_properties.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::models {
namespace {

namespace property = model_ops::property;

constexpr auto delete_scripts_box = static_cast<NBXException::ExceptionMsgBoxType>(3);  // yes, no, cancel
constexpr std::int32_t answer_yes = 1;

bool isLogicalKind(std::uint32_t kind) { return kind == meta_type::logical || kind == meta_type::conceptual; }

opf::object* rootScriptsCategoryOf(opf::object* root) { return root->child_at(meta_type::script_category, 0); }

// The family's category below "Database" is built anew for the new kind.
bool setUpScriptsCategory(opf::object* database, opf::object* root) {
    opf::object* scripts = rootScriptsCategoryOf(root);
    if (scripts == nullptr) return true;  // a model without a script tree has nothing to set up
    return NBXDatabase::setupDatabaseScriptsCategory(database, scripts, false, 0, 0);
}

struct script_text_value {
    opf::object* holder;
    std::uint32_t property_id;
};

std::vector<script_text_value> localScriptTexts(opf::model* m) {
    std::vector<opf::object*> objects;
    m->all_objects(objects);
    std::vector<script_text_value> found;
    opf::property_map locals;
    for (opf::object* o : objects) {
        if (o == nullptr || o->state() != opf::state_normal) continue;
        locals.clear();
        o->local_properties(locals);
        for (const auto& entry : locals)
            if (isTypeScriptProperty(entry.first)) found.push_back({o, entry.first});
    }
    return found;
}

bool userAgreesToDeleteScripts(std::size_t count) {
    const NBXException::handler ask = NBXException::exceptionHandler(NBXException::YesNoCancel);
    if (!ask) return false;
    NBXException::NBXMessageBoxException question(
        "The new database uses other scripts. " + std::to_string(count) +
            " script text(s) written for the old database would be deleted.\n\nDelete them?",
        delete_scripts_box);
    return ask(question) == answer_yes;
}

// While both sets of built-in Types exist side by side, Type names need not
// be unique; the option in force is put back once the first pass is over.
class type_name_uniqueness_suspension {
public:
    explicit type_name_uniqueness_suspension(opf::model* m) : model_(m) {
        index_ = NBXNamingOptions::NBXNamingOptionsUtil::objectTypeIndex(m, meta_type::type);
        if (index_ < 0 ||
            !NBXNamingOptions::NBXNamingOptionsUtil::retrieveUniqueNameOptions(m, saved_, meta_type::type))
            index_ = -1;
    }

    [[nodiscard]] bool suspend() {
        if (index_ < 0 || saved_.option == NBXUniqueNameOption::Allow) return true;
        NBXUniqueNameOption allowing = saved_;
        allowing.option = NBXUniqueNameOption::Allow;
        return set(allowing);
    }
    // The first pass merges the rules into the new kind's list, so the
    // Types' rule is looked up again: the remembered place may hold another
    // type's rule by now. Only the option goes back; the rest of the rule is
    // the new kind's.
    [[nodiscard]] bool restore() {
        if (index_ < 0 || saved_.option == NBXUniqueNameOption::Allow) return true;
        index_ = NBXNamingOptions::NBXNamingOptionsUtil::objectTypeIndex(model_, meta_type::type);
        NBXUniqueNameOption now;
        if (index_ < 0 ||
            !NBXNamingOptions::NBXNamingOptionsUtil::retrieveUniqueNameOptions(model_, now, meta_type::type))
            return true;
        now.option = saved_.option;
        return set(now);
    }

private:
    bool set(const NBXUniqueNameOption& record) {
        return model_->as_object()->set_vecprop_element(
            property::unique_name_options, unique_name_option_property(record), static_cast<std::uint32_t>(index_));
    }

    opf::model* model_;
    NBXUniqueNameOption saved_;
    int index_ = -1;
};

// The Types the new catalog replaces: in the same family only those its
// rule names, across families every top-level Type (only the built-in ones
// among them are deleted).
std::vector<opf::object*> replacedTypes(opf::model* m, std::uint32_t old_kind, std::uint32_t new_kind, bool same) {
    std::vector<opf::object*> replaced;
    if (same) {
        NBXDatabase::collectReplacedBuiltinTypes(old_kind, new_kind, replaced, m);
    } else {
        opf::children_by_type(m->as_object(), replaced, meta_type::type);
    }
    return replaced;
}

bool deleteReplacedBuiltinTypes(const std::vector<opf::object*>& replaced) {
    for (opf::object* type : replaced) {
        if (type->state() != opf::state_normal || !NBXObject::boolProp(type, property::built_in, false)) continue;
        if (!opf::framework::instance().delete_object(type)) return false;
    }
    return true;
}

}  // namespace

void resetDatabaseScriptCache(opf::model* m) {
    // False only for a model that was never registered; it is registered now.
    (void)NBXDatabaseScriptInfo::removeModelInfo(m);
    (void)NBXDatabaseScriptInfo::addModelInfo(m);
}

bool clearScriptTextProperties(opf::model* m) {
    if (m == nullptr) return true;
    const std::vector<script_text_value> texts = localScriptTexts(m);
    if (texts.empty() || !userAgreesToDeleteScripts(texts.size())) return true;
    for (const script_text_value& text : texts) {
        if (text.holder->state() != opf::state_normal) continue;
        if (!text.holder->delete_property(text.property_id)) return false;
    }
    return true;
}

bool onModelDatabaseChanged(opf::object* new_database, opf::object* old_database) {
    // Only a database object makes the model another kind; anything else
    // converts nothing.
    if (new_database == nullptr || !NBXDatabase::isDatabaseObject(new_database->type())) return true;
    if (old_database != nullptr && !NBXDatabase::isDatabaseObject(old_database->type())) old_database = nullptr;
    opf::model* m = new_database->model();
    if (m == nullptr) return false;
    opf::object* root = m->as_object();
    const std::uint32_t new_kind = new_database->type();
    const std::uint32_t old_kind = old_database != nullptr ? old_database->type() : 0;
    // The model's texts are read by the parser of its new kind, also as the
    // conversion passes meet them (a kind without one parses nothing).
    (void)NBXDBFInterfaces::installDBParser(new_kind);

    if (old_database == nullptr || isLogicalKind(new_kind) != isLogicalKind(old_kind)) {
        if (!root->set_property(property::allow_special_chars, opf::bool_property(isLogicalKind(new_kind))))
            return false;
    }
    if (old_database == nullptr) return setUpScriptsCategory(new_database, root);

    if (!NBXDatabase::sameScriptFamily(new_kind, old_kind)) {
        resetDatabaseScriptCache(m);
        if (!setUpScriptsCategory(new_database, root) || !clearScriptTextProperties(m)) return false;
    }

    const bool same = NBXDatabase::isSameDatabaseFamily(old_kind, new_kind);
    const std::vector<opf::object*> replaced = replacedTypes(m, old_kind, new_kind, same);
    type_name_uniqueness_suspension uniqueness(m);
    if (!uniqueness.suspend()) return false;
    new_model::syncBuiltinTypes(m, new_database, same ? old_database : nullptr);

    const opf::meta_filter_ptr filter = ::nbx::NBXModel::shouldBeInModelFilter(new_kind);
    if (filter == nullptr) return false;
    NBXObject::conversion_messages messages;
    if (!NBXObject::onDatabaseChangedPass1(root, new_kind, old_kind, *filter, messages)) return false;
    if (!uniqueness.restore() || !deleteReplacedBuiltinTypes(replaced)) return false;
    if (!NBXObject::onDatabaseChangedPass2(root, new_kind, old_kind, *filter, messages)) return false;
    if (old_database->state() != opf::state_normal) return true;
    return opf::framework::instance().delete_object(old_database);
}

}  // namespace nbx::models
