// Which meta types, properties and compositions exist in a database kind:
// meta filters over the version attributes and the "Does not Exist In" and
// "Does not Reverse Engineer from" flags. Every filter answered is the
// caller's.

#include "catalog/kind_table.h"
#include "catalog/version_types.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"

namespace nbx {
namespace {

using catalog::family;

opf::meta_filter_ptr flag(std::uint32_t attribute, bool value) {
    return opf::factor(attribute, opf::bool_property(value));
}

opf::meta_filter_ptr without(opf::meta_filter_ptr filter, std::uint32_t attribute) {
    return opf::both(std::move(filter), opf::negate(flag(attribute, true)));
}

// The family's flag and, for the versions that have one, their own extra flag.
std::vector<std::uint32_t> family_flags(std::uint32_t kind, bool reverseEngineering) {
    const auto f = catalog::familyOf(kind);
    if (!f) return {};
    switch (*f) {
    case family::oracle:
        return {reverseEngineering ? meta_attr::does_not_reverse_engineer_from_oracle
                                   : meta_attr::does_not_exist_in_oracle};
    case family::mysql:
        return {reverseEngineering ? meta_attr::does_not_reverse_engineer_from_mysql
                                   : meta_attr::does_not_exist_in_mysql};
    case family::odbc:
        return {reverseEngineering ? meta_attr::does_not_reverse_engineer_from_odbc
                                   : meta_attr::does_not_exist_in_odbc};
    case family::sql_server:
        if (kind == meta_type::sql_server_azure)
            return reverseEngineering
                       ? std::vector<std::uint32_t>{meta_attr::does_not_reverse_engineer_from_sql_server,
                                                    meta_attr::does_not_reverse_engineer_from_sql_server_azure}
                       : std::vector<std::uint32_t>{meta_attr::does_not_exist_in_sql_server,
                                                    meta_attr::does_not_exist_in_sql_server_azure};
        return {reverseEngineering ? meta_attr::does_not_reverse_engineer_from_sql_server
                                   : meta_attr::does_not_exist_in_sql_server};
    case family::sql_server_compact:
        return reverseEngineering ? std::vector<std::uint32_t>{meta_attr::does_not_reverse_engineer_from_sql_server,
                                                               meta_attr::does_not_reverse_engineer_from_sql_server_ce}
                                  : std::vector<std::uint32_t>{meta_attr::does_not_exist_in_sql_server,
                                                               meta_attr::does_not_exist_in_sql_server_ce};
    case family::db2_luw:
        return {reverseEngineering ? meta_attr::does_not_reverse_engineer_from_db2 : meta_attr::does_not_exist_in_db2};
    case family::db2_zos:
        return {reverseEngineering ? meta_attr::does_not_reverse_engineer_from_db2_zos
                                   : meta_attr::does_not_exist_in_db2_zos};
    case family::access:
        return {reverseEngineering ? meta_attr::does_not_reverse_engineer_from_access
                                   : meta_attr::does_not_exist_in_access};
    case family::postgresql:
        return {reverseEngineering ? meta_attr::does_not_reverse_engineer_from_pgsql
                                   : meta_attr::does_not_exist_in_pgsql};
    case family::logical:
    case family::conceptual:
        // Models of the neutral kinds are never read back from a server.
        if (reverseEngineering) return {};
        return {meta_attr::does_not_exist_in_logical};
    case family::ctree:
        return {reverseEngineering ? meta_attr::does_not_reverse_engineer_from_c_treeace
                                   : meta_attr::does_not_exist_in_c_treeace};
    }
    return {};
}

opf::meta_object* meta_type_of(std::uint32_t id) { return opf::framework::instance().meta_model().meta_object(id); }

}  // namespace

opf::meta_filter_ptr NBXDatabase::databaseMetaFilter1(std::uint32_t kind) {
    const std::uint32_t version = databaseAttribute(kind);
    // The predecessor's filter, or for a family's first version the Database
    // Object flag. A version without an attribute of its own (Conceptual)
    // tests its predecessor's, and so answers exactly as its predecessor.
    const std::uint32_t predecessor = catalog::predecessorVersion(kind);
    opf::meta_filter_ptr earlier =
        predecessor != 0 ? databaseMetaFilter1(predecessor) : flag(meta_attr::database_object, true);
    return opf::both(opf::either(flag(version, true), std::move(earlier)), opf::negate(flag(version, false)));
}

opf::meta_filter_ptr NBXDatabase::databaseMetaFilter(std::uint32_t kind, bool excludeInternal) {
    opf::meta_filter_ptr filter = databaseMetaFilter1(kind);
    if (excludeInternal) filter = without(std::move(filter), opf::meta_attr::internal);
    return without(std::move(filter), opf::meta_attr::deprecated);
}

std::vector<std::uint32_t> NBXDatabase::doesNotExistInDatabaseAttributes(std::uint32_t kind) {
    std::vector<std::uint32_t> ids{meta_attr::does_not_exist_in_database};
    for (std::uint32_t id : family_flags(kind, false)) ids.push_back(id);
    return ids;
}

std::vector<std::uint32_t> NBXDatabase::databasShouldNotBeReversedEngineeredAttributes(std::uint32_t kind) {
    std::vector<std::uint32_t> ids{meta_attr::does_not_reverse_engineer_from_any_database};
    for (std::uint32_t id : family_flags(kind, true)) ids.push_back(id);
    return ids;
}

opf::meta_filter_ptr NBXDatabase::databaseRECompareMetaModelFilter(std::uint32_t kind, bool) {
    opf::meta_filter_ptr filter =
        kind == meta_type::generic_database ? flag(meta_attr::database_object, true) : databaseMetaFilter(kind, true);
    for (std::uint32_t id : doesNotExistInDatabaseAttributes(kind)) filter = without(std::move(filter), id);
    for (std::uint32_t id : databasShouldNotBeReversedEngineeredAttributes(kind))
        filter = without(std::move(filter), id);
    for (std::uint32_t id : {meta_attr::vb_script_evaluation, opf::meta_attr::skip_in_compare,
                             opf::meta_attr::skip_in_compare_other, meta_attr::is_database_script,
                             meta_attr::exclude_in_database_compare, meta_attr::drawable_template_explorer_object})
        filter = without(std::move(filter), id);
    return filter;
}

bool NBXDatabase::supportsObjectType(std::uint32_t kind, std::uint32_t type) {
    const opf::meta_object* meta = meta_type_of(type);
    return meta && databaseMetaFilter(kind, true)->evaluate(*meta);
}

bool NBXDatabase::supportsPartitioning(std::uint32_t kind) { return supportsObjectType(kind, meta_type::partition); }

bool NBXDatabase::supportsObjectProperty(std::uint32_t kind, std::uint32_t type, std::uint32_t property) {
    const opf::meta_object* meta = meta_type_of(type);
    const opf::meta_property* metaProperty = meta ? meta->property(property) : nullptr;
    return metaProperty && databaseMetaFilter(kind, true)->evaluate(*metaProperty);
}

}  // namespace nbx
