// Deep inheritance: the children of a template live on, as dependent
// children inheriting from them, under every object that inherits from the
// template; changes of the template reach them.

#include "edit_services/deep_inheritance.h"

#include <algorithm>

#include "edit_services/deep_inheritance_ids.h"
#include "hooks/columns/domain.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/user_or_role_domain.h"
#include "hooks/diagrams/displayed_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/keys/index.h"
#include "hooks/keys/key_constraint.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::NBXDeepInh {
namespace {

constexpr std::uint32_t column_type = 7;
constexpr std::uint32_t view_column_type = 63;
constexpr std::uint32_t mview_column_type = 119;
constexpr std::uint32_t index_type = 11;
constexpr std::uint32_t index_member_type = 25;
constexpr std::uint32_t column_check_type = 47;
constexpr std::uint32_t key_constraint_type = 65;
constexpr std::uint32_t default_type = 206;
constexpr std::uint32_t not_null_type = 300;
constexpr std::uint32_t system_privilege_type = 330;
constexpr std::uint32_t role_privilege_type = 332;
constexpr std::uint32_t displayed_property_type = 259;
constexpr std::uint32_t displayed_child_type = 260;
constexpr std::uint32_t perspective_template_type = 264;
constexpr std::uint32_t perspective_type = 265;

DeepCreationCallback deep_creation_callback = nullptr;

bool isColumnKind(std::uint32_t type) {
    return type == column_type || type == view_column_type || type == mview_column_type;
}

std::vector<opf::object*> childrenOf(const opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> out;
    opf::children_by_type(owner, out, type);
    return out;
}

std::vector<opf::object*> deepParentsOf(const opf::object* o) {
    std::vector<opf::object*> out;
    if (!o->has_local_property(deep_inheritance::dependent_parents)) return out;
    if (const opf::vector_property* list = o->read_property(deep_inheritance::dependent_parents).as_vector()) {
        for (const opf::abstract_property* element : list->elements())
            if (const auto* ref = dynamic_cast<const opf::reference_property*>(element)) out.push_back(ref->value());
    }
    return out;
}

bool addDeepParent(opf::object* o, opf::object* parent) {
    if (isDeepInhParent(o, parent)) return true;
    return o->append_vecprop_element(deep_inheritance::dependent_parents, opf::reference_property(parent));
}

// Removes the parent from the object's 1226; the property goes with its last element.
bool removeDeepParent(opf::object* o, const opf::object* parent) {
    const std::vector<opf::object*> parents = deepParentsOf(o);
    const auto found = std::find(parents.begin(), parents.end(), parent);
    if (found == parents.end()) return true;
    if (parents.size() == 1) return o->delete_property(deep_inheritance::dependent_parents);
    return o->delete_vecprop_element(deep_inheritance::dependent_parents,
                                     static_cast<std::uint32_t>(found - parents.begin()));
}

bool deleteObject(opf::object* o) { return opf::framework::instance().delete_object(o); }

bool deleteOwnName(opf::object* o) {
    return !o->has_local_property(deep_inheritance::name) || o->delete_property(deep_inheritance::name);
}

// The columns an index or key constraint stands on.
std::vector<opf::object*> columnsOf(const opf::object* o) {
    std::vector<opf::object*> out;
    if (o->type() == index_type)
        keys::NBXIndex::columns(o, out);
    else
        keys::NBXKeyConstraint::columns(o, out);
    return out;
}

bool keepsWhenOrphaned(const editing::NBXDeepInhEntry& entry, const opf::object* o) {
    return entry.flag3 && !isPlainInheritedDefault(o);
}

}  // namespace

void setDeepCreationCallback(DeepCreationCallback callback) { deep_creation_callback = callback; }

bool isPlainInheritedDefault(const opf::object* o) {
    return o != nullptr && o->type() == default_type && !o->has_local_property(deep_inheritance::datatype_of_default) &&
           !o->has_local_property(deep_inheritance::default_value);
}

bool canDeepInherit(const opf::object* o, const opf::object* templateObject) {
    if (o == nullptr || templateObject == nullptr || templateObject->inherits_from(o, true)) return false;
    if (o->type() == perspective_template_type || o->type() == perspective_type) return true;
    if (columns::NBXDomain::isDomain(templateObject) && isColumnKind(o->type()) &&
        templateObject == NBXModel::defaultDomain(o->model(), templateObject->type()))
        return false;
    return true;
}

