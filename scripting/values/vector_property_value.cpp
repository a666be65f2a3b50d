#include "values/vector_property_value.h"

#include "com/class_registration.h"
#include "opf/property.h"
#include "values/property_value.h"

namespace tpx {

using qm::automation::Arguments;
using qm::automation::Arity;
using qm::automation::HResult;
using qm::automation::Ref;
using qm::automation::Variant;

namespace {
const ScriptClassRegistration vectorValueClassRegistration("QMVectorPropertyValue", [] {
    return qm::automation::DispatchPtr(TPXVectorPropertyValue::Create(std::uint32_t{0}, opf::guid{}, nullptr));
});
}  // namespace

TPXVectorPropertyValue::TPXVectorPropertyValue() : DispatchObject(description()) {}

Ref<TPXVectorPropertyValue> TPXVectorPropertyValue::Create(const ObjectReference& owner, const opf::guid& modelId,
                                                           std::shared_ptr<opf::vector_property> vector) {
    Ref<TPXVectorPropertyValue> created(new TPXVectorPropertyValue());
    created->owner_ = owner;
    created->modelId_ = modelId;
    created->vector_ = std::move(vector);
    if (created->vector_ != nullptr) {
        for (const opf::abstract_property* element : created->vector_->elements()) {
            std::shared_ptr<opf::abstract_property> copy(element != nullptr ? element->clone() : nullptr);
            created->add(TPXPropertyValue::Create(owner, modelId, std::move(copy)));
        }
    }
    return created;
}

const qm::automation::ClassDescription& TPXVectorPropertyValue::description() {
    using Self = TPXVectorPropertyValue;
    static const qm::automation::ClassDescription members =
        addCollectionMembers(qm::automation::ClassBuilder<Self>("QMVectorPropertyValue"))
            .methodWithStatus("AddValue", Arity(1),
                              [](Self& self, Arguments arguments, Variant&) -> HResult {
                                  // Only a value wrapper has a value to add.
                                  const TPXPropertyValue* added = TPXPropertyValue::fromVariant(arguments[0]);
                                  if (added == nullptr || added->value() == nullptr || self.vector_ == nullptr) {
                                      return qm::automation::S_FALSE;
                                  }
                                  self.vector_->push_back(added->value()->clone());
                                  return qm::automation::S_OK;
                              })
            .build();
    return members;
}

}  // namespace tpx
