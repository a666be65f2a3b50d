#pragma once
// The hook classes of NBXIndexDomainBase. Their bodies come with the key and index semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::keys {

// Hooks of Index Template Base (112).
class NBXIndexDomainBase {
public:
    NBXIndexDomainBase() = delete;

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
};

class NBXIndexDomainBase::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 11601> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXIndexDomainBase::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 11602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXIndexDomainBase::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 11603> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXIndexDomainBase::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 11604> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

}  // namespace nbx::keys
