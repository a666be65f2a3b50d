// Index and key members as the window's drops make them (nbx/key_members.h),
// over the hooks of indexes, keys and columns.

#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/index.h"
#include "hooks/keys/key_constraint.h"
#include "nbx/key_members.h"

namespace nbx {

bool NBXKeyMembers::canBeIndexMember(const opf::object* column) {
    return columns::NBXTableOrViewColumn::canBeIndexMember(column);
}

bool NBXKeyMembers::canBeKeyMember(const opf::object* column) {
    return columns::NBXTableOrViewColumn::canBeKeyMember(column);
}

bool NBXKeyMembers::addIndexMember(opf::object* index, opf::object* column) {
    return keys::NBXIndex::addColumn(index, column) != nullptr;
}

bool NBXKeyMembers::addKeyMember(opf::object* key, opf::object* column) {
    return keys::NBXKeyConstraint::addColumn(key, column);
}

}  // namespace nbx
