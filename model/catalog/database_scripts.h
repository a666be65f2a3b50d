#pragma once
// The database script of a model that produces one script property for the
// objects of one meta type: in the model's root script category, "Database",
// then the category of the model's database family, then the category named
// by the meta type's name in that kind, the script named by the property.

#include <cstdint>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::catalog {

// The Script (67) found by the path above, every name compared ignoring
// case; null when any step finds nothing. Each call walks the path afresh
// (a handful of child lookups by type); nothing is cached.
opf::object* databaseScript(opf::model* m, std::uint32_t type, std::uint32_t property_id);

}  // namespace nbx::catalog
