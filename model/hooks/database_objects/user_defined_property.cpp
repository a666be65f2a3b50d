// A user-defined property generated into DDL carries the "Database Object"
// and "SQL Server 2000" marks on the meta property it adds to each object
// type it applies to; one that is not generated carries neither.

#include "hooks/database_objects/user_defined_property.h"

#include <string>

#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

constexpr std::uint32_t generate = 76;
constexpr std::uint32_t database_object_attribute = 1006;
constexpr std::uint32_t sql_server_2000_attribute = 1802;

std::int64_t metaTypeIdOf(const opf::abstract_property* value) {
    if (const auto* v = dynamic_cast<const opf::int_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const opf::long_property*>(value)) return v->value().v;
    if (const auto* v = dynamic_cast<const opf::short_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const opf::uint_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const opf::long_long_property*>(value)) return v->value();
    return -1;
}

void markGenerated(opf::meta_property& property, bool generated) {
    for (const std::uint32_t attribute : {database_object_attribute, sql_server_2000_attribute}) {
        if (generated) {
            property.set_attribute(attribute, opf::bool_property(true));
        } else {
            (void)property.remove_attribute(attribute);  // absent already: nothing to remove
        }
    }
}

}  // namespace

bool NBXUserDefinedProperty::isUserDefinedProperty(std::uint32_t meta_type) {
    return meta_type == opf::meta_type::user_defined_property;
}

bool NBXUserDefinedProperty::isUserDefinedProperty(const opf::object* o) {
    return o != nullptr && isUserDefinedProperty(o->type());
}

bool NBXUserDefinedProperty::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                     const opf::abstract_property*, const opf::shared_value&,
                                                     opf::object*, opf::object*) {
    if (property_id != generate || o->model() == nullptr) return true;
    const opf::value_ref flag = o->read_property(generate);
    const bool* on = flag.as<bool>();
    const bool generated = on != nullptr && *on;
    const std::string name = opf::object_name(o);
    const opf::value_ref types = o->read_property(opf::property_id::udp_object_types);
    const opf::vector_property* list = types.as_vector();
    if (list == nullptr) return true;
    opf::meta_model& meta = o->model()->meta_model();
    for (const opf::abstract_property* element : list->elements()) {
        const std::int64_t id = metaTypeIdOf(element);
        if (id < 0) continue;
        opf::meta_object* type = meta.meta_object(static_cast<std::uint32_t>(id));
        opf::meta_property* property = type != nullptr ? type->property_by_name(name) : nullptr;
        if (property != nullptr) markGenerated(*property, generated);
    }
    return true;
}

}  // namespace nbx::database_objects
