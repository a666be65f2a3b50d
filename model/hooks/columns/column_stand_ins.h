#pragma once
// Questions the column rules ask of keys, indexes, relations and datatypes
// whose own services are built elsewhere. Each reads the model directly, the
// way those services define the answer, until the service exists here; then
// the callers switch to it and these go.

#include <cstdint>
#include <string>

namespace opf {
class object;
}

namespace nbx::columns::stand_in {

// Until the column key services exist here: a foreign-key column.
bool isFK(const opf::object* column);
// Until the column key services exist here: the column's table (its owner,
// or the owner's table) has a primary key (314) whose 312 Columns hold it.
bool isPK(const opf::object* column);
// Until the column key services exist here: the column must be NOT NULL
// (primary key, mandatory relation, DB2 identity or security label column).
bool mustBeNotNull(const opf::object* column);
// Until the key constraint semantics exist here: its 312 Columns hold the column.
bool keyContainsColumn(const opf::object* key, const opf::object* column);
// Until the index semantics exist here: a member (25) of the index names the column in 62.
bool indexContainsColumn(const opf::object* index, const opf::object* column);
// Until foreign-key migration exists here: the relation's reference pair (66)
// whose 324 Child Column is the column.
opf::object* referencePairFromChildColumn(const opf::object* relation, const opf::object* column);
// The relation's 538 Parent Optionality, set locally or by inheritance (a
// meta default does not count), is neither 0 nor 2: its parent end is mandatory.
bool relationMakesChildNotNull(const opf::object* relation);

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
// Until the table semantics exist here: whether the table may carry the
// property, as the central editability answers for it.
bool tableAllowsPropToBeSet(const opf::object* table, std::uint32_t property_id);
// Until the object-table semantics exist here: keeping the REF relation of
// a REF column in step does nothing; always true.
bool updateRefRelation(opf::object* column);
// Until the datatype-user services exist here: the datatype of a datatype
// user counts as complete (nothing is appended to `reasons`).
bool isDatatypeComplete(const opf::object* user, std::string* reasons);
// The model's Type (55, a child of the root) of that name, ignoring case.
opf::object* modelTypeNamed(const opf::object* o, const char* name);

}  // namespace nbx::columns::stand_in
