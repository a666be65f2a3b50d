// The effective Oracle storage, physical and segment attributes of an object,
// and the object that decides which of them apply.

#include <memory>
#include <typeinfo>

#include "catalog/oracle_storage_ids.h"
#include "catalog/oracle_storage_lookup.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx {

bool NBXDatabaseOracle::effectiveStorageProperty(const opf::object* o, std::uint32_t property_id,
                                                 std::unique_ptr<opf::abstract_property>& value) {
    if (!catalog::isOracleSegmentAttributesProp(property_id)) return false;
    if (o == nullptr || (value != nullptr && opf::defines_property(o, property_id))) return true;
    catalog::storage_lookup lookup;
    if (const catalog::storage_value found = lookup.derived(o, property_id)) value.reset(found->clone());
    return true;
}

opf::object* NBXDatabaseOracle::physicalAttributesOwner(const opf::object* o) {
    opf::object* owner = o != nullptr ? o->owner() : nullptr;
    while (owner != nullptr && owner->type() == meta_type::overflow_storage) owner = owner->owner();
    return owner;
}

bool NBXDatabaseOracle::setPhysicalProp(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value,
                                        bool* wasSet) {
    if (wasSet != nullptr) *wasSet = false;
    if (o == nullptr) return false;
    const opf::value_ref current = o->read_property(property_id);
    const opf::abstract_property* held = current.get();
    // Values of different classes never compare equal (equals assumes one class).
    if (held != nullptr && typeid(*held) == typeid(value) && value.equals(held)) return true;
    const bool set = o->set_property(property_id, value);
    if (wasSet != nullptr) *wasSet = set;
    return set;
}

}  // namespace nbx
