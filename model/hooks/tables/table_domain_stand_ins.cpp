#include "hooks/tables/table_domain_stand_ins.h"

#include <initializer_list>

#include "hooks/tables/table_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::tables::stand_in {

namespace {

constexpr std::uint32_t tablespace = 131;
constexpr std::uint32_t logging = 127;
constexpr std::uint32_t pctfree = 145;
constexpr std::uint32_t pctused = 146;
constexpr std::uint32_t initrans = 147;
constexpr std::uint32_t maxtrans = 148;
constexpr std::uint32_t temporary = 530;

}  // namespace

bool partitionableDomainAllowsPropToBeSet(const opf::object*, std::uint32_t) { return true; }

bool dataspaceUserAllowsPropToBeSet(const opf::object*, std::uint32_t) { return true; }

bool partitionableObjectAllowsPropToBeSet(const opf::object*, std::uint32_t) { return true; }

bool oracleSegmentPropAllowed(const opf::object* o, std::uint32_t property_id) {
    switch (property_id) {
    case pctfree:
    case initrans: return !NBXTableDomain::isClustered(o);
    case pctused: return !NBXTableDomain::isClustered(o) && !NBXTableDomain::isIndexOrganized(o);
    case logging: return NBXObject::intProp(o, temporary) == 0;
    default: return true;
    }
}

bool allowSegmentAttributes(opf::object* o, bool allow) {
    for (const std::uint32_t property_id : {tablespace, logging, pctfree, pctused, initrans, maxtrans}) {
        if (!opf::allow_property(o, property_id, allow, true)) return false;
    }
    return true;
}

bool keepOverflowStorage(opf::object* o) {
    opf::object* storage = o->child_at(meta_type::overflow_storage, 0);
    if (NBXTableDomain::overflow(o)) {
        return storage != nullptr ||
               opf::framework::instance().create_object(meta_type::overflow_storage, o) != nullptr;
    }
    return storage == nullptr || opf::framework::instance().delete_object(storage);
}

}  // namespace nbx::tables::stand_in
