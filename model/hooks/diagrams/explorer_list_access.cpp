// The explorer lists as the window reads them (nbx/explorer_lists.h), over
// the hooks of the lists and their levels.

#include <string>

#include "hooks/diagrams/explorer_list.h"
#include "hooks/diagrams/explorer_list_child.h"
#include "nbx/explorer_lists.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace nbx {

using diagrams::NBXExplorerFolder;
using diagrams::NBXExplorerList;
using diagrams::NBXExplorerListChild;

bool NBXExplorerLists::isList(const opf::object* o) { return NBXExplorerList::isExplorerList(o); }

bool NBXExplorerLists::isFolder(const opf::object* o) { return NBXExplorerFolder::isExplorerFolder(o); }

opf::object* NBXExplorerLists::leafLevel(const opf::object* list) {
    return NBXExplorerList::leafExplorerListChild(list);
}

std::uint32_t NBXExplorerLists::leafType(const opf::object* list) { return NBXExplorerList::objType(list); }

std::uint32_t NBXExplorerLists::topType(const opf::object* list) { return NBXExplorerList::topListType(list); }

std::int16_t NBXExplorerLists::viewType(const opf::object* list) { return NBXExplorerList::viewType(list); }

std::int16_t NBXExplorerLists::sortType(const opf::object* list) { return NBXExplorerList::sortType(list); }

bool NBXExplorerLists::canUseSortOption(const opf::object* list) { return NBXExplorerList::canUseSortOption(list); }

bool NBXExplorerLists::includeSchemaName(const opf::object* list) {
    return list != nullptr && opf::value_of<bool>(*list, include_schema_name, false);
}

bool NBXExplorerLists::prefixQualifyingNames(const opf::object* list) {
    return list != nullptr && opf::value_of<bool>(*list, prefix_qualifying_names, false);
}

void NBXExplorerLists::results(const opf::object* list, std::vector<opf::object*>& out) {
    NBXExplorerList::results(list, out);
}

bool NBXExplorerLists::hasChildren(const opf::object* listOrFolder) {
    if (isList(listOrFolder)) return NBXExplorerList::hasChildren(listOrFolder);
    return NBXExplorerFolder::hasChildren(listOrFolder);
}

opf::meta_filter_ptr NBXExplorerLists::listableTypes(opf::model* m) {
    return opf::both(NBXModel::modelExplorerFilter(m),
                     opf::negate(opf::factor(meta_attr::object_property_not_searchable, opf::bool_property(true))));
}

opf::object* NBXExplorerLists::childLevel(const opf::object* listOrLevel) {
    return NBXExplorerListChild::childList(listOrLevel, 0);
}

opf::object* NBXExplorerLists::firstFilter(const opf::object* level) {
    return level != nullptr ? level->child_at(meta_type::filter, 0) : nullptr;
}

opf::object* NBXExplorerLists::leafFilter(const opf::object* list) { return NBXExplorerList::leafFilter(list); }

opf::object* NBXExplorerLists::createLevel(opf::object* owner, std::uint32_t type) {
    return NBXExplorerList::createExplorerListType(owner, type);
}

std::string NBXExplorerLists::parentTypes(const opf::object* list) { return NBXExplorerList::parentTypes(list); }

opf::object* NBXExplorerLists::copyForLeafValue(const opf::object* list, const opf::abstract_property& value) {
    const opf::object* leaf = leafLevel(list);
    // Without a leaf filter no level would test the value: the copy would
    // only repeat the list.
    if (leafFilter(list) == nullptr) return nullptr;
    opf::object* copy = NBXExplorerList::copyWithLeafPropValue(list, value);
    const opf::object* filter = leafFilter(copy);
    if (copy == nullptr || filter == nullptr) return nullptr;
    const std::string name = opf::object_name(leaf) + " (" + opf::object_name(filter) + ")";
    if (!copy->set_property(opf::property_id::name, opf::string_property(name))) {
        // Refused: the copy keeps the name the model gave it.
    }
    return copy;
}

}  // namespace nbx
