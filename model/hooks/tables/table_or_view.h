#pragma once
// NBXTableOrView: the navigation over tables and views and their foreign
// keys, and the two orders of a table's columns. The physical order is the
// child order of the columns; the logical order (225 Column PK nonPK Order)
// holds every column once with the primary-key columns first, in key order.
// While the sync option (58) is on, outside logical and conceptual models,
// the two orders are kept equal. The hooks keep both orders and the primary
// key consistent with each other.

#include <cstdint>
#include <limits>
#include <vector>

#include "hooks/domain_hook.h"
#include "hooks/tables/table_base.h"
#include "opf/filter.h"

namespace nbx::tables {

// Hooks of Table Or View (105).
class NBXTableOrView {
public:
    NBXTableOrView() = delete;

    // "Not found" among positions, the largest unsigned value.
    static constexpr std::uint32_t npos = std::numeric_limits<std::uint32_t>::max();

    // --- navigation -----------------------------------------------------------
    // 6, 75, 245, 302 and the views and materialized views.
    static bool isTableOrView(std::uint32_t type);
    static bool isTableOrView(const opf::object* o);
    // Some column of the table is a foreign-key column.
    static bool hasFKs(const opf::object* table);
    // The table's owner is not the model (no owner counts as nested).
    static bool isNested(const opf::object* table);
    static void allChildTables(const opf::object* table, std::vector<opf::object*>& out, bool first_only);
    static void allChildColumns(const opf::object* table, std::vector<opf::object*>& out, bool first_only);
    static void allParentColumns(const opf::object* table, std::vector<opf::object*>& out, bool first_only);
    // Takes the column out of every key of the table (not under a table
    // template), except a primary key that an identifying relation put it
    // in, and deletes its index members. False at the first refusal.
    [[nodiscard]] static bool removeColumnFromKeysAndIndexes(opf::object* table, opf::object* column);

    // --- relational and typed tables ------------------------------------------
    // Follows a change of 304 Type of a table, view or materialized view:
    // refused (the host told why) while the object has foreign-key columns
    // and its kind really changes; becoming typed gives an Oracle table its
    // object-identifier index and takes the own columns away; becoming
    // relational takes the Type's columns away (a nested table keeps its
    // NESTED_TABLE_ID column and gains COLUMN_VALUE) and with them the
    // object identifier.
    [[nodiscard]] static bool changeTableType(opf::object* o, bool now_typed, bool was_typed);
    // Keeps (answers false for) the typed tables and views based on one Type.
    class table_or_view_of_type_filter_type final : public opf::filter {
    public:
        explicit table_or_view_of_type_filter_type(const opf::object* of_type) : of_type_(of_type) {}
        bool do_it(const opf::object* o) const override;

    private:
        const opf::object* of_type_;
    };

    // --- logical and physical column order -----------------------------------
    // Brings the primary-key columns to the front of the logical order,
    // in physical order behind those already there.
    [[nodiscard]] static bool setupLogicalOrder(opf::object* table);
    // The number of columns of the primary key; 0 without one.
    static std::uint32_t firstNonPkPosition(const opf::object* table);
    // The index in 225 of the first non-key column (the size of 225 when all
    // are key columns); npos when the table has no 225.
    static std::uint32_t firstNonPkLogicalPosition(const opf::object* table);
    static opf::object* columnAtLogicalOrderPosition(const opf::object* table, std::uint32_t position);
    static std::uint32_t columnLogicalPosition(const opf::object* table, const opf::object* column);
    [[nodiscard]] static bool setColumnLogicalPosition(opf::object* table, opf::object* column, std::uint32_t position);
    // The nearest displayed column before (after) the column in 225; within
    // its group (key or non-key) when `within_group`. Null when none.
    static opf::object* previousLogicalColumn(const opf::object* table, const opf::object* column, bool within_group);
    static opf::object* nextLogicalColumn(const opf::object* table, const opf::object* column, bool within_group);
    static bool userCanMoveColumnLogicalOrderUp(const opf::object* table, const opf::object* column);
    static bool userCanMoveColumnLogicalOrderDown(const opf::object* table, const opf::object* column);
    // Moves the column one displayed place up (negative) or down (positive)
    // in 225; a column moving up from below the key joins it, the last key
    // column moving down leaves it.
    [[nodiscard]] static bool moveColumnLogicalOrderInDirection(opf::object* table, opf::object* column, int direction);
    // Moves in a leaf order list (1220, 1224) of any owner.
    static bool userCanMoveColumnLeafOrderUp(const opf::object* owner, const opf::object* column,
                                             std::uint32_t order_property);
    static bool userCanMoveColumnLeafOrderDown(const opf::object* owner, const opf::object* column,
                                               std::uint32_t order_property);
    [[nodiscard]] static bool moveColumnLeafOrderInDirection(opf::object* owner, opf::object* column,
                                                             std::uint32_t order_property, int direction);
    // Rewrites the child order from 225, or 225 from the child order (the
    // latter only while the sync option is on).
    [[nodiscard]] static bool syncPhysicalToLogicalOrder(opf::object* table);
    [[nodiscard]] static bool syncLogicalToPhysicalOrder(opf::object* table);
    static bool physicalAndLogicalOrderAreInSync(const opf::object* table, bool honour_option);
    // Creates a column of the type next to the reference column (in 225 when
    // `logical`, else in child order), in the primary key when `add_to_pk`
    // and the column may be a key member. Null when a step is refused.
    static opf::object* addColumnRelativeTo(opf::object* table, std::uint32_t column_type, const opf::object* reference,
                                            bool before, bool logical, bool add_to_pk);
    // The consistency check of the orders and the primary key; false with
    // the reason appended to `report`.
    static bool validateColumnOrder(const opf::object* table, std::string& report);

    class ns_post_set_child_order;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_post_prop_change_vecprop_elem_order;
    class ns_post_add_child;
    class ns_update;
    class ns_pre_remove_child;
    class ns_post_prop_get;
    class ns_pre_set_child_order;
    class ns_validate;
};

class NBXTableOrView::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 15401> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXTableOrView::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 15402> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXTableOrView::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 15403> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableOrView::ns_post_prop_change_vecprop_elem_order final
    : public domain_hook<opf::post_prop_change_vecprop_elem_order_semantic, 15404> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t from, std::uint32_t to,
               opf::object* originator) override;
};

class NBXTableOrView::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 15405> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXTableOrView::ns_update final : public domain_hook<opf::update_semantic, 15406> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTableOrView::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 15407> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXTableOrView::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 15408> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXTableOrView::ns_pre_set_child_order final : public domain_hook<opf::pre_set_child_order_semantic, 15409> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position) override;
};

// Runs the shared handler of NBXTableBase.
class NBXTableOrView::ns_validate final : public domain_hook<tables::NBXTableBase::ns_validate, 15410> {};

}  // namespace nbx::tables
