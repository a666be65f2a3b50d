// What an alter template asks of a change besides its original values: the
// properties it changed, the children that moved, the children of a type as
// they were before the span of history, and the owner before it.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "child_order/child_order_items.h"
#include "meta/meta_wrappers.h"
#include "objects/object_collection.h"
#include "objects/object_members.h"
#include "objects/object_wrapper.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "qm/automation/conversions.h"
#include "tpx/client_context.h"

namespace tpx {
namespace {

using qm::automation::Arguments;
using qm::automation::HResult;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

const opf::delta_detail* changeOfKind(const TPXObject& self, int kind) {
    const opf::delta_detail* change = referencedChange(self.target());
    return change != nullptr && change->kind() == kind ? change : nullptr;
}

std::uint32_t objectIdOf(const ObjectReference& reference) {
    if (const opf::delta_detail* change = referencedChange(reference)) return change->object_id();
    return referencedId(reference);
}

// The earlier list of children, rebuilt from the current one (see
// OriginalChildren below).
class EarlierChildren {
public:
    explicit EarlierChildren(std::vector<ObjectReference> current) : list_(std::move(current)) {}

    void remove(std::uint32_t id) {
        list_.erase(std::remove_if(list_.begin(), list_.end(),
                                   [id](const ObjectReference& entry) { return objectIdOf(entry) == id; }),
                    list_.end());
    }
    void replace(std::uint32_t id, const ObjectReference& by) {
        for (ObjectReference& entry : list_) {
            if (objectIdOf(entry) == id) entry = by;
        }
    }
    // The entry of the object, when the list holds one.
    const ObjectReference* find(std::uint32_t id) const {
        const auto found = std::find_if(list_.begin(), list_.end(),
                                        [id](const ObjectReference& entry) { return objectIdOf(entry) == id; });
        return found != list_.end() ? &*found : nullptr;
    }
    // Before the entry at `position`; at the end when the list is not that long.
    void insert(std::int32_t position, const ObjectReference& entry) {
        if (position >= 0 && static_cast<std::size_t>(position) < list_.size()) {
            list_.insert(list_.begin() + position, entry);
        } else {
            list_.push_back(entry);
        }
    }
    const std::vector<ObjectReference>& entries() const noexcept { return list_; }

private:
    std::vector<ObjectReference> list_;
};

// The records of a transaction summary by the owner their object has now
// (a deleted object: the owner that still exists), each list in summary
// order. An alter run asks the earlier children of every changed object of
// a model; grouped once per summary, each asks only its own records instead
// of walking the whole summary. Alter templates read the model and change
// nothing, so the owners stay what they were when the index was made.
class SummaryByOwner {
public:
    using Records = std::vector<opf::delta_detail*>;
    struct OwnRecords {
        Records created;
        Records modified;
        Records deleted;
    };

    // The index of `summary`, made on first use and kept while the summary lives.
    static const SummaryByOwner& of(const std::shared_ptr<opf::delta>& summary, const opf::model& model) {
        static SummaryByOwner held;
        const bool same =
            !held.summary_.expired() && !held.summary_.owner_before(summary) && !summary.owner_before(held.summary_);
        if (!same) held = SummaryByOwner(summary, model);
        return held;
    }

    const OwnRecords& recordsUnder(std::uint32_t ownerId) const {
        static const OwnRecords none;
        const auto found = byOwner_.find(ownerId);
        return found != byOwner_.end() ? found->second : none;
    }

private:
    SummaryByOwner() = default;
    SummaryByOwner(const std::shared_ptr<opf::delta>& summary, const opf::model& model) : summary_(summary) {
        for (opf::delta_detail* change : summary->created()) {
            if (const opf::object* owner = currentOwnerOf(model, change))
                byOwner_[owner->id()].created.push_back(change);
        }
        for (opf::delta_detail* change : summary->modified()) {
            if (const opf::object* owner = currentOwnerOf(model, change)) {
                byOwner_[owner->id()].modified.push_back(change);
            }
        }
        for (opf::delta_detail* change : summary->deleted()) {
            const auto* deleted = dynamic_cast<const opf::detail_delete*>(change);
            if (deleted != nullptr && deleted->owner() != nullptr) {
                byOwner_[deleted->owner()->id()].deleted.push_back(change);
            }
        }
    }

    static const opf::object* currentOwnerOf(const opf::model& model, const opf::delta_detail* change) {
        const opf::object* object = change != nullptr ? model.find_object(change->object_id()) : nullptr;
        return object != nullptr ? object->owner() : nullptr;
    }

