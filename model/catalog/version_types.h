#pragma once
// The database version types of the application meta model as the catalog
// reads them: a kind's identity (display name, version attribute, datatype
// catalog, default type name, predecessor) is what its version type declares.

#include <cstdint>

namespace opf {
class abstract_property;
class meta_object;
class meta_property;
}  // namespace opf

namespace nbx::catalog {

// The version type of a kind: Generic Database or a type derived from it;
// null for any other id, for 253 (which has none) and before the meta model is built.
const opf::meta_object* versionType(std::uint32_t kind);
// The default (meta attribute 7) the kind's version type answers for the
// property, its own or its nearest base's; null when there is none.
const opf::abstract_property* versionDefault(std::uint32_t kind, std::uint32_t property);
// The meta property that holds that default itself; null when there is none.
const opf::meta_property* versionDefaultHolder(std::uint32_t kind, std::uint32_t property);
// The kind's predecessor: the first of its version type's bases, in the
// order added, that is a database kind; 0 for a family's first version and
// for an id without a version type.
std::uint32_t predecessorVersion(std::uint32_t kind);

}  // namespace nbx::catalog
