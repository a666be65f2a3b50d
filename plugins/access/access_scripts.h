#pragma once
// The Access script source: every script path of the family with the
// embedded text that serves it.

#include <map>
#include <string>

#include "dbf/database_scripts_impl.h"

namespace dbf {

class access_scripts : public database_scripts_impl {
public:
    access_scripts();

    const std::map<std::string, int>& script_table() const override;
    const nbx::script_resource_table* resource_module() const override;
};

}  // namespace dbf
