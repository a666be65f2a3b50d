#include "hooks/objects/naming_options.h"

#include <string>
#include <vector>

#include "hooks/diagrams/drawable.h"
#include "naming/kept_options.h"
#include "naming/naming_ids.h"
#include "naming/sibling_names.h"
#include "nbx/auto_naming.h"
#include "nbx/database.h"
#include "nbx/deep_inheritance.h"
#include "nbx/naming_options.h"
#include "nbx/unique_name_option.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::objects {
namespace {

using Util = nbx::NBXNamingOptions::NBXNamingOptionsUtil;

// The types whose new objects are numbered by "N Value".
bool isNumberedType(std::uint32_t type) {
    switch (type) {
    case 7:
    case 11:
    case 12:
    case 46:
    case 47:
    case 65:
    case 206:
    case 300: return true;
    default: return false;
    }
}

std::int16_t modelState(const opf::object* o) {
    opf::model* m = o->model();
    return m != nullptr ? naming::kept_options::of(*m).state : 0;
}

// NBXAutoNaming::MacroProcessing::allowMacroProcessing from the kept model state.
bool macrosAllowed(const opf::object* o) { return modelState(o) == 0; }

// After a Name or Schema was deleted or blocked: a valid, unique name again.
bool afterNameRemoved(opf::object* o, std::uint32_t property_id, const opf::shared_value& value,
                      opf::object* originator, bool deepInheritanceCounts) {
    if (property_id != naming::name && property_id != naming::schema) return true;
    if (o->state() != opf::state_normal && o->state() != opf::state_being_created) return true;
    if (modelState(o) != 0) return true;
    std::string oldName;
    if (property_id == naming::name)
        if (const auto* text = dynamic_cast<const opf::string_property*>(value.get())) oldName = text->value();
    if (deepInheritanceCounts && NBXDeepInh::isDeepInhDependent(o)) return true;
    NBXUniqueNameOption record;
    if (!Util::retrieveUniqueNameOptions(o->model(), record, o->type()) || record.option == NBXUniqueNameOption::Allow)
        return true;
    return Util::processNameAndDbOwnerPropertiesOnDelete(o, property_id, oldName, originator);
}

// The default name a new object is about to be given, made unique under the
// model's options just before: the check of the name set that follows would
// find it so again (and read the options again), so it is passed over once.
// Asked by every name set: a plain thread-local record at a fixed offset
// from the thread pointer (initial-exec), not one found through a call.
struct settled_default_name {
    const opf::object* object = nullptr;
    const std::string* name = nullptr;
};
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit settled_default_name settledDefault;

// Marks the default name for the name set it guards, and forgets it after,
// whether the set asked for it or not.
class settled_default_scope {
public:
    settled_default_scope(const opf::object* o, const std::string& name) : before_(settledDefault) {
        settledDefault = {o, &name};
    }
    ~settled_default_scope() { settledDefault = before_; }
    settled_default_scope(const settled_default_scope&) = delete;
    settled_default_scope& operator=(const settled_default_scope&) = delete;

private:
    settled_default_name before_;
};

// True once for the marked object and name; any other name set is checked.
bool takeSettledDefault(const opf::object* o, const std::string& name) {
    if (settledDefault.object != o || settledDefault.name == nullptr || *settledDefault.name != name) return false;
    settledDefault = {};
    return true;
}

}  // namespace

