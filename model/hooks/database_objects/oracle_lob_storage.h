#pragma once
// A LOB storage clause attached to its column (64 Lob Storage): it follows
// the column and the storage it inherits from, and a substantive change
// marks it for generation.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Lob Storage (64).
class NBXOracleLobStorage {
public:
    NBXOracleLobStorage() = delete;

    static bool isOracleLobStorage(const opf::object* o);
    // The column or attribute described (398), or null.
    static opf::object* lobItem(const opf::object* o);
    // The built-in default template, not generated; false when a step is refused.
    [[nodiscard]] static bool initializeDefaultTemplate(opf::object* o);

    class ns_post_prop_set;
    class ns_update;
};

class NBXOracleLobStorage::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 15101> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXOracleLobStorage::ns_update final : public domain_hook<opf::update_semantic, 15105> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

}  // namespace nbx::database_objects
