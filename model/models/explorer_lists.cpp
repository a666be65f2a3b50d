// The explorer lists follow the database kind: every type the model
// explorer shows in the kind gets a list, main types at the root and the
// others in the folders "Programmability", "Storage", "Security" and "Misc"
// (a logical or conceptual model keeps them all at the root).

#include "models/explorer_lists.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "models/model_ids.h"
#include "nbx/database.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/sorters.h"

namespace nbx::explorer_lists {
namespace {

namespace property = model_ops::property;
namespace attribute = model_ops::attribute;

bool is_list(const opf::object* o) {
    return o->type() == meta_type::explorer_list || o->type() == meta_type::explorer_list_template;
}

opf::object* first_object_type(const opf::object* list) {
    return list->child_at(meta_type::explorer_list_object_type, 0);
}

// The meta type a list shows; 0 for a list without an object type.
std::uint32_t listed_type(const opf::object* list) {
    const opf::object* object_type = first_object_type(list);
    if (object_type == nullptr) return 0;
    return static_cast<std::uint32_t>(opf::value_of<std::int32_t>(*object_type, property::object_type, 0));
}

// A list that shows every object of its type: its current leaf list is its
// own object type (a list that never chose one shows its object type's).
bool lists_all_of(const opf::object* list, std::uint32_t type) {
    const opf::object* object_type = first_object_type(list);
    if (object_type == nullptr || listed_type(list) != type) return false;
    const opf::object* leaf = opf::value_of<opf::object*>(*list, property::current_leaf_list, nullptr);
    return leaf == nullptr || leaf == object_type;
}

bool has_list_of_all(const opf::model* m, std::uint32_t type) {
    std::vector<opf::object*> lists;
    collectExplorerLists(const_cast<opf::model*>(m)->as_object(), lists);
    return std::any_of(lists.begin(), lists.end(), [&](const opf::object* l) { return lists_all_of(l, type); });
}

bool is_true(const opf::meta_object& meta, std::uint32_t id) {
    const std::shared_ptr<opf::abstract_property> value = meta.attribute_value(id);
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    return flag != nullptr && flag->value();
}

// The report order of the types offered under a node: types with a sort
// priority first, ascending, then the others by name.
bool report_order(const opf::meta_composition* a, const opf::meta_composition* b) {
    const opf::abstract_property* pa = a->find_attribute(meta_attr::sort_priority);
    const opf::abstract_property* pb = b->find_attribute(meta_attr::sort_priority);
    const auto number = [](const opf::abstract_property* p) {
        std::string text;
        p->to_string(text);
        return std::strtoll(text.c_str(), nullptr, 10);
    };
    if (pa != nullptr) return pb == nullptr || number(pa) < number(pb);
    return pb == nullptr && a->name() < b->name();
}

// Deletes the lists of types the new kind lacks, and folders left empty.
bool remove_lists_outside(opf::model* m, const opf::meta_filter& filter) {
    std::vector<opf::object*> lists;
    collectExplorerLists(m->as_object(), lists);
    opf::framework& fw = opf::framework::instance();
    for (opf::object* list : lists) {
        opf::object* owner = list->owner();
        const std::uint32_t type = listed_type(list);
        const opf::meta_object* meta = type != 0 ? m->meta_model().meta_object(type) : nullptr;
        if (meta != nullptr && !filter.evaluate(*meta)) {
            // A list that may not go stays; the explorer shows it empty.
            (void)fw.delete_object(list);
        }
        if (owner != nullptr && owner->type() == meta_type::explorer_folder &&
            owner->num_children_of_type(meta_type::explorer_list) == 0 && !fw.delete_object(owner))
            return false;
    }
    return true;
}

}  // namespace

void collectExplorerLists(const opf::object* o, std::vector<opf::object*>& out) {
    if (o == nullptr) return;
    if (is_list(o)) {
        out.push_back(const_cast<opf::object*>(o));
        return;
    }
    if (o->type() != opf::meta_type::model && o->type() != meta_type::explorer_folder) return;
    for (opf::object* child : o->children())
        if (child->type() == meta_type::explorer_list || child->type() == meta_type::explorer_folder)
            collectExplorerLists(child, out);
}

void createExplorerLists(opf::model* m, const std::vector<opf::meta_object*>& group, const std::string& folderName) {
    opf::framework& fw = opf::framework::instance();
    opf::object* place = m->as_object();
    if (!folderName.empty()) {
        place = opf::child_by_name(m->as_object(), folderName, meta_type::explorer_folder, true);
        if (place == nullptr) {
            place = fw.create_object(meta_type::explorer_folder, m->as_object());
            if (place == nullptr) return;
            // The folder's name is what finds it again; the results of the sets do not matter here.
            (void)place->set_property(property::name, opf::string_property(folderName));
        }
    }
    const std::uint32_t kind = NBXModel::databaseType(m);
    for (const opf::meta_object* meta : group) {
        if (has_list_of_all(m, meta->id())) continue;
        opf::object* list = fw.create_object(meta_type::explorer_list, place);
        if (list == nullptr) continue;
        // A list that misses a setting still lists; the set-up goes on (see above).
        (void)list->set_property(property::name, opf::string_property(NBXDatabase::displayName(kind, *meta)));
        if (NBXModel::objectTypeUsesSchema(m, kind, meta))
            (void)list->set_property(property::prefix_qualifying_names, opf::bool_property(true));
        opf::object* object_type = fw.create_object(meta_type::explorer_list_object_type, list);
        if (object_type == nullptr) continue;
        (void)object_type->set_property(property::object_type,
                                        opf::int_property(static_cast<std::int32_t>(meta->id())));
        if (opf::object* filter = object_type->child_at(meta_type::filter, 0))
            (void)filter->set_property(property::property_type, opf::int_property(0));
    }
}

bool ensureExplorerLists(opf::model* m, const opf::meta_filter* newKindFilter) {
    if (newKindFilter != nullptr && !remove_lists_outside(m, *newKindFilter)) return false;
    const opf::meta_filter_ptr shown = NBXModel::modelExplorerFilter(m);
    const opf::meta_object* root_type = m->meta_model().meta_object(opf::meta_type::model);
    if (root_type == nullptr) return true;
    std::vector<opf::meta_composition*> compositions = root_type->all_child_types();
    std::stable_sort(compositions.begin(), compositions.end(), report_order);

    enum group { main_group, programmability, storage, security, misc, group_count };
    std::array<std::vector<opf::meta_object*>, group_count> groups;
    for (const opf::meta_composition* composition : compositions) {
        opf::meta_object* child = composition->child_meta_object();
        if (child == nullptr || !shown->evaluate(*child)) continue;
        const group g = is_true(*child, attribute::explorer_main_object)              ? main_group
                        : is_true(*child, attribute::explorer_programmability_object) ? programmability
                        : is_true(*child, attribute::explorer_storage_object)         ? storage
                        : is_true(*child, attribute::explorer_security_object)        ? security
                                                                                      : misc;
        groups[g].push_back(child);
    }
    const std::uint32_t kind = NBXModel::databaseType(m);
    const bool logical =
        NBXModel::database(m) != nullptr && (kind == meta_type::logical || kind == meta_type::conceptual);
    createExplorerLists(m, groups[main_group], "");
    const std::array<const char*, group_count> folders{"", "Programmability", "Storage", "Security", "Misc"};
    for (int g = programmability; g < group_count; ++g) createExplorerLists(m, groups[g], logical ? "" : folders[g]);
    return true;
}

}  // namespace nbx::explorer_lists