bool NBXNamingOptions::NSInitialName::do_it(opf::object* o) {
    if (diagrams::NBXDrawable::isFigureBeingMade(o)) return true;
    if (o->type() == opf::meta_type::model) return o->set_property(naming::name, opf::string_property("Model"));
    if (NBXDatabase::isDatabaseObject(o->type()))
        return o->set_property(naming::name, opf::string_property("Database"));
    if (isNumberedType(o->type()) &&
        !o->set_property(naming::n_value, opf::int_property(NBXAutoNaming::MacroProcessing::nextN_Val(o))))
        return false;
    std::string name;
    using Macros = NBXAutoNaming::MacroProcessing;
    if (macrosAllowed(o) && Macros::generateName(o, name))
        return o->set_property(naming::name, opf::string_property(name)) &&
               o->set_property(naming::name_has_macro_value, opf::bool_property(true));
    // Without a macro the object gets its unique default name.
    bool settled = false;
    if (!Util::generateUniqueName(o, name, std::string(), true, &settled)) return false;
    if (!settled) return o->set_property(naming::name, opf::string_property(name));
    const settled_default_scope scope(o, name);
    return o->set_property(naming::name, opf::string_property(name));
}

bool NBXNamingOptions::NSPreNameOption::do_it(opf::object* o, std::uint32_t property_id,
                                              const opf::abstract_property* new_value, opf::object* originator) {
    // A refresh (the one change without an originator) reports a name the
    // object shows without holding it, such as a view column's name read from
    // its item: no name is set, so no naming rule may turn it into one.
    if (originator == nullptr) return true;
    // An object on its way out keeps no name: what it shows meanwhile (the
    // name it inherits once its own went) is no name to question.
    if (o->state() == opf::state_being_deleted) return true;
    if (property_id == naming::name) {
        const auto* text = opf::value_as<opf::string_property>(new_value);
        static const std::string none;
        const std::string& newName = text != nullptr ? text->value() : none;
        return takeSettledDefault(o, newName) || Util::processNameProperty(o, newName);
    }
    if (property_id == naming::schema) return Util::processDbOwnerProperty(o, new_value);
    return true;
}

bool NBXNamingOptions::NSPostNameOption::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                               const opf::shared_value&, opf::object*, opf::object*) {
    if (property_id != naming::name && property_id != naming::schema) return true;
    if (o->has_local_property(naming::uncommited_name)) {
        const std::string corrected = opf::value_of<std::string>(*o, naming::uncommited_name);
        if (!o->delete_property(naming::uncommited_name) ||
            !o->set_property(naming::name, opf::string_property(corrected)))
            return false;
    }
    if (o->has_local_property(naming::new_owner)) {
        opf::object* schema = opf::value_of<opf::object*>(*o, naming::new_owner, nullptr);
        if (!o->delete_property(naming::new_owner) || !o->set_property(naming::schema, opf::reference_property(schema)))
            return false;
    } else if (o->has_local_property(naming::new_owner_delete)) {
        if (!o->delete_property(naming::new_owner_delete) || !o->delete_property(naming::schema)) return false;
    }
    using Macros = NBXAutoNaming::MacroProcessing;
    if (property_id == naming::schema) return !macrosAllowed(o) || Macros::regenerateNameOnSchemaChange(o);
    // A name set by hand no longer counts as made by the name macros; the
    // macro-made names that depend on it follow it.
    if (o->has_local_property(naming::name_has_macro_value) && !o->delete_property(naming::name_has_macro_value))
        return false;
    return modelState(o) != 0 || Macros::regenerateDependentNames(o);
}

bool NBXNamingOptions::NSPostNameDeleteOption::do_it(opf::object* o, std::uint32_t property_id,
                                                     const opf::shared_value& old_value, opf::object* originator) {
    if (property_id == naming::name) naming::sibling_names::touch(o);
    return afterNameRemoved(o, property_id, old_value, originator, true);
}

bool NBXNamingOptions::NSPostNameSetNotInheritableOption::reads_value_before(std::uint32_t property_id) const {
    return property_id == naming::name || property_id == naming::schema;
}

bool NBXNamingOptions::NSPostNameSetNotInheritableOption::do_it(opf::object* o, std::uint32_t property_id,
                                                                const opf::shared_value& value_before, bool,
                                                                opf::object* originator) {
    if (property_id == naming::name) naming::sibling_names::touch(o);
    return afterNameRemoved(o, property_id, value_before, originator, false);
}

}  // namespace nbx::objects
