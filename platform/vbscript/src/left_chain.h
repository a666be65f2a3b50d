#pragma once
// The operators of a chain `a op b op c ...`, which the parser builds leaning
// left: ((a op b) op c) .... Such a chain is a list, not nesting, however
// long it is (a translated template joins every line of its text with `&`).
// Walkers collect the operators down its left side and then work from the
// innermost outwards, so a chain of thousands of operators takes no stack.

#include <array>
#include <cstddef>
#include <vector>

#include "qm/vbscript/syntax_tree.h"

namespace qm::vbscript::detail {

inline bool isConcatenation(const Expr& expr) noexcept {
    return expr.kind == ExprKind::Binary && expr.as<BinaryExpr>().op == BinaryOp::Concat;
}

class LeftChain {
public:
    // The binary operators from `top` down its left side, as long as
    // `belongs` accepts them; `top` itself always belongs.
    template <class Belongs>
    LeftChain(const BinaryExpr& top, Belongs belongs) {
        const Expr* operand = &top;
        do {
            const auto& binary = operand->as<BinaryExpr>();
            push(binary);
            operand = binary.left;
        } while (operand->kind == ExprKind::Binary && belongs(operand->as<BinaryExpr>()));
        leftmost_ = operand;
    }
    LeftChain(const LeftChain&) = delete;
    LeftChain& operator=(const LeftChain&) = delete;

    // The operand left of the innermost operator.
    const Expr& leftmost() const noexcept { return *leftmost_; }
    std::size_t size() const noexcept { return size_; }
    // The operators in the order they apply: 0 is the innermost.
    const BinaryExpr& fromInnermost(std::size_t index) const noexcept {
        const std::size_t at = size_ - 1 - index;
        return *(spilled_.empty() ? inline_[at] : spilled_[at]);
    }

private:
    // Short chains, the usual ones, need no allocation.
    static constexpr std::size_t kInline = 16;

    void push(const BinaryExpr& binary) {
        if (size_ < kInline && spilled_.empty()) {
            inline_[size_++] = &binary;
            return;
        }
        if (spilled_.empty()) spilled_.assign(inline_.begin(), inline_.end());
        spilled_.push_back(&binary);
        ++size_;
    }

    // Left as it is made: only the first size_ entries are ever read, and a
    // chain is walked for every assignment a script runs.
    std::array<const BinaryExpr*, kInline> inline_;
    std::vector<const BinaryExpr*> spilled_;
    std::size_t size_ = 0;
    const Expr* leftmost_ = nullptr;
};

}  // namespace qm::vbscript::detail
