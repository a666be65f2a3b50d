#include "values/property_reader.h"

#include "nbx/proxy_dependency.h"
#include "nbx/script_properties.h"
#include "nbx/scripts.h"
#include "opf/delta.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "qm/automation/recycled_memory.h"

namespace tpx {
namespace {

// The live object a reference reads through: the object of an id, and the
// object of a created or modified change; null for a deleted change.
const opf::object* readableObjectOf(const opf::model& model, const ObjectReference& target,
                                    const opf::object* live = nullptr) {
    if (live != nullptr) return live;
    if (const opf::delta_detail* change = referencedChange(target)) {
        if (change->kind() == opf::detail_kind::deleted) return nullptr;
        return model.find_object(change->object_id());
    }
    const std::uint32_t id = referencedId(target);
    return id != 0 ? model.find_object(id) : nullptr;
}

// The change of a deleted object; null for anything else.
const opf::delta_detail* deletedChangeOf(const ObjectReference& target) {
    const opf::delta_detail* change = referencedChange(target);
    return change != nullptr && change->kind() == opf::detail_kind::deleted ? change : nullptr;
}

}  // namespace

bool readsGenericScript(const opf::delta_detail& change, std::uint32_t propertyId) {
    if (!nbx::isTypeScriptProperty(propertyId)) return false;
    const auto* record = dynamic_cast<const opf::detail_base_original_properties*>(&change);
    return record == nullptr || !record->has_original_entry(propertyId);
}

PropertyReading readTargetProperty(opf::model& model, const ObjectReference& target, std::uint32_t propertyId,
                                   const opf::object* known) {
    PropertyReading reading;
    if (const opf::object* live = readableObjectOf(model, target, known)) {
        reading.found = live->get_property_as_string(propertyId, reading.text, &reading.value);
        return reading;
    }
    const opf::delta_detail* change = deletedChangeOf(target);
    return change != nullptr ? readRecordedProperty(model, *change, propertyId) : reading;
}

PropertyReading readRecordedProperty(opf::model& model, const opf::delta_detail& change, std::uint32_t propertyId) {
    PropertyReading reading;
    const auto* record = dynamic_cast<const opf::detail_base_original_properties*>(&change);
    if (record == nullptr) return reading;
    if (readsGenericScript(change, propertyId)) {
        reading.text = nbx::NBXScript::getGenericScriptText(&model, change.object_type(), propertyId);
        reading.value = std::make_shared<opf::string_property>(reading.text);
        reading.found = true;
        return reading;
    }
    reading.value = record->original_value(propertyId);
    nbx::NBXProxyObject::NBXProxyObjectAsStringSemantics described(&model);
    reading.text = record->original_value_as_string(propertyId, &described);
    reading.found = reading.value != nullptr;
    return reading;
}

bool readTargetPropertyText(opf::model& model, const ObjectReference& target, std::uint32_t propertyId,
                            std::string& text) {
    text.clear();
    if (const opf::object* live = readableObjectOf(model, target))
        return live->get_property_as_string(propertyId, text);
    const opf::delta_detail* change = deletedChangeOf(target);
    if (change == nullptr) return false;
    PropertyReading reading = readRecordedProperty(model, *change, propertyId);
    text = std::move(reading.text);
    return readsGenericScript(*change, propertyId) || !text.empty();
}

bool targetHasProperty(opf::model& model, const ObjectReference& target, std::uint32_t propertyId, bool localOnly,
                       const opf::object* known) {
    if (const opf::object* live = readableObjectOf(model, target, known)) {
        return live->has_local_property(propertyId) || (!localOnly && live->has_inherited_property(propertyId, true));
    }
    const opf::delta_detail* change = deletedChangeOf(target);
    const auto* record = dynamic_cast<const opf::detail_base_original_properties*>(change);
    if (record == nullptr) return false;
    if (readsGenericScript(*change, propertyId)) {
        return nbx::NBXScript::hasGenericScriptText(&model, change->object_type(), propertyId);
    }
    return record->has_original_value(propertyId);
}

bool readAbsentPropertyDefault(const opf::meta_property& property, PropertyReading& reading) {
    constexpr std::uint32_t generate = 76;
    bool value = false;
    if (property.id() == generate) {
        value = true;
    } else if (property.datatype() != opf::datatype::boolean) {
        return false;
    }
    reading.found = true;
    // A template asks it of every column it writes: the value and its count
    // come from the recycled blocks.
    reading.value =
        std::allocate_shared<opf::bool_property>(qm::automation::RecycledAllocator<opf::bool_property>{}, value);
    reading.text = value ? "True" : "False";
    return true;
}

}  // namespace tpx
