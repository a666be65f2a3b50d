// The column orders the property editor and the children grid move in
// (nbx/column_order.h), over the hooks of tables, columns and diagrams.

#include "hooks/columns/table_or_view_column.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/column_order.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx {

using tables::NBXTableBase;
using tables::NBXTableOrView;

bool NBXColumnOrder::isTableOrViewColumn(const opf::object* o) {
    return columns::NBXTableOrViewColumn::isTableOrViewColumn(o);
}

bool NBXColumnOrder::isTableOrView(const opf::object* o) { return NBXTableOrView::isTableOrView(o); }

bool NBXColumnOrder::isTableBase(const opf::object* o) { return NBXTableBase::isTableBase(o); }

std::uint32_t NBXColumnOrder::columnType(const opf::object* table) {
    return NBXTableBase::isTableBase(table) ? NBXTableBase::columnType(table) : 0;
}

bool NBXColumnOrder::canMoveLogicalUp(const opf::object* table, const opf::object* column) {
    return NBXTableOrView::userCanMoveColumnLogicalOrderUp(table, column);
}

bool NBXColumnOrder::canMoveLogicalDown(const opf::object* table, const opf::object* column) {
    return NBXTableOrView::userCanMoveColumnLogicalOrderDown(table, column);
}

bool NBXColumnOrder::moveLogical(opf::object* table, opf::object* column, int direction) {
    return NBXTableOrView::moveColumnLogicalOrderInDirection(table, column, direction);
}

std::int32_t NBXColumnOrder::leafPosition(const opf::object* owner, const opf::object* column, std::uint32_t order) {
    const std::uint32_t at = opf::vector_prop_object_position(owner, column, order);
    return at == opf::not_found ? -1 : static_cast<std::int32_t>(at);
}

bool NBXColumnOrder::canMoveLeafDown(const opf::object* owner, const opf::object* column, std::uint32_t order) {
    return NBXTableOrView::userCanMoveColumnLeafOrderDown(owner, column, order);
}

bool NBXColumnOrder::moveLeaf(opf::object* owner, opf::object* column, std::uint32_t order, int direction) {
    return NBXTableOrView::moveColumnLeafOrderInDirection(owner, column, order, direction);
}

opf::object* NBXColumnOrder::addColumnRelativeTo(opf::object* table, std::uint32_t columnType,
                                                 const opf::object* reference, bool before, bool logical,
                                                 bool addToPk) {
    return NBXTableOrView::addColumnRelativeTo(table, columnType, reference, before, logical, addToPk);
}

bool NBXColumnOrder::displayAlphabetically(const opf::object* diagram) {
    return diagrams::NBXModelView::displayAlphabetically(diagram);
}

std::int16_t NBXColumnOrder::displayColumnsOrder(const opf::object* diagram) {
    return diagrams::NBXModelView::displayColumnsOrder(diagram, 201);
}

}  // namespace nbx
