#pragma once
// The checks of PostgreSQL models: the names the server refuses although the
// model holds them (nbx/postgresql_names.h).

#include "validation/object_checks.h"

namespace nbx::validation {

// 5: a name that is no UTF-8, or one the server keeps for another table,
// view, materialized view, sequence or index of the same schema; the message
// says which.
class NBXPostgreSQLRefusedNames final : public named_check {
public:
    NBXPostgreSQLRefusedNames() : named_check(6, "Names PostgreSQL Refuses", true) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

}  // namespace nbx::validation
