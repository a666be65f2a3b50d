#include "services/existence.h"

#include <cstdint>

#include "opf/object.h"
#include "opf/property.h"

namespace nbx::services {
namespace {

constexpr std::uint32_t column_type = 7;
constexpr std::uint32_t lob_storage_type = 64;
constexpr std::uint32_t inheritance_dependent_parents = 1226;

bool dependsOnDeepInheritance(const opf::object* o) {
    if (!o->has_local_property(inheritance_dependent_parents)) return false;
    const opf::value_ref parents = o->read_property(inheritance_dependent_parents);
    return parents.as_vector() != nullptr && !parents.as_vector()->empty();
}

}  // namespace

bool isExistenceDependent(const opf::object* o) {
    if (o == nullptr) return false;
    if (o->type() == lob_storage_type) {
        // A column's LOB storage goes with the column anyway.
        const opf::object* owner = o->owner();
        return owner != nullptr && owner->type() != column_type;
    }
    return dependsOnDeepInheritance(o);
}

}  // namespace nbx::services
