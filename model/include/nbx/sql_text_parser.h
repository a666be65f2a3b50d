#pragma once
// The SQL text parser the domain library reads expression texts with (check
// conditions, index expressions, partition expressions). The parser itself
// belongs to the database plug-ins; the program installs it here. Without
// one, no text parses, and every caller keeps its text marked as still
// needing a parse so that it is tried again once a parser is there.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nbx {

// One name an expression refers to, as written: [schema.][table.]column.
struct NBXParsedReference {
    std::string schema;
    std::string table;
    std::string column;

    bool operator==(const NBXParsedReference&) const = default;
};

class NBXSQLTextParser {
public:
    virtual ~NBXSQLTextParser() = default;

    // Parses `text` as an expression of the meta type `expression_type`
    // written for the database kind `database_kind`. On success fills
    // `references` with the column references in the order they appear and
    // answers true; on failure answers false with the parser's message in
    // `error`. Must not throw.
    virtual bool parseExpression(std::uint32_t database_kind, std::uint32_t expression_type, std::string_view text,
                                 std::vector<NBXParsedReference>& references, std::string& error) = 0;
};

// The parser every parse goes through; null (the start) means none. The
// caller keeps ownership and clears it before the parser goes away; setting
// a parser empties the parse cache.
void setSQLTextParser(NBXSQLTextParser* parser);
NBXSQLTextParser* sqlTextParser();

}  // namespace nbx
