#pragma once
// The PostgreSQL parser: the parser library's entry points, and the
// privilege lists the server writes (aclitem arrays).

#include <string>

#include "dbf/plugin_parser.h"

namespace dbf {

class PSQL_parser : public plugin_parser {
public:
    using plugin_parser::plugin_parser;

    // A privilege list such as "{alice=arw/bob}" becomes the object privileges
    // of `owner`.
    virtual bool parse_privileges(std::string& privileges, opf::object* owner);
};

}  // namespace dbf
