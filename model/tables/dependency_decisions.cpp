#include "tables/dependency_decisions.h"

#include "hooks/columns/check_constraint.h"
#include "hooks/columns/default_domain.h"
#include "hooks/database_objects/db2_zos_database.h"
#include "hooks/database_objects/mview.h"
#include "hooks/database_objects/mview_log.h"
#include "hooks/database_objects/mysql_char_set_user.h"
#include "hooks/database_objects/oracle_physical_attributes.h"
#include "hooks/database_objects/role_domain.h"
#include "hooks/database_objects/sqs_fulltext_index.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/keys/index_domain_base.h"
#include "hooks/relations/relation_domain.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/object.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "nbx/object_filters.h"
#include "opf/object.h"

namespace nbx::tables::decisions {

// Each answers true until the behaviour of its type is built, unless its
// type's rule is given here.

bool checkConstraintAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return columns::NBXCheckConstraint::allowsPropToBeSet(o, property_id);
}
// Only a model of a MySQL version: every other family has no collation to follow.
bool isMySQLDatabaseModel(opf::object* o, std::uint32_t) {
    return o != nullptr && o->model() != nullptr &&
           NBXDatabaseMySQL::isMySQLDatabase(NBXModel::databaseType(o->model()));
}
// "3D Width" while "Draw 3D" is on.
bool modelViewDomainAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    constexpr std::uint32_t draw_3d = 1036;
    constexpr std::uint32_t width_3d = 1037;
    return property_id != width_3d || opf::value_of<bool>(*o, draw_3d, false);
}
bool mviewAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return database_objects::NBXMView::allowsPropToBeSet(o, property_id);
}
bool mviewLogAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return database_objects::NBXMViewLog::allowsPropToBeSet(o, property_id);
}
bool mySQLCharSetUserAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return database_objects::NBXMySQLCharSetUser::allowsPropToBeSet(o, property_id);
}
// A table judges its own physical attributes by its organization.
bool physicalAttributesAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return database_objects::NBXOraclePhysicalAttributes::physicalPropAllowed(o, property_id);
}
bool relationDomainAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return relations::NBXRelationDomain::relationDomainAllowsPropToBeSet(o, property_id);
}
bool roleDomainAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return database_objects::NBXRoleDomain::allowsPropToBeSet(o, property_id);
}

bool typedTableAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return nbx::tables::NBXTableOrViewDomain::typedTableAllowsPropToBeSet(o, property_id);
}

bool indexDomainBaseAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return keys::NBXIndexDomainBase::indexTemplateBaseAllowsPropToBeSet(o, property_id);
}

bool filterAllowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return nbx::NBXObjectFilter::allowsPropToBeSet(o, property_id);
}

// "Auto Add Objects" while the contents are not defined by the filters.
bool NBXAttachedType::allowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    constexpr std::uint32_t auto_add_objects = 92;
    constexpr std::uint32_t content_is_defined_by_filter = 1167;
    return property_id != auto_add_objects || !opf::value_of<bool>(*o, content_is_defined_by_filter, false);
}
bool NBXDB2zOSDatabase::allowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return database_objects::NBXDB2zOSDatabase::allowsPropToBeSet(o, property_id);
}
bool NBXDefaultDomain::allowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return columns::NBXDefaultDomain::allowsPropToBeSet(o, property_id);
}
bool NBXSQSFulltextIndex::allowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return database_objects::NBXSQSFulltextIndex::allowsPropToBeSet(o, property_id);
}
bool NBXTypeUserProperties::allowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    return database_objects::NBXTypeUserProperties::allowsPropToBeSet(o, property_id);
}

}  // namespace nbx::tables::decisions
