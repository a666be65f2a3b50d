#include "hooks/database_objects/schema.h"

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace {

constexpr std::uint32_t schema_default_tablespace = 131;
constexpr std::uint32_t model_default_tablespace = 426;

}  // namespace

bool NBXSchema::isSchema(std::uint32_t type) { return type == meta_type::schema; }
bool NBXSchema::isSchema(const opf::object* o) { return o != nullptr && isSchema(o->type()); }

bool NBXSchema::isSchemaUser(const opf::object* o) {
    if (o == nullptr) return false;
    if (o->type() != meta_type::table && o->type() != meta_type::view && o->type() != meta_type::materialized_view)
        return false;
    const opf::object* owner = o->owner();
    return owner != nullptr && owner->type() == opf::meta_type::model;
}

// A schema without a tablespace of its own takes the model's.
bool NBXSchema::ns_post_prop_get_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                 std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != schema_default_tablespace || value != nullptr) return true;
    if (o->is_not_inheritable(schema_default_tablespace) || o->model() == nullptr) return true;
    const opf::object* root = o->model()->as_object();
    if (root == nullptr || !root->has_property(model_default_tablespace)) return true;
    value = std::make_unique<opf::reference_property>(NBXObject::referenceProp(root, model_default_tablespace));
    return true;
}

}  // namespace nbx::database_objects
