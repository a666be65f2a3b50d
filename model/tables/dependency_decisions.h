#pragma once
// The decision functions the rule tables name: whether a property may have a
// value on an object, and whether a rule applies to an object. They belong
// to the types that own the tables and are filled in with those types'
// behaviour; until then every one of them answers true.

#include <cstdint>

#include "tables/property_dependency.h"

namespace nbx::tables {

using NBXPropertyDependency::decision_function;

namespace decisions {

bool checkConstraintAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
bool indexDomainBaseAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
bool isMySQLDatabaseModel(opf::object* o, std::uint32_t property_id);
bool modelViewDomainAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
bool mviewAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
bool mviewLogAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
bool mySQLCharSetUserAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
bool physicalAttributesAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
bool relationDomainAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
bool roleDomainAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
bool typedTableAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
// Which properties of a trigger its constraint settings allow (the trigger
// rule table's test; defined with the trigger rules).
bool triggerAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
// The filter's own rule (NBXObjectFilter::allowsPropToBeSet).
bool filterAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);
// Which properties of a view its datatype, OID settings, Under Table and
// check option allow, in the model's database.
bool viewAllowsPropToBeSet(opf::object* o, std::uint32_t property_id);

namespace NBXAttachedType {
bool allowsPropToBeSet(opf::object* o, std::uint32_t property_id);
}
namespace NBXDB2zOSDatabase {
bool allowsPropToBeSet(opf::object* o, std::uint32_t property_id);
}
namespace NBXDefaultDomain {
bool allowsPropToBeSet(opf::object* o, std::uint32_t property_id);
}
namespace NBXSQSFulltextIndex {
bool allowsPropToBeSet(opf::object* o, std::uint32_t property_id);
}
namespace NBXTypeUserProperties {
bool allowsPropToBeSet(opf::object* o, std::uint32_t property_id);
}

}  // namespace decisions
}  // namespace nbx::tables
