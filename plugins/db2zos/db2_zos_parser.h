#pragma once
// The DB2 for z/OS parser: the parser library's entry points. Its trigger
// and routine readers read nothing: the catalog of z/OS keeps no text the
// library's grammar reads, so they answer false and leave the object as it is.

#include <string>

#include "dbf/plugin_parser.h"

namespace dbf {

class db2_zos_parser : public plugin_parser {
public:
    using plugin_parser::plugin_parser;

    bool parse_trigger_text(opf::object* trigger, std::string& text);
    bool parse_routine_text(opf::object* routine, std::string& text, unsigned meta_type);
};

}  // namespace dbf
