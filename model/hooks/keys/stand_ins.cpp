#include "hooks/keys/stand_ins.h"

#include "hooks/keys/key_property_ids.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_property_ids.h"
#include "objects/object_rules.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::keys::stand_in {

bool dataspaceUserAllowsPropToBeSet(const opf::object*, std::uint32_t) { return true; }
bool db2zOSUsingAllowsPropToBeSet(const opf::object*, std::uint32_t) { return true; }

std::int32_t mysqlEngine(const opf::object* o) { return o != nullptr ? NBXObject::intProp(o, prop::engine) : 0; }

std::int16_t typeKind(const opf::object* type) { return NBXObject::shortProp(type, prop::type_kind, 0); }

}  // namespace nbx::keys::stand_in
