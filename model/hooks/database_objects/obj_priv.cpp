#include "hooks/database_objects/obj_priv.h"

#include <string>
#include <vector>

#include "hooks/database_objects/privilege_property_ids.h"
#include "hooks/database_objects/user_or_role_domain.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

// The owner whose privileges are being given one grant state; the sets that
// sharing makes reach the same hook and must not share again. The guard
// lives in the process, not in a property: roles have no property for it.
const opf::object*& obj_priv_sharing_owner() {
    static thread_local const opf::object* owner = nullptr;
    return owner;
}

bool objPrivModelIsMySQL(const opf::object* o) {
    return NBXDatabaseMySQL::isMySQLDatabase(NBXModel::databaseType(o->model()));
}

// All privileges of one grantee on one object carry the same grant state in
// MySQL models: the change made on one is made on the others.
bool shareObjPrivState(opf::object* privilege) {
    if (NBXModel::modelState(privilege->model()) != NBXModel::Normal) return true;
    if (privilege->state() != opf::state_normal || !objPrivModelIsMySQL(privilege)) return true;
    opf::object* grantee = privilege->owner();
    opf::object* target = NBXObjPriv::obj(privilege);
    if (grantee == nullptr || target == nullptr || obj_priv_sharing_owner() != nullptr) return true;
    const bool has_state = privilege->has_local_property(privilege_property::state);
    const std::int16_t state = NBXObject::shortProp(privilege, privilege_property::state, 0);
    obj_priv_sharing_owner() = grantee;
    std::vector<opf::object*> others;
    NBXUserOrRoleDomain::onObjPrivs(grantee, others, target);
    bool ok = true;
    for (opf::object* other : others) {
        if (other == privilege) continue;
        if (has_state) {
            if (!other->has_local_property(privilege_property::state) ||
                NBXObject::shortProp(other, privilege_property::state, 0) != state)
                ok = other->set_property(privilege_property::state, opf::short_property(state));
        } else if (other->has_local_property(privilege_property::state)) {
            ok = other->delete_property(privilege_property::state);
        }
        if (!ok) break;
    }
    obj_priv_sharing_owner() = nullptr;
    return ok;
}

opf::object* referencedObject(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

bool stopObservingObject(opf::object* privilege, opf::object* target) {
    if (target == nullptr || !target->is_attached(privilege)) return true;
    return target->remove_observer(privilege);
}

std::string objPrivName(const opf::object* privilege) {
    std::string name;
    const std::int32_t kind = NBXObjPriv::type(privilege);
    if (kind >= 1) {
        if (const NBXObjPriv::NBXObjPrivInfo* entry = NBXObjPriv::objPriv(kind)) name = entry->keyword;
    }
    if (const opf::object* target = NBXObjPriv::obj(privilege)) {
        if (!name.empty()) name += ' ';
        name += "ON " + opf::object_full_path_name(target);
    }
    return name;
}

}  // namespace

bool NBXObjPriv::isObjPriv(std::uint32_t type) { return type == meta_type::object_privilege; }
bool NBXObjPriv::isObjPriv(const opf::object* o) { return o != nullptr && isObjPriv(o->type()); }

std::int32_t NBXObjPriv::type(const opf::object* privilege) {
    return privilege != nullptr ? NBXObject::intProp(privilege, privilege_property::obj_priv_type) : 0;
}

opf::object* NBXObjPriv::obj(const opf::object* privilege) {
    return privilege != nullptr ? NBXObject::referenceProp(privilege, privilege_property::object) : nullptr;
}

opf::object* NBXObjPriv::containsObjPriv(const std::vector<opf::object*>& privileges, std::int32_t kind,
                                         const opf::object* object) {
    for (opf::object* privilege : privileges)
        if (type(privilege) == kind && obj(privilege) == object) return privilege;
    return nullptr;
}

bool NBXObjPriv::isInAllPrivs(const opf::object* privilege, const opf::object* object) {
    if (privilege == nullptr || object == nullptr || obj(privilege) != object) return false;
    const std::int32_t kind = type(privilege);
    for (const NBXDatabase::object_privilege& offered :
         NBXDatabase::objPrivs(NBXModel::databaseType(privilege->model()), object->type()))
        if (static_cast<std::int32_t>(offered.kind) == kind) return true;
    return false;
}

bool NBXObjPriv::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                         std::unique_ptr<opf::abstract_property>& value) {
    switch (property_id) {
    case privilege_property::name: {
        std::string name = objPrivName(o);
        if (!name.empty()) value = std::make_unique<opf::string_property>(std::move(name));
        return true;
    }
    case privilege_property::state:
        if (value == nullptr) value = std::make_unique<opf::short_property>(0);
        return true;
    case privilege_property::is_in_all_privileges: {
        const opf::object* target = obj(o);
        const bool in_all =
            target != nullptr && NBXUserOrRoleDomain::isAllObjPrivs(o->owner(), target) && isInAllPrivs(o, target);
        value = std::make_unique<opf::bool_property>(in_all);
        return true;
    }
    default: return true;
    }
}

bool NBXObjPriv::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                        const opf::abstract_property* new_value, opf::object*) {
    switch (property_id) {
    case privilege_property::obj_priv_type: {
        const auto* kind = dynamic_cast<const opf::int_property*>(new_value);
        return kind == nullptr || objPriv(kind->value()) != nullptr;
    }
    case privilege_property::object: return stopObservingObject(o, obj(o));
    default: return true;
    }
}

bool NBXObjPriv::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                         const opf::abstract_property* new_value, const opf::shared_value&,
                                         opf::object*, opf::object*) {
    switch (property_id) {
    case privilege_property::object: {
        opf::object* target = referencedObject(new_value);
        return target == nullptr || target->is_attached(o) || target->add_observer(o);
    }
    case privilege_property::state: return shareObjPrivState(o);
    default: return true;
    }
}

bool NBXObjPriv::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                            const opf::shared_value& old_value, opf::object*) {
    switch (property_id) {
    case privilege_property::object: return stopObservingObject(o, referencedObject(old_value.get()));
    case privilege_property::state: return shareObjPrivState(o);
    default: return true;
    }
}

// A privilege goes with the object it is granted on.
bool NBXObjPriv::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!msg.flag_a() || msg.kind() != opf::message_kind::obj_pre_delete) return true;
    if (msg.object() == nullptr || msg.object() != obj(o) || o->state() != opf::state_normal) return true;
    return opf::framework::instance().delete_object(o);
}

}  // namespace nbx::database_objects
