// Whether an object (a column or a like object) may be a member of an index,
// a full-text index or a key, judged by the datatype it uses. Alias Types are
// followed to their base; an alias chain that comes back to itself has no
// base and is refused.

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/catalog_ids.h"
#include "catalog/object_queries.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/object.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

using namespace catalog;

// Remembers the objects a rule walked through; a second visit ends the walk.
class alias_walk {
public:
    bool first_visit(const opf::object* o) {
        if (std::find(seen_.begin(), seen_.end(), o) != seen_.end()) return false;
        seen_.push_back(o);
        return true;
    }

private:
    std::vector<const opf::object*> seen_;
};

// The Type the object uses with aliases followed to their base; null when there is none.
const opf::object* unaliased_datatype(const opf::object* o) {
    alias_walk walk;
    const opf::object* type = datatypeOf(o);
    while (type != nullptr && typeKind(type) == alias_type) {
        if (!walk.first_visit(type)) return nullptr;
        type = datatypeOf(type);
    }
    return type;
}

bool catalog_allows_index(const opf::object* type) {
    const std::optional<NBXMetaDatatype> entry = metaDatatypeOf(type);
    return !entry || entry->canBeUsedForIndex();
}

// The datatype, followed through aliases, is named REF.
bool is_ref(const opf::object* o) {
    const opf::object* type = unaliased_datatype(o);
    return type != nullptr && opf::equals_no_case(nameOf(type), "REF");
}

}  // namespace

bool NBXDatabase::canBeIndexedByDatatype(const opf::object* o) {
    const opf::object* type = unaliased_datatype(o);
    if (type == nullptr) return false;
    switch (typeKind(type)) {
    case external_type: return true;
    case scalar_type:
    case enum_type: return catalog_allows_index(type);
    default: return false;
    }
}

bool NBXDatabase::canBeIndexMember(std::uint32_t kind, const opf::object* o) {
    if (NBXDatabaseOracle::isOracleDatabase(kind)) return NBXDatabaseOracle::canBeIndexMember(o);
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return NBXDatabaseSQLServer::canBeKeyMember(o);
    return canBeIndexedByDatatype(o);
}

bool NBXDatabase::canBeFulltextIndexMember(std::uint32_t kind, const opf::object* o) {
    if (NBXDatabaseOracle::isOracleDatabase(kind)) return NBXDatabaseOracle::canBeIndexMember(o);
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return NBXDatabaseSQLServer::canBeFulltextIndexMember(o);
    return canBeIndexedByDatatype(o);
}

bool NBXDatabase::canBeKeyMember(std::uint32_t kind, const opf::object* o) {
    if (NBXDatabaseOracle::isOracleDatabase(kind)) {
        if (datatypeOf(o) == nullptr) return false;
        if (isTableOrMViewColumn(o) && is_ref(o)) return false;
        return canBeIndexedByDatatype(o);
    }
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) return NBXDatabaseSQLServer::canBeKeyMember(o);
    if (isDB2Family(kind)) {
        if (datatypeOf(o) == nullptr) return false;
        if (isTableOrMViewColumn(o) && boolProp(o, catalog_property::row_change_timestamp, false)) return false;
        return NBXDatabaseDB2::canBeKeyMember(o);
    }
    return canBeIndexedByDatatype(o);
}

bool NBXDatabase::canBeVarrayElementType(std::uint32_t kind, const opf::object* type) {
    if (!NBXDatabaseDB2::isDB2Database(kind)) return true;
    const opf::object* builtin = resolveBuiltinType(type);
    if (builtin == nullptr) return false;
    static constexpr const char* refused[] = {"LONG VARCHAR", "LONG VARGRAPHIC", "REF", "DB2SECURITYLABEL", "XML"};
    const std::string name = nameOf(builtin);
    return std::none_of(std::begin(refused), std::end(refused), [&name](const char* r) { return name == r; });
}

bool NBXDatabaseOracle::canBeIndexMember(const opf::object* o) {
    if (datatypeOf(o) == nullptr) return false;
    if (isTableOrMViewColumn(o) && is_ref(o)) {
        std::int16_t constraint = -1;
        if (!getShortPropValue(o, catalog_property::ref_constraint_type, constraint)) return false;
        opf::object* scope = nullptr;
        return (constraint == NBXDatabaseOracle::ScopeIs || constraint == NBXDatabaseOracle::References) &&
               getObjectPropValue(o, catalog_property::ref_scope_table, scope) && scope != nullptr;
    }
    return NBXDatabase::canBeIndexedByDatatype(o);
}

bool NBXDatabaseSQLServer::canBeKeyMember(const opf::object* o) {
    alias_walk walk;
    // An alias is judged as the member itself: its own base Type and its own length.
    for (const opf::object* member = o; member != nullptr;) {
        if (!walk.first_visit(member) || !NBXDatabase::canBeIndexedByDatatype(member)) return false;
        const opf::object* type = datatypeOf(member);
        if (type == nullptr) return false;
        if (isTableOrMViewColumn(member) && (boolProp(member, catalog_property::is_column_set, false) ||
                                             boolProp(member, catalog_property::is_sparse, false)))
            return false;
        if (typeKind(type) == alias_type) {
            member = type;
            continue;
        }
        if (typeKind(type) != scalar_type) return true;
        const std::string name = nameOf(type);
        if (opf::equals_no_case(name, "varchar") || opf::equals_no_case(name, "nvarchar") ||
            opf::equals_no_case(name, "varbinary")) {
            std::int64_t length = 0;
            return !(getLongLongPropValue(member, catalog_property::datatype_length, length) && length == -1);
        }
        return true;
    }
    return false;
}

bool NBXDatabaseSQLServer::canBeFulltextIndexMember(const opf::object* o) {
    static constexpr const char* text_types[] = {"char",  "varchar", "nchar", "nvarchar", "text",
                                                 "ntext", "image",   "xml",   "varbinary"};
    alias_walk walk;
    for (const opf::object* member = o; member != nullptr && walk.first_visit(member);) {
        const opf::object* type = datatypeOf(member);
        if (type == nullptr) return false;
        if (typeKind(type) == alias_type) {
            member = type;
            continue;
        }
        if (typeKind(type) != scalar_type) return true;
        const std::string name = nameOf(type);
        return std::any_of(std::begin(text_types), std::end(text_types),
                           [&name](const char* t) { return opf::equals_no_case(name, t); });
    }
    return false;
}

bool NBXDatabaseDB2::canBeKeyMember(const opf::object* o) {
    alias_walk walk;
    for (const opf::object* member = o; member != nullptr && walk.first_visit(member);) {
        const opf::object* type = datatypeOf(member);
        if (type == nullptr) return false;
        switch (typeKind(type)) {
        case varray_type:
        case table_type: return false;
        case alias_type: member = type; continue;
        case external_type: return true;
        default: return catalog_allows_index(type);
        }
    }
    return false;
}

}  // namespace nbx
