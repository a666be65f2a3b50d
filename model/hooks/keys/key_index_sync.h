#pragma once
// The steps through which a key constraint keeps its index in step with its
// own column list, and the questions it asks before a primary key changes.
// Internal to the key and index hooks.

namespace opf {
class object;
}

namespace nbx::keys::key_index {

// Creates (or takes) the key's index, fills it with a member per key column,
// links both ways and marks it generated. Logical models have no indexes.
[[nodiscard]] bool createKeyIndex(opf::object* key, opf::object* index);
// Unlinks the key's index and deletes it when the key generated it.
[[nodiscard]] bool deleteGeneratedIndex(opf::object* key);
// False, with the host warned, for a primary key of an existence-dependent table.
bool checkPrimaryKeyChange(const opf::object* key);
// Moves the members of the key's columns into key order.
[[nodiscard]] bool syncIndexMemberOrder(opf::object* key);
// Adds the missing members, removes the extra ones, then restores key order.
[[nodiscard]] bool syncIndexWithKeyColumns(opf::object* key);
// Deletes the column's member from the key's index (guard 328 on the key).
[[nodiscard]] bool removeKeyColumnFromIndex(opf::object* key, opf::object* column);
// Adds the columns of the own table that match the parent key's columns.
[[nodiscard]] bool copyKeyColumns(opf::object* key, const opf::object* parent_key);
// The key is owned by a table, materialized view, internal table or type table.
bool ownedByTable(const opf::object* key);
bool isNormal(const opf::object* o);

}  // namespace nbx::keys::key_index
