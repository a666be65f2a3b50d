#pragma once
// The DB2 parser: the parser library's entry points, and the trigger and
// routine texts the reverse-engineering engine reads back.

#include <string>

#include "dbf/plugin_parser.h"

namespace dbf {

class db2_parser : public plugin_parser {
public:
    using plugin_parser::plugin_parser;

    // The whole CREATE TRIGGER text fills the trigger; answers the parse.
    bool parse_trigger_text(opf::object* trigger, std::string& text);
    // The CREATE FUNCTION text for a Function (meta type 18), else the
    // CREATE PROCEDURE text, fills the routine; answers the parse.
    bool parse_routine_text(opf::object* routine, std::string& text, unsigned meta_type);
};

}  // namespace dbf
