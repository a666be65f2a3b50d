#pragma once
// The few questions about model objects that the catalog's object rules ask:
// the database kind of an object's model, the Type an object uses, a Type's
// kind and catalog entry, and the "Generate" flags. Null objects and missing
// values give the stated fallback, never a crash.

#include <cstdint>
#include <optional>
#include <string>

#include "nbx/domain_values.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::catalog {

// The kind of the object's model: the type of the root's Current Database; 34
// Generic Database when unset or when the object lies in no model.
std::uint32_t modelKind(const opf::object* o);
std::uint32_t modelKind(opf::model* m);

// The Type the object uses (its Datatype reference); null when none.
opf::object* datatypeOf(const opf::object* o);
// The Type's kind (227); 0 when unset or for null.
std::int32_t typeKind(const opf::object* type);
// The Type's catalog entry (235); none for a Type that has none.
std::optional<NBXMetaDatatype> metaDatatypeOf(const opf::object* type);
// The object's effective name; empty when unset.
std::string nameOf(const opf::object* o);
// The property's value as text; empty when unset.
std::string propertyText(const opf::object* o, std::uint32_t property_id);

// The Boolean value, or `fallback` when the object has none.
bool boolProp(const opf::object* o, std::uint32_t property_id, bool fallback);
// "Generate" (76), true when unset.
bool generateToDb(const opf::object* o);
// "Generate As" (711), 0 when unset.
std::int16_t generateAs(const opf::object* o);

// True when the object's meta type is the type or derives from it.
bool isKindOf(const opf::object* o, std::uint32_t type);
// A 7 Column or a 119 MView Column.
bool isTableOrMViewColumn(const opf::object* o);

// The built-in (scalar) Type an alias chain ends at; null when it ends at
// another kind of Type, at nothing, or runs in a circle.
opf::object* resolveBuiltinType(const opf::object* type);

}  // namespace nbx::catalog
