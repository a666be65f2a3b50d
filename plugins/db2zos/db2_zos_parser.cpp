// The DB2 for z/OS parser's own operations, which parse nothing.

#include "db2_zos_parser.h"

namespace dbf {

bool db2_zos_parser::parse_trigger_text(opf::object*, std::string&) { return false; }

bool db2_zos_parser::parse_routine_text(opf::object*, std::string&, unsigned) { return false; }

}  // namespace dbf
