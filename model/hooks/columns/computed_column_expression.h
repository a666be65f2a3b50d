#pragma once
// NBXComputedColumnExpression: the SQL expression (185) of a computed
// column. Its text is the column's Computed Value; deleting it makes the
// column an ordinary one again.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Computed Column Expression (185).
class NBXComputedColumnExpression {
public:
    NBXComputedColumnExpression() = delete;

    static bool isComputedColumnExpression(const opf::object* o);

    class ns_post_prop_set;
    class ns_obj_pre_delete;
};

class NBXComputedColumnExpression::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19800> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXComputedColumnExpression::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 19801> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::columns
