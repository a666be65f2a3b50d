#pragma once
// The DB2 DDL generator: its object types in creation order, which changes
// of an alter script need DDL (index and relation members only when created:
// their index or relation is made again for any other change) and what goes
// with the rename of a table.

#include <cstdint>
#include <set>
#include <vector>

#include "dbf/base_schema_generation.h"

namespace dbf {

class db2_database_schema_generation : public base_schema_generation {
public:
    explicit db2_database_schema_generation(unsigned database_type) : database_type_(database_type) {}

    unsigned database_type() const override { return database_type_; }
    // Fixed by the context of the first call, for the life of the generator.
    std::vector<std::uint32_t> object_types() const override;
    // Also tells the run of a change the server cannot make in place.
    bool is_valid_delta(const opf::delta_detail* change) const override;
    // The referential constraints of a renamed table: DB2 renames no table
    // that is the parent or the child of one, so each is dropped before the
    // rename and created again after it. One whose child keeps its name is
    // dropped and created here; the table script of a renamed child drops
    // the child's own, under the names of before, and they are created again.
    void check_for_objects_to_recreate(const entry& change, std::set<std::uint32_t>& ids) const override;
    void check_for_objects_to_create_again(const entry& change, std::set<std::uint32_t>& ids) const override;
    // DB2 changes no table's organisation in place: a table whose ORGANIZE BY
    // changed (its kind, a dimension or a key sequence made, changed or
    // removed), or a range-clustered table whose overflow or free space
    // changed, is built again with its rows copied.
    bool table_modification_forces_create(const opf::detail_modified* change) const override;
    void check_for_tables_to_recreate(const entry& change, std::set<std::uint32_t>& ids) const override;
    // A table renamed in place is renamed before the renamed tables its
    // foreign keys refer to: its script drops them first, and DB2 renames no
    // parent of a referential constraint.
    void sort_objects_to_alter(std::uint32_t type, std::vector<entry>& changes) const override;
    // Also forgets what it read of the last run's summary.
    void reset() override;

private:
    // The relations the change affects, by whether their child is renamed.
    void relations_around_renames(const entry& change, std::set<std::uint32_t>* child_keeps_name,
                                  std::set<std::uint32_t>* child_renamed) const;
    // The run's summary as the rename rule reads it: the tables renamed and
    // not rebuilt (a rebuilt table's own scripts drop and make its
    // constraints), and the objects modified.
    struct db2_renames {
        const opf::delta* summary = nullptr;
        std::set<std::uint32_t> in_place;
        std::set<std::uint32_t> modified;
    };
    const db2_renames& renames_of_run() const;

    unsigned database_type_;
    mutable std::vector<std::uint32_t> types_;
    mutable bool built_ = false;
    mutable std::set<std::uint32_t> reported_;
    mutable db2_renames renames_;
};

}  // namespace dbf
