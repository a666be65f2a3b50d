#pragma once
// What the type definition functions share beyond the framework's meta object
// operations: restricting a type, property or child type to one database
// family, merging delete-if-empty hooks, and attaching hooks without leaking
// the ones a type refuses.

#include <cstdint>
#include <memory>
#include <vector>

#include "nbx/meta_attribute_ids.h"

namespace opf {
class meta_composition;
class meta_object;
class meta_property;
class semantic;
}  // namespace opf

namespace nbx {

// The first-version attribute of each database family, in the order the
// restrictions set them to false.
inline constexpr std::uint32_t family_first_versions[] = {
    meta_attr::oracle_8i,       meta_attr::mysql_5_0,      meta_attr::sql_server_2005, meta_attr::db2_luw_7,
    meta_attr::access_2003,     meta_attr::postgresql_8_2, meta_attr::db2_zos_7,       meta_attr::odbc,
    meta_attr::sql_server_ce35, meta_attr::logical,        meta_attr::c_treeace_10};

// Sets the first-version attribute of every family to false on a property,
// sparing the given one when it is 1501 (Oracle 8i), 1800 (SQL Server 2005) or
// 2200 (DB2 zOS 7): the property then exists in that family only.
void restrictMetaPropertyToDatabase(opf::meta_property* property, std::uint32_t version_attribute);
// The same on a child type's composition: objects of the type own children of
// that type in the one family only.
void restrictMetaPropertyToDatabase(opf::meta_composition* child_type, std::uint32_t version_attribute);

// Sets the first-version attribute of every family to false on a type, sparing
// only 1501 when given 1501. A caller that restricts a type to another family
// sets that family's attribute to true itself (a type that exists from MySQL
// 5.1 on sets 1601 and passes 1601, which spares nothing).
void restrictMetaClassToDatabase(opf::meta_object* type, std::uint32_t version_attribute);

// Gives the type one delete-if-empty hook for the listed vector properties. When
// the type already reaches such a hook, own or inherited, its ids are appended
// to the caller's list, and the new hook, made with the whole list, runs in
// place of the inherited one, so that every listed property is cleaned on
// objects of the type. A type whose own hook is already there keeps it.
void addDeleteVecPropIfEmptySemantic(opf::meta_object* type, std::vector<std::uint32_t>& property_ids);

// Attaches the hook to the type, which owns it from then on; a hook the type
// refuses (its kind already has an own hook with the id) is deleted. False
// when refused.
bool attachHook(opf::meta_object* type, std::unique_ptr<opf::semantic> hook);

}  // namespace nbx
