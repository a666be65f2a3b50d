#pragma once
// NBXColumnOwner: the owners of columns (tables, views, materialized views,
// type tables, common table expressions, and columns that own nested
// columns) keep two lists of their generated leaf columns on the top owner,
// 1220 Generation Order (the physical leaf order) and 1224 Logical Order, in
// step with the column tree: a column added to, removed from or moved in the
// tree is added to, removed from or moved in the lists, and a column moved
// in a list moves in the tree by the same distance.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Column Owner (301).
class NBXColumnOwner {
public:
    NBXColumnOwner() = delete;

    // The leaf order lists of a top owner.
    static constexpr std::uint32_t generation_order = 1220;
    static constexpr std::uint32_t logical_leaf_order = 1224;
    // Held on a column owner only while a synchronising move runs, so that
    // the hook answering that kind of move leaves it alone.
    static constexpr std::uint32_t leaf_order_synced_with_physical = 1222;
    static constexpr std::uint32_t leaf_order_synced_with_logical = 1225;

    // 6, 7, 14, 63, 75, 119, 222, 245, 246, 302; false for a null object.
    static bool isColumnOwner(std::uint32_t type);
    static bool isColumnOwner(const opf::object* o);

    // The table, view or template whose lists hold the column: climb the
    // owners while the next owner is neither the model root nor a
    // user-defined type; the object reached counts when it is a table or
    // view or one of their templates. Null otherwise.
    static opf::object* topColumnOwner(const opf::object* column);

    // The object itself when it is a generated leaf column; otherwise the
    // last generated leaf below it among its children of `column_type`,
    // searched from the last child backwards. Null when there is none.
    static opf::object* lastGeneratedLeaf(const opf::object* o, std::uint32_t column_type);
    // The generated leaf that comes right before the column in tree order:
    // among its earlier siblings first, then one level up while the owner's
    // owner is a column owner. Null when none comes before it.
    static opf::object* precedingGeneratedLeaf(const opf::object* column, std::uint32_t column_type);

    // Puts the column into the table's list `order_id` right after its
    // preceding generated leaf; at the front when none comes before it and
    // the list exists, otherwise at the end. Nothing when the column is
    // already listed or is not among its owner's children.
    [[nodiscard]] static bool insertIntoColumnOrder(opf::object* table, opf::object* column, std::uint32_t order_id);
    // Into both lists of the column's top owner; nothing when there is none,
    // when it or the column is being deleted, or for internal tables and
    // views, whose columns are never generated.
    [[nodiscard]] static bool addToColumnOrders(opf::object* column);
    // Out of both lists of the column's top owner.
    [[nodiscard]] static bool removeFromColumnOrders(opf::object* column);
    // Adds the column when it is a generated leaf and removes it otherwise,
    // then does the same for its sub-columns, in child order.
    [[nodiscard]] static bool syncColumnOrders(opf::object* column);

    // Moves the column's element of the table's list `order_id` to just
    // after its preceding generated leaf (to the front when none), with the
    // list's synchronisation flag held on the column's owner meanwhile.
    [[nodiscard]] static bool realignInColumnOrder(opf::object* column, std::uint32_t order_id, opf::object* table);
    [[nodiscard]] static bool realignInColumnOrders(opf::object* column);
    // Realigns every generated leaf below the column in the list.
    [[nodiscard]] static bool realignSubtreeInColumnOrder(opf::object* column, std::uint32_t order_id);

    class ns_validate;
    class ns_post_add_child;
    class ns_post_remove_child;
    class ns_post_set_child_order;
    class ns_post_prop_change_vecprop_elem_order;
};

class NBXColumnOwner::ns_validate final : public domain_hook<opf::validate_semantic, 20290> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXColumnOwner::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 20291> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXColumnOwner::ns_post_remove_child final : public domain_hook<opf::post_remove_child_semantic, 20292> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXColumnOwner::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 20293> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXColumnOwner::ns_post_prop_change_vecprop_elem_order final
    : public domain_hook<opf::post_prop_change_vecprop_elem_order_semantic, 20294> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t from, std::uint32_t to,
               opf::object* originator) override;
};

}  // namespace nbx::columns
