#pragma once
// NBXTableOrMView: what tables and materialized views share as stored
// objects: whether a table depends on a parent, the object identifier of
// object tables and its index, the pseudo-columns of nested tables, index
// organisation and its primary-key index, clusters, distribution keys, the
// primary key offered to child relations and the completeness text.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"
#include "hooks/tables/table_base.h"

namespace nbx::tables {

// Hooks of Table Or MView (118).
class NBXTableOrMView {
public:
    NBXTableOrMView() = delete;

    // Names of the pseudo-columns of nested tables and of the system index
    // that holds an object table's identifier.
    static constexpr const char* NestedTableIdStr = "NESTED_TABLE_ID";
    static constexpr const char* ColumnValueStr = "COLUMN_VALUE";
    static constexpr const char* ObjectIdIndexStr = "ObjectIdIndex";

    // The table kinds 6, 75, 245, 302.
    static bool isTableOrMView(const opf::object* o);
    // One of the relations the table owns is identifying or a subtype relation.
    static bool dependent(const opf::object* table);

    // --- nested tables ---------------------------------------------------------
    // 368 and 369; null when unset.
    static opf::object* nestedTableIdColumn(const opf::object* table);
    static opf::object* nestedTableColumnValueColumn(const opf::object* table);
    // The NESTED_TABLE_ID column of a nested table in an Oracle model (RAW,
    // length 16, created automatically and not deletable); null elsewhere
    // or when a step is refused.
    static opf::object* createNestedTableIdColumn(opf::object* table);
    // The COLUMN_VALUE column of a nested table of scalars; null when a step
    // is refused.
    static opf::object* createColumnValueColumn(opf::object* table);

    // --- object identifier -------------------------------------------------------
    // 365; false when unset.
    static bool pkIsObjectId(const opf::object* table);
    // True sets 365; false deletes it.
    [[nodiscard]] static bool setPkIsObjectId(opf::object* table, bool on);
    // 366; null when unset.
    static opf::object* objectIdIndex(const opf::object* table);
    // Deletes the current object-identifier index, then records the given
    // one in 366 (deletes 366 for null).
    [[nodiscard]] static bool setObjectIdIndex(opf::object* table, opf::object* index);
    // A unique index "ObjectIdIndex" installed as the object-identifier
    // index; null when a step is refused.
    static opf::object* createObjectIdIndex(opf::object* table);

    // --- lookups -------------------------------------------------------------------
    // The table's index of that name, ignoring case; null when none.
    static opf::object* indexByName(const opf::object* table, const std::string& name);
    // The first leaf column whose Type (236) is named exactly so.
    static opf::object* leafColumnOfDatatype(const std::string& datatype_name, const opf::object* table);
    // Some column's datatype is a large object or a varray.
    static bool containsLobs(const opf::object* table);
    // The column's place in 431 Cluster Columns; -1 when absent.
    static std::int32_t clusterColumnPosition(const opf::object* table, const opf::object* column);
    // The index implementing the table's primary key; null when none.
    static opf::object* pkIndex(const opf::object* table);
    static void pkIndexes(const std::vector<opf::object*>& tables, std::vector<opf::object*>& out);
    // The column a not-null constraint text ("<name> IS NOT NULL", the name
    // possibly quoted) names; null when the text is no such constraint or
    // the table has no column of that name (letter case ignored).
    static opf::object* columnInNotNullConstraint(const opf::object* table, const std::string& text);

    // --- editability and dependency rules -----------------------------------------
    // Cluster Columns only while organised by CLUSTER, Distribution Key
    // Columns only while distributed by HASH, the Type not on a PostgreSQL
    // table that inherits from one of its own type; then the typed-table
    // and table-template rules.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    // Keeps the primary-key index of an index-organised table marked as such
    // (and local when the table is partitioned), and unmarked otherwise;
    // creates the primary key an index-organised table needs. False when a
    // step is refused.
    [[nodiscard]] static bool checkIndexOrgProps(opf::object* table);
    // Offers a new primary key to the relations of which the table is the
    // parent and that have no parent key yet: their foreign-key migration
    // starts. False when a set is refused.
    [[nodiscard]] static bool assignPrimaryKeyToChildRelations(opf::object* table, opf::object* key);
    // A typed table has its Type, a table has columns, and an Oracle table
    // organised by cluster or index, or a DB2 table distributed by hash,
    // has what that needs. Without `text` the first failure answers false;
    // with it, each failure appends its sentence after a line feed.
    static bool isComplete(const opf::object* table, std::string* text);
    // The consistency of the object identifier, the nested-table column and
    // index organisation; false with the reason appended to `report`.
    static bool validate(const opf::object* table, std::string& report);

    class ns_obj_create;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_pre_prop_delete;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_validate;
    class ns_post_prop_get;
};

class NBXTableOrMView::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 18101> {
public:
    bool do_it(opf::object* o) override;
};

class NBXTableOrMView::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 18102> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXTableOrMView::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 18103> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableOrMView::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 18104> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXTableOrMView::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 18105> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTableOrMView::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 18106> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

// Runs the shared handler of NBXTableBase.
class NBXTableOrMView::ns_validate final : public domain_hook<tables::NBXTableBase::ns_validate, 18107> {};

class NBXTableOrMView::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 18108> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::tables
