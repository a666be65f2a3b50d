#include "privilege_builder.h"

#include <string>
#include <vector>

#include "model_edits.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "property_ids.h"

namespace qmparser {

namespace {

namespace type = nbx::meta_type;

// The role's Object Privilege of that type on the object, or null.
opf::object* privilege_held(const opf::object* role, std::int32_t privilege_type, const opf::object* object) {
    const std::size_t count = role->num_children_of_type(type::object_privilege);
    for (std::size_t i = 0; i < count; ++i) {
        const opf::object* privilege = role->child_at(type::object_privilege, static_cast<std::uint32_t>(i));
        if (opf::value_of<std::int32_t>(*privilege, prop::privilege_type, -1) == privilege_type &&
            opf::value_of<opf::object*>(*privilege, prop::privileged_object, nullptr) == object) {
            return const_cast<opf::object*>(privilege);
        }
    }
    return nullptr;
}

void grant(opf::object* role, std::int32_t privilege_type, opf::object* object) {
    if (privilege_held(role, privilege_type, object) != nullptr) return;
    (void)create_child(type::object_privilege, role, [&](opf::object* privilege) {
        return privilege->set_property(prop::privileged_object, opf::reference_property(object)) &&
               privilege->set_property(prop::privilege_type, opf::int_property(privilege_type));
    });  // a privilege the model refuses is not kept
}

}  // namespace

std::optional<std::int32_t> privilege_type_of_letter(char letter) {
    switch (letter) {
    case 'r': return 7;   // SELECT
    case 'w': return 8;   // UPDATE
    case 'a': return 5;   // INSERT
    case 'd': return 3;   // DELETE
    case 'D': return 24;  // TRUNCATE
    case 'x': return 6;   // REFERENCES
    case 't': return 23;  // TRIGGER
    case 'X': return 13;  // EXECUTE
    case 'U': return 25;  // USAGE
    case 'C': return 26;  // CREATE
    case 'c': return 27;  // CONNECT
    case 'T': return 28;  // TEMPORARY
    default: return std::nullopt;
    }
}

void build_privileges(opf::object* object, const psql_privs_strings& items) {
    opf::object* root = object->model()->as_object();
    for (const psql_privs_item& item : items) {
        if (item.grantee.text.empty()) continue;  // PUBLIC
        opf::object* role = opf::child_by_name(root, item.grantee.text, type::role, false);
        if (role == nullptr) continue;
        for (char letter : item.letters) {
            if (const std::optional<std::int32_t> privilege_type = privilege_type_of_letter(letter)) {
                grant(role, *privilege_type, object);
            }
        }
    }
}

}  // namespace qmparser
