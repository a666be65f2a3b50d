#pragma once
// The hook classes of scripts: their computed text, renaming rules and validity.

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Script (67).
class NBXScript {
public:
    NBXScript() = delete;

    class ns_post_prop_get;
    class ns_pre_prop_set;
    class ns_pre_prop_delete;
    class ns_post_prop_set;
};

class NBXScript::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 14702> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXScript::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 14703> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXScript::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 14704> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXScript::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 14705> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::views
