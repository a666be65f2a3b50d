#pragma once
// The hook classes of NBXProcedure. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Procedure (17).
class NBXProcedure {
public:
    NBXProcedure() = delete;

    class ns_post_prop_get;
    class ns_post_prop_set;
    class ns_post_prop_delete;
};

class NBXProcedure::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20120> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXProcedure::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20122> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXProcedure::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20123> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
