// The first object one step up or down a line of relations (parent and
// child tables and columns, inheritance links), and the child types the
// explorer offers under an object.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/relations/relation_base.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/sorters.h"

namespace nbx {

namespace {

constexpr std::uint32_t inherits_relation_graphics_type = 303;
constexpr std::uint32_t inherits_to = 1231;
constexpr std::uint32_t inherits_from = 1232;
constexpr std::uint32_t computed_column_expression = 185;
constexpr std::uint32_t shortcut_link = 204;

bool isNavigationColumnKind(std::uint32_t type) {
    return type == meta_type::column || type == meta_type::view_column || type == meta_type::mview_column;
}

opf::object* firstNavigated(const std::vector<opf::object*>& objects) {
    return objects.empty() ? nullptr : objects.front();
}

opf::object* navigationReference(const opf::object* o, std::uint32_t property_id) {
    opf::object* target = nullptr;
    getObjectPropValue(o, property_id, target);
    return target;
}

}  // namespace

opf::object* NBXObject::firstParent(const opf::object* o) {
    if (o == nullptr) return nullptr;
    const std::uint32_t type = o->type();
    if (type == inherits_relation_graphics_type) return navigationReference(o, inherits_from);
    if (relations::NBXRelationBase::isRelationBase(type)) return relations::NBXRelationBase::parentTable(o);
    std::vector<opf::object*> found;
    if (tables::NBXTableBase::isTableBase(type)) {
        tables::NBXTableBase::allParentTables(o, found, true);
    } else if (isNavigationColumnKind(type)) {
        columns::NBXTableOrViewColumn::allParentColumns(o, found, true);
    }
    return firstNavigated(found);
}

opf::object* NBXObject::firstChild(const opf::object* o) {
    if (o == nullptr) return nullptr;
    const std::uint32_t type = o->type();
    if (type == inherits_relation_graphics_type) return navigationReference(o, inherits_to);
    if (relations::NBXRelationBase::isRelationBase(type)) return relations::NBXRelationBase::childTable(o);
    std::vector<opf::object*> found;
    const bool table_like = type == meta_type::table || type == meta_type::materialized_view ||
                            type == meta_type::internal_table || type == meta_type::type_table;
    if (table_like || views::NBXViewOrMView::isViewOrMView(type)) {
        tables::NBXTableOrView::allChildTables(o, found, true);
    } else if (isNavigationColumnKind(type)) {
        columns::NBXTableOrViewColumn::allChildColumns(o, found, true);
    }
    return firstNavigated(found);
}

void NBXObject::displayChildMetatypes(const opf::object* o, std::vector<opf::meta_object*>& out,
                                      const opf::meta_filter* filter) {
    if (o == nullptr || o->model() == nullptr) return;
    opf::model* m = o->model();
    const opf::meta_object* meta = m->meta_model().meta_object(o->type());
    if (meta == nullptr) return;
    std::vector<opf::meta_composition*> rules = meta->all_compositions();
    std::stable_sort(rules.begin(), rules.end(), opf::meta_composition_name_sorter(true, true));
    opf::meta_filter_ptr own_filter;
    if (filter == nullptr) {
        own_filter = NBXModel::inModelNotInternalDBFilter(m);
        filter = own_filter.get();
    }
    for (const opf::meta_composition* rule : rules) {
        if (filter != nullptr && !filter->evaluate(*rule)) continue;
        opf::meta_object* child = rule->child_meta_object();
        if (child == nullptr) continue;
        const std::uint32_t child_type = rule->id();
        if (NBXDatabase::isDatabaseObject(child_type) || child_type == computed_column_expression ||
            child_type == shortcut_link) {
            continue;
        }
        out.push_back(child);
    }
}

}  // namespace nbx
