#include "hooks/database_objects/mysql_char_set.h"

#include <string>
#include <vector>

#include "hooks/database_objects/mysql_char_set_table.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

constexpr std::uint32_t char_set_definition = 2;
constexpr std::uint32_t default_collation = 618;

// The character set's collation of that name, made when it has none yet, so
// that naming a character set again never adds its collations twice.
opf::object* collationNamed(opf::object* char_set, std::string_view name) {
    const std::string wanted(name);
    if (opf::object* held = opf::child_by_name(char_set, wanted, meta_type::collation)) return held;
    opf::object* made = opf::framework::instance().create_object(meta_type::collation, char_set);
    if (made == nullptr) return nullptr;
    // A collation keeps the place it was made at even when its name is refused.
    const bool named = made->set_property(opf::property_id::name, opf::string_property(wanted));
    (void)named;
    return made;
}

}  // namespace

bool NBXMySQLCharSet::isMySQLCharSet(std::uint32_t type) { return type == meta_type::character_set; }
bool NBXMySQLCharSet::isMySQLCharSet(const opf::object* o) { return o != nullptr && isMySQLCharSet(o->type()); }
bool NBXMySQLCollation::isMySQLCollation(std::uint32_t type) { return type == meta_type::collation; }
bool NBXMySQLCollation::isMySQLCollation(const opf::object* o) { return o != nullptr && isMySQLCollation(o->type()); }

// Filling in is a convenience on top of the rename: what it cannot set
// leaves the rename standing.
bool NBXMySQLCharSet::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                              const opf::shared_value&, opf::object*, opf::object*) {
    if (property_id != opf::property_id::name) return true;
    const mysql_char_sets::char_set_row* row = mysql_char_sets::rowNamed(opf::object_name(o));
    if (row == nullptr) return true;
    const bool described = o->set_property(char_set_definition, opf::string_property(std::string(row->description)));
    (void)described;
    for (std::size_t i = 0; i < row->collation_count; ++i) {
        opf::object* collation = collationNamed(o, row->collations[i]);
        if (collation != nullptr && row->collations[i] == row->default_collation) {
            const bool defaulted = o->set_property(default_collation, opf::reference_property(collation));
            (void)defaulted;
        }
    }
    return true;
}

}  // namespace nbx::database_objects
