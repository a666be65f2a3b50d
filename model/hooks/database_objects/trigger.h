#pragma once
// The hook classes of NBXTrigger. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Trigger (13).
class NBXTrigger {
public:
    NBXTrigger() = delete;

    class ns_post_prop_get;
    class ns_pre_prop_set;
    class ns_post_prop_get_as_string_semantic;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
};

class NBXTrigger::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 18601> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXTrigger::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 18602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXTrigger::ns_post_prop_get_as_string_semantic final
    : public domain_hook<opf::post_prop_get_as_string_semantic, 18603> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
};

class NBXTrigger::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 18604> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTrigger::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 18605> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTrigger::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 18606> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
