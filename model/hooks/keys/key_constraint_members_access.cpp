// A key's members as its members page edits them
// (nbx/key_constraint_members.h), over the hooks of keys, tables and columns.

#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/index.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/key_constraint_members.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace nbx {

using keys::NBXKeyConstraint;

bool NBXKeyConstraintMembers::isKeyConstraint(const opf::object* o) { return NBXKeyConstraint::isKeyConstraint(o); }

opf::object* NBXKeyConstraintMembers::ownerTable(const opf::object* key) {
    return key != nullptr ? NBXObject::ownerTable(key) : nullptr;
}

std::vector<opf::object*> NBXKeyConstraintMembers::availableColumns(const opf::object* key) {
    std::vector<opf::object*> out;
    const opf::object* table = ownerTable(key);
    if (table == nullptr) return out;
    std::vector<opf::object*> leaves;
    tables::NBXTableOrViewDomain::leafColumns(table, leaves, true);
    for (opf::object* column : leaves)
        if (NBXObject::displayed(column) && columns::NBXTableOrViewColumn::canBeKeyMember(column) &&
            !NBXKeyConstraint::usesColumn(key, column))
            out.push_back(column);
    return out;
}

std::vector<opf::object*> NBXKeyConstraintMembers::members(const opf::object* key) {
    std::vector<opf::object*> out;
    if (key != nullptr) NBXKeyConstraint::columns(key, out);
    return out;
}

bool NBXKeyConstraintMembers::usesColumn(const opf::object* key, const opf::object* column) {
    return key != nullptr && column != nullptr && NBXKeyConstraint::usesColumn(key, column);
}

bool NBXKeyConstraintMembers::canRemoveColumn(const opf::object* key, const opf::object* column) {
    return key != nullptr && column != nullptr && NBXKeyConstraint::canRemoveColumn(key, column);
}

bool NBXKeyConstraintMembers::addColumn(opf::object* key, opf::object* column) {
    return key != nullptr && column != nullptr && NBXKeyConstraint::addColumn(key, column);
}

bool NBXKeyConstraintMembers::removeColumn(opf::object* key, opf::object* column) {
    return key != nullptr && column != nullptr && NBXKeyConstraint::removeColumn(key, column);
}

bool NBXKeyConstraintMembers::moveColumnUp(opf::object* key, const opf::object* column) {
    return key != nullptr && column != nullptr && NBXKeyConstraint::moveColumnUp(key, column);
}

bool NBXKeyConstraintMembers::moveColumnDown(opf::object* key, const opf::object* column) {
    return key != nullptr && column != nullptr && NBXKeyConstraint::moveColumnDown(key, column);
}

opf::object* NBXKeyConstraintMembers::index(const opf::object* key) {
    return key != nullptr ? NBXKeyConstraint::index(key) : nullptr;
}

std::vector<opf::object*> NBXKeyConstraintMembers::indexChoices(const opf::object* key, bool& keyItself) {
    keyItself = false;
    std::vector<opf::object*> out;
    const opf::object* table = ownerTable(key);
    if (table == nullptr || !isKeyConstraint(key) || views::NBXViewOrMView::isViewOrMView(table)) return out;
    std::vector<opf::object*> columns;
    NBXKeyConstraint::columns(key, columns);
    for (opf::object* child : table->children()) {
        if (!keys::NBXIndex::isIndex(child) || child->state() != opf::state_normal) continue;
        const opf::object* implemented = keys::NBXIndex::keyConstraint(child);
        if (implemented == key || (implemented == nullptr && keys::NBXIndex::hasSameColumns(child, columns)))
            out.push_back(child);
    }
    const opf::object* current = NBXKeyConstraint::index(key);
    keyItself = current != nullptr && !keys::NBXIndex::generatedByKeyConstraint(current);
    return out;
}

bool NBXKeyConstraintMembers::setIndex(opf::object* key, opf::object* index) {
    return key != nullptr && NBXKeyConstraint::setIndex(key, index);
}

}  // namespace nbx
