#include "meta/udp_semantics.h"

#include <optional>

#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace opf {
namespace {

// Ids above this one belong to the properties a model defines itself.
constexpr std::uint32_t last_framework_property_id = 49999;

bool is_user_defined_id(std::uint32_t id) { return id > last_framework_property_id; }
bool is_model_udp(const meta_property& p) { return is_user_defined_id(p.id()); }

std::string name_of(const object& definition) {
    return string_value_or_empty(definition.get_property(property_id::name).get());
}

// "Object Types" holds meta type ids as unsigned integer values.
std::optional<std::uint32_t> type_id_of(const abstract_property* element) {
    if (const auto* id = dynamic_cast<const uint_property*>(element)) return id->value();
    return std::nullopt;
}

std::vector<std::uint32_t> listed_types(const object& definition) {
    std::vector<std::uint32_t> types;
    const auto value = definition.get_property(property_id::udp_object_types);
    const auto* list = dynamic_cast<const vector_property*>(value.get());
    if (!list) return types;
    for (const abstract_property* element : list->elements())
        if (auto id = type_id_of(element)) types.push_back(*id);
    return types;
}

meta_model* instance_meta_model_of(const object& definition) {
    opf::model* m = definition.model();
    return m ? &m->meta_model() : nullptr;
}

// The model's own meta property named `name` on `type`, if any. An
// application meta property of that name is passed over: the hooks change
// and remove meta properties, and those of the application are shared by
// every model.
meta_property* model_udp_named(const meta_object& type, const std::string& name) {
    for (meta_property* p : type.all_properties())
        if (is_model_udp(*p) && p->name() == name) return p;
    return nullptr;
}

// The id the definition's meta properties share; 0 until the first is made.
std::uint32_t shared_udp_id(const object& definition) {
    const auto value = definition.get_property(property_id::udp_id);
    if (const auto* id = dynamic_cast<const int_property*>(value.get()); id && id->value() > 0)
        return static_cast<std::uint32_t>(id->value());
    return 0;
}

bool multiline(const object& definition) {
    const auto value = definition.get_property(property_id::udp_multiline_value);
    const auto* flag = dynamic_cast<const bool_property*>(value.get());
    return flag && flag->value();
}

// Makes the definition's meta property on each of `types` that lacks one of
// its name. Answers how many were made; `refused` tells whether keeping the
// shared id on the definition was refused.
std::size_t make_meta_properties(object& definition, const std::vector<std::uint32_t>& types, bool& refused) {
    refused = false;
    opf::model* m = definition.model();
    if (!m || !udp_is_complete(definition)) return 0;
    const std::string name = name_of(definition);
    std::size_t made = 0;
    for (std::uint32_t type_id : types) {
        meta_object* type = m->meta_model().meta_object(type_id);
        if (!type || type->property_by_name(name)) continue;
        const std::uint32_t id = shared_udp_id(definition);
        const auto choices = definition.get_property(property_id::udp_default_value_choices);
        meta_property* added = add_udp_meta_property(
            *m, type, type_id, name, string_value_or_empty(definition.get_property(property_id::definition).get()),
            string_value_or_empty(definition.get_property(property_id::udp_default_value).get()), choices.get(), id,
            multiline(definition));
        if (!added) continue;
        ++made;
        if (id == 0 &&
            !definition.set_property(property_id::udp_id, int_property(static_cast<std::int32_t>(added->id())))) {
            refused = true;
            return made;
        }
    }
    return made;
}

// Sets one meta attribute on every meta property the definition has.
// `some_found` tells whether there were any.
bool set_on_all(object& definition, std::uint32_t attribute_id, const abstract_property& value, bool& some_found) {
    std::vector<udp_meta_property> found;
    some_found = find_udp_meta_properties(definition, {}, found);
    opf::model* m = definition.model();
    for (const auto& [type, property] : found)
        if (!m->set_udp_attribute(type, property, attribute_id, value)) return false;
    return true;
}

// The meta attribute that mirrors a property of the definition; 0 for none.
std::uint32_t mirroring_attribute(std::uint32_t property) {
    switch (property) {
    case property_id::definition: return meta_attr::definition;
    case property_id::udp_multiline_value: return meta_attr::multiline_property;
    case property_id::udp_default_value_choices: return meta_attr::property_default_value_choices;
    case property_id::udp_default_value: return meta_attr::property_default_value;
    default: return 0;
    }
}

// Choices given before a default value: the choice becomes the default.
bool default_to_choice(object& definition, const abstract_property* choice) {
    if (!choice || definition.has_property(property_id::udp_default_value)) return true;
    return definition.set_property(property_id::udp_default_value, string_property(choice->as_string()));
}

}  // namespace

