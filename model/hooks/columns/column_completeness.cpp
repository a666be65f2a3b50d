// Whether a column has what DDL generation needs of it, with the reasons.

#include <string>
#include <vector>

#include "hooks/columns/column.h"
#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/tables/table.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

bool completenessIsSQLServer2008OrLater(std::uint32_t kind) {
    return kind == 170 || kind == 276 || kind == 306 || (kind >= 348 && kind <= 351);
}

bool isTableKind(const opf::object* o) {
    if (o == nullptr) return false;
    const std::uint32_t t = o->type();
    return t == type::table || t == type::materialized_view || t == type::internal_table || t == type::type_table;
}

// A FILESTREAM column needs a ROWGUIDCOL uniqueidentifier column beside it.
bool filestreamHasRowGuid(const opf::object* column) {
    const opf::object* table = column->owner();
    if (table == nullptr) return true;
    const opf::object* guid = tables::NBXTable::columnOfBuiltinType("uniqueidentifier", table);
    return guid != nullptr && NBXObject::boolProp(guid, is_rowguidcol, false);
}

bool inAnIndex(const opf::object* column) {
    std::vector<opf::object*> holding;
    NBXColumn::indexes(column, holding);
    return !holding.empty();
}

}  // namespace

bool NBXColumn::isComplete(const opf::object* column, std::string* reasons) {
    bool complete = true;
    // Each failure appends its reason; asked without reasons, the first one answers.
    auto fail = [&](const std::string& reason) {
        complete = false;
        if (reasons == nullptr) return;
        if (!reasons->empty()) *reasons += '\n';
        *reasons += reason;
    };
    if (!database_objects::NBXTypeUser::isDatatypeComplete(column, reasons)) {
        complete = false;
        if (reasons == nullptr) return false;
    }
    if (!NBXColumnDomain::checkComplete(column, reasons)) {
        complete = false;
        if (reasons == nullptr) return false;
    }
    if (NBXObject::boolProp(column, is_computed, false)) {
        opf::object* expression = NBXColumnDomain::computedColumnExpression(column);
        if (expression != nullptr && !NBXObject::checkObjectComplete(expression, reasons, false)) {
            complete = false;
            if (reasons == nullptr) return false;
        }
    }
    const std::uint32_t kind = NBXObject::databaseType(column);
    if (completenessIsSQLServer2008OrLater(kind)) {
        if (NBXObject::boolProp(column, uses_filestream, false) && !filestreamHasRowGuid(column)) {
            fail("A Table that has a FILESTREAM Column (" + NBXObject::metaName(column->owner()) +
                 ") must also have a column of the uniqueidentifier data type that has the ROWGUIDCOL attribute.");
            if (reasons == nullptr) return false;
        }
        const opf::object* owner = column->owner();
        if (column->has_property(comment) && isTableKind(owner) && !owner->has_property(schema)) {
            fail("To generate a Comment for Column " + opf::object_full_path_name(column) +
                 ", the Table needs to be assigned a Schema.");
            if (reasons == nullptr) return false;
        }
    }
    if (NBXDatabaseMySQL::isMySQLDatabase(kind) && NBXObject::boolProp(column, auto_increment, false) &&
        !inAnIndex(column))
        fail("An Auto-Increment Column must be part of an Index");
    return complete;
}

}  // namespace nbx::columns
