#pragma once
// PostgreSQL rules (PGSQL Rule 240): the INSTEAD flag's default and the
// completeness check.

#include <string>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of PGSQL Rule (240).
class NBXPSQLRule {
public:
    NBXPSQLRule() = delete;

    static bool isPSQLRule(const opf::object* o);
    // A rule needs its event. With a message, appends the reason (after a line
    // feed when the message holds text); without one, answers at once.
    static bool isRuleComplete(const opf::object* rule, std::string* message);

    class ns_post_prop_get;
};

class NBXPSQLRule::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20020> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
