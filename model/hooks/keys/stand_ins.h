#pragma once
// Stand-ins for questions that belong to the database object semantics
// (partitionable objects, dataspace users, segment attributes, MySQL engines,
// user types), which are not built here yet. Each reads the model directly
// and does only what the keys and indexes need of it; each names the
// function it stands in for, so that it is easy to replace once that
// function exists here.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::keys::stand_in {

// Until the database object semantics exist here
// (NBXSQSDataspaceUser::allowsPropToBeSet,
// NBXDB2zOSUsingFreeGBPCache::allowsPropToBeSet): their dataspace and
// using-clause rules refuse nothing yet.
bool dataspaceUserAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
bool db2zOSUsingAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

// Until the database object semantics exist here (NBXMySQLEngineUser::engine):
// the integer 597 Engine, 0 when unset.
std::int32_t mysqlEngine(const opf::object* o);

// Until the type semantics exist here (NBXType::typeType): a type's kind,
// its 227.
std::int16_t typeKind(const opf::object* type);

}  // namespace nbx::keys::stand_in
