// The naming options of a model and the unique-name rules.

#include "nbx/naming_options.h"

#include <string>
#include <vector>

#include "naming/kept_options.h"
#include "naming/naming_ids.h"
#include "naming/sibling_names.h"
#include "nbx/auto_naming.h"
#include "nbx/deep_inheritance.h"
#include "nbx/domain_values.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_datatype.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "services/object_facts.h"

namespace nbx::NBXNamingOptions {
namespace {

opf::object* rootOf(opf::model* m) { return m != nullptr ? m->as_object() : nullptr; }

bool isColumnLike(const opf::object* o) {
    const std::uint32_t t = o->type();
    return t == naming::column_type || t == naming::view_column_type || t == naming::mview_column_type;
}

// Whether the object stands for the same thing as a like-named sibling, so
// that their names may be equal. No object type unifies yet.
bool isUnifiable(const opf::object*) { return false; }

std::string nameOf(const opf::object* o) { return opf::value_of<std::string>(*o, naming::name); }

bool record(opf::object* o, NBXUniqueNameOption& r) {
    return NBXNamingOptionsUtil::retrieveUniqueNameOptions(o->model(), r, o->type());
}

void applyOptions(std::string& name, bool allowed, const std::string& replace, int nameCase) {
    if (!allowed) NBXNamingOptionsUtil::processSpecialCharacters(name, replace);
    if (nameCase != 0) NBXNamingOptionsUtil::processNameCase(name, nameCase);
}

// The options a name of the object is made or checked under
// (retrieveNameOptions), with the special characters of the model's
// database kind as a table that lives for the run.
struct name_options {
    bool allowed = true;
    int nameCase = 0;
    const naming::special_characters* specials = nullptr;  // while special characters are not allowed

