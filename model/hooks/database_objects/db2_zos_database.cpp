#include "hooks/database_objects/db2_zos_database.h"

#include <memory>
#include <string>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::database_objects {
namespace {

namespace zos_db_prop {
constexpr std::uint32_t encoding_scheme = 901;
constexpr std::uint32_t bufferpool = 951;
constexpr std::uint32_t storage_group = 992;
constexpr std::uint32_t index_bufferpool = 1041;
constexpr std::uint32_t workfile = 1042;
constexpr std::uint32_t member_name = 1043;
constexpr std::uint32_t bufferpool_name = 1086;
constexpr std::uint32_t index_bufferpool_name = 1087;
}  // namespace zos_db_prop

opf::object* zosModelObject(const opf::object* o) { return o->model() != nullptr ? o->model()->as_object() : nullptr; }

// The reference a bufferpool name stands for; 0 for other properties.
std::uint32_t bufferpoolOfName(std::uint32_t property_id) {
    switch (property_id) {
    case zos_db_prop::bufferpool_name: return zos_db_prop::bufferpool;
    case zos_db_prop::index_bufferpool_name: return zos_db_prop::index_bufferpool;
    default: return 0;
    }
}

// The bufferpool of the model named `name` (letter case aside), made when
// there is none.
opf::object* bufferpoolNamed(opf::object* root, const std::string& name) {
    if (opf::object* found = opf::child_by_name(root, name, meta_type::bufferpool, true)) return found;
    opf::object* made = opf::framework::instance().create_object(meta_type::bufferpool, root);
    if (made == nullptr) return nullptr;
    if (!made->set_property(opf::property_id::name, opf::string_property(name))) return nullptr;
    return made;
}

// A bufferpool typed by name becomes a reference to the bufferpool of that
// name, and the typed text goes.
bool nameBecomesBufferpool(opf::object* o, std::uint32_t name_property, const opf::abstract_property* new_value) {
    const std::uint32_t target = bufferpoolOfName(name_property);
    const auto* text = dynamic_cast<const opf::string_property*>(new_value);
    if (text == nullptr || text->value().empty()) return true;
    const std::string& name = text->value();
    const opf::object* current = NBXObject::referenceProp(o, target);
    if (current != nullptr && opf::object_name(current) == name) return true;
    opf::object* root = zosModelObject(o);
    if (root == nullptr) return true;
    opf::object* pool = bufferpoolNamed(root, name);
    if (pool == nullptr) return false;
    if (!o->set_property(target, opf::reference_property(pool))) return false;
    return o->delete_property(name_property);
}

const NBXPropertyDependency::rule_table& zosDatabaseRules() {
    return tables::dependencyRules(tables::table_owner::db2_zos_database);
}

}  // namespace

bool NBXDB2zOSDatabase::isDB2zOSDatabase(std::uint32_t type) { return type == meta_type::database; }
bool NBXDB2zOSDatabase::isDB2zOSDatabase(const opf::object* o) { return o != nullptr && isDB2zOSDatabase(o->type()); }

bool NBXDB2zOSDatabase::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    switch (property_id) {
    case zos_db_prop::encoding_scheme: return !NBXObject::boolProp(o, zos_db_prop::workfile, false);
    case zos_db_prop::member_name: return NBXObject::boolProp(o, zos_db_prop::workfile, false);
    default: return true;
    }
}

bool NBXDB2zOSDatabase::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property* new_value, const opf::shared_value&,
                                                opf::object*, opf::object*) {
    if (!zosDatabaseRules().apply_rules(o, property_id)) return false;
    if (bufferpoolOfName(property_id) == 0) return true;
    return nameBecomesBufferpool(o, property_id, new_value);
}

bool NBXDB2zOSDatabase::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                   opf::object*) {
    return zosDatabaseRules().apply_rules(o, property_id);
}

bool NBXDB2zOSDatabase::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    if (value_found) return false;
    switch (property_id) {
    case zos_db_prop::encoding_scheme:
    case zos_db_prop::bufferpool:
    case zos_db_prop::storage_group:
    case zos_db_prop::index_bufferpool:
    case zos_db_prop::bufferpool_name:
    case zos_db_prop::index_bufferpool_name: return true;
    default: return false;
    }
}

// A database without its own settings shows the model's; a bufferpool shows
// its name.
bool NBXDB2zOSDatabase::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr) return true;
    switch (property_id) {
    case zos_db_prop::encoding_scheme:
    case zos_db_prop::bufferpool:
    case zos_db_prop::storage_group:
    case zos_db_prop::index_bufferpool: {
        const opf::object* root = zosModelObject(o);
        if (root == nullptr) return true;
        const std::shared_ptr<opf::abstract_property> model_value = root->get_property(property_id);
        if (model_value) value.reset(model_value->clone());
        return true;
    }
    case zos_db_prop::bufferpool_name:
    case zos_db_prop::index_bufferpool_name: {
        const opf::object* pool = NBXObject::referenceProp(o, bufferpoolOfName(property_id));
        if (pool != nullptr) value = std::make_unique<opf::string_property>(opf::object_name(pool));
        return true;
    }
    default: return true;
    }
}

}  // namespace nbx::database_objects
