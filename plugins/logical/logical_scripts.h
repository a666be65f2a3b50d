#pragma once
// The logical model's script source: the search conditions of its checks,
// the text of a valid values list and the datatype conversion.

#include <map>
#include <string>

#include "dbf/database_scripts_impl.h"

namespace dbf {

class logical_scripts : public database_scripts_impl {
public:
    logical_scripts();

    const std::map<std::string, int>& script_table() const override;
    const nbx::script_resource_table* resource_module() const override;
};

}  // namespace dbf
