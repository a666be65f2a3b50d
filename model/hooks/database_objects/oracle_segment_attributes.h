#pragma once
// The hook classes of NBXOracleSegmentAttributes. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Segment Attributes (201).
class NBXOracleSegmentAttributes {
public:
    NBXOracleSegmentAttributes() = delete;

    // The name of the Oracle clause type 201 (its deprecated twin 90 is
    // "DEP_" and this name) and of the clause-text property 395; the Oracle
    // front end names its built-in scripts for the clause after it.
    static constexpr const char* META_NAME = "Segment Attributes";

    class ns_post_prop_get;
};

class NBXOracleSegmentAttributes::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 16201> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
