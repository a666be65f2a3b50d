#include "values/property.h"

#include "com/class_registration.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "values/property_reader.h"
#include "values/property_value.h"

namespace tpx {

using qm::automation::Arguments;
using qm::automation::Arity;
using qm::automation::HResult;
using qm::automation::Ref;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

namespace {

const ScriptClassRegistration propertyClassRegistration("QMProperty", [] {
    return qm::automation::DispatchPtr(TPXProperty::CreateEmpty());
});
const ScriptClassRegistration propertyCollectionClassRegistration("QMPropertyCollection", [] {
    return qm::automation::DispatchPtr(TPXPropertyCollection::Create(std::uint32_t{0}, opf::guid{}));
});

// The open model of `modelId` and the meta type of `owner` in it: a live
// object's type, or the type a change records.
struct OwnerTypeLookup {
    opf::model* model = nullptr;
    opf::meta_object* type = nullptr;
};

OwnerTypeLookup ownerTypeOf(const ObjectReference& owner, const opf::guid& modelId) {
    OwnerTypeLookup found;
    if (!isValidReference(owner) || modelId.is_null()) return found;
    found.model = opf::framework::instance().find_model(modelId);
    if (found.model == nullptr) return found;
    std::uint32_t typeId = 0;
    if (const opf::delta_detail* change = referencedChange(owner)) {
        typeId = change->object_type();
    } else if (const opf::object* live = found.model->find_object(referencedId(owner))) {
        typeId = live->type();
    }
    if (typeId != 0) found.type = found.model->meta_model().meta_object(typeId);
    return found;
}

}  // namespace

TPXProperty::TPXProperty() : DispatchObject(description()) {}

Ref<TPXProperty> TPXProperty::CreateEmpty() { return Ref<TPXProperty>(new TPXProperty()); }

Ref<TPXProperty> TPXProperty::Create(const ObjectReference& owner, const opf::guid& modelId, std::uint32_t propertyId) {
    Ref<TPXProperty> created(new TPXProperty());
    const OwnerTypeLookup lookup = ownerTypeOf(owner, modelId);
    const opf::meta_property* meta = lookup.type != nullptr ? lookup.type->property(propertyId) : nullptr;
    if (meta == nullptr) return created;
    created->datatype_ = meta->datatype();
    created->name_ = meta->name();
    created->propertyId_ = propertyId;
    created->owner_ = owner;
    created->modelId_ = modelId;
    PropertyReading reading = readTargetProperty(*lookup.model, owner, propertyId);
    if (reading.found) {
        created->value_ = std::move(reading.value);
        created->displayText_ = std::move(reading.text);
    }
    return created;
}

const qm::automation::ClassDescription& TPXProperty::description() {
    using Self = TPXProperty;
    static const qm::automation::ClassDescription members =
        qm::automation::ClassBuilder<Self>("QMProperty")
            .methodWithStatus("Type", Arity(0),
                              [](Self& self, Arguments, Variant& result) -> HResult {
                                  const bool has = self.value_ != nullptr;
                                  result = Variant::ofLong(has ? static_cast<std::int32_t>(self.propertyId_) : 0);
                                  return has ? S_OK : S_FALSE;
                              })
            .methodWithStatus("Name", Arity(0),
                              [](Self& self, Arguments, Variant& result) -> HResult {
                                  const bool has = self.value_ != nullptr;
                                  result = Variant::ofString(has ? self.name_ : std::string());
                                  return has ? S_OK : S_FALSE;
                              })
            .methodWithStatus(
                "Value", Arity(0),
                [](Self& self, Arguments, Variant& result) -> HResult {
                    result = Variant::nothing();
                    if (self.value_ == nullptr) return S_FALSE;
                    // A list's text joins its elements: the list is read through AsVector.
                    std::optional<std::string> text;
                    if (self.datatype_ != opf::datatype::vector) text = self.displayText_;
                    result = Variant::ofObject(TPXPropertyValue::Create(self.owner_, self.modelId_, self.value_, text));
                    return S_OK;
                })
            .build();
    return members;
}

TPXPropertyCollection::TPXPropertyCollection() : DispatchObject(description()) {}

Ref<TPXPropertyCollection> TPXPropertyCollection::Create(const ObjectReference& owner, const opf::guid& modelId) {
    Ref<TPXPropertyCollection> created(new TPXPropertyCollection());
    created->owner_ = owner;
    created->modelId_ = modelId;
    const OwnerTypeLookup lookup = ownerTypeOf(owner, modelId);
    if (lookup.type == nullptr) return created;
    for (const opf::meta_property* meta : lookup.type->properties()) {
        if (meta == nullptr || !targetHasProperty(*lookup.model, owner, meta->id(), false)) continue;
        created->add(TPXProperty::Create(owner, modelId, meta->id()));
    }
    return created;
}

const qm::automation::ClassDescription& TPXPropertyCollection::description() {
    static const qm::automation::ClassDescription members =
        addCollectionMembers(qm::automation::ClassBuilder<TPXPropertyCollection>("QMPropertyCollection")).build();
    return members;
}

}  // namespace tpx
