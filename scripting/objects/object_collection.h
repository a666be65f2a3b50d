#pragma once
// TPXObjectCollection: the wrappers a template walks (a table's columns, the
// objects that refer to one, the selected objects), a snapshot taken when the
// collection is made. Besides its items it keeps what it was filled from: the
// owner's reference, the owner's model and the child type (0: every type).
//
// Two fills: from an owner, listing its children (for a deleted owner, the
// deletion records of the children deleted with it), or from a list of live
// objects.

#include <cstdint>
#include <vector>

#include "com/collection.h"
#include "opf/guid.h"
#include "qm/automation/dispatch_object.h"
#include "tpx/object_reference.h"

namespace opf {
class object;
class sorter;
}  // namespace opf

namespace tpx {

class TPXObjectCollection final : public qm::automation::DispatchObject, public CollectionItems {
public:
    TPXObjectCollection();

    // The owner's children of `childType` (0: of every type), in child order,
    // then sorted by `sorter` when one is given; the children of a deleted
    // owner are its children's deletion records in recorded order, never
    // sorted. Nothing is listed for an owner that is not valid or not found.
    // `liveOwner`, when the caller found it already, is the live object the
    // owner stands for (of an id, or of a created or modified change), and is
    // not looked up again.
    static qm::automation::Ref<TPXObjectCollection> ofChildren(const ObjectReference& owner, const opf::guid& model,
                                                               std::uint32_t childType,
                                                               const opf::sorter* sorter = nullptr,
                                                               const opf::object* liveOwner = nullptr);
    // Wrappers of the non-null objects, in list order.
    static qm::automation::Ref<TPXObjectCollection> ofObjects(const std::vector<opf::object*>& objects);
    // Wrappers of `items` in `model`, in that order, made for `owner`'s
    // children of `childType`.
    static qm::automation::Ref<TPXObjectCollection> ofReferences(const std::vector<ObjectReference>& items,
                                                                 const opf::guid& model, const ObjectReference& owner,
                                                                 std::uint32_t childType);

    const ObjectReference& owner() const noexcept { return owner_; }
    const opf::guid& modelId() const noexcept { return modelId_; }
    std::uint32_t childType() const noexcept { return childType_; }

private:
    ObjectReference owner_{std::uint32_t{0}};
    opf::guid modelId_{};
    std::uint32_t childType_ = 0;
};

// What a fill from an owner lists, before the references are wrapped.
std::vector<ObjectReference> childReferencesOf(const ObjectReference& owner, const opf::guid& model,
                                               std::uint32_t childType, const opf::sorter* sorter = nullptr,
                                               const opf::object* liveOwner = nullptr);

}  // namespace tpx
