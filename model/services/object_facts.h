#pragma once
// Facts about any object that several object services read: the database
// kind of its model, its meta type, the display name of its type. Each is a
// plain read of the object and its model's root.

#include <cstdint>
#include <string>

namespace opf {
class meta_object;
class meta_property;
class model;
class object;
}  // namespace opf

namespace nbx::services {

// "Generic Database": the kind of a model whose database is not set.
inline constexpr std::uint32_t generic_database_kind = 34;

// The meta type id of the object in the root's "Current Database";
// `generic_database_kind` when the model (or the object's model) has none.
std::uint32_t databaseKind(const opf::model* m);
std::uint32_t databaseKind(const opf::object* o);

// The object's meta type, from its model's meta model when it lies in one.
opf::meta_object* metaTypeOf(const opf::object* o);
// The meta property of the type in the application meta model (bases included); null when unknown.
opf::meta_property* applicationMetaProperty(std::uint32_t type, std::uint32_t property_id);
// The datatype code of the property of the object's type in its model's meta model; 0 when unknown.
std::uint32_t propertyDatatype(const opf::object* o, std::uint32_t type, std::uint32_t property_id);

// The display name of the object's type for its model's database; empty
// when the meta model has no such type.
std::string metaName(const opf::object* o);
// The display name of a meta type for a database kind, from the model's meta
// model (the application meta model without a model).
std::string metaNameObj(const opf::model* m, std::uint32_t type, std::uint32_t kind);

}  // namespace nbx::services
