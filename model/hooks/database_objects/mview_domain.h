#pragma once
// Materialized views and their templates: which REFRESH options depend on
// which, and the defaults of the refresh options.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Hooks of Materialized View Template (117).
class NBXMViewDomain {
public:
    NBXMViewDomain() = delete;

    enum REFRESH_METHOD : std::int16_t { FAST = 0, COMPLETE = 1, FORCE = 2 };

    // Materialized views and their templates.
    static bool isMViewDomain(const opf::object* o);
    static bool refresh(const opf::object* o);
    static bool refreshOnCommit(const opf::object* o);
    static bool refreshWithRowId(const opf::object* o);
    static bool refreshUsingTrustedConstraints(const opf::object* o);
    static bool refreshUsingDefaultRollbackSegment(const opf::object* o);
    static bool refreshUsingMasterSite(const opf::object* o);
    static opf::object* refreshUsingRollbackSegment(const opf::object* o);
    // FORCE when unset.
    static REFRESH_METHOD refreshMethod(const opf::object* o);
    // The table-template rules, then: WITH REDUCED PRECISION only ON PREBUILT
    // TABLE, the REFRESH options only with REFRESH, and REFRESH USING MASTER
    // SITE only with a rollback segment or the default one.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get;
};

class NBXMViewDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 18001> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXMViewDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 18002> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXMViewDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 18003> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXMViewDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<18004> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXMViewDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 18006> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
