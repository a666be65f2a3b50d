#pragma once
// The process-wide cache of parsed expression texts, looked up by the exact
// text alone (byte for byte: letter case and white space count). Texts
// repeat a great deal in a model (the same check on many columns, the same
// default everywhere), and a parse costs far more than a lookup. Every
// database kind's parser is the same SQL parser, so a text parsed for one
// kind is answered for every other, and only texts parsed as one expression
// are kept (lists of expressions are parsed afresh). Failed parses are not
// kept: they are tried again. Past `limit` entries the next addition empties
// the cache first, so it never holds more than limit + 1 entries and an
// addition costs the same however full it is; no lookup keeps any order.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "nbx/sql_text_parser.h"

namespace nbx::views {

class NBXCachedParsedExpressions {
public:
    static constexpr std::size_t limit = 20000;

    static NBXCachedParsedExpressions& instance();

    // The references of a text parsed before; null when not cached.
    const std::vector<NBXParsedReference>* find(std::string_view text) const;
    // Stores a copy under the text, replacing what the text held.
    void addParsedExpression(std::string_view text, const std::vector<NBXParsedReference>& references);
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    // Looked up by a view of the text, without a copy of it.
    struct text_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::unordered_map<std::string, std::vector<NBXParsedReference>, text_hash, std::equal_to<>> entries_;
};

}  // namespace nbx::views
