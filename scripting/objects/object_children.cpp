// The wrapper's navigation: children by type name or id (sorted by name or in
// child order), one child by name or position, a child's position, the
// inherits-from list and the objects that refer to the target. Changes of a
// transaction summary answer the collection queries; the others need a live
// target.
//
// Object arguments are taken only when they are wrappers of this library
// (TPXObject::fromVariant); anything else is a failure, never a cast.

#include <cstdint>
#include <string>
#include <vector>

#include "nbx/object.h"
#include "objects/object_collection.h"
#include "objects/object_members.h"
#include "objects/object_wrapper.h"
#include "opf/delta.h"
#include "opf/filters.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/sorters.h"
#include "qm/automation/conversions.h"

namespace tpx {
namespace {

using qm::automation::Arguments;
using qm::automation::HResult;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

// The containment rule of the target's type for the child type named
// exactly (case included); null when there is none. The name is read in
// place: templates ask for a table's columns, keys and checks by name.
const opf::meta_composition* childCompositionNamed(const TPXObject& self, const Variant& name) {
    const opf::meta_object* meta = self.metaObject();
    if (meta == nullptr) return nullptr;
    std::string converted;
    return meta->composition_by_name(nameArgument(name, converted));
}

const opf::meta_composition* childCompositionWithId(const TPXObject& self, const Variant& type) {
    const opf::meta_object* meta = self.metaObject();
    return meta != nullptr ? meta->composition(static_cast<std::uint32_t>(qm::automation::toLong(type))) : nullptr;
}

// The live object of the target, or of the object a created or modified
// change is about.
const opf::object* currentObjectOf(const TPXObject& self) {
    if (const opf::delta_detail* change = referencedChange(self.target())) {
        if (change->kind() == opf::detail_kind::deleted) return nullptr;
        const opf::model* model = self.model();
        return model != nullptr ? model->find_object(change->object_id()) : nullptr;
    }
    return self.LiveObject();
}

// The owner's live object is the one the wrapper's look-up found.
HResult answerChildren(const TPXObject& self, std::uint32_t childType, const opf::sorter* sorter, Variant& result) {
    result = Variant::ofObject(
        TPXObjectCollection::ofChildren(self.target(), self.modelId(), childType, sorter, currentObjectOf(self)));
    return S_OK;
}

HResult answerSortedChildren(const TPXObject& self, const opf::meta_composition* childType, Variant& result) {
    if (childType == nullptr) return S_FALSE;
    const opf::obj_sort_name byName;
    return answerChildren(self, childType->id(), &byName, result);
}

HResult answerLiveObject(const opf::object* object, Variant& result) {
    if (object == nullptr) return S_FALSE;
    result = Variant::ofObject(TPXObject::CreateForObject(object));
    return S_OK;
}

// The live object an object argument wraps; null for anything but a wrapper
// of this library, and for a wrapper that is not live.
opf::object* liveObjectArgument(const Variant& argument) {
    const TPXObject* other = TPXObject::fromVariant(argument);
    return other != nullptr ? other->LiveObject() : nullptr;
}

// An inherits-from entry must be live and of the target's own model: an
// entry of another model would outlive that model's closing.
opf::object* inheritsFromArgument(const TPXObject& self, const Variant& argument) {
    const TPXObject* other = TPXObject::fromVariant(argument);
    if (other == nullptr || other->modelId() != self.modelId()) return nullptr;
    return other->LiveObject();
}

// A deleted change has children of the type when one of the deletion
// records of its children is of that type.
bool deletedChangeHasChildOfType(const opf::delta_detail& change, std::uint32_t childType) {
    const auto* deleted = dynamic_cast<const opf::detail_delete*>(&change);
    if (deleted == nullptr) return false;
    for (const opf::delta_detail* child : deleted->children()) {
        if (child != nullptr && child->object_type() == childType) return true;
    }
    return false;
}

const ObjectMemberRegistrar childrenMembers{{
    {"Children",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         if (self.metaObject() == nullptr) return S_FALSE;
         // A name that is no child type lists the children of every type.
         const opf::meta_composition* childType = childCompositionNamed(self, arguments[0]);
         return answerChildren(self, childType != nullptr ? childType->id() : 0, nullptr, result);
     }},
    {"ChildrenById",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         const opf::meta_composition* childType = childCompositionWithId(self, arguments[0]);
         if (childType == nullptr) return S_FALSE;
         return answerChildren(self, childType->id(), nullptr, result);
     }},
    {"AllChildren",
     [](TPXObject& self, Arguments, Variant& result) { return answerChildren(self, 0, nullptr, result); }},
    {"ChildrenSortedByName",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         return answerSortedChildren(self, childCompositionNamed(self, arguments[0]), result);
     }},
    {"ChildrenByIdSortedByName",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         return answerSortedChildren(self, childCompositionWithId(self, arguments[0]), result);
     }},
    {"ChildByName",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         const opf::object* live = self.LiveObject();
         const opf::meta_composition* childType = childCompositionNamed(self, arguments[0]);
         if (live == nullptr || childType == nullptr) return S_FALSE;
         return answerLiveObject(
             opf::child_by_name(live, qm::automation::toString(arguments[1]), childType->id(), true), result);
     }},
    {"ChildByOrder",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         const opf::object* live = self.LiveObject();
         const opf::meta_composition* childType = childCompositionNamed(self, arguments[0]);
         const std::int32_t order = qm::automation::toLong(arguments[1]);
         if (live == nullptr || childType == nullptr || order < 0) return S_FALSE;
         return answerLiveObject(live->child_at(childType->id(), static_cast<std::uint32_t>(order)), result);
     }},
    {"ChildOrder",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         const opf::object* live = self.LiveObject();
         const opf::object* child = liveObjectArgument(arguments[0]);
         if (live == nullptr || child == nullptr) return S_FALSE;
         result = Variant::ofLong(live->child_position(child));
         return S_OK;
     }},
    {"SetChildOrder",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         opf::object* live = self.LiveObject();
         opf::object* child = liveObjectArgument(arguments[0]);
         const std::int32_t order = qm::automation::toLong(arguments[1]);
         if (live == nullptr || child == nullptr || order < 0 || !self.model()->in_transaction()) return S_FALSE;
         // The framework answers true for an object that is no child without
         // moving anything: that is a failure here, not a success.
         if (live->child_position(child) < 0) return S_FALSE;
         if (!live->set_child_order(child, static_cast<std::uint32_t>(order))) return S_FALSE;
         result = Variant::ofBoolean(true);
         return S_OK;
     }},
    {"HasChildrenByType",
     [](TPXObject& self, Arguments arguments, Variant& result) {
         const opf::meta_composition* childType = childCompositionNamed(self, arguments[0]);
         if (childType == nullptr) return S_OK;
         const opf::delta_detail* change = referencedChange(self.target());
         bool has = false;
         if (change != nullptr && change->kind() == opf::detail_kind::deleted) {
             has = deletedChangeHasChildOfType(*change, childType->id());
         } else if (const opf::object* current = currentObjectOf(self)) {
             has = current->has_children(opf::obj_filter_type(childType->id(), false));
         }
         result = Variant::ofBoolean(has);
         return S_OK;
     }},
    {"InheritsFrom",
     [](TPXObject& self, Arguments, Variant& result) {
         const opf::object* live = self.LiveObject();
         if (live == nullptr) return S_FALSE;
         std::vector<opf::object*> entries;
         live->inherits_from_list(entries);
         result = Variant::ofObject(TPXObjectCollection::ofObjects(entries));
         return S_OK;
     }},
    {"ReferencedBy",
     [](TPXObject& self, Arguments, Variant& result) {
         const opf::object* live = self.LiveObject();
         if (live == nullptr) return S_FALSE;
         result = Variant::ofObject(TPXObjectCollection::ofObjects(live->referencing_objects()));
         return S_OK;
     }},
    {"SetInheritsFrom",
     [](TPXObject& self, Arguments arguments, Variant&) {
         opf::object* live = self.LiveObject();
         opf::object* entry = inheritsFromArgument(self, arguments[0]);
         if (live == nullptr || entry == nullptr) return S_FALSE;
         return nbx::NBXObject::setInheritsFrom(live, entry) ? S_OK : S_FALSE;
     }},
    {"AddInheritsFrom",
     [](TPXObject& self, Arguments arguments, Variant&) {
         opf::object* live = self.LiveObject();
         opf::object* entry = inheritsFromArgument(self, arguments[0]);
         if (live == nullptr || entry == nullptr) return S_FALSE;
         return live->add_inherits_from(entry) ? S_OK : S_FALSE;
     }},
}};

}  // namespace
}  // namespace tpx
