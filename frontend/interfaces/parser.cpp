// The parser interface's one operation with a body.

#include "dbf/parser.h"

namespace dbf {

bool parser::parse_trigger_referencing(opf::object*, const std::string&) { return true; }

}  // namespace dbf