// A display entry is linked once it knows what it shows: matched by that
// key, a perspective's own entry of the same key is taken over rather than
// a second one made beside it.
bool isReadyForDeepInh(const opf::object* o) {
    return !diagrams::NBXDisplayedItem::isDisplayedItem(o) || diagrams::NBXDisplayedItem::hasType(o);
}

opf::object* matchingChild(const opf::object* owner, const opf::object* templateChild, bool singleton) {
    if (owner == nullptr || templateChild == nullptr) return nullptr;
    const std::uint32_t type = templateChild->type();
    if (singleton) return owner->num_children_of_type(type) > 0 ? owner->child_at(type, 0) : nullptr;
    if (opf::object* inheriting = NBXObject::findInheritingChild(owner, templateChild, true, type)) return inheriting;
    const std::vector<opf::object*> candidates = childrenOf(owner, type);
    for (opf::object* child : candidates)
        if (templateChild->inherits_from(child, false)) return child;
    // Display entries match by what they show before their names are asked.
    if (diagrams::NBXDisplayedTypeOwner::isDisplayedTypeOwner(owner)) {
        if (opf::object* same = diagrams::NBXDisplayedTypeOwner::matchingChildItem(owner, templateChild)) return same;
    }
    switch (type) {
    case index_type:
        if (const opf::object* key = NBXObject::referenceProp(templateChild, deep_inheritance::index_key);
            key != nullptr && key->type() == key_constraint_type) {
            const opf::object* ownKey = matchingChild(owner, key, false);
            return ownKey != nullptr ? NBXObject::referenceProp(ownKey, deep_inheritance::index_of_key) : nullptr;
        }
        break;
    case index_member_type: {
        const opf::object* column = NBXObject::referenceProp(templateChild, deep_inheritance::index_member_column);
        const opf::object* table = NBXObject::ownerTable(owner);
        if (column == nullptr || table == nullptr) return nullptr;
        const opf::object* ownColumn = NBXObject::findInheritingChild(table, column, true, column->type());
        return ownColumn != nullptr ? keys::NBXIndex::containsCol(owner, ownColumn) : nullptr;
    }
    case system_privilege_type:
        return database_objects::NBXUserOrRoleDomain::sysPriv(
            owner, NBXObject::intProp(templateChild, deep_inheritance::system_privilege_type));
    case role_privilege_type:
        return database_objects::NBXUserOrRoleDomain::usesRole(
            owner, NBXObject::referenceProp(templateChild, deep_inheritance::role_of_privilege));
    default: break;
    }
    if (type == index_type || type == key_constraint_type) return matchingChildByColumns(owner, templateChild);
    const std::string name = opf::object_name(templateChild);
    for (opf::object* child : candidates)
        if (opf::object_name(child) == name) return child;
    return nullptr;
}

opf::object* matchingChildByColumns(const opf::object* owner, const opf::object* templateChild) {
    const std::vector<opf::object*> wanted = columnsOf(templateChild);
    if (wanted.empty()) return nullptr;
    const opf::object* table = NBXObject::ownerTable(owner) != nullptr ? NBXObject::ownerTable(owner) : owner;
    std::vector<opf::object*> ownColumns;
    for (const opf::object* column : wanted) {
        opf::object* own = matchingChild(table, column, false);
        if (own == nullptr) return nullptr;
        ownColumns.push_back(own);
    }
    for (opf::object* child : childrenOf(owner, templateChild->type())) {
        const std::vector<opf::object*> have = columnsOf(child);
        if (have.size() != ownColumns.size()) continue;
        if (std::all_of(ownColumns.begin(), ownColumns.end(),
                        [&have](opf::object* c) { return std::find(have.begin(), have.end(), c) != have.end(); }))
            return child;
    }
    return nullptr;
}

