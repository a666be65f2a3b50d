#include "values/vector_property_value.h"

#include <memory>

#include "com/class_registration.h"
#include "opf/property.h"
#include "qm/automation/recycled_memory.h"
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

// An element's own copy for its item, null for a null element. Its count
// comes from the recycled blocks: a template walks a list of every table (its
// generation order), and each element gets an item made and dropped with it.
std::shared_ptr<opf::abstract_property> elementCopy(const opf::abstract_property* element) {
    if (element == nullptr) return nullptr;
    return std::shared_ptr<opf::abstract_property>(element->clone(), std::default_delete<opf::abstract_property>(),
                                                   qm::automation::RecycledAllocator<opf::abstract_property>{});
}
}  // namespace

TPXVectorPropertyValue::TPXVectorPropertyValue() : DispatchObject(description()) {}

Ref<TPXVectorPropertyValue> TPXVectorPropertyValue::Create(const ObjectReference& owner, const opf::guid& modelId,
                                                           std::shared_ptr<opf::vector_property> vector) {
    Ref<TPXVectorPropertyValue> created(new TPXVectorPropertyValue());
    created->owner_ = owner;
    created->modelId_ = modelId;
    created->vector_ = std::move(vector);
    if (created->vector_ != nullptr) {
        created->reserve(created->vector_->elements().size());
        for (const opf::abstract_property* element : created->vector_->elements())
            created->add(TPXPropertyValue::Create(owner, modelId, elementCopy(element)));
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