std::string string_value_or_empty(const abstract_property* value) { return value ? value->as_string() : std::string(); }

bool udp_is_complete(const object& definition) {
    if (!definition.get_property(property_id::name)) return false;
    const auto value = definition.get_property(property_id::udp_object_types);
    const auto* list = dynamic_cast<const vector_property*>(value.get());
    return list && !list->empty();
}

bool find_udp_meta_properties(const object& definition, const std::string& name,
                              std::vector<udp_meta_property>& found) {
    const meta_model* instance = instance_meta_model_of(definition);
    if (!instance || !udp_is_complete(definition)) return false;
    const std::string wanted = name.empty() ? name_of(definition) : name;
    const std::size_t before = found.size();
    for (std::uint32_t type_id : listed_types(definition)) {
        meta_object* type = instance->meta_object(type_id);
        if (!type) continue;
        if (meta_property* property = model_udp_named(*type, wanted)) found.emplace_back(type, property);
    }
    return found.size() > before;
}

meta_property* add_udp_meta_property(model& m, meta_object* type, std::uint32_t type_id, const std::string& name,
                                     const std::string& definition_text, const std::string& default_text,
                                     const abstract_property* choices, std::uint32_t id, bool multiline) {
    meta_property* property = m.add_udp(type_id, name, datatype::string, definition_text, id);
    if (!property) return nullptr;
    if (choices) m.set_udp_attribute(type, property, meta_attr::property_default_value_choices, *choices);
    if (!default_text.empty())
        m.set_udp_attribute(type, property, meta_attr::property_default_value, string_property(default_text));
    if (multiline) m.set_udp_attribute(type, property, meta_attr::multiline_property, bool_property(true));
    return property;
}

bool make_udp_meta_properties(object& definition) {
    bool refused = false;
    const std::size_t made = make_meta_properties(definition, listed_types(definition), refused);
    return made > 0 && !refused;
}

bool make_udp_meta_property_for_type(object& definition, std::uint32_t type_id) {
    bool refused = false;
    const std::size_t made = make_meta_properties(definition, {type_id}, refused);
    return made > 0 && !refused;
}

bool update_udp_choices(object& definition) {
    if (!udp_is_complete(definition)) return true;
    const auto choices = definition.get_property(property_id::udp_default_value_choices);
    if (!choices) return true;
    bool some_found = false;
    return set_on_all(definition, meta_attr::property_default_value_choices, *choices, some_found);
}

// Hooks.

bool udp_default_value::reads(std::uint32_t property_id, bool value_found) const {
    return !value_found && is_user_defined_id(property_id);
}

bool udp_default_value::do_it(object* o, std::uint32_t read_id, std::unique_ptr<abstract_property>& value) {
    if (value || !is_user_defined_id(read_id)) return true;
    opf::model* m = o ? o->model() : nullptr;
    const meta_object* type = m ? m->meta_model().meta_object(o->type()) : nullptr;
    const meta_property* property = type ? type->property(read_id) : nullptr;
    if (!property) return false;
    if (const abstract_property* default_value = property->find_attribute(meta_attr::property_default_value)) {
        value.reset(default_value->clone());
        return true;
    }
    const abstract_property* choices = property->find_attribute(meta_attr::property_default_value_choices);
    if (!choices) {
        value = std::make_unique<string_property>();
    } else if (const auto* list = dynamic_cast<const vector_property*>(choices); list && !list->empty()) {
        if (const abstract_property* first = list->element_at(0)) value.reset(first->clone());
    }
    return true;
}

