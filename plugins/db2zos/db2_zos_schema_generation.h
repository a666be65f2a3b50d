#pragma once
// The DB2 for z/OS DDL generator: its object types in creation order and which
// changes of an alter script need DDL (index and relation members only when
// created: their index or relation is made again for any other change).

#include <cstdint>
#include <set>
#include <vector>

#include "dbf/base_schema_generation.h"

namespace dbf {

class db2_zos_database_schema_generation : public base_schema_generation {
public:
    explicit db2_zos_database_schema_generation(unsigned database_type) : database_type_(database_type) {}

    unsigned database_type() const override { return database_type_; }
    // Fixed by the context of the first call, for the life of the generator.
    std::vector<std::uint32_t> object_types() const override;
    // Also tells the run of a change the server cannot make in place.
    bool is_valid_delta(const opf::delta_detail* change) const override;

private:
    unsigned database_type_;
    mutable std::vector<std::uint32_t> types_;
    mutable bool built_ = false;
    mutable std::set<std::uint32_t> reported_;
};

}  // namespace dbf
