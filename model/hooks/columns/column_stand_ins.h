#pragma once
// Questions the column rules ask of datatype users, partitionable objects
// and object tables, whose own services are not built here yet. Each reads
// the model directly, the way those services define the answer, until the
// service exists here; then the callers switch to it and these go.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "nbx/meta_datatype.h"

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

// The same questions of one datatype user, for a caller that asks several:
// the built-in type, its name and its catalog description are each looked
// up once, on first use, and kept. Answers stay as they were when first
// asked, so keep one only while the user's datatype cannot change.
class builtin_datatype {
public:
    explicit builtin_datatype(const opf::object* user) : user_(user) {}

    // The built-in type; null when the datatype chain ends in none.
    opf::object* type() const;
    bool nameIs(const char* name) const;
    bool nameIsOneOf(std::initializer_list<const char*> names) const;
    bool isLob() const;
    bool isIntegral() const;
    bool isNumeric() const;
    bool isCharacter() const;
    bool isDateTime() const;
    bool isTimestamp() const;

private:
    const std::string& name() const;
    const std::optional<NBXMetaDatatype>& description() const;
    bool representsAny(std::initializer_list<std::int32_t> kinds) const;

    const opf::object* user_;
    mutable opf::object* type_ = nullptr;
    mutable bool type_found_ = false;
    mutable std::string name_;
    mutable bool name_found_ = false;
    mutable std::optional<NBXMetaDatatype> description_;
    mutable bool description_found_ = false;
};
// Until the datatype-user services exist here: whether the column may be a
// partitioning key column (no LOB, a built-in or alias type, no Oracle ROWID
// or LONG, no DB2 row change timestamp).
bool canBePartitionKeyColumn(const opf::object* column);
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
