#pragma once
// The DB2 script sources: every script path of the family with the embedded
// text that serves it. Before 9.5 a distinct type is made with CREATE
// DISTINCT TYPE, so the older kinds take their own type script.

#include <map>
#include <string>

#include "dbf/database_scripts_impl.h"

namespace dbf {

class db2_scripts : public database_scripts_impl {
public:
    db2_scripts();

    const std::map<std::string, int>& script_table() const override;
    const nbx::script_resource_table* resource_module() const override;
};

class db2_pre9_5_scripts : public db2_scripts {
public:
    db2_pre9_5_scripts();

    const std::map<std::string, int>& script_table() const override;
};

}  // namespace dbf
