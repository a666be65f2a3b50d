#include "hooks/views/sql_parse_cache.h"

namespace nbx::views {

NBXCachedParsedExpressions& NBXCachedParsedExpressions::instance() {
    static NBXCachedParsedExpressions cache;
    return cache;
}

std::string NBXCachedParsedExpressions::keyOf(std::uint32_t database_kind, std::uint32_t expression_type,
                                              std::string_view text) {
    std::string key = std::to_string(database_kind);
    key += ':';
    key += std::to_string(expression_type);
    key += ':';
    key += text;
    return key;
}

const std::vector<NBXParsedReference>* NBXCachedParsedExpressions::find(std::uint32_t database_kind,
                                                                        std::uint32_t expression_type,
                                                                        std::string_view text) const {
    const auto found = entries_.find(keyOf(database_kind, expression_type, text));
    return found == entries_.end() ? nullptr : &found->second;
}

void NBXCachedParsedExpressions::addParsedExpression(std::uint32_t database_kind, std::uint32_t expression_type,
                                                     std::string_view text,
                                                     std::vector<NBXParsedReference> references) {
    std::string key = keyOf(database_kind, expression_type, text);
    const auto [where, added] = entries_.insert_or_assign(key, std::move(references));
    (void)where;
    if (!added) return;
    insertion_order_.push_back(std::move(key));
    while (entries_.size() > capacity) {
        entries_.erase(insertion_order_.front());
        insertion_order_.pop_front();
    }
}

void NBXCachedParsedExpressions::clear() {
    entries_.clear();
    insertion_order_.clear();
}

}  // namespace nbx::views
