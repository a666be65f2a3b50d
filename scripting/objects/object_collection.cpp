#include "objects/object_collection.h"

#include <algorithm>

#include "com/class_registration.h"
#include "com/script_classes.h"
#include "objects/object_wrapper.h"
#include "opf/delta.h"
#include "opf/filters.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"

namespace tpx {

using qm::automation::Ref;

namespace {

const qm::automation::ClassDescription& objectCollectionDescription() {
    static const qm::automation::ClassDescription members =
        addCollectionMembers(qm::automation::ClassBuilder<TPXObjectCollection>("QMObjectCollection")).build();
    return members;
}

// A script may make one; it stays empty.
const ScriptClassRegistration objectCollectionRegistration("QMObjectCollection", [] {
    return qm::automation::DispatchPtr(qm::automation::makeDispatch<TPXObjectCollection>());
});

// The live object an owner reference stands for: the object with the id, or
// for a created or modified change the object the change is about.
opf::object* liveOwnerObject(const ObjectReference& owner, const opf::guid& model) {
    std::uint32_t id = referencedId(owner);
    if (const opf::delta_detail* change = referencedChange(owner)) id = change->object_id();
    if (id == 0 || model.is_null()) return nullptr;
    const opf::model* found = opf::framework::instance().find_model(model);
    return found != nullptr ? found->find_object(id) : nullptr;
}

}  // namespace

TPXObjectCollection::TPXObjectCollection() : DispatchObject(objectCollectionDescription()) {}

std::vector<ObjectReference> childReferencesOf(const ObjectReference& owner, const opf::guid& model,
                                               std::uint32_t childType, const opf::sorter* sorter,
                                               const opf::object* liveOwner) {
    std::vector<ObjectReference> listed;
    if (!isValidReference(owner)) return listed;
    const opf::delta_detail* change = referencedChange(owner);
    if (change != nullptr && change->kind() == opf::detail_kind::deleted) {
        // Children of a deleted owner exist only as the records of their
        // deletion, in the order the summary recorded them.
        const auto* deleted = dynamic_cast<const opf::detail_delete*>(change);
        if (deleted == nullptr) return listed;
        for (opf::delta_detail* child : deleted->children()) {
            if (child != nullptr && (childType == 0 || child->object_type() == childType)) listed.emplace_back(child);
        }
        return listed;
    }
    const opf::object* live = liveOwner != nullptr ? liveOwner : liveOwnerObject(owner, model);
    if (live == nullptr) return listed;
    std::vector<opf::object*> children;
    if (childType != 0) {
        live->children(children, opf::obj_filter_type(childType, false));
    } else {
        live->children(children);
    }
    if (sorter != nullptr) std::sort(children.begin(), children.end(), opf::object_sorter(sorter));
    listed.reserve(children.size());
    for (const opf::object* child : children) listed.emplace_back(child->id());
    return listed;
}

Ref<TPXObjectCollection> TPXObjectCollection::ofChildren(const ObjectReference& owner, const opf::guid& model,
                                                         std::uint32_t childType, const opf::sorter* sorter,
                                                         const opf::object* liveOwner) {
    return ofReferences(childReferencesOf(owner, model, childType, sorter, liveOwner), model, owner, childType);
}

Ref<TPXObjectCollection> TPXObjectCollection::ofObjects(const std::vector<opf::object*>& objects) {
    auto collection = qm::automation::makeDispatch<TPXObjectCollection>();
    for (const opf::object* object : objects) {
        if (object != nullptr) collection->add(TPXObject::CreateForObject(object));
    }
    return collection;
}

Ref<TPXObjectCollection> TPXObjectCollection::ofReferences(const std::vector<ObjectReference>& items,
                                                           const opf::guid& model, const ObjectReference& owner,
                                                           std::uint32_t childType) {
    auto collection = qm::automation::makeDispatch<TPXObjectCollection>();
    collection->owner_ = owner;
    collection->modelId_ = model;
    collection->childType_ = childType;
    collection->reserve(items.size());
    for (const ObjectReference& item : items) {
        if (Ref<TPXObject> wrapper = TPXObject::Create(item, model)) collection->add(std::move(wrapper));
    }
    return collection;
}

qm::automation::DispatchPtr newObjectCollection(const std::vector<ObjectReference>& items, const opf::guid& model,
                                                const ObjectReference& owner, std::uint32_t childType) {
    return TPXObjectCollection::ofReferences(items, model, owner, childType);
}

}  // namespace tpx