opf::object* findOrCreateMatchingChild(opf::object* owner, const opf::object* templateChild, bool singleton) {
    if (opf::object* found = matchingChild(owner, templateChild, singleton)) return found;
    opf::object* child = nullptr;
    if (templateChild->type() == not_null_type) {
        if (!owner->set_property(deep_inheritance::not_null, opf::bool_property(true))) return nullptr;
        if (owner->num_children_of_type(not_null_type) > 0) child = owner->child_at(not_null_type, 0);
    }
    if (child == nullptr) child = opf::framework::instance().create_object(templateChild->type(), owner);
    if (child == nullptr) return nullptr;
    if (deep_creation_callback != nullptr) deep_creation_callback(child, owner, templateChild);
    if (child->type() == key_constraint_type) {
        opf::object* templateIndex = NBXObject::referenceProp(templateChild, deep_inheritance::index_of_key);
        opf::object* ownIndex = NBXObject::referenceProp(child, deep_inheritance::index_of_key);
        if (templateIndex != nullptr && ownIndex != nullptr && !NBXObject::setInheritsFrom(ownIndex, templateIndex))
            return nullptr;
    }
    if (child->type() == displayed_child_type) {
        for (opf::object* shown : childrenOf(child, displayed_property_type))
            if (!deleteObject(shown)) return nullptr;
    }
    return child;
}

bool linkDependentChild(opf::object* owner, opf::object* templateChild) {
    if (!NBXObject::canInheritFrom(owner, templateChild)) return true;
    if (opf::object* inheriting = NBXObject::findInheritingChild(owner, templateChild, true, templateChild->type()))
        return addDeepParent(inheriting, templateChild);
    opf::object* d = findOrCreateMatchingChild(owner, templateChild, NBXObject::isSingleton(templateChild));
    if (d == nullptr) return owner->model() != nullptr && owner->model()->in_transaction();
    if (!canDeepInherit(d, templateChild)) return true;
    const std::uint32_t type = d->type();
    if (d->inherits_from_at(0) == nullptr) {
        if (!addDeepParent(d, templateChild) || !d->add_inherits_from(templateChild)) return false;
        const bool keepsName =
            type == index_type || type == column_check_type || type == key_constraint_type || type == default_type;
        return keepsName || deleteOwnName(d);
    }
    if (!addDeepParent(d, templateChild)) return false;
    std::vector<opf::object*> sources;
    d->inherits_from_list(sources);
    const auto firstTemplate = std::find_if(sources.begin(), sources.end(),
                                            [](const opf::object* s) { return columns::NBXDomain::isDomain(s); });
    if (firstTemplate != sources.end()) {
        // Added, then moved in front of the template: only an added entry
        // runs the child's own deep-inheritance hooks, which give it the
        // template child's children (an index its members).
        if (!d->add_inherits_from(templateChild) ||
            !d->set_inherits_from_order(templateChild, static_cast<std::uint32_t>(firstTemplate - sources.begin())))
            return false;
        return type == column_check_type || type == default_type || deleteOwnName(d);
    }
    if (!d->add_inherits_from(templateChild)) return false;
    // In front of every entry the template child itself inherits from.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (templateChild->inherits_from(sources[i], true))
            return d->set_inherits_from_order(templateChild, static_cast<std::uint32_t>(i));
    }
    return true;
}

bool linkTemplateChildren(opf::object* x, opf::object* templateObject, const Entries& entries) {
    if (!canDeepInherit(x, templateObject)) return true;
    if (!templateObject->is_attached(x) && !templateObject->add_observer(x)) return false;
    for (const editing::NBXDeepInhEntry& entry : entries) {
        // Most templates hold children of few of the kinds: no list for the others.
        if (templateObject->num_children_of_type(entry.inherited_child_type) == 0) continue;
        for (opf::object* child : childrenOf(templateObject, entry.inherited_child_type))
            if (!linkDependentChild(x, child)) return false;
    }
    return true;
}

