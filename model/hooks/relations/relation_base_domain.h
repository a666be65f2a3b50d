#pragma once
// The hook classes of NBXRelationBaseDomain. Their bodies come with the relation semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::relations {

// Hooks of Relation Base Template (165).
class NBXRelationBaseDomain {
public:
    NBXRelationBaseDomain() = delete;

    class ns_post_prop_get;
    class ns_post_prop_set;
};

class NBXRelationBaseDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 13251> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXRelationBaseDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13252> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::relations
