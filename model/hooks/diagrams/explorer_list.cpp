// Explorer lists and folders: what a list shows (its leaf level's filtered
// objects), its name and settings as read, and its copy for one value.

#include "hooks/diagrams/explorer_list.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <cctype>
#include "hooks/diagrams/explorer_list_child.h"
#include "hooks/diagrams/filter_copy.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/object_filters.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

bool startsWithExplorerList(const std::string& name) {
    static const std::string prefix = "explorer list";
    if (name.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
        return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
    });
}

std::uint32_t levelType(const opf::object* level) {
    return level != nullptr
               ? static_cast<std::uint32_t>(opf::value_of<std::int32_t>(*level, NBXExplorerListChild::object_type, 0))
               : 0;
}

std::vector<opf::object*> leafResults(const opf::object* list) {
    std::vector<opf::object*> out;
    if (const opf::object* leaf = NBXExplorerList::leafExplorerListChild(list)) NBXObjectFilterOwner::objs(leaf, out);
    return out;
}

bool logicalModel(const opf::object* o) { return NBXObject::isLogical(o); }

opf::object* findAllObjectsListIn(const opf::object* container, std::uint32_t wanted, std::uint32_t child_type) {
    const std::size_t count = container->num_children_of_type(child_type);
    for (std::uint32_t i = 0; i < count; ++i)
        if (opf::object* hit = NBXExplorerList::findAllObjectsList(container->child_at(child_type, i), wanted))
            return hit;
    return nullptr;
}

}  // namespace

bool NBXExplorerFolder::isExplorerFolder(std::uint32_t t) { return t == type::explorer_folder; }

bool NBXExplorerFolder::isExplorerFolder(const opf::object* o) { return o != nullptr && isExplorerFolder(o->type()); }

bool NBXExplorerFolder::hasChildren(const opf::object* folder) { return folder != nullptr && folder->has_children(); }

bool NBXExplorerList::isExplorerList(std::uint32_t t) {
    return t == type::explorer_list || t == type::explorer_list_template;
}

bool NBXExplorerList::isExplorerList(const opf::object* o) { return o != nullptr && isExplorerList(o->type()); }

NBXExplorerList::VIEW_TYPE NBXExplorerList::viewType(const opf::object* list) {
    return static_cast<VIEW_TYPE>(list != nullptr ? opf::value_of<std::int16_t>(*list, view_option, 0) : 0);
}

NBXExplorerList::SORT_TYPE NBXExplorerList::sortType(const opf::object* list) {
    return static_cast<SORT_TYPE>(list != nullptr ? opf::value_of<std::int16_t>(*list, sort_option, 0) : 0);
}

opf::object* NBXExplorerList::leafExplorerListChild(const opf::object* list) {
    return list != nullptr ? opf::value_of<opf::object*>(*list, current_leaf_list, nullptr) : nullptr;
}

opf::object* NBXExplorerList::leafFilter(const opf::object* list) {
    const opf::object* leaf = leafExplorerListChild(list);
    return leaf != nullptr ? leaf->child_at(type::filter, 0) : nullptr;
}

std::uint32_t NBXExplorerList::objType(const opf::object* list) { return levelType(leafExplorerListChild(list)); }

std::uint32_t NBXExplorerList::topListType(const opf::object* list) {
    return levelType(NBXExplorerListChild::childList(list, 0));
}

int NBXExplorerList::depth(const opf::object* list_or_level) {
    int levels = 0;
    for (const opf::object* at = NBXExplorerListChild::childList(list_or_level, 0); at != nullptr;
         at = NBXExplorerListChild::childList(at, 0))
        ++levels;
    return levels;
}

void NBXExplorerList::results(const opf::object* list, std::vector<opf::object*>& out) {
    const std::vector<opf::object*> found = leafResults(list);
    out.insert(out.end(), found.begin(), found.end());
}

bool NBXExplorerList::isResultMember(const opf::object* list, const opf::object* o) {
    const opf::object* leaf = leafExplorerListChild(list);
    return o != nullptr && leaf != nullptr && NBXObjectFilterOwner::containsObject(leaf, o);
}

void NBXExplorerList::resultsWithTopLevelObject(const opf::object* list, std::vector<opf::object*>& out,
                                                const opf::object* top) {
    if (top == nullptr) return;
    for (opf::object* o : leafResults(list))
        if (o == top || (o->type() != top->type() && o->owner(top->type()) == top)) out.push_back(o);
}

bool NBXExplorerList::hasChildren(const opf::object* list) {
    const opf::object* leaf = leafExplorerListChild(list);
    return leaf != nullptr && !NBXObjectFilterOwner::empty(leaf);
}

bool NBXExplorerList::isCommonWithSubset(const opf::object* list, const opf::object* subset, const opf::object* o,
                                         bool any_member) {
    if (subset == nullptr) return any_member;
    if (o == nullptr || o->type() == opf::meta_type::model) return false;
    const opf::object* top = NBXObject::topLevelObject(const_cast<opf::object*>(o));
    if (top == nullptr) return false;
    if (NBXModelSubset::attachedType(subset, top->type()) == nullptr || NBXModelSubset::containsObject(subset, top))
        return any_member || isResultMember(list, o);
    return false;
}

