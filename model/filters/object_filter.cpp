// What a filter is, whether an object passes it, and the text it shows.

#include <memory>

#include "filters/filter_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object_filters.h"
#include "nbx/property_translator.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "services/object_facts.h"

namespace nbx {
namespace {

opf::object* ownerOf(const opf::object* f) { return f != nullptr ? f->owner() : nullptr; }

// A filter after the first among its owner's filters.
bool isLaterFilter(const opf::object* f) {
    const opf::object* w = ownerOf(f);
    return w != nullptr && w->child_position(f) > 0;
}

bool hasValueOrValueType(const opf::object* f) {
    return f->has_property(filters::property::property_value) || f->has_property(filters::property::value_type);
}

std::int32_t intValue(const opf::object* o, std::uint32_t property_id) {
    return opf::value_of<std::int32_t>(*o, property_id, 0);
}

std::string translated(const opf::object* f, std::uint32_t property_id, std::int16_t value) {
    std::string text;
    const opf::short_property v(value);
    // A value without a text shows nothing.
    (void)NBXPropertyTranslator::instance().getStringValue(meta_type::filter, property_id, text, &v,
                                                           services::databaseKind(f));
    return text;
}

std::string pluralTypeName(const opf::object* f, std::uint32_t type) {
    std::string name = services::metaNameObj(f->model(), type, services::databaseKind(f));
    opf::pluralize_name(name);
    return name;
}

// The words that end a value-type filter's text.
const char* valueTypeWords(std::int16_t valueType) {
    switch (valueType) {
    case NBXObjectFilter::Defined: return "defined";
    case NBXObjectFilter::Inherited: return "inherited";
    case NBXObjectFilter::DefaultOrCalculated: return "default/calculated";
    case NBXObjectFilter::LocallyDefined: return "locally defined";
    default: return "";
    }
}

bool passesValueType(const opf::object* x, std::uint32_t p, std::int16_t valueType) {
    switch (valueType) {
    case NBXObjectFilter::Defined: return x->has_property(p);
    // Inherited and default values are told apart by where they come from:
    // a template that holds the value itself (or through its own templates),
    // or only the meta default.
    case NBXObjectFilter::Inherited: return x->has_inherited_property(p, true);
    case NBXObjectFilter::DefaultOrCalculated:
        return x->has_property(p) && !x->has_local_property(p) && !x->has_inherited_property(p, true);
    case NBXObjectFilter::LocallyDefined: return x->has_local_property(p);
    default: return false;
    }
}

}  // namespace

bool NBXObjectFilter::isObjectFilter(std::uint32_t type) { return type == meta_type::filter; }

bool NBXObjectFilter::isObjectFilter(const opf::object* o) { return o != nullptr && isObjectFilter(o->type()); }

bool NBXObjectFilter::allowsPropToBeSet(const opf::object* f, std::uint32_t property_id) {
    if (f == nullptr) return false;
    switch (property_id) {
    case filters::property::property_value:
    case filters::property::value_type: return propType(f) != 0;
    case filters::property::combine_op: return isLaterFilter(f);
    case filters::property::is_not: return hasValueOrValueType(f);
    default: return true;
    }
}

std::uint32_t NBXObjectFilter::objectType(const opf::object* f) {
    const opf::object* w = ownerOf(f);
    return w != nullptr ? static_cast<std::uint32_t>(intValue(w, filters::property::object_type)) : 0;
}

std::uint32_t NBXObjectFilter::propType(const opf::object* f) {
    return f != nullptr ? static_cast<std::uint32_t>(intValue(f, filters::property::property_type)) : 0;
}

opf::meta_object* NBXObjectFilter::metaObj(const opf::object* f) {
    const std::uint32_t type = objectType(f);
    opf::model* m = f != nullptr ? f->model() : nullptr;
    if (type == 0 || m == nullptr) return nullptr;
    return m->meta_model().meta_object(type);
}

opf::meta_property* NBXObjectFilter::metaProp(const opf::object* f) {
    opf::meta_object* meta = metaObj(f);
    const std::uint32_t p = propType(f);
    return meta != nullptr && p != 0 ? meta->property(p) : nullptr;
}

bool NBXObjectFilter::isSpecialCaseValue(const opf::object* f) {
    return f != nullptr && f->has_property(filters::property::value_type);
}

bool NBXObjectFilter::setObjectType(opf::object* f, std::uint32_t type) {
    return f != nullptr &&
           f->set_property(filters::property::filter_object_type, opf::int_property(static_cast<std::int32_t>(type)));
}

bool NBXObjectFilter::isAllObjsFilter(const opf::object* f) {
    return f != nullptr && opf::value_of<bool>(*f, filters::property::built_in, false) &&
           f->has_property(filters::property::property_type) && intValue(f, filters::property::property_type) == 0;
}

bool NBXObjectFilter::isIncomplete(const opf::object* f) {
    if (f == nullptr) return false;
    if (!f->has_property(filters::property::property_type)) return true;
    return intValue(f, filters::property::property_type) != 0 && !hasValueOrValueType(f);
}

bool NBXObjectFilter::setFilterPropertyValue(opf::object* f, const opf::abstract_property& value) {
    if (f == nullptr) return false;
    const opf::value_ref current = f->read_property(filters::property::property_value);
    const opf::vector_property* list = current.as_vector();
    if (list != nullptr && !list->empty()) return f->set_vecprop_element(filters::property::property_value, value, 0);
    return f->append_vecprop_element(filters::property::property_value, value);
}

std::unique_ptr<opf::abstract_property> NBXObjectFilter::filterFirstValue(const opf::object* f) {
    if (f == nullptr) return nullptr;
    const opf::value_ref current = f->read_property(filters::property::property_value);
    const opf::vector_property* list = current.as_vector();
    const opf::abstract_property* first = list != nullptr ? list->element_at(0) : nullptr;
    return std::unique_ptr<opf::abstract_property>(first != nullptr ? first->clone() : nullptr);
}

bool NBXObjectFilter::filterMatches(const opf::object* f, const opf::object* x) {
    if (f == nullptr || x == nullptr) return false;
    if (isAllObjsFilter(f)) return true;
    const std::uint32_t p = propType(f);
    bool passes = false;
    if (f->has_property(filters::property::value_type)) {
        passes = passesValueType(x, p, opf::value_of<std::int16_t>(*f, filters::property::value_type, 0));
    } else if (const std::unique_ptr<opf::abstract_property> wanted = filterFirstValue(f)) {
        const opf::value_ref value = x->read_property(p);
        passes = value.get() != nullptr && value.get()->equals(wanted.get());
    }
    return opf::value_of<bool>(*f, filters::property::is_not, false) ? !passes : passes;
}

std::string NBXObjectFilter::defaultName(const opf::object* f) {
    const std::uint32_t type = objectType(f);
    if (type == 0) return std::string();
    if (isIncomplete(f)) return "No " + pluralTypeName(f, type);
    if (isAllObjsFilter(f)) return "All " + pluralTypeName(f, type);
    std::string text;
    if (isLaterFilter(f))
        text = translated(f, filters::property::combine_op,
                          opf::value_of<std::int16_t>(*f, filters::property::combine_op, 0)) +
               " ";
    const std::uint32_t p = propType(f);
    if (p == 0) return text;
    text += opf::property_name(type, p, f->model());
    opf::mixed_case(text);
    const bool negated = opf::value_of<bool>(*f, filters::property::is_not, false);
    if (f->has_property(filters::property::property_value)) {
        text += negated ? " is not " : " is ";
        text += opf::value_of<std::string>(*f, filters::property::property_value_name);
    } else if (f->has_property(filters::property::value_type)) {
        const std::int16_t valueType = opf::value_of<std::int16_t>(*f, filters::property::value_type, 0);
        if (valueType == CreateForEachValue) return "Create For Each Value";
        text += " is ";
        if (valueType >= Defined && valueType <= LocallyDefined) {
            if (negated) text += "not ";
            text += valueTypeWords(valueType);
        }
    }
    return text;
}

bool filterComplete(const opf::object* f, std::string* text) {
    if (f == nullptr || NBXObjectFilter::propType(f) == 0 || hasValueOrValueType(f)) return true;
    if (text != nullptr) {
        if (!text->empty()) *text += '\n';
        *text += services::metaName(f) + " " + opf::object_full_path_name(f) + " has not been assigned a value.";
    }
    return false;
}

}  // namespace nbx
