// Tables between relational and typed: what changes with the kind, why a
// table with foreign-key columns cannot change it, why an object table
// takes no foreign-key column, and the filter of the typed tables of a Type.

#include <string>
#include <vector>

#include "hooks/database_objects/type_implementor.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

// The kinds of box the host shows for the two refusals.
constexpr auto type_change_refused_box = static_cast<NBXException::ExceptionMsgBoxType>(6);
constexpr auto fk_column_refused_box = static_cast<NBXException::ExceptionMsgBoxType>(7);

// Deletes the object's columns of its column type, except `kept`; columns
// already leaving are passed over. False at the first refusal.
bool deleteColumns(opf::object* o, const opf::object* kept) {
    std::vector<opf::object*> columns;
    opf::children_by_type(o, columns, NBXTableOrViewDomain::columnType(o));
    for (opf::object* column : columns) {
        if (column == kept || column->state() != opf::state_normal) continue;
        if (!opf::framework::instance().delete_object(column)) return false;
    }
    return true;
}

bool isTableKindOrView(std::uint32_t t) {
    return object_rules::isTableKind(t) || t == type::view || t == type::internal_view;
}

bool becomeTyped(opf::object* o) {
    const bool table_kind = object_rules::isTableKind(o->type());
    if (table_kind && NBXObject::isOracle(o) && !NBXTableOrView::isNested(o) &&
        NBXTableOrMView::objectIdIndex(o) == nullptr && NBXTableOrMView::createObjectIdIndex(o) == nullptr) {
        return false;
    }
    // An object table's columns come from its Type: its own columns go, and
    // the Type's attributes (supertypes first) give the new ones.
    if (!deleteColumns(o, NBXTableOrMView::nestedTableIdColumn(o))) return false;
    opf::object* type = NBXTableOrViewDomain::ofType(o);
    return type == nullptr || database_objects::NBXTypeImplementor::implementTypeChain(o, type);
}

bool becomeRelational(opf::object* o, bool was_typed) {
    const bool table_kind = object_rules::isTableKind(o->type());
    const bool nested = NBXTableOrView::isNested(o);
    if (was_typed && !deleteColumns(o, table_kind && nested ? NBXTableOrMView::nestedTableIdColumn(o) : nullptr)) {
        return false;
    }
    if (!table_kind) return true;
    if (!NBXTableOrMView::setPkIsObjectId(o, false)) return false;
    opf::object* index = NBXTableOrMView::objectIdIndex(o);
    if (index != nullptr && index->state() == opf::state_normal && !NBXTableOrMView::setObjectIdIndex(o, nullptr)) {
        return false;
    }
    if (nested && NBXTableOrMView::nestedTableColumnValueColumn(o) == nullptr &&
        NBXTableOrMView::createColumnValueColumn(o) == nullptr) {
        return false;
    }
    return true;
}

}  // namespace

bool NBXTableOrView::changeTableType(opf::object* o, bool now_typed, bool was_typed) {
    if (o == nullptr || o->state() != opf::state_normal) return true;
    if (now_typed != was_typed && hasFKs(o)) {
        NBXException::showWarning("Attempting to change the type of table " + opf::object_full_path_name(o) +
                                      ":\n\nOperation disallowed since the table has incoming relations which "
                                      "require foreign keys.",
                                  type_change_refused_box);
        return false;
    }
    return now_typed ? becomeTyped(o) : becomeRelational(o, was_typed);
}

opf::object* NBXTable::createFKColumn(opf::object* table) {
    if (table == nullptr || table->state() != opf::state_normal) return nullptr;
    if (isTable(table) && NBXTableOrViewDomain::isObjectType(table)) {
        NBXException::showWarning("Attempting to add an FK column to object table " +
                                      opf::object_full_path_name(table) +
                                      ":\n\nOperation disallowed since the columns of an object table are based "
                                      "only on the table's type.",
                                  fk_column_refused_box);
        return nullptr;
    }
    return opf::framework::instance().create_object(type::column, table);
}

bool NBXTableOrView::table_or_view_of_type_filter_type::do_it(const opf::object* o) const {
    const bool kept = o != nullptr && isTableKindOrView(o->type()) && NBXTableOrViewDomain::isObjectType(o) &&
                      NBXTableOrViewDomain::ofType(o) == of_type_;
    return !kept;
}

}  // namespace nbx::tables
