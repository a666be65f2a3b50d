#include "hooks/database_objects/db2_zos_sto_group.h"

#include <memory>
#include <string>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t sto_group_catalog = 991;
constexpr std::uint32_t sto_group_catalog_name = 1091;

// The catalog of the model named `name` (letter case aside), made when there
// is none.
opf::object* catalogNamed(opf::object* root, const std::string& name) {
    if (opf::object* found = opf::child_by_name(root, name, meta_type::catalog, true)) return found;
    opf::object* made = opf::framework::instance().create_object(meta_type::catalog, root);
    if (made == nullptr) return nullptr;
    if (!made->set_property(opf::property_id::name, opf::string_property(name))) return nullptr;
    return made;
}

}  // namespace

bool NBXDB2zOSStoGroup::isDB2zOSStoGroup(std::uint32_t type) { return type == meta_type::storage_group; }
bool NBXDB2zOSStoGroup::isDB2zOSStoGroup(const opf::object* o) { return o != nullptr && isDB2zOSStoGroup(o->type()); }

// A catalog typed by name becomes a reference, and the typed text goes.
bool NBXDB2zOSStoGroup::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property* new_value, const opf::shared_value&,
                                                opf::object*, opf::object*) {
    if (property_id != sto_group_catalog_name) return true;
    const auto* text = dynamic_cast<const opf::string_property*>(new_value);
    if (text == nullptr || text->value().empty()) return true;
    const std::string& name = text->value();
    const opf::object* current = NBXObject::referenceProp(o, sto_group_catalog);
    if (current != nullptr && opf::object_name(current) == name) return true;
    opf::object* root = o->model() != nullptr ? o->model()->as_object() : nullptr;
    if (root == nullptr) return true;
    opf::object* catalog = catalogNamed(root, name);
    if (catalog == nullptr) return false;
    if (!o->set_property(sto_group_catalog, opf::reference_property(catalog))) return false;
    return o->delete_property(sto_group_catalog_name);
}

bool NBXDB2zOSStoGroup::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == sto_group_catalog_name && !value_found;
}

bool NBXDB2zOSStoGroup::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != sto_group_catalog_name || value != nullptr) return true;
    const opf::object* catalog = NBXObject::referenceProp(o, sto_group_catalog);
    if (catalog != nullptr) value = std::make_unique<opf::string_property>(opf::object_name(catalog));
    return true;
}

}  // namespace nbx::database_objects
