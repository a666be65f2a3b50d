#pragma once
// The hook classes of NBXMySQLEngineUser. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Engine User (177).
class NBXMySQLEngineUser {
public:
    NBXMySQLEngineUser() = delete;

    class ns_post_prop_get;
};

class NBXMySQLEngineUser::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19300> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
