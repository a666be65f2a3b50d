#pragma once
// The hook classes of NBXColumnDomain. Their bodies come with the column semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Column Template (15).
class NBXColumnDomain {
public:
    NBXColumnDomain() = delete;

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get_semantic;
    class ns_pre_prop_set;
    class ns_pre_prop_delete;
    class ns_pre_add_inherits_from;
};

class NBXColumnDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10301> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXColumnDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10302> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXColumnDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 10303> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXColumnDomain::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 10304> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXColumnDomain::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 10305> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXColumnDomain::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 10306> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXColumnDomain::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 10307> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXColumnDomain::ns_pre_add_inherits_from final : public domain_hook<opf::pre_add_inherits_from_semantic, 10308> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

}  // namespace nbx::columns
