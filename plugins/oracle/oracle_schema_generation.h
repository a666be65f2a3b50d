#pragma once
// The Oracle DDL generator: its object types in creation order and the
// family's rules on alter scripts (index members whose order or expression
// changed re-create their index once, a column that becomes computed
// rebuilds its table, LOB storage changes are always written, a change of
// organization drops and creates the table).

#include <cstdint>
#include <set>
#include <vector>

#include "dbf/base_schema_generation.h"

namespace dbf {

class oracle_database_schema_generation : public base_schema_generation {
public:
    explicit oracle_database_schema_generation(unsigned database_type) : database_type_(database_type) {}

    unsigned database_type() const override { return database_type_; }
    // Fixed by the context of the first call, for the life of the generator.
    std::vector<std::uint32_t> object_types() const override;
    bool is_valid_delta(const opf::delta_detail* change) const override;
    void check_for_tables_to_recreate(const entry& change, std::set<std::uint32_t>& ids) const override;
    bool table_modification_forces_create(const opf::detail_modified* change) const override;
    // A new run starts with no index handled yet.
    void reset() override;
    // The run, and then each change the scripts could not carry out safely
    // (a "-- NOT ALTERED: " line of theirs) reported as a warning.
    bool do_schema_generation() override;

private:
    unsigned database_type_;
    mutable std::vector<std::uint32_t> types_;
    mutable bool built_ = false;
    // The indexes whose re-creation one changed member already asked for.
    mutable std::set<std::uint32_t> indexes_handled_;
};

}  // namespace dbf
