// The PostgreSQL parser's own operation.

#include "psql_parser.h"

namespace dbf {

bool PSQL_parser::parse_privileges(std::string& privileges, opf::object* owner) {
    return qmparser_parse_psql_privs(privileges, owner);
}

}  // namespace dbf