namespace nbx {

void NBXModel::explorerListsOfTopLevelType(const opf::object* o, std::vector<opf::object*>& out, std::uint32_t type) {
    if (o == nullptr) return;
    for (opf::object* child : o->children()) {
        if (child->type() == meta_type::explorer_folder) {
            explorerListsOfTopLevelType(child, out, type);
        } else if (child->type() == meta_type::explorer_list) {
            const opf::object* object_type = child->child_at(meta_type::explorer_list_object_type, 0);
            const std::int32_t listed =
                object_type != nullptr ? opf::value_of<std::int32_t>(*object_type, model_ops::property::object_type, 0)
                                       : 0;
            if (static_cast<std::uint32_t>(listed) == type) out.push_back(child);
        }
    }
}

void NBXModel::sortedSchemas(const opf::model* m, std::vector<opf::object*>& out) {
    if (m != nullptr) opf::children_by_type(const_cast<opf::model*>(m)->as_object(), out, meta_type::schema);
    const opf::obj_sort_name by_name;
    std::stable_sort(out.begin(), out.end(),
                     [&](const opf::object* a, const opf::object* b) { return by_name.do_it(a, b); });
}

void NBXModel::storageObjects(const opf::model* m, std::vector<opf::object*>& out) {
    const std::uint32_t storage_type = NBXDatabase::storageObjectType(databaseType(m));
    if (m == nullptr || storage_type == 0) return;
    opf::children_by_type(const_cast<opf::model*>(m)->as_object(), out, storage_type);
    const opf::obj_sort_name by_name;
    std::stable_sort(out.begin(), out.end(),
                     [&](const opf::object* a, const opf::object* b) { return by_name.do_it(a, b); });
}

}  // namespace nbx
