#pragma once
// The hook classes of NBXTableDomain. Their bodies come with the table semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Materialized View Template (117) and Table Template (97).
class NBXTableDomain {
public:
    NBXTableDomain() = delete;

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_validate;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get;
};

class NBXTableDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13901> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 13902> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTableDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 13903> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTableDomain::ns_validate final : public domain_hook<opf::validate_semantic, 13904> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTableDomain::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 13905> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXTableDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 13906> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::tables
