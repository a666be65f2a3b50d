// A PostgreSQL access-privilege list (the text of an aclitem array) into the
// Object Privileges of the model's roles.

#ifndef QMPARSER_BUILDERS_PRIVILEGE_BUILDER_H
#define QMPARSER_BUILDERS_PRIVILEGE_BUILDER_H

#include <cstdint>
#include <optional>

#include "statement_tree.h"

namespace opf {
class object;
}

namespace qmparser {

// The model's privilege type of a PostgreSQL privilege letter ("r" SELECT,
// "w" UPDATE, ...); letters are case-sensitive. Nothing for another letter.
std::optional<std::int32_t> privilege_type_of_letter(char letter);

// For each item with a grantee that names a Role directly under the model's
// root (compared exactly: PostgreSQL role names are case-sensitive), makes
// under that role one Object Privilege on the object for each privilege its
// letters grant, unless the role holds one already. Grants to PUBLIC and to
// names that are no role of the model are passed over; nothing is removed.
// A privilege whose values the model refuses is not kept.
void build_privileges(opf::object* object, const psql_privs_strings& items);

}  // namespace qmparser

#endif  // QMPARSER_BUILDERS_PRIVILEGE_BUILDER_H
