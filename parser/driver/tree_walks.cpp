#include "tree_walks.h"

#include <memory>
#include <variant>

namespace qmparser {

namespace {

embedded_obj_info name_of(const column_identifier& column) {
    struct visitor {
        embedded_obj_info operator()(const schema_column_identifier& c) const {
            return {c.schema.text, c.table.text, c.column.text};
        }
        embedded_obj_info operator()(const table_column_identifier& c) const {
            return {{}, c.table.text, c.column.text};
        }
        embedded_obj_info operator()(const simple_column_identifier& c) const { return {{}, {}, c.column.text}; }
    };
    return std::visit(visitor{}, column);
}

}  // namespace

void collect_names(const expr& root, std::vector<embedded_obj_info>& names) {
    // Depth first, left before right: the stack holds what is still to visit,
    // the next one on top.
    std::vector<const expr*> pending{&root};
    while (!pending.empty()) {
        const expr* current = pending.back();
        pending.pop_back();
        if (const auto* column = std::get_if<column_identifier>(&current->node)) {
            names.push_back(name_of(*column));
        } else if (const auto* binary = std::get_if<std::unique_ptr<binary_operation>>(&current->node)) {
            pending.push_back(&(*binary)->right);
            pending.push_back(&(*binary)->left);
        } else if (const auto* call = std::get_if<std::unique_ptr<function_call>>(&current->node)) {
            if (const auto* list = std::get_if<function_params_expr_list>(&(*call)->params)) {
                for (auto argument = list->arguments.rbegin(); argument != list->arguments.rend(); ++argument) {
                    pending.push_back(&*argument);
                }
            }
        } else if (const auto* inner = std::get_if<std::unique_ptr<parenthesized_expr>>(&current->node)) {
            pending.push_back(&(*inner)->inner);
        }
    }
}

const parenthesized_expr* innermost_parentheses(const expr& root) {
    const parenthesized_expr* found = nullptr;
    const expr* current = &root;
    while (const auto* inner = std::get_if<std::unique_ptr<parenthesized_expr>>(&current->node)) {
        found = inner->get();
        current = &found->inner;
    }
    return found;
}

}  // namespace qmparser
