#pragma once
// The hook classes of NBXOraclePhysicalAttributes. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Cluster (39).
class NBXOraclePhysicalAttributes {
public:
    NBXOraclePhysicalAttributes() = delete;

    // The name of the Oracle clause type 200 (its deprecated twin 89 is
    // "DEP_" and this name) and of the clause-text property 394; the Oracle
    // front end names its built-in scripts for the clause after it.
    static constexpr const char* META_NAME = "Physical Attributes";

    class ns_post_prop_get;
};

class NBXOraclePhysicalAttributes::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 15901> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
