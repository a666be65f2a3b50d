#pragma once
// NBXBaseConstraint: what every constraint shares (check and key
// constraints, triggers, relations and their templates): whether it is
// enabled, validated, deferrable, deferred or relied upon, and its schema,
// derived from its owner when it has none of its own.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Base Constraint (163).
class NBXBaseConstraint {
public:
    NBXBaseConstraint() = delete;

    // Relations and their templates, REF relations, triggers, check, key
    // and not-null constraints.
    static bool isConstraint(const opf::object* o);
    // "Deferrable" is true.
    static bool isDeferrable(const opf::object* constraint);
    // "Deferred", false when unset.
    static bool isDeferred(const opf::object* constraint);
    // "Enable", true when unset.
    static bool isEnabled(const opf::object* constraint);

    class ns_post_prop_get;
    class ns_post_prop_set;
};

class NBXBaseConstraint::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 18901> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXBaseConstraint::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 18902> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::columns
