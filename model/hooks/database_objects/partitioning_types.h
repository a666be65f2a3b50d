#pragma once
// The groups of meta types that the partitioning and storage rules tell
// apart.

#include <cstdint>

#include "nbx/meta_type_ids.h"

namespace nbx::database_objects::partitioning {

// Tables, materialized views, internal tables and type tables (6, 75, 245, 302).
inline bool isTableKind(std::uint32_t type) {
    return type == meta_type::table || type == meta_type::materialized_view || type == meta_type::internal_table ||
           type == meta_type::type_table;
}

// The table kinds and the templates of tables and materialized views (97, 117).
inline bool isTableDomainKind(std::uint32_t type) {
    return isTableKind(type) || type == meta_type::table_template || type == meta_type::materialized_view_template;
}

}  // namespace nbx::database_objects::partitioning
