// The property members of TPXObject: reading a property by name or id (a
// change target answers from its change record), testing for one, and
// setting and deleting values of a live object inside the model's open
// transaction, through the object's hooks.

#include "objects/object_properties.h"

#include <cstdint>
#include <optional>

#include "objects/object_members.h"
#include "objects/object_wrapper.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "qm/automation/conversions.h"
#include "values/meta_property_names.h"
#include "values/property.h"
#include "values/property_reader.h"
#include "values/property_value.h"

namespace tpx {

using qm::automation::Arguments;
using qm::automation::HResult;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

namespace {

// A property id as a script passes it; ids are unsigned, so a negative one
// names no property.
std::uint32_t propertyIdArgument(const Variant& argument) {
    return static_cast<std::uint32_t>(qm::automation::toLong(argument));
}

// How a member names its property: by name (with the model's product names)
// or by id.
struct PropertyNaming {
    const std::string* name = nullptr;
    std::uint32_t id = 0;
};

const opf::meta_property* namedMetaProperty(opf::model& model, const opf::meta_object& type,
                                            const PropertyNaming& naming) {
    if (naming.name != nullptr) return metaPropertyNamed(model, type, *naming.name);
    return type.property(naming.id);
}

// Takes the reading's value and text.
Variant valueWrapperOf(const TPXObject& self, PropertyReading& reading) {
    if (!reading.found)
        return Variant::ofObject(TPXPropertyValue::Create(self.target(), self.modelId(), std::move(reading.value)));
    return Variant::ofObject(
        TPXPropertyValue::CreateRead(self.target(), self.modelId(), std::move(reading.value), std::move(reading.text)));
}

HResult answerHasProperty(TPXObject& self, const PropertyNaming& naming, bool localOnly, Variant& result) {
    const TPXObject::Lookup found = self.lookUp();
    const opf::meta_property* property =
        found.type != nullptr ? namedMetaProperty(*found.model, *found.type, naming) : nullptr;
    result = Variant::ofBoolean(property != nullptr &&
                                targetHasProperty(*found.model, self.target(), property->id(), localOnly, found.live));
    return S_OK;
}

// What a set or a delete needs: the live object inside an open transaction
// of its model, and the meta property named; S_FALSE when any is missing.
struct WritableProperty {
    opf::object* object = nullptr;
    const opf::meta_property* property = nullptr;
};

std::optional<WritableProperty> writablePropertyOf(TPXObject& self, const PropertyNaming& naming) {
    opf::object* live = self.LiveObject();
    if (live == nullptr) return std::nullopt;
    opf::model* model = opf::framework::instance().model_of(live);
    if (model == nullptr || !model->in_transaction()) return std::nullopt;
    const opf::meta_object* type = model->meta_model().meta_object(live->type());
    const opf::meta_property* property = type != nullptr ? namedMetaProperty(*model, *type, naming) : nullptr;
    if (property == nullptr) return std::nullopt;
    return WritableProperty{live, property};
}

// `appendToList`: SetProperty of a list property appends one element; a set
// by id always replaces the value.
HResult answerSetProperty(TPXObject& self, const PropertyNaming& naming, const Variant& argument, bool appendToList,
                          Variant& result) {
    const std::optional<WritableProperty> target = writablePropertyOf(self, naming);
    if (!target) return S_FALSE;
    // Only a value wrapper carries a value to set.
    const TPXPropertyValue* given = TPXPropertyValue::fromVariant(argument);
    if (given == nullptr || given->value() == nullptr) return S_FALSE;
    const opf::abstract_property& value = *given->value();
    const std::uint32_t datatype = target->property->datatype();
    if (appendToList && datatype == opf::datatype::vector) {
        result = Variant::ofBoolean(target->object->append_vecprop_element(target->property->id(), value));
        return S_OK;
    }
    // A value of another datatype would be stored as it is and read back as
    // nothing by everything that expects the property's own type.
    if (given->datatypeCode() != datatype) return S_FALSE;
    result = Variant::ofBoolean(target->object->set_property(target->property->id(), value));
    return S_OK;
}

HResult answerDeleteProperty(TPXObject& self, const PropertyNaming& naming, Variant& result) {
    const std::optional<WritableProperty> target = writablePropertyOf(self, naming);
    if (!target) return S_FALSE;
    const std::uint32_t id = target->property->id();
    // True only when a value of the object's own went.
    result = Variant::ofBoolean(target->object->has_local_property(id) && target->object->delete_property(id));
    return S_OK;
}

const ObjectMemberRegistrar propertyMembers{{
    {"Property",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         std::string converted;
         return answerPropertyNamed(self, nameArgument(arguments[0], converted), result);
     }},
    {"PropertyById",
     [](TPXObject& self, Arguments arguments, Variant& result) -> HResult {
         const TPXObject::Lookup found = self.lookUp();
         const opf::meta_property* property =
             found.type != nullptr ? found.type->property(propertyIdArgument(arguments[0])) : nullptr;
         if (property == nullptr) return S_FALSE;
         PropertyReading reading = readTargetProperty(*found.model, self.target(), property->id(), found.live);
         // No default here: a property without a value is Nothing.
         if (!reading.found) return S_FALSE;
         result = valueWrapperOf(self, reading);
         return S_OK;
     }},
    {"HasProperty",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         std::string converted;
         return answerHasPropertyNamed(self, nameArgument(arguments[0], converted), false, result);
     }},
    {"HasPropertyById",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         return answerHasProperty(self, {nullptr, propertyIdArgument(arguments[0])}, false, result);
     }},
    {"HasLocalProperty",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         std::string converted;
         return answerHasPropertyNamed(self, nameArgument(arguments[0], converted), true, result);
     }},
    {"HasLocalPropertyById",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         return answerHasProperty(self, {nullptr, propertyIdArgument(arguments[0])}, true, result);
     }},
    {"SetProperty",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         const std::string name = qm::automation::toString(arguments[0]);
         return answerSetProperty(self, {&name, 0}, arguments[1], true, result);
     }},
    {"SetPropertyById",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         return answerSetProperty(self, {nullptr, propertyIdArgument(arguments[0])}, arguments[1], false, result);
     }},
    {"DeleteProperty",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         const std::string name = qm::automation::toString(arguments[0]);
         return answerDeleteProperty(self, {&name, 0}, result);
     }},
    {"DeletePropertyById",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         return answerDeleteProperty(self, {nullptr, propertyIdArgument(arguments[0])}, result);
     }},
    {"Properties",
     [](TPXObject& self, Arguments, Variant& result) {
         result = Variant::ofObject(TPXPropertyCollection::Create(self.target(), self.modelId()));
         return S_OK;
     }},
}};

}  // namespace

HResult answerPropertyNamed(TPXObject& self, const std::string& name, Variant& result) {
    const TPXObject::Lookup found = self.lookUp();
    const opf::meta_property* property =
        found.type != nullptr ? metaPropertyNamed(*found.model, *found.type, name) : nullptr;
    if (property == nullptr) return S_FALSE;
    PropertyReading reading = readTargetProperty(*found.model, self.target(), property->id(), found.live);
    if (!reading.found) readAbsentPropertyDefault(*property, reading);
    result = valueWrapperOf(self, reading);
    return S_OK;
}

HResult answerHasPropertyNamed(TPXObject& self, const std::string& name, bool localOnly, Variant& result) {
    return answerHasProperty(self, {&name, 0}, localOnly, result);
}

}  // namespace tpx
