#pragma once
// Schemas (9): the owners of database objects, with the model's default
// tablespace as their own until they name one.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Schema (9).
class NBXSchema {
public:
    NBXSchema() = delete;

    static bool isSchema(std::uint32_t type);
    static bool isSchema(const opf::object* o);
    // A table, view or materialized view directly under the model root.
    static bool isSchemaUser(const opf::object* o);

    class ns_post_prop_get_semantic;
};

class NBXSchema::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 19570> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
