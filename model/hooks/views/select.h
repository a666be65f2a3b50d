#pragma once
// NBXSelect: one select of a view: its select list (expression columns), the
// tables it reads (select-from relations) and its clauses. A star select
// reads every column of its one table in the table's order and keeps its
// list in step with the table.

#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Select (41).
class NBXSelect {
public:
    NBXSelect() = delete;

    enum NBX_SELECT_OPERATOR : std::int32_t { None = 0, Union = 1, UnionAll = 2, Intersect = 3, Minus = 4 };

    // 41 Select and 222 Common Table Expression.
    static bool isSelect(const opf::object* o);
    static NBX_SELECT_OPERATOR selectOperator(const opf::object* select);
    [[nodiscard]] static bool setSelectOperator(opf::object* select, NBX_SELECT_OPERATOR op);
    // A new select-from reading `table`; null when refused.
    static opf::object* addSelectFrom(opf::object* select, opf::object* table);
    // Parses every text of the select's items and clauses again.
    static void reparseSelectSQLObjects(opf::object* select);
    // The select's SQL as its script made it (427); false without one.
    static bool selectSQL(const opf::object* select, std::string& text);
    static bool starSelect(const opf::object* select);
    [[nodiscard]] static bool setOrderOfExpression(opf::object* select, std::uint32_t from, std::uint32_t to);
    // The first select-from, or null.
    static opf::object* parentRelationOfAStarSelect(const opf::object* select);
    // One select-from with a parent, and the items are exactly the parent's
    // columns, simple, in the parent's order.
    static bool canBeStarSelect(const opf::object* select);
    // A star select observes the parent table of its select-from while it
    // is a star select, and no table it read before: `previous` (may be
    // null) is let go unless it is still that parent. False when the
    // observation is refused.
    [[nodiscard]] static bool observeStarParent(opf::object* select, opf::object* previous);
    // One simple item per column of `parent`, written through `select_from`.
    [[nodiscard]] static bool createExpressionsBasedOnParentTable(opf::object* select, const opf::object* parent,
                                                                  const opf::object* select_from);
    static void expressionColumns(const opf::object* select, std::vector<opf::object*>& out);
    // A top-level select needs items, as many as its object view's type has.
    static bool complete(const opf::object* select, std::string* message);

    class ns_post_add_child;
    class ns_pre_remove_child;
    class ns_pre_prop_set;
    class ns_pre_add_child;
    class ns_update;
    class ns_post_set_child_order;
    class ns_post_remove_child;
    class ns_pre_prop_delete;
};

class NBXSelect::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 13701> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXSelect::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 13702> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXSelect::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 13703> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXSelect::ns_pre_add_child final : public domain_hook<opf::pre_add_child_semantic, 13704> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXSelect::ns_update final : public domain_hook<opf::update_semantic, 13705> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXSelect::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 13706> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXSelect::ns_post_remove_child final : public domain_hook<opf::post_remove_child_semantic, 13707> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXSelect::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 13708> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

}  // namespace nbx::views