opf::object* NBXExplorerList::createExplorerListType(opf::object* owner, std::uint32_t t) {
    return NBXExplorerListChild::createExplorerListType(owner, t);
}

opf::object* NBXExplorerList::copyWithLeafPropValue(const opf::object* list, const opf::abstract_property& value) {
    if (list == nullptr || list->owner() == nullptr) return nullptr;
    opf::framework& fw = opf::framework::instance();
    opf::object* copy = fw.create_object(type::explorer_list, list->owner());
    if (copy == nullptr) return nullptr;
    // A step refused leaves no half-made list behind.
    const auto refused = [&fw, copy]() -> opf::object* {
        if (!fw.delete_object(copy)) {
            // The caller's transaction, taken back, removes it.
        }
        return nullptr;
    };
    const opf::object* leaf = leafExplorerListChild(list);
    opf::object* place = copy;
    for (const opf::object* level = NBXExplorerListChild::childList(list, 0); level != nullptr;
         level = NBXExplorerListChild::childList(level, 0)) {
        opf::object* made = fw.create_object(type::explorer_list_object_type, place);
        if (made == nullptr) return refused();
        // Its type makes the new level the copy's leaf, as in the source.
        if (!made->set_property(NBXExplorerListChild::object_type,
                                opf::int_property(static_cast<std::int32_t>(levelType(level)))))
            return refused();
        copyFirstFilter(level, made, level == leaf ? &value : nullptr);
        place = made;
    }
    return copy;
}

std::string NBXExplorerList::parentTypes(const opf::object* list) {
    std::string joined;
    bool first = true;
    for (const opf::object* level = NBXExplorerListChild::childList(list, 0); level != nullptr;
         level = NBXExplorerListChild::childList(level, 0)) {
        if (!first) joined += '.';
        joined += NBXExplorerListChild::typeName(level);
        first = false;
    }
    return joined;
}

bool NBXExplorerList::canUseSortOption(const opf::object* list) {
    const std::uint32_t leaf_type = objType(list);
    return leaf_type == topListType(list) && leaf_type != type::table && leaf_type != type::view;
}

opf::object* NBXExplorerList::findAllObjectsList(const opf::object* container, std::uint32_t wanted) {
    if (container == nullptr) return nullptr;
    if (isExplorerList(container)) {
        const opf::object* leaf = leafExplorerListChild(container);
        const bool all = leaf != nullptr && leaf == NBXExplorerListChild::childList(container, 0) &&
                         levelType(leaf) == wanted && NBXObjectFilterOwner::isAllObjs(leaf);
        return all ? const_cast<opf::object*>(container) : nullptr;  // found, handed out as lookups do
    }
    if (container->type() != type::explorer_folder && container->type() != opf::meta_type::model) return nullptr;
    if (opf::object* hit = findAllObjectsListIn(container, wanted, type::explorer_list)) return hit;
    return findAllObjectsListIn(container, wanted, type::explorer_folder);
}

bool NBXExplorerList::renameForDatabase(opf::object* list, std::uint32_t database_kind) {
    if (list == nullptr || list->type() != type::explorer_list || list->model() == nullptr) return true;
    if (!list->has_local_property(opf::property_id::name)) return true;
    const std::uint32_t leaf_type = objType(list);
    if (leaf_type == 0) return true;
    const std::string wanted = NBXModel::metaNameObj(list->model(), leaf_type, database_kind);
    std::string stored;
    if (const std::shared_ptr<opf::abstract_property> name = list->get_local_property(opf::property_id::name))
        name->to_string(stored);
    if (wanted.empty() || stored == wanted) return true;
    return list->set_property(opf::property_id::name, opf::string_property(wanted));
}

// --- hooks -----------------------------------------------------------------

bool NBXExplorerList::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    switch (property_id) {
    case opf::property_id::name: return value_found;
    case include_schema_name: return true;
    case view_option:
    case sort_option:
    case prefix_qualifying_names: return !value_found;
    default: return false;
    }
}

bool NBXExplorerList::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                              std::unique_ptr<opf::abstract_property>& value) {
    switch (property_id) {
    case opf::property_id::name: {
        // A list still named after the wizard's default reads as its leaf.
        const auto* stored = dynamic_cast<const opf::string_property*>(value.get());
        const opf::object* leaf = leafExplorerListChild(o);
        if (stored == nullptr || leaf == nullptr || !startsWithExplorerList(stored->value())) return true;
        std::string name = NBXExplorerListChild::typeName(leaf);
        if (!name.empty()) value = std::make_unique<opf::string_property>(std::move(name));
        return true;
    }
    case include_schema_name:
        // A logical model has no schemas to name.
        if (logicalModel(o))
            value = std::make_unique<opf::bool_property>(false);
        else if (value == nullptr)
            value = std::make_unique<opf::bool_property>(true);
        return true;
    case view_option:
    case sort_option:
        if (value == nullptr) value = std::make_unique<opf::short_property>(0);
        return true;
    case prefix_qualifying_names:
        if (value == nullptr) value = std::make_unique<opf::bool_property>(false);
        return true;
    default: return true;
    }
}

}  // namespace nbx::diagrams