bool unlinkTemplateChildren(opf::object* x, opf::object* oldTemplate, opf::object* newTemplate,
                            const Entries& entries) {
    if (oldTemplate == nullptr || x->state() == opf::state_being_deleted || !canDeepInherit(x, oldTemplate))
        return true;
    if (oldTemplate->is_attached(x) && !oldTemplate->remove_observer(x)) return false;
    if (!removeDeepParent(x, oldTemplate)) return false;
    if (NBXObject::boolProp(x, deep_inheritance::leave_alone, false)) return true;
    for (const editing::NBXDeepInhEntry& entry : entries) {
        for (opf::object* d : childrenOf(x, entry.inheriting_child_type)) {
            if (!d->has_local_property(deep_inheritance::dependent_parents)) continue;
            bool deleteIt = false;
            for (opf::object* f : deepParentsOf(d)) {
                if (f == nullptr || f->owner() != oldTemplate) continue;
                const bool alone = deepParentsOf(d).size() == 1;
                if (!removeDeepParent(d, f)) return false;
                opf::object* m = newTemplate != nullptr ? matchingChild(newTemplate, d, false) : nullptr;
                if (m != nullptr) {
                    const std::int32_t at = d->inherits_from_index(f);
                    if (!addDeepParent(d, m) ||
                        !d->insert_inherits_from(m, static_cast<std::uint32_t>(std::max(at, 0))))
                        return false;
                    if (!d->cancel_inherits_from(f)) return false;
                } else if (alone && !keepsWhenOrphaned(entry, d)) {
                    const opf::object* column = d->owner();
                    const bool staysNotNull = d->type() == not_null_type && column != nullptr &&
                                              isColumnKind(column->type()) && column->state() == opf::state_normal &&
                                              columns::NBXTableOrViewColumn::mustBeNotNull(column);
                    if (staysNotNull) {
                        if (!d->cancel_inherits_from(f)) return false;
                    } else {
                        deleteIt = true;
                    }
                } else if (d->inherits_from_index(f) >= 0 && !d->cancel_inherits_from(f)) {
                    return false;
                }
            }
            if (deleteIt && !deleteObject(d)) return false;
        }
    }
    return true;
}

namespace {

const editing::NBXDeepInhEntry* entryForType(const Entries& entries, std::uint32_t type) {
    for (const editing::NBXDeepInhEntry& entry : entries)
        if (entry.inheriting_child_type == type) return &entry;
    return nullptr;
}

// Moves the child by `places` among its siblings of its type, when it stays among them.
bool moveAmongSiblings(opf::object* child, int places) {
    const opf::object* owner = child->owner();
    if (owner == nullptr || places == 0) return true;
    const std::vector<opf::object*> siblings = childrenOf(owner, child->type());
    const auto at = std::find(siblings.begin(), siblings.end(), child);
    if (at == siblings.end()) return true;
    const long target = (at - siblings.begin()) + places;
    if (target < 0 || target >= static_cast<long>(siblings.size())) return true;
    const std::int32_t position = owner->child_position(siblings[static_cast<std::size_t>(target)]);
    return position < 0 || child->owner()->set_child_order(child, static_cast<std::uint32_t>(position));
}

// A display entry added to the template before it knew what it shows is
// watched by the inheriting object until it does: the entry the object
// watches that lies in a template it inherits from. A set that makes it
// ready links it; the watch ends then.
bool linkWaitingEntry(opf::object* x, opf::object* c, const Entries& entries) {
    opf::object* p = c->owner();
    if (p == nullptr || p == x || !c->is_attached(x) || !diagrams::NBXDisplayedItem::isDisplayedItem(c)) return true;
    if (!x->inherits_from(p, false)) return true;
    if (c->state() != opf::state_normal || !isReadyForDeepInh(c)) return true;
    if (!c->remove_observer(x)) return false;
    if (!canDeepInherit(x, p) || entryForType(entries, c->type()) == nullptr) return true;
    return linkDependentChild(x, c);
}

}  // namespace

bool followTemplateChange(opf::object* x, const opf::message& msg, const Entries& entries) {
    if (!msg.flag_a() || x->state() != opf::state_normal) return true;
    opf::object* p = msg.object();
    if (p == nullptr) return true;
    if (msg.kind() == opf::message_kind::property_set && p->owner() != x) {
        const auto* set = msg.as_property_set();
        if (set != nullptr && set->real_owner() == p && p->is_attached(x)) return linkWaitingEntry(x, p, entries);
    }
    if (!x->inherits_from(p, false)) return true;
    switch (msg.kind()) {
    case opf::message_kind::obj_pre_delete: return unlinkTemplateChildren(x, p, nullptr, entries);
    case opf::message_kind::child_add: {
        opf::object* c = dynamic_cast<const opf::child_add_message&>(msg).child();
        if (!canDeepInherit(x, p) || entryForType(entries, c->type()) == nullptr) return true;
        if (isReadyForDeepInh(c)) return linkDependentChild(x, c);
        return c->is_attached(x) || c->add_observer(x);
    }
    case opf::message_kind::child_pre_remove: {
        opf::object* c = dynamic_cast<const opf::child_pre_remove_message&>(msg).child();
        const editing::NBXDeepInhEntry* entry = entryForType(entries, c->type());
        if (!canDeepInherit(x, p) || entry == nullptr) return true;
        for (opf::object* inheriting : c->inheriting_objects()) {
            if (inheriting->owner() != x) continue;
            if (keepsWhenOrphaned(*entry, inheriting)) return true;
            return deleteObject(inheriting);
        }
        return true;
    }
    case opf::message_kind::child_order: {
        const auto& order = dynamic_cast<const opf::child_order_message&>(msg);
        opf::object* c = order.child();
        if (entryForType(entries, c->type()) == nullptr) return true;
        opf::object* m = matchingChild(x, c, NBXObject::isSingleton(c));
        if (m == nullptr) return true;
        // Positions among the template child's own siblings of its type.
        const std::vector<opf::object*> siblings = childrenOf(p, c->type());
        const int now = static_cast<int>(std::find(siblings.begin(), siblings.end(), c) - siblings.begin());
        int before = 0;
        for (const opf::object* s : siblings)
            if (s != c && p->child_position(s) < order.old_position()) ++before;
        return moveAmongSiblings(m, now - before);
    }
    default: return true;
    }
}

