#pragma once
// The hook classes of NBXNamingOptions. Their bodies come with the object services;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::objects {

// Hooks of Generic Object (3) and Generic Physical Object (58).
class NBXNamingOptions {
public:
    NBXNamingOptions() = delete;

    class NSInitialName;
    class NSPreNameOption;
    class NSPostNameOption;
    class NSPostNameDeleteOption;
    class NSPostNameSetNotInheritableOption;
};

class NBXNamingOptions::NSInitialName final : public domain_hook<opf::obj_create_semantic, 12701> {
public:
    bool do_it(opf::object* o) override;
};

class NBXNamingOptions::NSPreNameOption final : public domain_hook<opf::pre_prop_set_semantic, 12702> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXNamingOptions::NSPostNameOption final : public domain_hook<opf::post_prop_set_semantic, 12703> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXNamingOptions::NSPostNameDeleteOption final : public domain_hook<opf::post_prop_delete_semantic, 12704> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXNamingOptions::NSPostNameSetNotInheritableOption final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 12705> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
    // The old name is what the unique-name options look at.
    bool reads_value_before(std::uint32_t property_id) const override;
};

}  // namespace nbx::objects
