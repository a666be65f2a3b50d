// The lexical rules: the reserved-word test, identifiers and the qualified
// names built from them, literals and the bind parameter.

#ifndef QMPARSER_GRAMMAR_LEXICAL_H
#define QMPARSER_GRAMMAR_LEXICAL_H

#include <string_view>

#include "cursor.h"
#include "syntax_tree.h"

namespace qmparser {

// Whether a reserved word stands at the position (after the skipper) as a
// whole word. Consumes nothing.
bool at_reserved_word(cursor& c);
bool is_reserved_word(std::string_view word);

bool parse_identifier(cursor& c, identifier& out);
bool parse_identifier_list(cursor& c, identifier_list& out);
bool parse_table_identifier(cursor& c, table_identifier& out);
bool parse_column_identifier(cursor& c, column_identifier& out);

bool parse_integer_literal(cursor& c, integer_literal& out);
bool parse_numeric_literal(cursor& c, numeric_literal& out);
bool parse_string_literal(cursor& c, string_literal& out);
bool parse_literal_value(cursor& c, literal_value& out);
bool parse_bind_parameter(cursor& c, bind_parameter& out);

}  // namespace qmparser

#endif  // QMPARSER_GRAMMAR_LEXICAL_H