opf::object* siblingWithName(const std::string& name, const opf::object* owner, const opf::object* o) {
    if (owner == nullptr || o == nullptr || NBXObject::isSingleton(o)) return nullptr;
    for (opf::object* child : childrenOf(owner, o->type()))
        if (child != o && opf::object_name(child) == name) return child;
    return nullptr;
}

bool mergeIntoSibling(opf::object* o, opf::object* sibling) {
    std::vector<opf::object*> parents = deepParentsOf(o);
    std::vector<opf::object*> sources;
    sibling->inherits_from_list(sources);
    std::size_t next = 0;
    // Moves the next deep parent to the sibling at the position given (the end with -1).
    const auto moveOne = [&](std::int32_t at) -> int {
        opf::object* parent = parents[next++];
        const bool added = at < 0 ? sibling->add_inherits_from(parent)
                                  : sibling->insert_inherits_from(parent, static_cast<std::uint32_t>(at));
        if (!added || !addDeepParent(sibling, parent)) return -1;
        // Left with nothing but templates (every new column inherits from the
        // model's default template), the object has nothing of its own to keep.
        std::vector<opf::object*> own;
        o->inherits_from_list(own);
        const bool onlyTemplatesLeft = std::all_of(own.begin(), own.end(), [parent](const opf::object* s) {
            return s == parent || columns::NBXDomain::isDomain(s);
        });
        if (onlyTemplatesLeft) return deleteObject(o) ? 1 : -1;
        if (o->inherits_from_index(parent) >= 0 && !o->cancel_inherits_from(parent)) return -1;
        return removeDeepParent(o, parent) ? 0 : -1;
    };
    std::int32_t shift = 0;
    for (std::size_t i = 0; i < sources.size() && next < parents.size(); ++i) {
        if (!columns::NBXDomain::isDomain(sources[i])) continue;
        const int done = moveOne(static_cast<std::int32_t>(i) + shift);
        if (done != 0) return done == 1;
        ++shift;
    }
    while (next < parents.size()) {
        const int done = moveOne(-1);
        if (done != 0) return done == 1;
    }
    return true;
}

bool beforeDependentRename(opf::object* o, const std::string& newName) {
    if (!isDeepInhDependent(o)) return true;
    opf::object* sibling = siblingWithName(newName, o->owner(), o);
    return sibling == nullptr || mergeIntoSibling(o, sibling);
}

bool afterDeepParentRenamed(opf::object* child, const opf::message& msg) {
    if (!msg.flag_a() || msg.kind() != opf::message_kind::property_set) return true;
    const auto* set = msg.as_property_set();
    if (set == nullptr || set->property_id() != deep_inheritance::name) return true;
    opf::object* f = set->real_owner();
    if (f == nullptr || f == child || !isDeepInhParent(child, f) || child->inherits_from_at(0) == f) return true;
    const std::string newName = opf::object_name(f);
    if (opf::object_name(child) == newName) return true;
    if (opf::object* sibling = siblingWithName(newName, child->owner(), child)) return mergeIntoSibling(child, sibling);
    opf::object* owner = child->owner();
    return removeDeepParent(child, f) && child->cancel_inherits_from(f) && linkDependentChild(owner, f);
}

}  // namespace nbx::NBXDeepInh
