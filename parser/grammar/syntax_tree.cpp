#include "syntax_tree.h"

#include <utility>

namespace qmparser {

expr::expr() = default;
expr::expr(expr&&) noexcept = default;

expr& expr::operator=(expr&& other) noexcept {
    if (this != &other) {
        expr discarded(std::move(*this));  // a deep right spine is taken apart by its destructor
        node = std::move(other.node);
        where = other.where;
    }
    return *this;
}

expr::~expr() {
    auto* spine = std::get_if<std::unique_ptr<binary_operation>>(&node);
    if (spine == nullptr) return;
    std::unique_ptr<binary_operation> current = std::move(*spine);
    while (current) {
        std::unique_ptr<binary_operation> next;
        if (auto* right = std::get_if<std::unique_ptr<binary_operation>>(&current->right.node)) {
            next = std::move(*right);
        }
        current = std::move(next);  // destroys the node; its left operand nests only as deep as the grammar allows
    }
}

}  // namespace qmparser
