#include "nbx/diagram_edits.h"

#include "filters/reference_lists.h"
#include "hooks/columns/column.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_drawable.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace rprop = relations::prop;
constexpr std::uint32_t name_property = 1;

// The subtype's figure leaves the supertype's figure on the diagram: the
// model keeps no line of such a relation that would take it out.
bool releaseSubtypeFigure(opf::object* diagram, const opf::object* relation) {
    const opf::object* category = opf::value_of<opf::object*>(*relation, rprop::parent_table, nullptr);
    const opf::object* supertype = category != nullptr && category->type() == meta_type::category ? category->owner()
                                                                                                 : category;
    const opf::object* outer = NBXModelView::findObjectDrawable(diagram, supertype, false);
    const opf::object* inner = NBXModelView::findObjectDrawable(diagram, relation->owner(), false);
    if (outer == nullptr || inner == nullptr ||
        !filters::isReferencedBy(outer, tables::NBXTableDrawable::contained_drawables, inner))
        return true;
    return NBXModelView::removeObjectDrawable(diagram, relation);
}

}  // namespace

bool NBXDiagramEdits::isSubtypeOf(const opf::object* table, const opf::object* supertype) {
    return tables::NBXTable::tableHasSupertype(table, supertype);
}

std::vector<opf::object*> NBXDiagramEdits::subtypeRelations(const opf::object* table) {
    std::vector<opf::object*> owned;
    std::vector<opf::object*> subtypes;
    if (table == nullptr) return subtypes;
    opf::children_by_type(table, owned, meta_type::relation);
    for (opf::object* relation : owned)
        if (opf::value_of<std::int16_t>(*relation, rprop::relation_type, 1) == subtype) subtypes.push_back(relation);
    return subtypes;
}

bool NBXDiagramEdits::removeSubtypeRelations(opf::object* diagram, opf::object* table) {
    for (opf::object* relation : subtypeRelations(table)) {
        if (diagram != nullptr && !releaseSubtypeFigure(diagram, relation)) return false;
        if (!opf::framework::instance().delete_object(relation)) return false;
    }
    return true;
}

opf::object* NBXDiagramEdits::addSubtypeRelation(opf::object* diagram, opf::object* supertype, opf::object* table) {
    if (!canRelate(supertype, table) || supertype == table) return nullptr;
    opf::object* category = supertype->child_at(meta_type::category, 0);
    if (category == nullptr) category = opf::framework::instance().create_object(meta_type::category, supertype);
    opf::object* relation = category != nullptr ? tables::NBXTable::addSubcatRel(category, table) : nullptr;
    if (relation == nullptr) return nullptr;
    // Listed inside the supertype's figure where the diagram draws it so.
    if (diagram != nullptr) (void)NBXModelView::addObjectDrawable(diagram, relation, nullptr);
    return relation;
}

bool NBXDiagramEdits::canRelate(const opf::object* parent, const opf::object* child) {
    return parent != nullptr && child != nullptr && parent->model() != nullptr &&
           parent->model() == child->model() && parent->type() == meta_type::table &&
           child->type() == meta_type::table;
}

opf::object* NBXDiagramEdits::createRelation(opf::object* parent, opf::object* child, std::int16_t kind) {
    if (!canRelate(parent, child)) return nullptr;
    const std::uint32_t relation_type = tables::NBXTableBase::relationType(child->type());
    if (relation_type == 0) return nullptr;
    opf::object* relation = opf::framework::instance().create_object(relation_type, child);
    if (relation == nullptr) return nullptr;
    if (!relation->set_property(rprop::relation_type, opf::short_property(kind)) ||
        !relation->set_property(rprop::parent_table, opf::reference_property(parent)))
        return nullptr;
    if (kind == many_to_many) return relation;
    if (opf::object* key = opf::value_of<opf::object*>(*parent, rprop::primary_key, nullptr))
        if (!relation->set_property(rprop::parent_key, opf::reference_property(key))) return nullptr;
    return relation;
}

opf::object* NBXDiagramEdits::addColumnNextTo(opf::object* table, const opf::object* reference, bool before,
                                              bool logical, bool addToPk) {
    if (table == nullptr) return nullptr;
    const std::uint32_t column_type = tables::NBXTableBase::columnType(table);
    if (column_type == 0) return nullptr;
    return tables::NBXTableOrView::addColumnRelativeTo(table, column_type, reference, before, logical, addToPk);
}

bool NBXDiagramEdits::reconnectParent(opf::object* relation, opf::object* table) {
    if (!relations::NBXRelationBase::isRelationBase(relation) || table == nullptr || table->type() != meta_type::table)
        return false;
    if (!relation->set_property(rprop::parent_table, opf::reference_property(table))) return false;
    opf::object* key = opf::value_of<opf::object*>(*table, rprop::primary_key, nullptr);
    if (key == nullptr) return !relation->has_local_property(rprop::parent_key) || relation->delete_property(rprop::parent_key);
    return relation->set_property(rprop::parent_key, opf::reference_property(key));
}

bool NBXDiagramEdits::changeChildTable(opf::object* relation, opf::object* table) {
    if (!relations::NBXRelationBase::isRelationBase(relation) || table == nullptr || table->type() != meta_type::table)
        return false;
    return relations::NBXRelationBase::changeChildTable(relation, table);
}

bool NBXDiagramEdits::rename(opf::object* o, const std::string& name) {
    if (o == nullptr || name.empty()) return false;
    if (columns::NBXColumn::isColumn(o) && columns::NBXTableOrViewColumn::isFK(o))
        return columns::NBXTableOrViewColumn::renameFKChildColumn(o, name);
    return o->set_property(name_property, opf::string_property(name));
}

}  // namespace nbx::diagrams
