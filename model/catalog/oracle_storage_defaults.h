#pragma once
// The built-in values of the Oracle storage, physical and segment attributes:
// what an Oracle object has when neither it, its owners nor its tablespace
// give a value.

#include <cstdint>
#include <memory>

namespace opf {
class abstract_property;
class object;
}  // namespace opf

namespace nbx::catalog {

using storage_value = std::shared_ptr<const opf::abstract_property>;

// The built-in value of the property for the object; null when there is none
// (among them every property outside the Oracle storage groups).
storage_value builtinStorageDefault(const opf::object* o, std::uint32_t property_id);

}  // namespace nbx::catalog
