#include "declaration_scope.h"

namespace qm::vbscript::detail {

std::optional<SyntaxErrorNumber> DeclarationScope::declare(std::string_view key) {
    if (!entries_.try_emplace(key).second) return SyntaxErrorNumber::NameRedefined;
    return std::nullopt;
}

std::optional<SyntaxErrorNumber> DeclarationScope::declareProperty(std::string_view key, ProcedureKind kind,
                                                                   std::size_t argumentCount) {
    auto [it, inserted] = entries_.try_emplace(key);
    Entry& e = it->second;
    if (!inserted && !e.property) return SyntaxErrorNumber::NameRedefined;
    e.property = true;

    const auto count = static_cast<std::ptrdiff_t>(argumentCount);
    std::ptrdiff_t* slot = nullptr;
    std::ptrdiff_t getCount = kAbsent;  // the Get argument count this declaration implies
    switch (kind) {
    case ProcedureKind::PropertyGet:
        slot = &e.getArguments;
        getCount = count;
        break;
    case ProcedureKind::PropertyLet:
        slot = &e.letArguments;
        getCount = count - 1;
        break;
    case ProcedureKind::PropertySet:
        slot = &e.setArguments;
        getCount = count - 1;
        break;
    case ProcedureKind::Sub:
    case ProcedureKind::Function: return SyntaxErrorNumber::NameRedefined;
    }
    if (*slot != kAbsent) return SyntaxErrorNumber::NameRedefined;

    const bool agreesWithGet = e.getArguments == kAbsent || e.getArguments == getCount;
    const bool agreesWithLet = e.letArguments == kAbsent || e.letArguments - 1 == getCount;
    const bool agreesWithSet = e.setArguments == kAbsent || e.setArguments - 1 == getCount;
    if (!agreesWithGet || !agreesWithLet || !agreesWithSet) return SyntaxErrorNumber::InconsistentPropertyArguments;
    *slot = count;
    return std::nullopt;
}

}  // namespace qm::vbscript::detail
