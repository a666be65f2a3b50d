#pragma once
// The SQL Server DDL generator: its object types in creation order and the
// family's rules on alter scripts (a column's identity change rebuilds its
// table, a key whose columns change is dropped and created with the foreign
// keys that use it, the views bound to a rebuilt table's schema come back
// with it, table types follow their columns).

#include <cstdint>
#include <set>
#include <vector>

#include "dbf/base_schema_generation.h"

namespace dbf {

class sql_server_database_schema_generation : public base_schema_generation {
public:
    explicit sql_server_database_schema_generation(unsigned database_type) : database_type_(database_type) {}

    unsigned database_type() const override { return database_type_; }
    // Fixed by the context of the first call, for the life of the generator.
    std::vector<std::uint32_t> object_types() const override;
    void check_for_tables_to_recreate(const entry& change, std::set<std::uint32_t>& ids) const override;
    void check_for_objects_to_recreate(const entry& change, std::set<std::uint32_t>& ids) const override;
    bool table_modification_forces_create(const opf::detail_modified* change) const override;
    bool object_modification_forces_create(const opf::detail_modified* change) const override;
    bool is_valid_delta(const opf::delta_detail* change) const override;
    void process_object_marked_to_recreate(const std::uint32_t& id) override;
    void process_table_marked_to_recreate(const std::uint32_t& id) override;

private:
    unsigned database_type_;
    mutable std::vector<std::uint32_t> types_;
    mutable bool built_ = false;
};

}  // namespace dbf
