#pragma once
// The hook classes of NBXTableOrViewDomain. Their bodies come with the table semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Table Or View Template (107).
class NBXTableOrViewDomain {
public:
    NBXTableOrViewDomain() = delete;

    class ns_post_prop_delete;
    class ns_validate;
    class ns_post_prop_set;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_get;
};

class NBXTableOrViewDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 17101> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTableOrViewDomain::ns_validate final : public domain_hook<opf::validate_semantic, 17102> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTableOrViewDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 17103> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableOrViewDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 17105> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTableOrViewDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 17106> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::tables
