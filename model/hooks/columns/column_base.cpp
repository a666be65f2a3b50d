#include "hooks/columns/column_base.h"

#include <unordered_set>
#include <vector>

#include "hooks/columns/column_property_ids.h"
#include "hooks/relations/parent_to_rels_obj.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/views/expression_column.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx::columns {

namespace {

constexpr std::uint32_t reevaluate_referenced_column = 396;
constexpr std::uint32_t referenced_column = 397;

// Whether a Select From may name the table as its parent. Every Select From
// stands in its parent's list of relations (the list the parent follows when
// renamed or deleted), so a parent whose list holds none is read by no
// SELECT; a column's name changes twice as the column is made, and the
// table's referrers, asked otherwise, are gathered into a list each time.
// An owner that keeps no such list is asked through its referrers.
bool mayBeReadThroughSelectFrom(const opf::object* table) {
    if (!relations::NBXParentToRelsObj::isParentToRelsObj(table)) return true;
    const opf::value_ref value = table->read_property(relations::prop::parent_to_relations);
    const opf::vector_property* listed = value.as_vector();
    if (listed == nullptr) return false;
    for (const opf::abstract_property* element : listed->elements()) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(element);
        if (reference != nullptr && reference->value() != nullptr &&
            reference->value()->type() == meta_type::select_from)
            return true;
    }
    return false;
}

// The SELECTs that read the table through one of their Select From
// children, each once, in the order their Select Froms refer to the table.
std::vector<opf::object*> selectsReading(const opf::object* table) {
    std::vector<opf::object*> selects;
    if (!mayBeReadThroughSelectFrom(table)) return selects;
    std::unordered_set<const opf::object*> seen;
    for (opf::object* referrer : table->referencing_objects()) {
        if (referrer->type() != meta_type::select_from || relations::NBXRelationBase::parentTable(referrer) != table)
            continue;
        opf::object* select = referrer->owner();
        if (select != nullptr && select->type() == meta_type::select && seen.insert(select).second)
            selects.push_back(select);
    }
    return selects;
}

void reevaluate(opf::object* expression_column) {
    if (!expression_column->has_local_property(column_property::sql_ddl) ||
        expression_column->has_local_property(referenced_column))
        return;
    if (!expression_column->set_property(reevaluate_referenced_column, opf::bool_property(true))) return;
    (void)views::NBXExpressionColumn::evaluateSimpleExpressionColumn(expression_column);
}

}  // namespace

bool NBXColumnBase::isColumnBase(std::uint32_t type) {
    return type == meta_type::column || type == meta_type::view_column || type == meta_type::mview_column;
}

bool NBXColumnBase::isColumnBase(const opf::object* o) { return o != nullptr && isColumnBase(o->type()); }

void NBXColumnBase::reevaluateDependentExpressionColumns(const opf::object* column) {
    const opf::object* owner = column != nullptr ? column->owner() : nullptr;
    if (owner == nullptr) return;
    for (opf::object* select : selectsReading(owner)) {
        for (opf::object* child : select->children())
            if (child->type() == meta_type::expression_column) reevaluate(child);
    }
}

bool NBXColumnBase::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                            const opf::shared_value&, opf::object*, opf::object*) {
    if (property_id == column_property::name) reevaluateDependentExpressionColumns(o);
    return true;
}

bool NBXColumnBase::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                               opf::object*) {
    if (property_id == column_property::name) reevaluateDependentExpressionColumns(o);
    return true;
}

// Nothing to do: the leaf order lists follow added columns through the
// column owner's hook.
bool NBXColumnBase::ns_post_add_child::do_it(opf::object*, opf::object*) { return true; }

}  // namespace nbx::columns
