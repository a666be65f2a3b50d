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
#include "nbx/object.h"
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
// database kind as a table that lives for the run. While special
// characters are not allowed, a built-in object may hold them all the
// same: its "Built In" flag is read once an answer hangs on it, not for a
// name that holds none of them (nearly every name set), which the
// characters' rule leaves as it is either way.
class name_options {
public:
    name_options() = default;
    // `allowed` and `specials` as the model's options say; `builtinDecides`,
    // while they are not allowed, the object whose flag may allow them.
    name_options(bool allowed, int nameCase, const naming::special_characters* specials, opf::object* builtinDecides)
        : allowed_(allowed),
          nameCase_(nameCase),
          specials_(allowed ? nullptr : specials),
          undecided_(allowed ? nullptr : builtinDecides) {}

    bool allowed() {
        decide();
        return allowed_;
    }
    int nameCase() const { return nameCase_; }
    const std::string& replace() {
        static const std::string none;
        decide();
        return specials_ != nullptr ? specials_->text : none;
    }
    void apply(std::string& name) {
        if (specials_ != nullptr && (undecided_ == nullptr || specials_->changes(name))) {
            decide();
            if (specials_ != nullptr) specials_->replaceIn(name);
        }
        applyCase(name);
    }
    // apply() for a name the special characters' rule leaves as it is.
    void applyCase(std::string& name) const {
        if (nameCase_ != 0) NBXNamingOptionsUtil::processNameCase(name, nameCase_);
    }
    // Whether apply() would leave the name as it is.
    bool leavesAlone(const std::string& name) {
        if (nameCase_ == 0) return specials_ == nullptr || !specials_->changes(name);
        std::string again = name;
        apply(again);
        return again == name;
    }
    // The same for a name made of a stem the rule leaves as it is, a
    // separator and a number: only the digits need a look, and they are
    // plain in nearly every database.
    bool leavesNumberedAlone(const std::string& name) {
        if (specials_ != nullptr && !specials_->digits_stay) return leavesAlone(name);
        if (nameCase_ == 0) return true;
        std::string again = name;
        applyCase(again);
        return again == name;
    }

private:
    void decide() {
        if (undecided_ == nullptr) return;
        if (opf::value_of<bool>(*undecided_, naming::builtin, false)) {
            allowed_ = true;
            specials_ = nullptr;
        }
        undecided_ = nullptr;
    }

    bool allowed_ = true;
    int nameCase_ = 0;
    const naming::special_characters* specials_ = nullptr;  // while special characters are not allowed
    opf::object* undecided_ = nullptr;                      // whose "Built In" flag is not read yet
};

name_options nameOptionsFrom(const naming::model_naming_options& kept, opf::object* o, bool reverseEngineering) {
    const bool allowed =
        !(reverseEngineering && kept.state == naming::state_reverse_engineering) && kept.allow_special_chars;
    return name_options(allowed, kept.name_case, kept.specials, o);
}

// `optionsApply`: the meta attribute of the object's type in the object's own model.
name_options nameOptionsOf(opf::model* m, opf::object* o, bool reverseEngineering, bool optionsApply) {
    if (m == nullptr || o == nullptr || !optionsApply) return {};
    return nameOptionsFrom(naming::kept_options::of(*m), o, reverseEngineering);
}

name_options nameOptionsOf(opf::model* m, opf::object* o, bool reverseEngineering) {
    if (m == nullptr || o == nullptr || o->model() == nullptr) return {};
    return nameOptionsOf(m, o, reverseEngineering, naming::kept_options::ofType(*o->model(), o->type()).options_apply);
}

// What the naming of one object reads of its type's kept options and its
// model's: copied, as a host asked about a clash may change the model
// meanwhile; both are looked up together.
struct type_rules {
    bool optionsApply = false;
    bool found = false;  // a unique-name record applies (retrieveUniqueNameOptions)
    NBXUniqueNameOption record;
    name_options options;           // the object's name options in its own model
    bool plainDisplayName = false;  // the type's display name holds no special character
};

