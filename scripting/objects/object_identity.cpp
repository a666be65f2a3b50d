// What a template asks first of an object: its name, id and type, the model
// it belongs to, its owner, whether the wrapper is bound at all, whether two
// wrappers stand for the same thing, and whether its name must be quoted.
//
// A change of a transaction summary answers from its record, so a deleted
// object keeps its name, type and owner for the alter templates.

#include <string>

#include "com/script_classes.h"
#include "document/sql_text.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "objects/object_members.h"
#include "objects/object_wrapper.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"

namespace tpx {
namespace {

using qm::automation::Arguments;
using qm::automation::HResult;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

// The name as Name answers it; nullopt-like empty plus false when there is
// nothing to name.
bool identityTargetName(const TPXObject& self, std::string& name) {
    if (const opf::delta_detail* change = referencedChange(self.target())) {
        if (self.model() == nullptr) return false;
        name = change->object_name();
        return true;
    }
    const opf::object* live = self.LiveObject();
    if (live == nullptr) return false;
    name = opf::object_name(live);
    return true;
}

// The wrapper of the target's owner: a live owner by id (wrapped with the
// look-up just made, which its first member would make again), or, for an
// object deleted together with its owner, the owner's deletion record. Null
// when there is none.
qm::automation::Ref<TPXObject> identityOwnerWrapper(const TPXObject& self) {
    opf::delta_detail* change = referencedChange(self.target());
    if (change != nullptr && change->kind() == opf::detail_kind::deleted) {
        const auto* deletion = dynamic_cast<const opf::detail_delete*>(change);
        if (deletion == nullptr) return nullptr;
        if (const opf::object* owner = deletion->owner()) return TPXObject::Create(owner->id(), self.modelId());
        if (opf::delta_detail* ownerChange = deletion->parent()) return TPXObject::Create(ownerChange, self.modelId());
        return nullptr;
    }
    opf::model* model = self.model();
    if (model == nullptr) return nullptr;
    // An id target's object is the one the wrapper's own look-up found.
    const opf::object* live = change != nullptr ? model->find_object(change->object_id()) : self.LiveObject();
    if (live == nullptr || live->type() == opf::meta_type::model) return nullptr;
    const opf::object* owner = live->owner();
    if (owner == nullptr) return nullptr;
    return TPXObject::CreateFound(*model, self.modelId(), owner->id(), model->find_object(owner->id()));
}

HResult identityName(TPXObject& self, Arguments, Variant& result) {
    std::string name;
    if (!identityTargetName(self, name)) return S_FALSE;
    result = Variant::ofString(std::move(name));
    return S_OK;
}

HResult identityId(TPXObject& self, Arguments, Variant& result) {
    const opf::delta_detail* change = referencedChange(self.target());
    const std::uint32_t id = change != nullptr ? change->object_id() : referencedId(self.target());
    result = Variant::ofLong(static_cast<std::int32_t>(id));
    return S_OK;
}

HResult identityType(TPXObject& self, Arguments, Variant& result) {
    const opf::meta_object* meta = self.metaObject();
    if (meta == nullptr) return S_FALSE;
    result = Variant::ofLong(static_cast<std::int32_t>(meta->id()));
    return S_OK;
}

HResult identityTypeName(TPXObject& self, Arguments, Variant& result) {
    const opf::meta_object* meta = self.metaObject();
    if (meta == nullptr) return S_FALSE;
    result = Variant::ofString(meta->name());
    return S_OK;
}

HResult identityModel(TPXObject& self, Arguments, Variant& result) {
    if (self.model() == nullptr) return S_FALSE;
    qm::automation::DispatchPtr wrapper = newModelWrapper(self.modelId());
    if (!wrapper) return S_FALSE;
    result = Variant::ofObject(std::move(wrapper));
    return S_OK;
}

HResult identityOwner(TPXObject& self, Arguments, Variant& result) {
    auto owner = identityOwnerWrapper(self);
    if (!owner) return S_FALSE;
    result = Variant::ofObject(qm::automation::DispatchPtr(std::move(owner)));
    return S_OK;
}

// Scripts rely on the inverted sense: true means the wrapper stands for
// nothing.
HResult identityIsValid(TPXObject& self, Arguments, Variant& result) {
    result = Variant::ofBoolean(!self.isBound());
    return S_OK;
}

// Another wrapper of the same target in the same model. An argument of any
// other kind is refused (S_FALSE, false), never read as a wrapper.
HResult identityEquals(TPXObject& self, Arguments arguments, Variant& result) {
    const TPXObject* other = TPXObject::fromVariant(arguments[0]);
    if (other == nullptr) return S_FALSE;
    result = Variant::ofBoolean(other->modelId() == self.modelId() && other->target() == self.target());
    return S_OK;
}

HResult identityNameShouldBeQuoted(TPXObject& self, Arguments, Variant& result) {
    std::string name;
    const opf::model* model = self.model();
    if (model == nullptr || !identityTargetName(self, name)) return S_FALSE;
    const opf::meta_object* meta = self.metaObject();
    result = Variant::ofBoolean(
        nameMustBeQuoted(nbx::NBXModel::databaseType(model), meta != nullptr ? meta->id() : 0, name));
    return S_OK;
}

const ObjectMemberRegistrar identityMembers{{
    {"Name", identityName},
    {"Id", identityId},
    {"Type", identityType},
    {"TypeName", identityTypeName},
    {"Model", identityModel},
    {"Owner", identityOwner},
    {"IsValid", identityIsValid},
    {"Equals", identityEquals},
    {"NameShouldBeQuoted", identityNameShouldBeQuoted},
}};

}  // namespace
}  // namespace tpx
