#pragma once
// The hook classes of NBXBaseConstraint. Their bodies come with the column semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Base Constraint (163).
class NBXBaseConstraint {
public:
    NBXBaseConstraint() = delete;

    class ns_post_prop_get;
    class ns_post_prop_set;
};

class NBXBaseConstraint::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 18901> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXBaseConstraint::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 18902> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::columns