// With `displayName`, the type's display name too.
type_rules typeRulesOf(opf::object* o, bool reverseEngineering, std::string* displayName = nullptr) {
    const naming::kept_options::both kept = naming::kept_options::ofModelAndType(*o->model(), o->type());
    if (displayName != nullptr) *displayName = kept.type.display_name;
    type_rules out{kept.type.options_apply, kept.type.has_record, kept.type.record, {}, kept.type.display_name_plain};
    if (out.found && kept.model.state == naming::state_reverse_engineering) out.found = false;
    if (out.optionsApply) out.options = nameOptionsFrom(kept.model, o, reverseEngineering);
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

// NBXNamingOptionsUtil::runUniqueNameException: `beforeQuestion()` is
// called before the host is asked, `answered(name)` applies the naming
// options to a name the host gives.
template <class BeforeQuestion, class Answered>
bool askUntilUnique(opf::object* o, bool changeName, const NBXUniqueNameOption& r, std::string& name,
                    std::string& schemaName, opf::object*& schema, bool& noSchema, BeforeQuestion&& beforeQuestion,
                    Answered&& answered) {
    using Util = NBXNamingOptionsUtil;
    for (int asked = 0;; ++asked) {
        if (Util::isUniqueName(o, name, r.global, r.perSchema, schemaName)) return true;
        // Looked up at each question, so a handler the host registers later answers.
        const NBXException::handler h = NBXException::exceptionHandler(NBXException::NonUniqueName);
        if (!h || asked == Util::max_questions) return false;
        beforeQuestion();
        NBXException::NBXNonUniqueName question(o, changeName, name, schema,
                                                static_cast<NBXUniqueNameOption::OPTION>(r.option));
        if (h(question) != NBXException::NBXNonUniqueName::renamed ||
            question.result() != NBXException::NBXNonUniqueName::renamed)
            return false;
        bool progress = false;
        if (!question.newName().empty() && question.newName() != name) {
            name = question.newName();
            answered(name);
            Util::processNameLength(name, r.maxLength);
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

}  // namespace

void NBXNamingOptionsUtil::retrieveNameOptions(opf::model* m, opf::object* o, bool& allowed, int& nameCase,
                                               std::string& replace, bool reverseEngineering) {
    name_options options = nameOptionsOf(m, o, reverseEngineering);
    allowed = options.allowed();
    nameCase = options.nameCase();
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
    if (NBXObject::isUnifiable(o) && o->has_inherited_property(naming::name, false)) return true;
    // With the schema flag only the holders in the same schema count. An
    // object without a schema is in the database's default schema with every
    // other without one; a built-in one is the database's own, which no
    // script makes, and shares its name with nothing.
    const auto builtIn = [](const opf::object* held) { return opf::value_of<bool>(*held, naming::builtin, false); };
    auto inSchema = [&](const opf::object* holder) {
        if (!schema) return true;
        if (const opf::object* owner = dbOwner(holder)) return opf::equals_no_case(nameOf(owner), schemaName);
        return schemaName.empty() && !builtIn(holder) && !builtIn(o);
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
    if (isColumnLike(o)) return NBXObject::isUnifiable(other);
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
    return o != nullptr && isModelDefaultName(o, nameOf(o));
}

bool NBXNamingOptionsUtil::isModelDefaultName(opf::object* o, const std::string& name) {
    if (o == nullptr) return false;
    if (o->inherits_from_at(0) == nullptr) return true;
    std::string base;
    if (!generateBaseName(o, base)) return false;
    return name.size() >= base.size() && opf::equals_no_case(std::string_view(name).substr(0, base.size()), base);
}

bool NBXNamingOptionsUtil::generateUniqueName(opf::object* o, std::string& name, const std::string& stemText,
                                              bool reverseEngineering, bool* settled) {
    if (settled != nullptr) *settled = false;
    if (o == nullptr || o->owner() == nullptr || o->owner()->model() == nullptr) return false;
    name.clear();
    std::string stem = stemText;
    type_rules rules = typeRulesOf(o, reverseEngineering, stemText.empty() ? &stem : nullptr);
    name_options& options = rules.options;
    const NBXUniqueNameOption& r = rules.record;
    const bool found = rules.found;
    // The type's display name as the stem: whether the special characters'
    // rule changes it is kept with it.
    const bool plainStem = stemText.empty() && rules.plainDisplayName;
    if (plainStem)
        options.applyCase(stem);
    else
        options.apply(stem);
    const std::string separator = options.allowed() ? " " : "_";
    if (!naming::sibling_names::firstFreeName(o, found && r.global, stem, separator, found ? r.maxLength : -1, name))
        return false;
    if (settled != nullptr) {
        // The options a name set applies are these, or (while reverse
        // engineering) none or the same replacements: applied once more
        // they must leave the number and separator alone too.
        *settled = (plainStem ? options.leavesNumberedAlone(name) : options.leavesAlone(name)) &&
                   !(found && r.maxLength >= 0 && name.size() > static_cast<std::size_t>(r.maxLength));
    }
    return true;
}

bool NBXNamingOptionsUtil::runUniqueNameException(opf::object* o, bool changeName, const NBXUniqueNameOption& r,
                                                  std::string& name, std::string& schemaName, opf::object*& schema,
                                                  bool& noSchema, bool allowed, const std::string& replace,
                                                  int nameCase) {
    return askUntilUnique(
        o, changeName, r, name, schemaName, schema, noSchema, [] {},
        [&](std::string& answer) { applyOptions(answer, allowed, replace, nameCase); });
}

bool NBXNamingOptionsUtil::processNameProperty(opf::object* o, const std::string& newName) {
    if (o->type() == opf::meta_type::model) return true;
    opf::object* owner = o->owner();
    if (owner == nullptr) return false;
    if (owner->state() != opf::state_normal) return true;
    if (owner->model() == nullptr) return false;
    if (!o->has_local_property(naming::name) && newName == "<default>") return true;
    if (newName.empty() && !(NBXObject::isUnifiable(o) && o->has_inherited_property(naming::name, false))) {
        warnEmptyName(o, "");
        return true;
    }
    std::string name = newName;
    type_rules rules = typeRulesOf(o, false);
    name_options& options = rules.options;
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
    // The options as they stand before the host is asked: its answer may change the model.
    if (!askUntilUnique(
            o, true, asked, name, schemaName, schema, noSchema, [&] { (void)options.allowed(); },
            [&](std::string& answer) {
                applyOptions(answer, options.allowed(), options.replace(), options.nameCase());
            }))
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
    name_options options = nameOptionsOf(o->model(), o, false);
    const auto* reference = dynamic_cast<const opf::reference_property*>(newSchema);
    opf::object* const wanted = reference != nullptr ? reference->value() : nullptr;
    opf::object* schema = wanted;
    std::string schemaName = schema != nullptr ? nameOf(schema) : std::string();
    std::string name = nameOf(o);
    if (name.empty()) return true;
    bool noSchema = false;
    if (!runUniqueNameException(o, false, r, name, schemaName, schema, noSchema, options.allowed(), options.replace(),
                                options.nameCase()))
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
    name_options options = nameOptionsOf(o->model(), o, false);
    const std::string nameBefore = name;
    opf::object* const schemaBefore = schema;
    bool noSchema = false;
    if (!runUniqueNameException(o, property_id == naming::name, r, name, schemaName, schema, noSchema,
                                options.allowed(), options.replace(), options.nameCase()))
        return false;
    if (name != nameBefore && !o->set_property(naming::name, opf::string_property(name))) return false;
    if (schema != nullptr && schema != schemaBefore)
        return o->set_property(naming::schema, opf::reference_property(schema));
    if (schema == nullptr && noSchema) return o->delete_property(naming::schema);
    return true;
}

}  // namespace nbx::NBXNamingOptions
