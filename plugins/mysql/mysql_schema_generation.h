#pragma once
// The MySQL DDL generator: its object types in creation order and which
// changes of an alter script need DDL (index and relation members only where
// the server can see the change).

#include <cstdint>
#include <vector>

#include "dbf/base_schema_generation.h"

namespace dbf {

class mysql_database_schema_generation : public base_schema_generation {
public:
    explicit mysql_database_schema_generation(unsigned database_type) : database_type_(database_type) {}

    unsigned database_type() const override { return database_type_; }
    // Fixed by the context of the first call, for the life of the generator.
    std::vector<std::uint32_t> object_types() const override;
    bool is_valid_delta(const opf::delta_detail* change) const override;

private:
    unsigned database_type_;
    mutable std::vector<std::uint32_t> types_;
    mutable bool built_ = false;
};

}  // namespace dbf
