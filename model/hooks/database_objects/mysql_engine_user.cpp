#include "hooks/database_objects/mysql_engine_user.h"

#include "hooks/columns/domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t engine_prop = 597;

std::unique_ptr<opf::abstract_property> engineOf(const opf::object* o) {
    if (o == nullptr) return nullptr;
    const opf::value_ref v = o->read_property(engine_prop);
    const std::int32_t* held = v.as<std::int32_t>();
    return held != nullptr ? std::make_unique<opf::int_property>(*held) : nullptr;
}

}  // namespace

NBXMySQLEngineUser::ENGINE_TYPE NBXMySQLEngineUser::engine(const opf::object* o) {
    return static_cast<ENGINE_TYPE>(NBXObject::intProp(o, engine_prop));
}

bool NBXMySQLEngineUser::setEngine(opf::object* o, ENGINE_TYPE engine) {
    return o != nullptr && o->set_property(engine_prop, opf::int_property(engine));
}

bool NBXMySQLEngineUser::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return !value_found && property_id == engine_prop;
}

bool NBXMySQLEngineUser::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                 std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != engine_prop || value != nullptr || o->type() == opf::meta_type::model) return true;
    if (columns::NBXDomain::isDomain(o) || !NBXObject::isMySQL(o) || o->model() == nullptr) return true;
    switch (o->type()) {
    case meta_type::logfile_group:
    case meta_type::tablespace: value = std::make_unique<opf::int_property>(NDB); break;
    case meta_type::partition:
    case meta_type::subpartition: value = engineOf(o->owner()); break;
    default: value = engineOf(o->model()->as_object()); break;
    }
    return true;
}

}  // namespace nbx::database_objects
