#pragma once
// The logical model's parser: the parser library's entry points, nothing of
// its own.

#include "dbf/plugin_parser.h"

namespace dbf {

class logical_parser : public plugin_parser {
public:
    using plugin_parser::plugin_parser;
};

}  // namespace dbf
