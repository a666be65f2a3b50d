#pragma once
// NBXCheckConstraint: what every check constraint shares (table and column
// check constraints, their templates, Not Null Constraints): its kind, the
// expression child that holds an expression condition, the Condition that
// is written into that expression, and its consistency and completeness.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Check Constraint (45) and Column Check Constraint Template (190).
class NBXCheckConstraint {
public:
    NBXCheckConstraint() = delete;

    enum CHECK_CONSTRAINT_TYPE : std::int32_t { Expression = 0, Script = 1, MinMax = 2, ValidValues = 3, NotNull = 4 };

    // 46, 47, 189, 190 and 300.
    static bool isCheckConstraint(const opf::object* o);
    // 4 for a Not Null Constraint, else "Type" (0 when unset).
    static CHECK_CONSTRAINT_TYPE type(const opf::object* constraint);
    [[nodiscard]] static bool setType(opf::object* constraint, CHECK_CONSTRAINT_TYPE kind);
    // The condition's expression (the first 40 child), or null.
    static opf::object* expression(const opf::object* constraint);
    // Parses a condition marked "DDL Needs Parsing". The mark goes only when
    // the text parsed (or needs no parse); a failed parse keeps it, so the
    // text is tried again, and answers false with the reason in `error`.
    [[nodiscard]] static bool parseConstraint(opf::object* constraint, std::string* error = nullptr);
    // "Search Condition" only on a script constraint that is not a Not Null
    // Constraint; every other property allowed.
    static bool allowsPropToBeSet(const opf::object* constraint, std::uint32_t property_id);
    // The rule of the kind: an expression constraint (not a Not Null
    // Constraint) has an expression child, created when missing; the other
    // kinds have none.
    [[nodiscard]] static bool keepExpressionOfKind(opf::object* constraint);
    // The column a table check constraint could belong to: the only column
    // its condition refers to. A column check constraint's own column; null
    // for templates, for a condition that does not parse and for one that
    // refers to no column or to several.
    static opf::object* canBeColumnConstraint(const opf::object* constraint);
    // An expression constraint whose expression text is empty is incomplete;
    // the reason is appended to `reasons` when given.
    static bool isComplete(const opf::object* constraint, std::string* reasons);

    class ns_pre_add_child;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_validate;
    class ns_pre_prop_set;
    class ns_post_prop_get;
};

class NBXCheckConstraint::ns_pre_add_child final : public domain_hook<opf::pre_add_child_semantic, 17501> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXCheckConstraint::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 17502> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXCheckConstraint::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 17504> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXCheckConstraint::ns_post_prop_set_not_inheritable final : public mark_rules_hook<17505> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXCheckConstraint::ns_validate final : public domain_hook<opf::validate_semantic, 17506> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXCheckConstraint::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 17508> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXCheckConstraint::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 17509> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::columns
