#include "document/sql_text.h"

#include <optional>

#include "nbx/database.h"
#include "qm/automation/script_error.h"

namespace tpx {
namespace {

// What an error message shows of a name: one line, not too long.
std::string shownName(std::string_view name) {
    constexpr std::size_t shown = 60;
    std::string text = nbx::NBXDatabase::commentText(name.substr(0, shown));
    if (name.size() > shown) text += "...";
    return text;
}

[[noreturn]] void raiseRefused(const std::string& description) {
    throw qm::automation::ScriptError(static_cast<std::int32_t>(qm::automation::RuntimeError::InvalidProcedureCall),
                                      description, "Quillmarsh");
}

}  // namespace

bool nameMustBeQuoted(std::uint32_t kind, std::uint32_t type, std::string_view name) {
    const std::string reason = nbx::NBXDatabase::nameCannotBeHeld(kind, type, name);
    if (!reason.empty()) raiseRefused("the name \"" + shownName(name) + "\" cannot be written: " + reason);
    return !nbx::NBXDatabase::isPlainIdentifier(kind, name);
}

std::string stringLiteralOrRaise(std::uint32_t kind, std::string_view text) {
    std::optional<std::string> literal = nbx::NBXDatabase::stringLiteral(kind, text);
    if (!literal) raiseRefused("the text \"" + shownName(text) + "\" holds a NUL character, which no literal carries");
    return std::move(*literal);
}

}  // namespace tpx
