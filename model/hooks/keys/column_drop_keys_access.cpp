// The primary key and logical order as the window's column drops change
// them (nbx/column_drop_keys.h), over the hooks of tables and keys.

#include "hooks/keys/key_constraint.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/column_drop_keys.h"

namespace nbx {

using keys::NBXKeyConstraint;
using tables::NBXTableOrView;
using tables::NBXTableOrViewDomain;

bool NBXColumnDropKeys::isPrimaryKeyColumn(const opf::object* table, const opf::object* column) {
    const opf::object* key = NBXTableOrViewDomain::pkConstraint(table);
    return key != nullptr && NBXKeyConstraint::usesColumn(key, column);
}

bool NBXColumnDropKeys::addToPrimaryKey(opf::object* table, opf::object* column) {
    opf::object* key = NBXTableOrViewDomain::pkConstraint(table);
    if (key == nullptr) key = NBXTableOrViewDomain::createPkConstraint(table);
    return key != nullptr && NBXKeyConstraint::addColumn(key, column);
}

bool NBXColumnDropKeys::canLeavePrimaryKey(const opf::object* table, const opf::object* column) {
    const opf::object* key = NBXTableOrViewDomain::pkConstraint(table);
    return key != nullptr && NBXKeyConstraint::canRemoveColumn(key, column);
}

bool NBXColumnDropKeys::removeFromPrimaryKey(opf::object* table, opf::object* column) {
    opf::object* key = NBXTableOrViewDomain::pkConstraint(table);
    return key != nullptr && NBXKeyConstraint::removeColumn(key, column);
}

std::uint32_t NBXColumnDropKeys::logicalPosition(const opf::object* table, const opf::object* column) {
    const std::uint32_t position = NBXTableOrView::columnLogicalPosition(table, column);
    return position == NBXTableOrView::npos ? npos : position;
}

bool NBXColumnDropKeys::setLogicalPosition(opf::object* table, opf::object* column, std::uint32_t position) {
    return NBXTableOrView::setColumnLogicalPosition(table, column, position);
}

}  // namespace nbx
