#pragma once
// The SQL text parser the domain library reads expression texts with (check
// conditions, index expressions, partition expressions, select lists and
// clauses). The parsers themselves belong to the database plug-ins; the
// library installs theirs here whenever a model is opened, created or takes
// another database kind (NBXDBFInterfaces::installDBParser), unless a parser
// was installed already. Without one, no text parses, and every caller keeps
// its text marked as still needing a parse so that it is tried again once a
// parser is there.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace opf {
class object;
}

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

    // One SQL expression object a view build made: its id, the alias written
    // after it (empty when none) and its text.
    struct view_expression {
        std::uint32_t object_id = 0;
        std::string alias;
        std::string text;
    };
    // Builds the selects of a CREATE VIEW or SELECT text under `view` (in the
    // model's open transaction) and lists the select-froms it made with the
    // table names read ("schema.name", the schema part empty when none) and
    // the expressions it made. False, with the reason in `error`, when the
    // text cannot be held as selects. A parser that cannot build views
    // answers false.
    virtual bool parseViewStatement(std::uint32_t database_kind, opf::object* view, std::string_view text,
                                    std::vector<std::pair<std::uint32_t, std::string>>& tables,
                                    std::vector<view_expression>& expressions, std::string& error) {
        (void)database_kind, (void)view, (void)text, (void)tables, (void)expressions;
        error = "The SQL parser cannot read view statements.";
        return false;
    }
};

// The parser every parse goes through; null (the start) means none. The
// caller keeps ownership and clears it before the parser goes away; setting
// a parser empties the parse cache. A host (or a test) that installs its own
// keeps it: the library installs the plug-ins' parsers only while none is.
void setSQLTextParser(NBXSQLTextParser* parser);
NBXSQLTextParser* sqlTextParser();

}  // namespace nbx
