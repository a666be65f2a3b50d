#pragma once
// The hook classes of NBXDatabase. Their bodies come with the database catalog;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::databases {

// Hooks of Generic Database (34).
class NBXDatabase {
public:
    NBXDatabase() = delete;

    class ns_post_prop_get;
};

class NBXDatabase::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19200> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::databases
