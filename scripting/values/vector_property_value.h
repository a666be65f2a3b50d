#pragma once
// TPXVectorPropertyValue ("TPX.QMVectorPropertyValue"): a list value as a
// script walks it. Its items are the list's elements as TPXPropertyValue
// objects, taken once when the wrapper is made; AddValue appends to the list
// the wrapper holds (a copy of the value it was made from), not to its items.

#include <memory>

#include "com/collection.h"
#include "opf/guid.h"
#include "qm/automation/dispatch_object.h"
#include "qm/automation/recycled_memory.h"
#include "tpx/object_reference.h"

namespace opf {
class vector_property;
}

namespace tpx {

// Its memory is recycled: a template walks the lists of one object after another.
class TPXVectorPropertyValue final : public qm::automation::DispatchObject,
                                     public CollectionItems,
                                     public qm::automation::RecycledMemory {
public:
    // Items for the elements of `vector` (null: none), each read from `owner`
    // of the model `modelId` as the list was.
    static qm::automation::Ref<TPXVectorPropertyValue> Create(const ObjectReference& owner, const opf::guid& modelId,
                                                              std::shared_ptr<opf::vector_property> vector);

    const std::shared_ptr<opf::vector_property>& vector() const noexcept { return vector_; }

private:
    TPXVectorPropertyValue();
    static const qm::automation::ClassDescription& description();

    std::shared_ptr<opf::vector_property> vector_;
    ObjectReference owner_{std::uint32_t{0}};
    opf::guid modelId_{};
};

}  // namespace tpx