bool udp_scratch_post_set_prop::do_it(object* definition, std::uint32_t changed, const abstract_property* new_value,
                                      const std::shared_ptr<abstract_property>& old_value, object*, object*) {
    if (changed == property_id::udp_default_value_choices) {
        const auto* choices = dynamic_cast<const vector_property*>(new_value);
        if (choices && !choices->empty() && !default_to_choice(*definition, choices->element_at(0))) return false;
        if (!definition->delete_property(property_id::udp_multiline_value)) return false;
    }
    if (!udp_is_complete(*definition)) return true;

    if (changed == property_id::name) {
        // A definition that had no name has no meta properties to rename:
        // naming it makes them.
        const std::string old_name = string_value_or_empty(old_value.get());
        std::vector<udp_meta_property> found;
        if (old_name.empty() || !find_udp_meta_properties(*definition, old_name, found))
            return make_udp_meta_properties(*definition);
        for (const auto& [type, property] : found)
            if (!new_value || !definition->model()->set_udp_attribute(type, property, meta_attr::name, *new_value))
                return false;
        return true;
    }
    if (const std::uint32_t attribute_id = mirroring_attribute(changed)) {
        if (!new_value) return false;
        bool some_found = false;
        return set_on_all(*definition, attribute_id, *new_value, some_found) && some_found;
    }
    if (changed == property_id::udp_object_types) make_udp_meta_properties(*definition);
    return true;
}

bool udp_scratch_pre_prop_delete::do_it(object* definition, std::uint32_t changed, object*) {
    if (changed != property_id::name && changed != property_id::udp_object_types) return true;
    if (!udp_is_complete(*definition)) return true;
    std::vector<udp_meta_property> found;
    if (!find_udp_meta_properties(*definition, {}, found)) return false;
    opf::model* m = definition->model();
    for (const auto& [type, property] : found)
        if (!m->remove_udp(type->id(), property->id())) return false;
    return true;
}

bool udp_scratch_post_prop_insert_vecprop::do_it(object* definition, std::uint32_t changed,
                                                 const abstract_property* element, std::uint32_t, object*) {
    if (changed == property_id::udp_default_value_choices && !default_to_choice(*definition, element)) return false;
    if (!udp_is_complete(*definition)) return true;
    if (changed == property_id::udp_default_value_choices) return update_udp_choices(*definition);
    if (changed == property_id::udp_object_types) {
        const auto type_id = type_id_of(element);
        return type_id && make_udp_meta_property_for_type(*definition, *type_id);
    }
    return true;
}

bool udp_scratch_pre_prop_delete_vecprop::do_it(object* definition, std::uint32_t changed, std::uint32_t index,
                                                object*) {
    if (!udp_is_complete(*definition)) return true;
    opf::model* m = definition->model();
    if (changed == property_id::udp_default_value_choices) {
        // The element is still there: the meta properties get the choices as
        // they will be after the deletion.
        const auto value = definition->get_property(property_id::udp_default_value_choices);
        auto* remaining = dynamic_cast<vector_property*>(value.get());
        if (!remaining) return false;
        if (abstract_property* doomed = remaining->element_at(index)) {
            remaining->remove_at(index);
            delete doomed;
        }
        bool some_found = false;
        return set_on_all(*definition, meta_attr::property_default_value_choices, *remaining, some_found) && some_found;
    }
    if (changed == property_id::udp_object_types) {
        const auto list = std::dynamic_pointer_cast<vector_property>(definition->get_property(changed));
        const auto type_id = type_id_of(list ? list->element_at(index) : nullptr);
        meta_object* type = type_id && m ? m->meta_model().meta_object(*type_id) : nullptr;
        meta_property* property = type ? model_udp_named(*type, name_of(*definition)) : nullptr;
        return property && m->remove_udp(*type_id, property->id());
    }
    return true;
}

bool udp_scratch_post_prop_set_vecprop::do_it(object* definition, std::uint32_t changed, const abstract_property*,
                                              std::uint32_t, const std::shared_ptr<abstract_property>&, object*) {
    if (changed != property_id::udp_default_value_choices) return true;
    return update_udp_choices(*definition);
}

bool udp_scratch_post_prop_change_vecprop_elem_order::do_it(object* definition, std::uint32_t changed, std::uint32_t,
                                                            std::uint32_t, object*) {
    if (changed != property_id::udp_default_value_choices) return true;
    return update_udp_choices(*definition);
}

}  // namespace opf
