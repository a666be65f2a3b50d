// Which properties of an object take part in a compare: those a model of
// its kind stores for it in a way the other side could hold too.

#include "edit_services/compare_exclude_rules.h"
#include "hooks/columns/default_domain.h"
#include "hooks/database_objects/oracle_physical_attributes.h"
#include "hooks/keys/index.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace nbx::compare_rules {
namespace {

constexpr std::uint32_t comparability_table = 6;
constexpr std::uint32_t comparability_column = 7;
constexpr std::uint32_t comparability_index = 11;
constexpr std::uint32_t comparability_relation = 12;
constexpr std::uint32_t comparability_organization = 371;
constexpr std::uint32_t comparability_index_organized = 2;
constexpr std::uint32_t comparability_default_object = 814;
constexpr std::uint32_t comparability_fk_index = 308;

// The storage properties an index-organized Oracle table keeps with its
// primary key instead.
bool comparabilityHeapStorageProp(std::uint32_t property_id) {
    switch (property_id) {
    case 127:
    case 131:
    case 395:
    case 400:
    case 787: return true;
    default: return database_objects::NBXOraclePhysicalAttributes::isOraclePhysicalAttributesProp(property_id);
    }
}

}  // namespace

bool propertyCanBeCompared(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return true;
    switch (o->type()) {
    case comparability_table:
        if (!NBXDatabaseOracle::isOracleDatabase(NBXObject::databaseType(o)) ||
            !comparabilityHeapStorageProp(property_id))
            return true;
        return NBXObject::shortProp(o, comparability_organization, 0) != comparability_index_organized;
    case comparability_column: {
        if (property_id != comparability_default_object) return true;
        if (!NBXDatabaseSQLServer::isSQLServerDatabase(NBXObject::databaseType(o))) return false;
        const opf::object* defaultObject = NBXObject::referenceProp(o, comparability_default_object);
        return defaultObject == nullptr || columns::NBXDefaultDomain::generateAsDefault(defaultObject);
    }
    case comparability_index: return keys::NBXIndex::allowPropToBeCompared(o, property_id);
    case comparability_relation:
        return property_id != comparability_fk_index || NBXModel::autoCreateFKIndex(o->model());
    default: return true;
    }
}

}  // namespace nbx::compare_rules
