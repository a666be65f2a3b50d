#pragma once
// The process-wide cache of parsed expression texts, looked up by the exact
// text with the database kind and expression type it was parsed for. Texts
// repeat a great deal in a model (the same check on many columns, the same
// default everywhere), and a parse costs far more than a lookup. The cache
// keeps at most `capacity` entries and forgets the oldest first, so a
// reverse-engineered model of thousands of distinct texts cannot grow it
// without bound. Failed parses are not kept: they are tried again.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "nbx/sql_text_parser.h"

namespace nbx::views {

class NBXCachedParsedExpressions {
public:
    static constexpr std::size_t capacity = 4096;

    static NBXCachedParsedExpressions& instance();

    // The references of a text parsed before; null when not cached.
    const std::vector<NBXParsedReference>* find(std::uint32_t database_kind, std::uint32_t expression_type,
                                                std::string_view text) const;
    void addParsedExpression(std::uint32_t database_kind, std::uint32_t expression_type, std::string_view text,
                             std::vector<NBXParsedReference> references);
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    static std::string keyOf(std::uint32_t database_kind, std::uint32_t expression_type, std::string_view text);

    std::unordered_map<std::string, std::vector<NBXParsedReference>> entries_;
    std::deque<std::string> insertion_order_;
};

}  // namespace nbx::views
