#include "qm/vbscript/program.h"

#include <algorithm>

#include "lexer.h"
#include "parser.h"

namespace qm::vbscript {

namespace {

// Arena blocks grow from here; a typical template needs a few of them.
constexpr std::size_t kInitialArenaBlock = 16 * 1024;

}  // namespace

Program::Program(std::string source)
    : source_(std::move(source)), arena_(std::max(kInitialArenaBlock, source_.size() * 2)) {}

Program::~Program() = default;

std::string_view Program::lineText(std::uint32_t line) const noexcept {
    if (line == 0 || line > lineStarts_.size()) return {};
    return detail::lineAt(source_, lineStarts_[line - 1]);
}

ParseResult parse(std::string_view text) { return detail::Parser::parseText(text); }

}  // namespace qm::vbscript
