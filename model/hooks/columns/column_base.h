#pragma once
// NBXColumnBase: what columns, view columns and MView columns share. A
// column whose name changes makes the SELECTs that read its table bind their
// plain expression columns again, so that an expression naming the column
// by its new name refers to it.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Column Or View Column (109).
class NBXColumnBase {
public:
    NBXColumnBase() = delete;

    // 7 Column, 63 View Column and 119 MView Column; false for a null object.
    static bool isColumnBase(std::uint32_t type);
    static bool isColumnBase(const opf::object* o);

    // For every Select From that reads the column's owner, the expression
    // columns of its SELECT that hold their own SQL text and no resolved
    // column of their own are marked for re-evaluation and evaluated again.
    // What the evaluation answers is not used: a name change never fails on
    // it.
    static void reevaluateDependentExpressionColumns(const opf::object* column);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_add_child;
};

class NBXColumnBase::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10401> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXColumnBase::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10402> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXColumnBase::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 10403> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

}  // namespace nbx::columns
