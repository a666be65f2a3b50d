// Foreign-key lineage seen from a column: the relations that migrate into it,
// their parent columns, the columns and relations it feeds, and what becomes
// of a column that a relation lets go of.

#include <algorithm>
#include <unordered_set>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/columns/table_or_view_column_keys_internal.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::columns {

namespace {

using relations::NBXTableOrViewRelation;

bool isColumnType(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::column || o->type() == meta_type::view_column ||
                            o->type() == meta_type::mview_column);
}

opf::object* lineageParentColumnFor(const opf::object* relation, const opf::object* column) {
    const opf::object* pair = NBXTableOrViewRelation::referencePairFromChildColumn(relation, column);
    return relations::referenceOf(pair, relations::prop::parent_column);
}

// The depth-first walk up the lineage. A relation is entered once, so the
// walk ends on any model, cycles of relations included. Without a visited
// set the walk stays on the column's own relations, where a relation listed
// twice gives the same parent twice: nothing needs remembering, and the
// question a foreign-key column asks of its parent column every time the
// parent's NOT NULL may reach it makes no set. The temporary parent column
// is asked after the relations: the walk's answer does not depend on the
// order, and that question, mostly answered by a relation, is then spared.
bool walkParents(const opf::object* column, const opf::object* candidate,
                 std::unordered_set<const opf::object*>* visited) {
    if (column == nullptr) return false;
    if (column == candidate) return true;
    const opf::value_ref listed = column->read_property(relations::prop::column_relations);
    if (const opf::vector_property* relations = listed.as_vector()) {
        for (const opf::abstract_property* element : relations->elements()) {
            const opf::reference_property* reference = element != nullptr ? element->as_reference() : nullptr;
            const opf::object* relation = reference != nullptr ? reference->value() : nullptr;
            if (relation == nullptr) continue;
            if (visited != nullptr && !visited->insert(relation).second) continue;
            const opf::object* parent = lineageParentColumnFor(relation, column);
            if (parent == candidate) return true;
            if (visited != nullptr && parent != nullptr && walkParents(parent, candidate, visited)) return true;
        }
    }
    return relations::referenceOf(column, relations::prop::temp_parent_column) == candidate;
}

// The owning table of a column whose child lineage counts: not a type table
// or a table template.
const opf::object* lineageTable(const opf::object* column) {
    const opf::object* table = NBXObject::ownerTable(column);
    if (table == nullptr || table->type() == meta_type::type_table || table->type() == meta_type::table_template)
        return nullptr;
    return table;
}

}  // namespace

unsigned NBXTableOrViewColumn::parentColumns(const opf::object* column, std::vector<opf::object*>& out) {
    out.clear();
    if (column == nullptr) return 0;
    for (const opf::object* relation : relations::references(column, relations::prop::column_relations)) {
        if (opf::object* parent = lineageParentColumnFor(relation, column)) out.push_back(parent);
    }
    return static_cast<unsigned>(out.size());
}

bool NBXTableOrViewColumn::hasParentColumn(const opf::object* column, const opf::object* candidate, bool deep) {
    if (!deep) return walkParents(column, candidate, nullptr);
    std::unordered_set<const opf::object*> visited;
    return walkParents(column, candidate, &visited);
}

void NBXTableOrViewColumn::allParentColumns(const opf::object* column, std::vector<opf::object*>& out,
                                            bool first_only) {
    for (const opf::object* relation : relations::references(column, relations::prop::column_relations)) {
        opf::object* parent = lineageParentColumnFor(relation, column);
        if (parent == nullptr || std::find(out.begin(), out.end(), parent) != out.end()) continue;
        out.push_back(parent);
        if (first_only) return;
    }
}

void NBXTableOrViewColumn::allChildColumns(const opf::object* column, std::vector<opf::object*>& out, bool first_only) {
    const opf::object* table = lineageTable(column);
    if (table == nullptr) return;
    for (const opf::object* relation : relations::references(table, relations::prop::parent_to_relations)) {
        if (relation->type() != meta_type::relation) continue;
        const opf::object* pair = NBXTableOrViewRelation::referencePairFromParentColumn(relation, column);
        opf::object* child = relations::referenceOf(pair, relations::prop::child_column);
        if (child == nullptr || std::find(out.begin(), out.end(), child) != out.end()) continue;
        out.push_back(child);
        if (first_only) return;
    }
}

void NBXTableOrViewColumn::allChildRelations(const opf::object* column, std::vector<opf::object*>& out,
                                             bool first_only) {
    const opf::object* table = lineageTable(column);
    if (table == nullptr) return;
    for (opf::object* relation : relations::references(table, relations::prop::parent_to_relations)) {
        if (relation->type() != meta_type::relation) continue;
        if (NBXTableOrViewRelation::referencePairFromParentColumn(relation, column) == nullptr) continue;
        if (std::find(out.begin(), out.end(), relation) != out.end()) continue;
        out.push_back(relation);
        if (first_only) return;
    }
}

