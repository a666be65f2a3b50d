#pragma once
// The Access DDL generator: its object types in creation order and the
// family's rules on alter scripts (a moved or renamed column rebuilds its
// table; which changes need DDL at all is its own rule).

#include <cstdint>
#include <set>
#include <vector>

#include "dbf/base_schema_generation.h"

namespace dbf {

class access_database_schema_generation : public base_schema_generation {
public:
    explicit access_database_schema_generation(unsigned database_type) : database_type_(database_type) {}

    unsigned database_type() const override { return database_type_; }
    // Fixed by the context of the first call, for the life of the generator.
    std::vector<std::uint32_t> object_types() const override;
    // The database renames no column by a statement: a renamed column
    // rebuilds its table, which keeps its rows.
    void check_for_tables_to_recreate(const entry& change, std::set<std::uint32_t>& ids) const override;
    bool table_modification_forces_create(const opf::detail_modified* change) const override;
    bool is_valid_delta(const opf::delta_detail* change) const override;

private:
    unsigned database_type_;
    mutable std::vector<std::uint32_t> types_;
    mutable bool built_ = false;
};

}  // namespace dbf
