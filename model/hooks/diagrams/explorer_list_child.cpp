#include "hooks/diagrams/explorer_list_child.h"

#include <memory>
#include <string>

#include "hooks/diagrams/explorer_list.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {

bool NBXExplorerListChild::isExplorerListChild(std::uint32_t type) {
    return type == meta_type::explorer_list_object_type;
}

bool NBXExplorerListChild::isExplorerListChild(const opf::object* o) {
    return o != nullptr && isExplorerListChild(o->type());
}

opf::object* NBXExplorerListChild::childList(const opf::object* owner, std::uint32_t type) {
    if (owner == nullptr) return nullptr;
    const std::size_t count = owner->num_children_of_type(meta_type::explorer_list_object_type);
    for (std::uint32_t i = 0; i < count; ++i) {
        opf::object* level = owner->child_at(meta_type::explorer_list_object_type, i);
        if (type == 0 || static_cast<std::uint32_t>(opf::value_of<std::int32_t>(*level, object_type, 0)) == type)
            return level;
    }
    return nullptr;
}

opf::object* NBXExplorerListChild::createExplorerListType(opf::object* owner, std::uint32_t type) {
    if (opf::object* existing = childList(owner, type)) return existing;
    if (owner == nullptr) return nullptr;
    opf::object* level = opf::framework::instance().create_object(meta_type::explorer_list_object_type, owner);
    if (level == nullptr || !level->set_property(object_type, opf::int_property(static_cast<std::int32_t>(type))))
        return nullptr;
    return level;
}

opf::object* NBXExplorerListChild::explorerListOwner(const opf::object* o) {
    for (const opf::object* at = o; at != nullptr; at = at->owner())
        if (NBXExplorerList::isExplorerList(at)) return const_cast<opf::object*>(at);  // found, handed out
    return nullptr;
}

std::string NBXExplorerListChild::typeName(const opf::object* level) {
    opf::model* m = level != nullptr ? level->model() : nullptr;
    if (m == nullptr) return {};
    const auto type = static_cast<std::uint32_t>(opf::value_of<std::int32_t>(*level, object_type, 0));
    if (m->meta_model().meta_object(type) == nullptr) return {};
    return NBXModel::metaNameObj(m, type, NBXModel::databaseType(m));
}

// --- hooks -----------------------------------------------------------------

bool NBXExplorerListChild::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == opf::property_id::name;
}

// A level is named by its type.
bool NBXExplorerListChild::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                   std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != opf::property_id::name) return true;
    std::string name = typeName(o);
    if (!name.empty()) value = std::make_unique<opf::string_property>(std::move(name));
    return true;
}

// The level that was given its type last is the deepest one: the list's leaf.
bool NBXExplorerListChild::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                   const opf::abstract_property*, const opf::shared_value&,
                                                   opf::object*, opf::object*) {
    if (property_id != object_type) return true;
    opf::object* list = explorerListOwner(o);
    if (list == nullptr) return true;
    return list->set_property(NBXExplorerList::current_leaf_list, opf::reference_property(o));
}

// The leaf moves one level up; without a level above, the list has none.
bool NBXExplorerListChild::ns_obj_pre_delete::do_it(opf::object* o) {
    opf::object* owner = o->owner();
    opf::object* list = explorerListOwner(owner);
    if (list == nullptr || list->state() != opf::state_normal || owner->state() != opf::state_normal) return true;
    if (owner == list) {
        return !list->has_local_property(NBXExplorerList::current_leaf_list) ||
               list->delete_property(NBXExplorerList::current_leaf_list);
    }
    return list->set_property(NBXExplorerList::current_leaf_list, opf::reference_property(owner));
}

}  // namespace nbx::diagrams
