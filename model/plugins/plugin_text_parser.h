#pragma once
// The domain library's text parser (nbx/sql_text_parser.h) made of the
// parsers of the database plug-ins: each text goes to the parser of the
// database kind it was written for, bound through the program's loader the
// first time that kind asks and kept for the life of the process, like the
// plug-in module itself.

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>

#include "nbx/sql_text_parser.h"

namespace dbf {
class parser;
}

namespace nbx::plugins {

class plugin_text_parser final : public NBXSQLTextParser {
public:
    // The kind's parser, bound now when it was not yet; null when the kind
    // has no plug-in or the plug-in does not serve it (asked again next time,
    // when the loader may have a folder it lacked before).
    dbf::parser* parserOf(std::uint32_t database_kind);

    bool parseExpression(std::uint32_t database_kind, std::uint32_t expression_type, std::string_view text,
                         std::vector<NBXParsedReference>& references, std::string& error) override;
    bool parseViewStatement(std::uint32_t database_kind, opf::object* view, std::string_view text,
                            std::vector<std::pair<std::uint32_t, std::string>>& tables,
                            std::vector<view_expression>& expressions, std::string& error) override;

private:
    std::map<std::uint32_t, boost::shared_ptr<dbf::parser>> parsers_;
};

}  // namespace nbx::plugins
