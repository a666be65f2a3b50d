// Moving a column one place in its table's logical order (key columns first):
// below the last key column a column leaves the key, right below it a column
// joins the key. One transaction per move, named after the column's type.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"

namespace nbx {

namespace {

constexpr std::uint32_t logical_column_order = 225;  // "Column PK nonPK Order"
constexpr std::uint32_t primary_key_of_table = 314;

std::int64_t columnLogicalIndex(const opf::object* table, const opf::object* column) {
    std::vector<opf::object*> order;
    getObjectVectorPropValue(table, logical_column_order, order);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == column) return static_cast<std::int64_t>(i);
    }
    return -1;
}

std::string moveTransactionName(const opf::object* column, const char* direction) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(column->type());
    return std::string("Move ") + (meta != nullptr ? meta->name() : std::string()) + direction;
}

// -1 up, +1 down; true when nothing was to be done.
bool moveInLogicalOrder(opf::object* column, int direction) {
    opf::object* table = NBXObject::ownerTable(column);
    if (table == nullptr || column->model() == nullptr) return false;
    opf::object* key = nullptr;
    getObjectPropValue(table, primary_key_of_table, key);
    const std::int64_t key_count = key != nullptr ? opf::vector_prop_size(key, 312) : 0;
    const std::int64_t position = columnLogicalIndex(table, column);

    opf::transaction_object transaction(column->model(), moveTransactionName(column, direction > 0 ? " Down" : " Up"));
    bool done = true;
    bool acted = false;
    if (direction > 0 && position + 1 == key_count) {
        // The last key column leaves the key and stays where it stands, now
        // the first column after the key.
        if (key != nullptr && columns::NBXTableOrViewColumn::isPK(column) &&
            keys::NBXKeyConstraint::canRemoveColumn(key, column)) {
            acted = true;
            done =
                keys::NBXKeyConstraint::removeColumn(key, column) &&
                tables::NBXTableOrView::setColumnLogicalPosition(table, column, static_cast<std::uint32_t>(position));
        }
    } else if (direction < 0 && position == key_count) {
        // The first column after the key joins it, making the key when the
        // table has none.
        if (columns::NBXTableOrViewColumn::canBeKeyMember(column)) {
            acted = true;
            if (key == nullptr) key = tables::NBXTableOrViewDomain::createPkConstraint(table);
            done = key != nullptr && keys::NBXKeyConstraint::addColumn(key, column);
        }
    } else {
        const bool allowed = direction > 0 ? tables::NBXTableOrView::userCanMoveColumnLogicalOrderDown(table, column)
                                           : tables::NBXTableOrView::userCanMoveColumnLogicalOrderUp(table, column);
        if (allowed) {
            acted = true;
            done = tables::NBXTableOrView::moveColumnLogicalOrderInDirection(table, column, direction);
        }
    }
    // Nothing done leaves the empty transaction to be discarded; a refusal
    // leaves it uncommitted, so the model is as it was.
    if (acted && done) return transaction.commit();
    return done;
}

}  // namespace

bool NBXObject::moveObjectUp(opf::object* o, bool logical_order) {
    if (!logical_order) return true;
    return o != nullptr && moveInLogicalOrder(o, -1);
}

bool NBXObject::moveObjectDown(opf::object* o, bool logical_order) {
    if (!logical_order) return true;
    return o != nullptr && moveInLogicalOrder(o, +1);
}

}  // namespace nbx