    std::weak_ptr<opf::delta> summary_;
    std::unordered_map<std::uint32_t, OwnRecords> byOwner_;
};

// Undoes, on the list of the target's current children of `childType`, what
// the running script's transaction summary says happened to them: created
// children go, changed children are shown by their modification records,
// moved children go back to their earlier places (for a modified target),
// and children deleted under the target come back as their deletion
// records at their earlier positions.
void rebuildEarlierChildren(EarlierChildren& list, const opf::model& model, const SummaryByOwner::OwnRecords& records,
                            const opf::delta_detail* modifiedTarget, std::uint32_t childType) {
    std::set<std::uint32_t> created;
    for (const opf::delta_detail* change : records.created) {
        if (change->object_type() != childType) continue;
        list.remove(change->object_id());
        if (modifiedTarget != nullptr) created.insert(change->object_id());
    }
    for (opf::delta_detail* change : records.modified) {
        if (change->object_type() == childType) list.replace(change->object_id(), ObjectReference(change));
    }
    if (const auto* modified = dynamic_cast<const opf::detail_modified*>(modifiedTarget)) {
        for (const opf::position_change* move : modified->child_order_changes()) {
            if (move == nullptr || move->object == nullptr || move->object->type() != childType) continue;
            const std::uint32_t id = move->object->id();
            if (created.count(id) != 0) continue;
            // A moved child keeps the entry it has (its modification record
            // when it changed too), so the template still reads its earlier
            // values at its earlier place.
            const ObjectReference* held = list.find(id);
            const ObjectReference entry = held != nullptr ? *held : ObjectReference(id);
            list.remove(id);
            if (model.find_object(id) != nullptr) list.insert(move->original_position, entry);
        }
    }
    for (opf::delta_detail* change : records.deleted) {
        const auto* deleted = dynamic_cast<const opf::detail_delete*>(change);
        if (deleted != nullptr && change->object_type() == childType)
            list.insert(deleted->position(), ObjectReference(change));
    }
}

HResult originalChildren(const TPXObject& self, const Variant& typeName, Variant& result) {
    const opf::meta_object* meta = self.metaObject();
    const opf::meta_composition* rule =
        meta != nullptr ? meta->composition_by_name(qm::automation::toString(typeName)) : nullptr;
    if (rule == nullptr || changeOfKind(self, opf::detail_kind::created) != nullptr) return S_FALSE;
    const std::uint32_t childType = rule->id();
    const ObjectReference& target = self.target();

    if (changeOfKind(self, opf::detail_kind::deleted) != nullptr) {
        result = Variant::ofObject(TPXObjectCollection::ofChildren(target, self.modelId(), childType));
        return S_OK;
    }
    std::vector<ObjectReference> earlier;
    const TPXClientContext* running = TPXClientContext::currentContext;
    const opf::model* model = self.model();
    // Outside a running script there is nothing to tell the earlier list by.
    if (running != nullptr && model != nullptr) {
        EarlierChildren list(childReferencesOf(target, self.modelId(), childType));
        // A summary is about the model of the run; a wrapper of another
        // model finds nothing of its own in it.
        const std::shared_ptr<opf::delta> summary =
            running->ModelId() == self.modelId() ? running->TransactionSummary() : nullptr;
        if (summary != nullptr) {
            rebuildEarlierChildren(list, *model, SummaryByOwner::of(summary, *model).recordsUnder(objectIdOf(target)),
                                   changeOfKind(self, opf::detail_kind::modified), childType);
        }
        earlier = list.entries();
    }
    result = Variant::ofObject(TPXObjectCollection::ofReferences(earlier, self.modelId(), target, childType));
    return S_OK;
}

// The owner a created or modified change's object has now; Nothing for the
// model's root.
HResult currentOwner(const TPXObject& self, const opf::delta_detail& change, Variant& result) {
    const opf::model* model = self.model();
    const opf::object* object = model != nullptr ? model->find_object(change.object_id()) : nullptr;
    if (object == nullptr || object->type() == opf::meta_type::model) return S_FALSE;
    const opf::object* owner = object->owner();
    if (owner == nullptr) return S_FALSE;
    result = Variant::ofObject(TPXObject::CreateForObject(owner));
    return S_OK;
}

HResult oldOwner(const TPXObject& self, Variant& result) {
    if (const opf::delta_detail* change = changeOfKind(self, opf::detail_kind::modified)) {
        const auto* modified = dynamic_cast<const opf::detail_modified*>(change);
        if (modified != nullptr && modified->old_owner() != nullptr) {
            result = Variant::ofObject(TPXObject::CreateForObject(modified->old_owner()));
            return S_OK;
        }
        return currentOwner(self, *change, result);
    }
    if (const opf::delta_detail* change = changeOfKind(self, opf::detail_kind::deleted)) {
        const auto* deleted = dynamic_cast<const opf::detail_delete*>(change);
        if (deleted == nullptr) return S_FALSE;
        if (deleted->owner() != nullptr) {
            result = Variant::ofObject(TPXObject::CreateForObject(deleted->owner()));
            return S_OK;
        }
        if (deleted->parent() != nullptr) {
            result = Variant::ofObject(TPXObject::Create(ObjectReference(deleted->parent()), self.modelId()));
            return S_OK;
        }
    }
    return S_FALSE;
}

const ObjectMemberRegistrar alterViewMembers{{
    {"ModifiedProperties",
     [](TPXObject& self, Arguments, Variant& result) {
         const opf::delta_detail* change = changeOfKind(self, opf::detail_kind::modified);
         if (change == nullptr) return S_FALSE;
         result = Variant::ofObject(TPXMetaPropertyCollection::ofModifiedProperties(*change, self.model()));
         return S_OK;
     }},
    {"ModifiedChildrenPosition",
     [](TPXObject& self, Arguments, Variant& result) {
         const opf::delta_detail* change = changeOfKind(self, opf::detail_kind::modified);
         if (change == nullptr) return S_FALSE;
         result = Variant::ofObject(TPXChildOrderItemCollection::ofChange(*change));
         return S_OK;
     }},
    {"OriginalChildren", [](TPXObject& self, Arguments arguments,
                            Variant& result) { return originalChildren(self, arguments[0], result); }},
    {"OldOwner", [](TPXObject& self, Arguments, Variant& result) { return oldOwner(self, result); }},
}};

}  // namespace
}  // namespace tpx
