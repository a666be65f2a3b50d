// The WHERE clauses of the database readers' catalog queries, from one owner
// and a list of names, or from what the user chose in the wizard. The
// readers give the catalog columns; every value is written as an SQL string
// literal with its quotes doubled, so no name typed in the wizard can change
// the query.

#include <string>
#include <vector>

#include "dbf/base_reverse_engineer.h"
#include "dbf/re_context.h"
#include "opf/string_utils.h"

namespace dbf {
namespace {

void clause_append_literal(std::string& query, const std::string& value) {
    query += '\'';
    for (const char c : value) {
        if (c == '\'') query += '\'';
        query += c;
    }
    query += '\'';
}

void clause_append_literal_list(std::string& query, const std::vector<std::string>& values) {
    bool first = true;
    for (const std::string& value : values) {
        if (!first) query += ", ";
        first = false;
        clause_append_literal(query, value);
    }
}

// The opener of the next parenthesised condition: " where (" for the first
// one of a query, " and (" after that.
void clause_open(std::string& query, bool& continuing) {
    query += continuing ? " and (" : " where (";
    continuing = true;
}

void clause_append_list_condition(std::string& query, bool& continuing, const std::string& column,
                                  const std::vector<std::string>& values, bool may_be_null) {
    clause_open(query, continuing);
    query += column + " in (";
    clause_append_literal_list(query, values);
    query += ") ";
    if (may_be_null) query += "or (" + column + " is null) ";
    query += ") ";
}

void clause_append_patterns(std::string& query, bool& continuing, const std::string& column,
                            const std::vector<std::string>& patterns, const char* comparison, const char* joiner) {
    if (patterns.empty()) return;
    clause_open(query, continuing);
    bool first = true;
    for (const std::string& pattern : patterns) {
        if (!first) query += joiner;
        first = false;
        query += "(" + column + comparison;
        clause_append_literal(query, pattern);
        query += ") ";
    }
    query += ") ";
}

void clause_split_patterns(const std::string& text, std::vector<std::string>& included,
                           std::vector<std::string>& excluded) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        start = end + 1;
        opf::remove_leading_whitespace(piece);
        opf::remove_trailing_whitespace(piece);
        if (piece.empty()) continue;
        if (piece[0] == '!')
            excluded.push_back(piece.substr(1));
        else
            included.push_back(piece);
    }
}

// One entry of owner.name, .name, name or owner.* as its conditions.
void clause_append_qualified_name(std::string& query, const std::string& entry,
                                  const base_reverse_engineer::context_info& info) {
    const std::size_t dot = entry.rfind('.');
    const std::string owner = dot == std::string::npos ? std::string() : entry.substr(0, dot);
    std::string name = dot == std::string::npos ? entry : entry.substr(dot + 1);
    if (!owner.empty()) {
        if (name == "*") name.clear();
        const std::string& owner_column =
            !info.owner_column.empty() || info.secondary_column.empty() ? info.owner_column : info.secondary_column;
        query += owner_column + "=";
        clause_append_literal(query, owner);
        if (!name.empty()) {
            query += " and " + info.name_column + "=";
            clause_append_literal(query, name);
        }
    } else if (!name.empty()) {
        query += info.name_column + "=";
        clause_append_literal(query, name);
    }
}

}  // namespace

void base_reverse_engineer::add_owner_name(std::string& query, const name_owner_info& info) const {
    query += info.use_and ? " and " : " where ";
    query += info.owner_column + "=";
    clause_append_literal(query, info.owner);
    if (info.names.empty()) return;
    query += " and " + info.name_column + " in (";
    clause_append_literal_list(query, info.names);
    query += ") ";
}

void base_reverse_engineer::add_context(std::string& query, const context_info& info, bool owner_may_be_null,
                                        bool secondary_may_be_null) const {
    if (context_ == nullptr) return;
    bool continuing = info.use_and;
    if (context_->use_owner_list() && info.use_owner_filter && !info.owner_column.empty())
        clause_append_list_condition(query, continuing, info.owner_column, context_->owner_list(), owner_may_be_null);
    if (context_->use_secondary_list() && info.use_secondary_filter && !info.secondary_column.empty())
        clause_append_list_condition(query, continuing, info.secondary_column, context_->secondary_list(),
                                     secondary_may_be_null);
    if (!info.name_patterns.empty()) {
        std::vector<std::string> included;
        std::vector<std::string> excluded;
        clause_split_patterns(info.name_patterns, included, excluded);
        clause_append_patterns(query, continuing, info.name_column, included, " like ", " or ");
        clause_append_patterns(query, continuing, info.name_column, excluded, " not like ", " and ");
    }
    if (info.qualified_names != nullptr && !info.qualified_names->empty()) {
        clause_open(query, continuing);
        bool first = true;
        for (const std::string& entry : *info.qualified_names) {
            if (!first) query += " or ";
            first = false;
            query += "(";
            clause_append_qualified_name(query, entry, info);
            query += ")";
        }
        query += ") ";
    }
}

}  // namespace dbf
