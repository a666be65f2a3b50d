#pragma once
// The Access parser: the parser library's entry points, nothing of
// its own.

#include "dbf/plugin_parser.h"

namespace dbf {

class access_parser : public plugin_parser {
public:
    using plugin_parser::plugin_parser;
};

}  // namespace dbf
