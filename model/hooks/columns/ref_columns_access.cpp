// REF columns as the column page shows them (nbx/ref_columns.h), over the
// hooks of datatype users, tables and columns.

#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/tables/table_or_view.h"
#include "nbx/ref_columns.h"
#include "opf/object.h"

namespace nbx {

using database_objects::NBXTypeUserProperties;

bool NBXRefColumns::isRef(const opf::object* column) {
    return column != nullptr && NBXTypeUserProperties::isRef(column);
}

opf::object* NBXRefColumns::refType(const opf::object* column) {
    return column != nullptr ? NBXTypeUserProperties::refType(column) : nullptr;
}

std::int16_t NBXRefColumns::refConstraintType(const opf::object* column) {
    return column != nullptr ? NBXTypeUserProperties::refConstraintType(column) : -1;
}

opf::object* NBXRefColumns::refScopeTable(const opf::object* column) {
    return column != nullptr ? NBXTypeUserProperties::refScopeTable(column) : nullptr;
}

std::vector<opf::object*> NBXRefColumns::tablesOfType(const opf::object* root, const opf::object* objectType) {
    std::vector<opf::object*> out;
    if (root == nullptr || objectType == nullptr) return out;
    const tables::NBXTableOrView::table_or_view_of_type_filter_type rejects(objectType);
    // The filter keeps what it answers false for.
    for (opf::object* child : root->children())
        if (!rejects.do_it(child)) out.push_back(child);
    return out;
}

opf::object* NBXRefColumns::refRelation(const opf::object* column) {
    return column != nullptr ? columns::NBXTableOrViewColumn::refRelation(column) : nullptr;
}

}  // namespace nbx