bool NBXTableOrViewColumn::removeChildColumnRelation(opf::object* column, opf::object* relation,
                                                     const std::string* new_name) {
    if (column == nullptr) return false;
    const std::uint32_t at = opf::vector_prop_object_position(column, relation, relations::prop::column_relations);
    if (relation == nullptr || at == opf::not_found) return true;
    const std::string kept_name = new_name != nullptr ? *new_name : opf::object_name(column);
    if (!column->delete_vecprop_element(relations::prop::column_relations, at)) return false;

    if (relations::references(column, relations::prop::column_relations).empty()) {
        opf::object* first = column->inherits_from_at(0);
        if (isColumnType(first) &&
            !lineage::detachFromParentColumn(column, first, kept_name.empty() ? "unknown" : kept_name))
            return false;
        if (column->has_local_property(relations::prop::column_relations) &&
            !column->delete_property(relations::prop::column_relations))
            return false;
    }
    if (new_name != nullptr && !opf::equals_no_case(*new_name, opf::object_name(column)))
        return column->set_property(relations::prop::name, opf::string_property(*new_name));
    return true;
}

bool NBXTableOrViewColumn::renameFKChildColumn(opf::object* column, const std::string& new_name) {
    if (!isColumnType(column) || !isFK(column)) return false;
    const std::string current = opf::object_name(column);
    for (opf::object* relation : relations::references(column, relations::prop::column_relations)) {
        if (relation->type() != meta_type::relation) continue;
        opf::object* pair = NBXTableOrViewRelation::referencePairFromChildColumn(relation, column);
        opf::object* parent = relations::referenceOf(pair, relations::prop::parent_column);
        if (!relations::NBXRelation::renameRelationColumn(relation, parent, column, new_name, current, pair))
            return false;
    }
    return true;
}

namespace lineage {

std::uint32_t migrationCount(const opf::object* column) {
    std::uint32_t count = 0;
    for (const opf::object* relation : relations::references(column, relations::prop::column_relations)) {
        const opf::object* parent = lineageParentColumnFor(relation, column);
        if (parent != nullptr && column->inherits_from(parent, false)) ++count;
    }
    return count;
}

bool wouldCreateParentCycle(const opf::object* column, const opf::object* relation) {
    const opf::object* parent = NBXTableOrViewRelation::parentColumnFromChildColumn(relation, column);
    if (column == parent) return true;
    if (relations::referencesContain(column, relations::prop::column_relations, relation)) return false;
    std::unordered_set<const opf::object*> visited{relation};
    return walkParents(parent, column, &visited);
}

bool otherRelationMigratesParent(const opf::object* column, const opf::object* parent_column, const opf::object* skip) {
    for (const opf::object* relation : relations::references(column, relations::prop::column_relations)) {
        if (relation == skip) continue;
        std::vector<opf::object*> parents;
        NBXTableOrViewRelation::parentColumns(relation, parents);
        if (std::find(parents.begin(), parents.end(), parent_column) != parents.end()) return true;
    }
    return false;
}

bool detachFromParentColumn(opf::object* column, opf::object* former_parent, const std::string& name) {
    if (!column->has_local_property(relations::prop::name) &&
        !column->set_property(relations::prop::name, opf::string_property(name)))
        return false;
    // What the column shows now, kept as its own values below.
    const std::shared_ptr<opf::abstract_property> local_datatype =
        column->get_local_property(relations::prop::datatype);
    const std::shared_ptr<opf::abstract_property> local_length =
        column->get_local_property(relations::prop::datatype_length);
    const std::shared_ptr<opf::abstract_property> local_precision =
        column->get_local_property(relations::prop::datatype_precision);
    const std::shared_ptr<opf::abstract_property> local_scale =
        column->get_local_property(relations::prop::datatype_scale);

    const std::vector<opf::object*> deep_parents =
        relations::references(column, relations::prop::inheritance_dependent_parents);
    if (column->has_local_property(relations::prop::inheritance_dependent_parents) && !deep_parents.empty()) {
        if (std::find(deep_parents.begin(), deep_parents.end(), former_parent) != deep_parents.end()) return true;
        return former_parent == nullptr || column->cancel_inherits_from(former_parent);
    }
    opf::object* default_template = NBXModel::defaultDomain(column->model(), column->type());
    if (default_template != nullptr) {
        if (!NBXObject::setInheritsFrom(column, default_template)) return false;
    } else if (former_parent != nullptr && column->inherits_from(former_parent, false) &&
               !column->cancel_inherits_from(former_parent)) {
        return false;
    }
    if (former_parent == nullptr) return true;

    // Keep the datatype and its dimensions the column showed.
    std::shared_ptr<opf::abstract_property> datatype = local_datatype;
    if (datatype == nullptr && !column->has_local_property(relations::prop::datatype))
        datatype = former_parent->get_property(relations::prop::datatype);
    if (datatype != nullptr && !column->set_property(relations::prop::datatype, *datatype)) return false;
    bool result = true;
    const std::pair<std::uint32_t, std::shared_ptr<opf::abstract_property>> dimensions[] = {
        {relations::prop::datatype_length, local_length},
        {relations::prop::datatype_precision, local_precision},
        {relations::prop::datatype_scale, local_scale},
    };
    for (const auto& [id, noted] : dimensions) {
        std::shared_ptr<opf::abstract_property> value = noted;
        if (value == nullptr) value = former_parent->get_local_property(id);
        if (value == nullptr) continue;
        result = column->set_property(id, *value);
        if (!result) return false;
    }
    return result;
}

}  // namespace lineage

}  // namespace nbx::columns
