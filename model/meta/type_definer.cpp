#include "meta/type_definer.h"

#include <stdexcept>
#include <typeinfo>

#include "hooks/database_objects/property_read_only.h"
#include "meta/definition_protocol.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"

namespace nbx::definitions {
namespace {

void default_fault_handler(const std::string& fault) {
#ifdef NDEBUG
    opf::framework::instance().log("type definition fault: %s", fault.c_str());
#else
    throw std::logic_error("type definition fault: " + fault);
#endif
}

definition_fault_handler& fault_handler() {
    static definition_fault_handler handler = default_fault_handler;
    return handler;
}

std::string type_text(std::uint32_t id) { return "type " + std::to_string(id); }

// The default value of a property of the datatype, from the number, flag,
// real or text a definition gives; null when the two do not fit.
std::unique_ptr<opf::abstract_property> default_of(std::uint32_t datatype, const attribute_setting& s) {
    namespace dt = opf::datatype;
    if (s.make != nullptr) return s.make();
    if (s.text != nullptr)
        return datatype == dt::string ? std::make_unique<opf::string_property>(std::string(s.text)) : nullptr;
    if (s.is_real) return datatype == dt::real ? std::make_unique<opf::double_property>(s.real) : nullptr;
    switch (datatype) {
    case dt::boolean: return std::make_unique<opf::bool_property>(s.number != 0);
    case dt::short_int: return std::make_unique<opf::short_property>(static_cast<std::int16_t>(s.number));
    case dt::integer: return std::make_unique<opf::int_property>(static_cast<std::int32_t>(s.number));
    case dt::long_int: return std::make_unique<opf::long_property>(opf::long_int(static_cast<std::int32_t>(s.number)));
    case dt::long_long: return std::make_unique<opf::long_long_property>(s.number);
    case dt::real: return std::make_unique<opf::double_property>(static_cast<double>(s.number));
    default: return nullptr;
    }
}

// A number given for a datatype must fit it.
bool number_fits(std::uint32_t datatype, const attribute_setting& s) {
    namespace dt = opf::datatype;
    if (s.make != nullptr || s.text != nullptr || s.is_real) return true;
    switch (datatype) {
    case dt::boolean: return s.number == 0 || s.number == 1;
    case dt::short_int: return s.number >= INT16_MIN && s.number <= INT16_MAX;
    case dt::integer:
    case dt::long_int: return s.number >= INT32_MIN && s.number <= INT32_MAX;
    default: return true;
    }
}

// Stores a flag, number or text as the value class its form names; false
// for the forms that are not plain values (restrictions, defaults).
template <class Element>
bool set_plain_value(Element& element, const attribute_setting& s) {
    using form = attribute_setting::form;
    switch (s.kind) {
    case form::boolean: element.set_attribute(s.id, opf::bool_property(s.number != 0)); return true;
    case form::short_int:
        element.set_attribute(s.id, opf::short_property(static_cast<std::int16_t>(s.number)));
        return true;
    case form::integer:
        element.set_attribute(s.id, opf::int_property(static_cast<std::int32_t>(s.number)));
        return true;
    case form::unsigned_int:
        element.set_attribute(s.id, opf::uint_property(static_cast<std::uint32_t>(s.number)));
        return true;
    case form::text: element.set_attribute(s.id, opf::string_property(std::string(s.text))); return true;
    case form::only_in:
    case form::default_value: return false;
    }
    return false;
}

}  // namespace

definition_fault_handler setDefinitionFaultHandler(definition_fault_handler handler) {
    definition_fault_handler previous = std::move(fault_handler());
    fault_handler() = handler ? std::move(handler) : definition_fault_handler(default_fault_handler);
    return previous;
}

type_definer::type_definer(std::uint32_t type_id) : type_id_(type_id) {
    type_ = opf::framework::instance().meta_model().meta_object(type_id);
    if (type_ == nullptr) fault("no such type");
}

void type_definer::fault(const std::string& what) const { fault_handler()(type_text(type_id_) + ": " + what); }

type_definer& type_definer::abstract() {
    if (type_ != nullptr) type_->set_abstract(true);
    return *this;
}

type_definer& type_definer::bases(std::initializer_list<std::uint32_t> base_ids) {
    if (type_ == nullptr) return *this;
    opf::meta_model& application = opf::framework::instance().meta_model();
    for (const std::uint32_t id : base_ids) {
        opf::meta_object* base = application.meta_object(id);
        if (base == nullptr || base == type_ || base->inherits_from(type_id_, true))
            fault("base " + std::to_string(id) + " is unknown or would make a cycle");
        else if (type_->inherits_from(id, false))
            fault("base " + std::to_string(id) + " added twice");
        else
            type_->add_base(base);
    }
    return *this;
}

void type_definer::apply(opf::meta_base& element, const attribute_setting& s, std::uint32_t datatype,
                         const std::string& where) {
    using form = attribute_setting::form;
    if (s.kind == form::only_in) {
        if (auto* property = dynamic_cast<opf::meta_property*>(&element))
            restrictMetaPropertyToDatabase(property, s.id);
        else if (auto* child = dynamic_cast<opf::meta_composition*>(&element))
            restrictMetaPropertyToDatabase(child, s.id);
        return;
    }
    if (opf::meta_attribute_registry::instance().find(s.id) == nullptr) {
        fault(where + ": attribute " + std::to_string(s.id) + " is not registered");
        return;
    }
    if (set_plain_value(element, s)) return;
    const auto value = number_fits(datatype, s) ? default_of(datatype, s) : nullptr;
    if (value == nullptr || opf::framework::instance().datatype_code(*value) != datatype)
        fault(where + ": a default that datatype " + std::to_string(datatype) + " cannot hold");
    else
        element.set_attribute(opf::meta_attr::property_default_value, *value);
}

type_definer& type_definer::attributes(attribute_list settings) {
    if (type_ == nullptr) return *this;
    for (const attribute_setting& s : settings) {
        if (s.kind == attribute_setting::form::only_in || s.kind == attribute_setting::form::default_value) {
            fault("class attribute " + std::to_string(s.id) + " in a form only properties take");
            continue;
        }
        if (opf::meta_attribute_registry::instance().find(s.id) == nullptr) {
            fault("class attribute " + std::to_string(s.id) + " is not registered");
            continue;
        }
        set_plain_value(*type_, s);
    }
    return *this;
}

type_definer& type_definer::only_in(std::uint32_t version_attribute) {
    if (type_ != nullptr) restrictMetaClassToDatabase(type_, version_attribute);
    return *this;
}

void type_definer::attach(std::unique_ptr<opf::semantic> hook, const char* hook_class) {
    if (type_ == nullptr) return;
    if (!attachHook(type_, std::move(hook))) fault(std::string("hook ") + hook_class + " refused");
}

type_definer& type_definer::read_only(std::initializer_list<std::uint32_t> property_ids) {
    return hook<database_objects::NSPropertyReadOnly>(std::vector<std::uint32_t>(property_ids));
}

type_definer& type_definer::delete_if_empty(std::initializer_list<std::uint32_t> property_ids) {
    if (type_ == nullptr) return *this;
    std::vector<std::uint32_t> ids(property_ids);
    addDeleteVecPropIfEmptySemantic(type_, ids);
    return *this;
}

type_definer& type_definer::deep_inheritance(std::initializer_list<editing::NBXDeepInhEntry> entries) {
    using editing::NBXDeepInh;
    const std::vector<editing::NBXDeepInhEntry> list(entries);
    hook<NBXDeepInh::ns_deep_post_replace_inherits_from>(list);
    hook<NBXDeepInh::ns_deep_post_add_inherits_from>(list);
    hook<NBXDeepInh::ns_deep_pre_replace_inherits_from>(list);
    hook<NBXDeepInh::ns_deep_pre_cancel_inherits_from>(list);
    hook<NBXDeepInh::ns_deep_update>(list);
    hook<NBXDeepInh::ns_deep_validate>(list);
    return *this;
}

type_definer& type_definer::children(std::initializer_list<child_row> rows) {
    if (type_ == nullptr) return *this;
    for (const child_row& row : rows) {
        const std::string where = "child type " + std::to_string(row.type);
        opf::meta_composition* child = type_->add_child_type(row.type);
        if (child == nullptr) {
            fault(where + " is unknown or added twice");
            continue;
        }
        for (const attribute_setting& s : row.attributes) apply(*child, s, opf::datatype::none, where);
    }
    return *this;
}

type_definer& type_definer::kinds(std::initializer_list<std::uint32_t> type_ids) {
    if (type_ == nullptr) return *this;
    for (const std::uint32_t id : type_ids) {
        if (opf::framework::instance().meta_model().meta_object(id) == nullptr)
            fault("kind-of id " + std::to_string(id) + " names no type");
        else
            type_->add_kind(id);
    }
    return *this;
}

type_definer& type_definer::properties(std::initializer_list<property_row> rows) {
    if (type_ == nullptr) return *this;
    for (const property_row& row : rows) {
        const std::string where = "property " + std::to_string(row.id);
        opf::meta_property* property = type_->add_property(row.id, row.name, row.datatype, row.help);
        if (property == nullptr) {
            fault(where + " declared twice");
            continue;
        }
        for (const attribute_setting& s : row.attributes) apply(*property, s, row.datatype, where);
    }
    return *this;
}

void type_definer::apply_all(opf::meta_property& property, attribute_list settings, const std::string& where) {
    for (const attribute_setting& s : settings) apply(property, s, property.datatype(), where);
}

type_definer& type_definer::overrides(std::initializer_list<override_row> rows) {
    if (type_ == nullptr) return *this;
    for (const override_row& row : rows) {
        const std::string where = "override of property " + std::to_string(row.id);
        if (opf::meta_property* property = type_->override_property(row.id))
            apply_all(*property, row.attributes, where);
        else
            fault(where + ": no base has it, or the type has it already");
    }
    return *this;
}

type_definer& type_definer::overrides_if_inherited(std::initializer_list<override_row> rows) {
    if (type_ == nullptr) return *this;
    for (const override_row& row : rows) {
        if (!type_->has_property(row.id)) continue;
        if (opf::meta_property* property = type_->override_property(row.id))
            apply_all(*property, row.attributes, "override of property " + std::to_string(row.id));
    }
    return *this;
}

type_definer& type_definer::properties_as_found(std::initializer_list<override_row> rows) {
    if (type_ == nullptr) return *this;
    for (const override_row& row : rows) {
        const std::string where = "property " + std::to_string(row.id);
        if (opf::meta_property* property = type_->property(row.id))
            apply_all(*property, row.attributes, where);
        else
            fault(where + " not found");
    }
    return *this;
}

}  // namespace nbx::definitions
