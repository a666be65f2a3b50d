#pragma once
// The logical model's generator: a logical or conceptual model generates no
// DDL, so its type list stays empty in every context and the driver selects
// nothing, forward or alter.

#include <cstdint>
#include <vector>

#include "dbf/base_schema_generation.h"

namespace dbf {

class logical_database_schema_generation : public base_schema_generation {
public:
    explicit logical_database_schema_generation(unsigned database_type) : database_type_(database_type) {}

    unsigned database_type() const override { return database_type_; }
    std::vector<std::uint32_t> object_types() const override { return types_; }

private:
    unsigned database_type_;
    std::vector<std::uint32_t> types_;
};

}  // namespace dbf
