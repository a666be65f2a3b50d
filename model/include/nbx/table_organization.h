#pragma once
// What the physical pages of Oracle tables, materialized views and their
// partitions read of how a table stores its rows: its organisation (heap,
// index or cluster), the primary key and index an index-organised table
// needs, its cluster columns and its overflow segment; and the one edit
// that makes an index-organised table whole again.

#include <cstdint>
#include <vector>

namespace opf {
class object;
}  // namespace opf

namespace nbx {

class NBXTableOrganization {
public:
    NBXTableOrganization() = delete;

    // The stored values of 371 ORGANIZATION; 0 when unset.
    static constexpr std::int16_t heap = 1;
    static constexpr std::int16_t index = 2;
    static constexpr std::int16_t external = 3;
    static constexpr std::int16_t cluster = 4;

    // --- what the object is --------------------------------------------------------
    // Tables, materialized views, internal and type tables and their templates.
    static bool isTableDomain(const opf::object* o);
    // Materialized views and their templates.
    static bool isMViewDomain(const opf::object* o);
    // A Table (not a template, view or materialized view).
    static bool isTable(const opf::object* o);
    // A template (or an object inside one).
    static bool isTemplate(const opf::object* o);
    static bool isIndexOrganized(const opf::object* o);
    static bool isOverflowStorage(const opf::object* o);

    // --- what it holds -------------------------------------------------------------
    // The primary key constraint, and the index implementing it; null when none.
    static opf::object* pkConstraint(const opf::object* table);
    static opf::object* pkIndex(const opf::object* table);
    // The primary-key indexes of the tables, each once, in the tables' order.
    static std::vector<opf::object*> pkIndexes(const std::vector<opf::object*>& tables);
    // The column's place in 431 Cluster Columns; -1 when absent.
    static std::int32_t clusterColumnPosition(const opf::object* table, const opf::object* column);
    // The table's or partition's Overflow Storage child; null when none.
    static opf::object* overflowStorage(const opf::object* o);
    // The index partitions that match the table partitions.
    static std::vector<opf::object*> associatedIndexPartitions(const std::vector<opf::object*>& partitions);

    // --- edits -----------------------------------------------------------------------
    // Gives an index-organised table the primary key it needs and marks its
    // index as the table's; takes the mark off the index of any other table.
    // Runs in the caller's transaction; false when a step is refused.
    [[nodiscard]] static bool checkIndexOrgProps(opf::object* table);
};

}  // namespace nbx
