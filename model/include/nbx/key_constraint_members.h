#pragma once
// The members of one key constraint as its members page edits them: the
// columns of the key's table that may still join it, the key's columns in
// key order, and adding, removing and moving one of them. Each edit runs in
// the caller's transaction and answers false when the model refused it.

#include <vector>

namespace opf {
class object;
}  // namespace opf

namespace nbx {

class NBXKeyConstraintMembers {
public:
    NBXKeyConstraintMembers() = delete;

    static bool isKeyConstraint(const opf::object* o);
    // The table (or view) that owns the key; null for none.
    static opf::object* ownerTable(const opf::object* key);
    // The owner's leaf columns (structured types expanded), in the table's
    // order, that are displayed, whose datatype the database lets be a key
    // member and that the key does not use yet.
    static std::vector<opf::object*> availableColumns(const opf::object* key);
    // The key's columns in key order.
    static std::vector<opf::object*> members(const opf::object* key);
    static bool usesColumn(const opf::object* key, const opf::object* column);
    // False only for a primary-key column an identifying relation brought
    // while its parent column stays in the parent key.
    static bool canRemoveColumn(const opf::object* key, const opf::object* column);
    [[nodiscard]] static bool addColumn(opf::object* key, opf::object* column);
    [[nodiscard]] static bool removeColumn(opf::object* key, opf::object* column);
    [[nodiscard]] static bool moveColumnUp(opf::object* key, const opf::object* column);
    [[nodiscard]] static bool moveColumnDown(opf::object* key, const opf::object* column);

    // --- the index that implements the key ---------------------------------------------
    // 308 Index: the index the key is implemented by, or null.
    static opf::object* index(const opf::object* key);
    // The indexes of the key's table that may implement it, in child order:
    // those that implement it already and those of no key with exactly the
    // key's columns. `keyItself` tells whether the key's own item is offered
    // too: the key's index is one the user made, and choosing the key gives
    // it back its own. None for a key of a view.
    static std::vector<opf::object*> indexChoices(const opf::object* key, bool& keyItself);
    // The key is implemented by the index; null: by its own again.
    [[nodiscard]] static bool setIndex(opf::object* key, opf::object* index);
};

}  // namespace nbx
