#pragma once
// How an index follows its table: local partitioning and the index
// partitions that mirror the table's, the properties an index reads from its
// table, and the index's own checks of both. Internal to the index hooks.

#include <cstdint>
#include <memory>
#include <string>

namespace opf {
class abstract_property;
class message;
class object;
}  // namespace opf

namespace nbx::keys::index_partitions {

// An index partition of the table partition's type, linked to it (405).
// False when the framework refused the creation or the link.
[[nodiscard]] bool createIndexPartition(opf::object* index, opf::object* table_partition);
// One index partition per partition (48) of the table that has none yet.
[[nodiscard]] bool createLocalIndexPartitions(opf::object* index);

// The partitioning steps of the index's post-set and post-delete hooks.
[[nodiscard]] bool partitioningSet(opf::object* index, std::uint32_t property_id);
[[nodiscard]] bool partitioningDeleted(opf::object* index, std::uint32_t property_id);
// A change of the index's table, heard through the observation the index
// keeps while local or index-organised.
[[nodiscard]] bool tableChanged(opf::object* index, const opf::message& msg);
// Whether a read of the property may take the table's value.
bool readsFromTable(std::uint32_t property_id);
// The values an index reads from its table; `value` is what the read found.
void readFromTable(const opf::object* index, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value);
// The partitioning and observation checks of the index's validation.
bool followsTable(const opf::object* index, std::string& report);

}  // namespace nbx::keys::index_partitions
