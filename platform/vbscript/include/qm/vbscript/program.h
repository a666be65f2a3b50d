#pragma once
// A parsed VBScript program and the entry point that makes one.
//
//   qm::vbscript::ParseResult r = qm::vbscript::parse(text);
//   if (!r.program) report(*r.error);
//
// A Program is immutable once parse() returns it: a cache keyed by the script
// text may hand the same shared_ptr to any number of runs and threads.

#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qm/automation/variant.h"
#include "qm/vbscript/syntax_error.h"
#include "qm/vbscript/syntax_tree.h"

namespace qm::vbscript {

namespace detail {
class Parser;
}

class Program {
public:
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    // The text that was parsed; every string_view in the tree points into it or
    // into the program's arena.
    std::string_view source() const noexcept { return source_; }

    // Text of a 1-based line without its line end (empty outside the text), for
    // the source line of run-time error reports.
    std::string_view lineText(std::uint32_t line) const noexcept;
    std::uint32_t lineCount() const noexcept { return static_cast<std::uint32_t>(lineStarts_.size()); }

    bool optionExplicit() const noexcept { return optionExplicit_; }

    // How many distinct name keys the tree holds (Name::id is below it), how
    // many identifier expressions (IdentifierExpr::site) and how many
    // member-access sites (MemberExpr::site, WithMemberExpr::site).
    std::uint32_t nameCount() const noexcept { return nameCount_; }
    std::uint32_t identifierSiteCount() const noexcept { return identifierSiteCount_; }
    std::uint32_t memberSiteCount() const noexcept { return memberSiteCount_; }

    // Global code, in source order, without the hoisted declarations below.
    StmtList body() const noexcept { return body_; }
    // Deepest With nesting of the global code.
    std::int32_t withSlots() const noexcept { return withSlots_; }

    // Script-level declarations, hoisted out of the global code.
    std::span<const VarDecl* const> variables() const noexcept { return variables_; }
    std::span<const ConstDecl* const> constants() const noexcept { return constants_; }
    std::span<const ProcedureDecl* const> procedures() const noexcept { return procedures_; }
    std::span<const ClassDecl* const> classes() const noexcept { return classes_; }

private:
    friend class detail::Parser;
    explicit Program(std::string source);

    std::string source_;
    std::vector<std::uint32_t> lineStarts_;  // byte offset of each line
    std::pmr::monotonic_buffer_resource arena_;
    std::deque<automation::Variant> literals_;  // LiteralExpr::prebuilt of each literal

    bool optionExplicit_ = false;
    std::uint32_t nameCount_ = 0;
    std::uint32_t identifierSiteCount_ = 0;
    std::uint32_t memberSiteCount_ = 0;
    StmtList body_;
    std::int32_t withSlots_ = 0;
    std::span<const VarDecl* const> variables_;
    std::span<const ConstDecl* const> constants_;
    std::span<const ProcedureDecl* const> procedures_;
    std::span<const ClassDecl* const> classes_;
};

// Either a program or the first syntax error of the text.
struct ParseResult {
    std::shared_ptr<const Program> program;
    std::optional<SyntaxError> error;

    explicit operator bool() const noexcept { return program != nullptr; }
};

// Parses a whole script (UTF-8; a leading byte-order mark is skipped). Never
// throws for bad input: every fault of the text becomes the SyntaxError.
// Several threads may parse at once.
ParseResult parse(std::string_view text);

}  // namespace qm::vbscript