    const std::string& replace() const {
        static const std::string none;
        return specials != nullptr ? specials->text : none;
    }
    void apply(std::string& name) const {
        if (specials != nullptr) specials->replaceIn(name);
        if (nameCase != 0) NBXNamingOptionsUtil::processNameCase(name, nameCase);
    }
};

// `optionsApply`: the meta attribute of the object's type in the object's own model.
name_options nameOptionsOf(opf::model* m, opf::object* o, bool reverseEngineering, bool optionsApply) {
    name_options out;
    if (m == nullptr || o == nullptr || !optionsApply) return out;
    const naming::model_naming_options& kept = naming::kept_options::of(*m);
    if (reverseEngineering && kept.state == naming::state_reverse_engineering)
        out.allowed = false;
    else
        out.allowed = kept.allow_special_chars;
    if (!out.allowed) {
        if (opf::value_of<bool>(*o, naming::builtin, false))
            out.allowed = true;
        else
            out.specials = kept.specials;
    }
    out.nameCase = kept.name_case;
    return out;
}

name_options nameOptionsOf(opf::model* m, opf::object* o, bool reverseEngineering) {
    if (m == nullptr || o == nullptr || o->model() == nullptr) return {};
    return nameOptionsOf(m, o, reverseEngineering, naming::kept_options::ofType(*o->model(), o->type()).options_apply);
}

// What the naming of one object reads of its type's kept options: copied,
// as a host asked about a clash may change the model meanwhile.
struct type_rules {
    bool optionsApply = false;
    bool found = false;  // a unique-name record applies (retrieveUniqueNameOptions)
    NBXUniqueNameOption record;
};

// With `displayName`, the type's display name too.
type_rules typeRulesOf(opf::object* o, std::string* displayName = nullptr) {
    opf::model& m = *o->model();
    const naming::type_naming_options& kept = naming::kept_options::ofType(m, o->type());
    if (displayName != nullptr) *displayName = kept.display_name;
    type_rules out{kept.options_apply, kept.has_record, kept.record};
    if (out.found && naming::kept_options::of(m).state == naming::state_reverse_engineering) out.found = false;
    return out;
}

void warnEmptyName(opf::object* o, const std::string& oldName) {
    NBXException::showWarning("Attempting to change the name of " + services::metaName(o) + " " +
                                  opf::object_full_path_name(o) + oldName + " to empty value.",
                              NBXException::MsgBoxWarningOk);
}

bool supportsSchemas(const opf::object* o) {
    const opf::meta_object* type = services::metaTypeOf(o);
    const std::uint32_t kind = services::databaseKind(o);
    return type != nullptr && type->has_property(naming::schema) && kind != 321 && kind != 322;
}

// The record of the type in the model's list and its place there; null
// when the list holds none.
const unique_name_option_property* recordOf(const opf::vector_property* records, std::uint32_t type, int& index) {
    if (records == nullptr) return nullptr;
    index = 0;
    for (const opf::abstract_property* element : records->elements()) {
        const auto* typed = opf::value_as<unique_name_option_property>(element);
        if (typed != nullptr && typed->value().objectType == type) return typed;
        ++index;
    }
    return nullptr;
}

}  // namespace

void NBXNamingOptionsUtil::retrieveNameOptions(opf::model* m, opf::object* o, bool& allowed, int& nameCase,
                                               std::string& replace, bool reverseEngineering) {
    const name_options options = nameOptionsOf(m, o, reverseEngineering);
    allowed = options.allowed;
    nameCase = options.nameCase;
    replace = options.replace();
}

void NBXNamingOptionsUtil::processNameLength(std::string& name, std::int32_t maxLength) {
    if (maxLength >= 0 && name.size() > static_cast<std::size_t>(maxLength)) name.resize(maxLength);
}

void NBXNamingOptionsUtil::processNameCase(std::string& name, int nameCase) {
    if (nameCase == 1) opf::lower_case(name);
    if (nameCase == 2)
        for (char& c : name) c = opf::ascii::to_upper(c);
}

void NBXNamingOptionsUtil::processSpecialCharacters(std::string& name, const std::string& replace) {
    for (char& c : name)
        if (replace.find(c) != std::string::npos) c = '_';
}

bool NBXNamingOptionsUtil::retrieveUniqueNameOptions(opf::model* m, NBXUniqueNameOption& out, std::uint32_t type) {
    if (m == nullptr || naming::kept_options::of(*m).state == naming::state_reverse_engineering) return false;
    const naming::type_naming_options& kept = naming::kept_options::ofType(*m, type);
    if (!kept.has_record) return false;
    out = kept.record;
    return true;
}

int NBXNamingOptionsUtil::objectTypeIndex(opf::model* m, std::uint32_t type) {
    const opf::object* root = rootOf(m);
    if (root == nullptr) return -1;
    const opf::value_ref list = root->read_property(naming::unique_name_options);
    int index = -1;
    return recordOf(list.as_vector(), type, index) != nullptr ? index : -1;
}

bool NBXNamingOptionsUtil::isUniqueName(opf::object* o, const std::string& name, bool global, bool schema,
                                        const std::string& schemaName) {
    if (isColumnLike(o) && opf::equals_no_case(name, "_no_name_")) return true;
    if (isUnifiable(o) && o->has_inherited_property(naming::name, false)) return true;
    auto inSchema = [&](const opf::object* holder) {
        if (!schema) return true;
        const opf::object* owner = dbOwner(holder);
        return owner != nullptr && opf::equals_no_case(nameOf(owner), schemaName);
    };
    std::vector<opf::object*> clashing;
    for (opf::object* other : naming::sibling_names::otherNamesakes(o, global, name))
        if (inSchema(other)) clashing.push_back(other);
    if (clashing.empty()) return true;
    if (clashing.size() > 1) return false;
    // One other holds the name (a clash, seldom): the object among the
    // holders too makes two.
    for (const opf::object* holder : naming::sibling_names::namesakes(o, global, name))
        if (holder == o && inSchema(o)) return false;
    opf::object* other = clashing.front();
    if (isColumnLike(o)) return isUnifiable(other);
    if (o->type() == naming::type_type) {
        NBXMetaDatatype mine, theirs;
        const bool a = getPropValue(o, naming::meta_datatype, mine);
        const bool b = getPropValue(other, naming::meta_datatype, theirs);
        return a && b && mine.metaObj() != theirs.metaObj();
    }
    return false;
}

bool NBXNamingOptionsUtil::generateBaseName(opf::object* o, std::string& base) {
    if (o == nullptr || o->owner() == nullptr || o->owner()->model() == nullptr) return false;
    base = naming::kept_options::ofType(*o->model(), o->type()).display_name;
    nameOptionsOf(o->model(), o, false).apply(base);
    return true;
}

bool NBXNamingOptionsUtil::hasModelDefaultName(opf::object* o) {
    if (o == nullptr) return false;
    if (o->inherits_from_at(0) == nullptr) return true;
    std::string base;
    if (!generateBaseName(o, base)) return false;
    const std::string name = nameOf(o);
    return name.size() >= base.size() && opf::equals_no_case(std::string_view(name).substr(0, base.size()), base);
}

bool NBXNamingOptionsUtil::generateUniqueName(opf::object* o, std::string& name, const std::string& stemText,
                                              bool reverseEngineering, bool* settled) {
    if (settled != nullptr) *settled = false;
    if (o == nullptr || o->owner() == nullptr || o->owner()->model() == nullptr) return false;
    name.clear();
    std::string stem = stemText;
    const type_rules rules = typeRulesOf(o, stemText.empty() ? &stem : nullptr);
    const name_options options = nameOptionsOf(o->model(), o, reverseEngineering, rules.optionsApply);
    const NBXUniqueNameOption& r = rules.record;
    const bool found = rules.found;
    options.apply(stem);
    const std::string separator = options.allowed ? " " : "_";
    if (!naming::sibling_names::firstFreeName(o, found && r.global, stem, separator, found ? r.maxLength : -1, name))
        return false;
    if (settled != nullptr) {
        // The options a name set applies are these, or (while reverse
        // engineering) none or the same replacements: applied once more
        // they must leave the number and separator alone too.
        std::string again = name;
        options.apply(again);
        *settled = again == name && !(found && r.maxLength >= 0 && name.size() > static_cast<std::size_t>(r.maxLength));
    }
    return true;
}

bool NBXNamingOptionsUtil::runUniqueNameException(opf::object* o, bool changeName, const NBXUniqueNameOption& r,
                                                  std::string& name, std::string& schemaName, opf::object*& schema,
                                                  bool& noSchema, bool allowed, const std::string& replace,
                                                  int nameCase) {
    for (int asked = 0;; ++asked) {
        if (isUniqueName(o, name, r.global, r.perSchema, schemaName)) return true;
        // Looked up at each question, so a handler the host registers later answers.
        const NBXException::handler h = NBXException::exceptionHandler(NBXException::NonUniqueName);
        if (!h || asked == max_questions) return false;
        NBXException::NBXNonUniqueName question(o, changeName, name, schema,
                                                static_cast<NBXUniqueNameOption::OPTION>(r.option));
        if (h(question) != NBXException::NBXNonUniqueName::renamed ||
            question.result() != NBXException::NBXNonUniqueName::renamed)
            return false;
        bool progress = false;
        if (!question.newName().empty() && question.newName() != name) {
            name = question.newName();
            applyOptions(name, allowed, replace, nameCase);
            processNameLength(name, r.maxLength);
            progress = true;
        }
        noSchema = question.noNewOwner();
        if (question.newDbOwner() == nullptr) {
            progress = progress || (question.noNewOwner() && schema != nullptr);
            if (question.noNewOwner()) schemaName.clear();
        } else if (question.newDbOwner() != schema) {
            schema = question.newDbOwner();
            schemaName = nameOf(schema);
            progress = true;
        }
        // An answer that changes nothing would ask the same question again.
        if (!progress) return false;
    }
}

bool NBXNamingOptionsUtil::processNameProperty(opf::object* o, const std::string& newName) {
    if (o->type() == opf::meta_type::model) return true;
    opf::object* owner = o->owner();
    if (owner == nullptr) return false;
    if (owner->state() != opf::state_normal) return true;
    if (owner->model() == nullptr) return false;
    if (!o->has_local_property(naming::name) && newName == "<default>") return true;
    if (newName.empty() && !(isUnifiable(o) && o->has_inherited_property(naming::name, false))) {
        warnEmptyName(o, "");
        return true;
    }
    std::string name = newName;
    const type_rules rules = typeRulesOf(o);
    const name_options options = nameOptionsOf(o->model(), o, false, rules.optionsApply);
    options.apply(name);
    const NBXUniqueNameOption& r = rules.record;
    const bool found = rules.found;
    auto hand_over_name = [&]() {
        return name == newName || o->set_property(naming::uncommited_name, opf::string_property(name));
    };
    if (!found) return hand_over_name();
    processNameLength(name, r.maxLength);
    if (r.option == NBXUniqueNameOption::Allow) return hand_over_name();
    const bool perSchema = r.perSchema && supportsSchemas(o);
    opf::object* schema = perSchema ? dbOwner(o) : nullptr;
    std::string schemaName = schema != nullptr ? nameOf(schema) : std::string();
    if (r.option == NBXUniqueNameOption::AutoRename) {
        if (isUniqueName(o, name, r.global, perSchema, schemaName)) return hand_over_name();
        std::string unique;
        if (!generateUniqueName(o, unique, name, false)) return false;
        name = unique;
        return hand_over_name();
    }
    NBXUniqueNameOption asked = r;
    asked.perSchema = perSchema;
    bool noSchema = false;
    if (!runUniqueNameException(o, true, asked, name, schemaName, schema, noSchema, options.allowed, options.replace(),
                                options.nameCase))
        return false;
    if (name != newName) return o->set_property(naming::uncommited_name, opf::string_property(name));
    if (schema != nullptr && schema != dbOwner(o))
        return o->set_property(naming::new_owner, opf::reference_property(schema));
    if (noSchema) return o->set_property(naming::new_owner_delete, opf::bool_property(true));
    return true;
}

bool NBXNamingOptionsUtil::processDbOwnerProperty(opf::object* o, const opf::abstract_property* newSchema) {
    if (o->owner() == nullptr || o->model() == nullptr) return false;
    NBXUniqueNameOption r;
    if (!record(o, r) || !r.perSchema || r.option == NBXUniqueNameOption::Allow) return true;
    const name_options options = nameOptionsOf(o->model(), o, false);
    const auto* reference = dynamic_cast<const opf::reference_property*>(newSchema);
    opf::object* const wanted = reference != nullptr ? reference->value() : nullptr;
    opf::object* schema = wanted;
    std::string schemaName = schema != nullptr ? nameOf(schema) : std::string();
    std::string name = nameOf(o);
    if (name.empty()) return true;
    bool noSchema = false;
    if (!runUniqueNameException(o, false, r, name, schemaName, schema, noSchema, options.allowed, options.replace(),
                                options.nameCase))
        return false;
    if (schema != wanted && schema != nullptr)
        return o->set_property(naming::new_owner, opf::reference_property(schema));
    if (noSchema) return o->set_property(naming::new_owner_delete, opf::bool_property(true));
    if (name != nameOf(o)) return o->set_property(naming::uncommited_name, opf::string_property(name));
    return true;
}

bool NBXNamingOptionsUtil::processNameAndDbOwnerPropertiesOnDelete(opf::object* o, std::uint32_t property_id,
                                                                   const std::string& oldName, opf::object* source) {
    if ((o->state() != opf::state_normal && o->state() != opf::state_being_created) ||
        o->type() == opf::meta_type::model || opf::value_of<bool>(*o, naming::marked_for_deletion, false))
        return true;
    opf::object* owner = o->owner();
    if (owner == nullptr) return false;
    if (owner->state() != opf::state_normal) return true;
    if (o->model() == nullptr) return false;
    using Macros = NBXAutoNaming::MacroProcessing;
    if (property_id == naming::name && Macros::allowMacroProcessing(o->model())) {
        // A name whose macro makes it comes back from the macro.
        if (NBXDeepInh::isDeepInhDependent(o)) return true;
        std::string generated;
        if (Macros::generateName(o, generated))
            return o->set_property(naming::name, opf::string_property(generated)) &&
                   o->set_property(naming::name_has_macro_value, opf::bool_property(true));
    }
    std::string name = nameOf(o);
    if (property_id == naming::name && name.empty()) {
        if (isColumnLike(o) && source != nullptr && source != o && isColumnLike(source)) return true;
        warnEmptyName(o, " " + oldName);
        return false;
    }
    NBXUniqueNameOption r;
    if (!record(o, r) || r.option == NBXUniqueNameOption::Allow) return true;
    if (property_id == naming::schema && !r.perSchema) return true;
    opf::object* schema = r.perSchema ? dbOwner(o) : nullptr;
    std::string schemaName;
    if (schema != nullptr && schema->state() != opf::state_being_deleted) schemaName = nameOf(schema);
    if (isUniqueName(o, name, r.global, r.perSchema, schemaName)) return true;
    if (r.option == NBXUniqueNameOption::AutoRename) {
        std::string unique;
        return generateUniqueName(o, unique, name, false) &&
               o->set_property(naming::name, opf::string_property(unique));
    }
    const name_options options = nameOptionsOf(o->model(), o, false);
    const std::string nameBefore = name;
    opf::object* const schemaBefore = schema;
    bool noSchema = false;
    if (!runUniqueNameException(o, property_id == naming::name, r, name, schemaName, schema, noSchema, options.allowed,
                                options.replace(), options.nameCase))
        return false;
    if (name != nameBefore && !o->set_property(naming::name, opf::string_property(name))) return false;
    if (schema != nullptr && schema != schemaBefore)
        return o->set_property(naming::schema, opf::reference_property(schema));
    if (schema == nullptr && noSchema) return o->delete_property(naming::schema);
    return true;
}

}  // namespace nbx::NBXNamingOptions
