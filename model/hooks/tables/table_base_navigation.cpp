// The navigation every table-like object shares: its columns, a column by a
// dotted name, its relations and the tables at their ends.

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "hooks/relations/relation_base.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_property_ids.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

constexpr std::int32_t navigation_object_type_kind = 2;  // a user-defined Type of kind Object

// An object-typed column of an Oracle model owns the columns of its type.
bool isObjectTypedColumn(const opf::object* o) {
    if (!NBXObject::isOracle(o)) return false;
    const opf::object* datatype = NBXObject::referenceProp(o, property::datatype);
    return datatype != nullptr && datatype->type() == type::type &&
           NBXObject::longProp(datatype, property::type_kind) == navigation_object_type_kind;
}

bool isView(std::uint32_t t) { return views::NBXViewOrMView::isViewOrMView(t) && t != type::materialized_view; }

// Whether the object's name is the name, ignoring case, as
// opf::fast_unsafe_object_name would give it: read where it is held, without
// the copy, while the compare engine's list does not answer the names
// (`in_place`) and for a live object.
bool nameIs(const opf::object* o, std::string_view name, bool in_place) {
    if (in_place && o->state() != opf::state_deleted) {
        const opf::value_ref value = o->read_property(property::name);
        if (!value) return name.empty();
        if (const std::string* held = value.as<std::string>()) return opf::equals_no_case(*held, name);
    }
    return opf::equals_no_case(opf::fast_unsafe_object_name(o), name);
}

}  // namespace

bool NBXTableBase::isTableBase(std::uint32_t t) {
    switch (t) {
    case type::table:
    case type::view:
    case type::select:
    case type::materialized_view:
    case type::common_table_expression:
    case type::internal_table:
    case type::internal_view:
    case type::type_table: return true;
    default: return false;
    }
}

bool NBXTableBase::isTableBase(const opf::object* o) { return o != nullptr && isTableBase(o->type()); }

std::uint32_t NBXTableBase::columnType(std::uint32_t t) {
    const std::uint32_t column_type = NBXTableOrViewDomain::columnType(t);
    if (column_type == 0 && (t == type::select || t == type::common_table_expression)) return type::expression_column;
    return column_type;
}

std::uint32_t NBXTableBase::columnType(const opf::object* o) { return o != nullptr ? columnType(o->type()) : 0; }

void NBXTableBase::columns(const opf::object* o, std::vector<opf::object*>& out) {
    if (o == nullptr) return;
    if (isTableBase(o)) {
        const std::uint32_t column_type = columnType(o);
        if (column_type != 0) opf::children_by_type(o, out, column_type);
        return;
    }
    if (isObjectTypedColumn(o)) opf::children_by_type(o, out, o->type());
}

opf::object* NBXTableBase::column(const opf::object* o, const std::string& name, const opf::object* excluded,
                                  bool first_level_only) {
    if (o == nullptr || name.empty()) return nullptr;
    const std::size_t dot = name.find('.');
    std::string_view first = std::string_view(name).substr(0, dot);
    if (first.size() >= 2 && first.front() == '"' && first.back() == '"') first = first.substr(1, first.size() - 2);
    std::vector<opf::object*> candidates;
    columns(o, candidates);
    // The names are compared where they are held, without a copy, unless the
    // compare engine answers names from its list.
    const bool names_in_place = !opf::name_cache_enabled() || opf::cached_name_list() == nullptr;
    for (opf::object* candidate : candidates) {
        if (candidate == excluded || !nameIs(candidate, first, names_in_place)) continue;
        if (first_level_only || dot == std::string::npos) return candidate;
        return column(candidate, name.substr(dot + 1), excluded, false);
    }
    return nullptr;
}

