// What the DB2 organisation pages read (nbx/db2_organization.h), over the
// hooks of dimensions, key sequences, columns and column lists.

#include "hooks/columns/column.h"
#include "hooks/columns/column_references.h"
#include "hooks/database_objects/db2_dimension.h"
#include "hooks/database_objects/db2_key_sequence.h"
#include "nbx/db2_organization.h"

namespace nbx {

using database_objects::NBXDB2Dimension;
using database_objects::NBXDB2KeySequence;

bool NBXDB2Organization::isDimension(const opf::object* o) { return NBXDB2Dimension::isDB2Dimension(o); }
bool NBXDB2Organization::isKeySequence(const opf::object* o) { return NBXDB2KeySequence::isDB2KeySequence(o); }
bool NBXDB2Organization::canBeDimensionColumn(const opf::object* column) {
    return column != nullptr && columns::NBXColumn::canBeDB2DimensionColumn(column);
}
bool NBXDB2Organization::canBeInKeySequence(const opf::object* column) {
    return column != nullptr && columns::NBXColumn::canBeInDB2KeySequence(column);
}
opf::object* NBXDB2Organization::keySequenceColumn(const opf::object* keySequence) {
    return keySequence != nullptr ? NBXDB2KeySequence::column(keySequence) : nullptr;
}
bool NBXDB2Organization::keySequenceUsesColumn(const opf::object* keySequence, const opf::object* column) {
    return keySequence != nullptr && NBXDB2KeySequence::usesColumn(keySequence, column);
}
std::int32_t NBXDB2Organization::columnPosition(const opf::object* o, const opf::object* column) {
    const std::uint32_t at = columns::NBXColumnReferences::columnPosition(o, column);
    return at == columns::NBXColumnReferences::not_found ? -1 : static_cast<std::int32_t>(at);
}

}  // namespace nbx
