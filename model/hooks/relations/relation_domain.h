#pragma once
// NBXRelationDomain: relations and relation templates (12, 99): the defaults
// a relation template reads, and the relation rule table that keeps Deferred
// in step with Deferrable.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::relations {

// Hooks of Relation Template (99).
class NBXRelationDomain {
public:
    NBXRelationDomain() = delete;

    // 12 Relation or 99 Relation Template.
    static bool isRelationDomain(const opf::object* o);
    // The test of the relation rule table: in a PostgreSQL 8.2 model only a
    // deferrable relation may be deferred; every other property is allowed.
    static bool relationDomainAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

    class ns_post_prop_get;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
};

class NBXRelationDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 17702> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXRelationDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 17703> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXRelationDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 17704> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXRelationDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<17705> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

}  // namespace nbx::relations
