#include "hooks/views/sql_parse_cache.h"

namespace nbx::views {

NBXCachedParsedExpressions& NBXCachedParsedExpressions::instance() {
    static NBXCachedParsedExpressions cache;
    return cache;
}

const std::vector<NBXParsedReference>* NBXCachedParsedExpressions::find(std::string_view text) const {
    const auto found = entries_.find(text);
    return found == entries_.end() ? nullptr : &found->second;
}

void NBXCachedParsedExpressions::addParsedExpression(std::string_view text,
                                                     const std::vector<NBXParsedReference>& references) {
    // Emptied whole rather than trimmed: no entry needs to remember its age.
    if (entries_.size() > limit) entries_.clear();
    auto found = entries_.find(text);
    if (found == entries_.end()) found = entries_.emplace(std::string(text), std::vector<NBXParsedReference>()).first;
    if (&found->second != &references) found->second = references;
}

}  // namespace nbx::views