bool NBXTableBase::checkHasColumns(const opf::object* o, std::string* text) {
    if (o == nullptr) return false;
    const std::uint32_t column_type = columnType(o);
    if (column_type != 0 && o->num_children_of_type(column_type) != 0) return true;
    if (NBXTableOrViewDomain::isObjectType(o) &&
        opf::object_name(NBXObject::referenceProp(o, property::datatype)) == "XMLTYPE") {
        return true;
    }
    if (text != nullptr) {
        if (!text->empty()) *text += '\n';
        *text += NBXObject::metaName(o) + " " + opf::object_full_path_name(o) + " does not have any " +
                 NBXModel::metaNameObj(o->model(), type::column, 0) + "s.";
    }
    return false;
}

std::uint32_t NBXTableBase::relationType(std::uint32_t t) {
    switch (t) {
    case type::table:
    case type::internal_table: return type::relation;
    case type::view:
    case type::materialized_view:
    case type::internal_view: return type::view_relation;
    case type::select:
    case type::common_table_expression: return type::select_from;
    case type::diagram_note: return type::diagram_note_relation;
    default: return 0;
    }
}

void NBXTableBase::relations(const opf::object* o, std::vector<opf::object*>& out) {
    if (o == nullptr) return;
    const std::uint32_t relation_type = relationType(o->type());
    if (relation_type != 0) opf::children_by_type(o, out, relation_type);
}

bool NBXTableBase::canOwnType(opf::model* m, std::uint32_t t) {
    return canOwnType(m, type::table, t) || canOwnType(m, type::view, t) || canOwnType(m, type::materialized_view, t);
}

bool NBXTableBase::canOwnType(opf::model* m, std::uint32_t owner_type, std::uint32_t t) {
    if (m == nullptr) return false;
    const opf::meta_object* owner_meta = m->meta_model().meta_object(owner_type);
    if (owner_meta == nullptr) return false;
    for (const opf::meta_composition* composition : owner_meta->all_compositions()) {
        if (composition != nullptr && composition->id() == t) return true;
    }
    return false;
}

void NBXTableBase::allParentRelations(const opf::object* o, std::vector<opf::object*>& out) {
    if (o == nullptr) return;
    const std::uint32_t t = o->type();
    const bool table_kind = NBXTableOrViewDomain::columnType(t) == type::column || t == type::materialized_view;
    const bool view_kind = views::NBXViewOrMView::isViewOrMView(t);
    const bool select_kind = t == type::select || t == type::common_table_expression;
    std::vector<opf::object*> children;
    o->children(children);
    std::vector<opf::object*> selects;
    for (opf::object* child : children) {
        const std::uint32_t c = child->type();
        if ((c == type::ref_relation && (table_kind || view_kind)) || (c == type::relation && table_kind) ||
            (c == type::view_relation && isView(t)) || (c == type::select_from && select_kind)) {
            out.push_back(child);
        } else if (c == type::select && view_kind) {
            selects.push_back(child);
        }
    }
    for (const opf::object* select : selects) opf::children_by_type(select, out, type::select_from);
}

void NBXTableBase::allParentTables(const opf::object* o, std::vector<opf::object*>& out, bool first_only) {
    std::vector<opf::object*> parent_relations;
    allParentRelations(o, parent_relations);
    for (const opf::object* relation : parent_relations) {
        opf::object* parent = relations::NBXRelationBase::parentTable(relation);
        if (parent == nullptr) continue;
        out.push_back(parent);
        if (first_only) return;
    }
}

void NBXTableBase::childRelations(const opf::object* table, std::vector<opf::object*>& in_out) {
    if (table == nullptr) return;
    std::unordered_set<const opf::object*> present(in_out.begin(), in_out.end());
    const std::size_t before = in_out.size();
    for (opf::object* referrer : table->referencing_objects()) {
        if (!relations::NBXRelationBase::isRelationBase(referrer->type()) ||
            relations::NBXRelationBase::parentTable(referrer) != table)
            continue;
        if (present.insert(referrer).second) in_out.push_back(referrer);
    }
    // The back-references come in no promised order (the figures that show
    // the table are among them): the relations follow in the order they
    // were made.
    std::sort(in_out.begin() + static_cast<std::ptrdiff_t>(before), in_out.end(),
              [](const opf::object* a, const opf::object* b) { return a->id() < b->id(); });
}

}  // namespace nbx::tables
