// The alter-script views of a property: the value an object had before the
// span of history a transaction summary covers, read from the change record
// of a deleted or modified object. A live object's earlier value is its
// value; a created object had none, so they answer nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "objects/object_members.h"
#include "objects/object_properties.h"
#include "objects/object_wrapper.h"
#include "opf/delta.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "qm/automation/conversions.h"
#include "values/meta_property_names.h"
#include "values/property_reader.h"
#include "values/property_value.h"

namespace tpx {

using qm::automation::Arguments;
using qm::automation::HResult;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

namespace {

// The record of a deleted or modified change target and the meta property
// a template names for its type.
struct RecordedProperty {
    opf::model* model = nullptr;
    const opf::delta_detail* change = nullptr;
    const opf::detail_base_original_properties* record = nullptr;
    const opf::meta_property* property = nullptr;
};

std::optional<RecordedProperty> recordedPropertyNamed(const TPXObject& self, const std::string& name) {
    RecordedProperty found;
    found.change = referencedChange(self.target());
    found.record = dynamic_cast<const opf::detail_base_original_properties*>(found.change);
    found.model = self.model();
    const opf::meta_object* type = self.metaObject();
    if (found.record == nullptr || type == nullptr) return std::nullopt;
    found.property = metaPropertyNamed(*found.model, *type, name);
    if (found.property == nullptr) return std::nullopt;
    return found;
}

// A created object had no earlier state: it answers nothing.
bool isCreatedChange(const TPXObject& self) {
    const opf::delta_detail* change = referencedChange(self.target());
    return change != nullptr && change->kind() == opf::detail_kind::created;
}

HResult answerHasOriginalProperty(TPXObject& self, const std::string& name, bool localOnly, Variant& result) {
    if (referencedChange(self.target()) == nullptr) return answerHasPropertyNamed(self, name, localOnly, result);
    if (isCreatedChange(self)) return S_FALSE;
    const std::optional<RecordedProperty> recorded = recordedPropertyNamed(self, name);
    if (!recorded) return S_FALSE;
    const std::uint32_t id = recorded->property->id();
    // Only the record tells: a script property without a value of its own
    // before the span had none, whatever the database's generic script.
    result = Variant::ofBoolean(localOnly ? recorded->record->has_original_entry(id)
                                          : recorded->record->has_original_value(id));
    return S_OK;
}

const ObjectMemberRegistrar originalValueMembers{{
    {"OriginalProperty",
     [](TPXObject& self, Arguments arguments, Variant& result) -> HResult {
         const std::string name = qm::automation::toString(arguments[0]);
         if (referencedChange(self.target()) == nullptr) return answerPropertyNamed(self, name, result);
         if (isCreatedChange(self)) return S_FALSE;
         const std::optional<RecordedProperty> recorded = recordedPropertyNamed(self, name);
         if (!recorded) return S_FALSE;
         PropertyReading reading = readRecordedProperty(*recorded->model, *recorded->change, recorded->property->id());
         if (!reading.found && !readAbsentPropertyDefault(*recorded->property, reading)) return S_FALSE;
         result = Variant::ofObject(TPXPropertyValue::Create(self.target(), self.modelId(), std::move(reading.value),
                                                             std::move(reading.text)));
         return S_OK;
     }},
    {"HasOriginalProperty",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         return answerHasOriginalProperty(self, qm::automation::toString(arguments[0]), false, result);
     }},
    {"HasLocalOriginalProperty",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         return answerHasOriginalProperty(self, qm::automation::toString(arguments[0]), true, result);
     }},
}};

}  // namespace
}  // namespace tpx
