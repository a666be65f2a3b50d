#include "objects/object_rules.h"

#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_property_ids.h"
#include "opf/model.h"
#include "opf/object.h"

namespace nbx::object_rules {

namespace type = meta_type;

bool isTableOrViewDomain(std::uint32_t t) {
    switch (t) {
    case type::table:
    case type::view:
    case type::materialized_view:
    case type::table_template:
    case type::view_template:
    case type::materialized_view_template:
    case type::internal_table:
    case type::internal_view:
    case type::type_table: return true;
    default: return false;
    }
}

bool isTableBase(std::uint32_t t) {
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

bool isColumnKind(std::uint32_t t) { return t == type::column || t == type::view_column || t == type::mview_column; }

bool isTableKind(std::uint32_t t) {
    return t == type::table || t == type::materialized_view || t == type::internal_table || t == type::type_table;
}

bool isModelDefaultTemplate(const opf::object* o) {
    if (o == nullptr || o->model() == nullptr || !NBXObject::builtin(o)) return false;
    const opf::object* root = o->model()->as_object();
    return root != o && !root->properties_referencing(o).empty();
}

bool isForeignKeyColumn(const opf::object* o) {
    if (o == nullptr || !isColumnKind(o->type())) return false;
    if (o->has_local_property(temp_parent_column)) return true;
    std::vector<opf::object*> parents;
    getObjectVectorPropValue(o, object_property::inheritance_dependent_parents, parents);
    std::vector<opf::object*> entries;
    o->inherits_from_list(entries);
    for (const opf::object* entry : entries) {
        if (!isColumnKind(entry->type()) || NBXObject::ownerTable(entry) == nullptr) continue;
        bool table_inheritance = false;
        for (const opf::object* parent : parents) table_inheritance = table_inheritance || parent == entry;
        if (!table_inheritance) return true;
    }
    std::vector<opf::object*> relation_list;
    getObjectVectorPropValue(o, relations, relation_list);
    return !relation_list.empty();
}

bool isOracleSegmentProperty(std::uint32_t property_id) {
    switch (property_id) {
    case 127:  // LOGGING
    case 131:  // TABLESPACE
    case 395:  // Segment Attributes
    case 400:  // Local Properties of Segment Attributes
    case 787:  // Alter Segment Attributes
        return true;
    default: return false;
    }
}

}  // namespace nbx::object_rules
