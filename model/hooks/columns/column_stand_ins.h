#pragma once
// Questions the column rules ask of datatype users, partitionable objects
// and object tables, whose own services are not built here yet. Each reads
// the model directly, the way those services define the answer, until the
// service exists here; then the callers switch to it and these go.

#include <cstdint>
#include <string>

namespace opf {
class object;
}

namespace nbx::columns::stand_in {

// Until the datatype-user services exist here: the built-in type at the end of
// the object's datatype chain, its name (empty when none), and tests of its
// catalog description.
opf::object* builtinType(const opf::object* o);
std::string builtinTypeName(const opf::object* o);
bool builtinTypeNameIs(const opf::object* o, const char* name);
bool isLob(const opf::object* o);
bool isVarray(const opf::object* o);
bool isIntegralType(const opf::object* o);
bool isNumericType(const opf::object* o);
bool isCharacterType(const opf::object* o);
bool isDateTimeType(const opf::object* o);
bool isTimestampType(const opf::object* o);
// Until the datatype-user services exist here: whether the column may be a
// partitioning key column (no LOB, a built-in or alias type, no Oracle ROWID
// or LONG, no DB2 row change timestamp).
bool canBePartitionKeyColumn(const opf::object* column);
// Until the partitioning services exist here: the table's Partitioning Key
// Column child (221) that names the column in 882, or null.
opf::object* partitioningKeyColumnThatUsesColumn(const opf::object* table, const opf::object* column);
// Until the partitioning services exist here: the partition's LOB storage
// (64) for the column, or null.
opf::object* partitionLobStorage(const opf::object* partition, const opf::object* column);
// Until the datatype-user services exist here: the datatype rule of
// datatype users (length, precision, scale and the other properties a
// datatype decides) allows every property.
bool typeUserAllowsPropToBeSet(const opf::object* user, std::uint32_t property_id);
// Until the datatype-user services exist here: the datatype of a datatype
// user counts as complete (nothing is appended to `reasons`).
bool isDatatypeComplete(const opf::object* user, std::string* reasons);
// Not a stand-in: the lookup several column and table rules share. The
// model's Type (55, a child of the root) of that name, ignoring case.
opf::object* modelTypeNamed(const opf::object* o, const char* name);

}  // namespace nbx::columns::stand_in
