// The valid values of a selection of columns, read for the column page.

#include "nbx/column_values.h"

#include "hooks/columns/column_domain.h"
#include "hooks/database_objects/type_user.h"

namespace nbx {

bool NBXColumnValues::requiresValidValues(const selection& columns, bool* mixed) {
    return columns::NBXColumnDomain::requiresValidValues(columns, mixed);
}

opf::object* NBXColumnValues::validValuesList(const opf::object* column) {
    return database_objects::NBXTypeUser::validValuesList(column);
}

}  // namespace nbx
