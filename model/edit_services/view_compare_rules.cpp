// The object match rules of the parts of views: view columns by the select
// columns they show, expression columns by the column they reference, their
// name or their text, and select froms by the tables they read.

#include <vector>

#include "edit_services/object_compare_rules.h"
#include "hooks/relations/relation_base.h"
#include "hooks/views/expression_column.h"
#include "nbx/compare.h"
#include "nbx/object.h"
#include "opf/compare.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace nbx::compare_rules {
namespace {

constexpr std::uint32_t view_select_column = 192;
constexpr std::uint32_t view_sql_ddl = 191;
constexpr std::uint32_t select_from_parent_name = 565;

bool viewRulesInIdMap(const IdMap* map, const opf::object* left, const opf::object* right) {
    if (map == nullptr) return false;
    const auto range = map->equal_range(left->id());
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == right->id()) return true;
    return false;
}

bool viewRulesCorrespond(opf::compare& engine, opf::object* left, opf::object* right) {
    return left != nullptr && right != nullptr && engine.same_objects(left, right);
}

// Whether another column of the column's view (of its own type) shows a
// select column that corresponds to `select`, which lies on the other side.
bool viewRulesOtherColumnShows(const opf::object* column, opf::object* select, bool selectIsLeft,
                               opf::compare& engine) {
    const opf::object* view = column->owner();
    if (view == nullptr || select == nullptr) return false;
    std::vector<opf::object*> siblings;
    opf::children_by_type(view, siblings, column->type());
    for (const opf::object* sibling : siblings) {
        if (sibling == column) continue;
        opf::object* shown = NBXObject::referenceProp(sibling, view_select_column);
        if (shown == nullptr) continue;
        if (selectIsLeft ? viewRulesCorrespond(engine, select, shown) : viewRulesCorrespond(engine, shown, select))
            return true;
    }
    return false;
}

}  // namespace

bool NBXObjectCompareViewColumn::otherRightColumnSelects(opf::object* leftSelect, const opf::object* rightColumn,
                                                         opf::compare& engine) const {
    return viewRulesOtherColumnShows(rightColumn, leftSelect, true, engine);
}

bool NBXObjectCompareViewColumn::otherLeftColumnSelects(const opf::object* leftColumn, opf::object* rightSelect,
                                                        opf::compare& engine) const {
    return viewRulesOtherColumnShows(leftColumn, rightSelect, false, engine);
}

bool NBXObjectCompareViewColumn::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (viewRulesInIdMap(leftToRight_, left, right)) return true;
    opf::object* ls = NBXObject::referenceProp(left, view_select_column);
    opf::object* rs = NBXObject::referenceProp(right, view_select_column);
    if (ls != nullptr && rs != nullptr && viewRulesCorrespond(engine, ls, rs)) return true;
    if (ls == nullptr && rs == nullptr) return sameName(left, right);
    // A column that shows what another column of the other view shows is
    // that column's partner, whatever the names say.
    if (ls != nullptr) return !otherRightColumnSelects(ls, right, engine) && sameName(left, right);
    return !otherLeftColumnSelects(left, rs, engine) && sameName(left, right);
}

bool NBXObjectCompareExpressionColumn::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    opf::object* lc = views::NBXExpressionColumn::simpleExpressionReferencedColumn(left);
    opf::object* rc = views::NBXExpressionColumn::simpleExpressionReferencedColumn(right);
    if (lc != nullptr && rc != nullptr && viewRulesCorrespond(engine, lc, rc)) return true;
    if (sameName(left, right)) return true;
    if (otherPairMatchesByName(left, right)) return false;
    return compareSqlText(normalise_, NBXObject::stringProp(left, view_sql_ddl),
                          NBXObject::stringProp(right, view_sql_ddl));
}

bool NBXObjectCompareSelectFromRelations::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (!viewRulesCorrespond(engine, left->owner(), right->owner())) return false;
    opf::object* lp = relations::NBXRelationBase::parentTable(left);
    opf::object* rp = relations::NBXRelationBase::parentTable(right);
    if (lp != nullptr && rp != nullptr) return lp->type() == rp->type() && viewRulesCorrespond(engine, lp, rp);
    // A side that lost its table still names it.
    if (lp != nullptr && opf::object_name(lp) == NBXObject::stringProp(right, select_from_parent_name)) return true;
    if (rp != nullptr && opf::object_name(rp) == NBXObject::stringProp(left, select_from_parent_name)) return true;
    return sameName(left, right);
}

}  // namespace nbx::compare_rules
