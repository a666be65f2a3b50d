#pragma once
// The Oracle segment attributes (TABLESPACE, LOGGING and the physical
// attributes): which property ids belong to them, the rule of the objects
// that carry them in Oracle models, allowing or disallowing them together,
// and the effective values an object shows.

#include <cstdint>
#include <memory>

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

    static bool isOracleSegmentAttributesProp(std::uint32_t property_id);
    // The physical-attributes rule, and no LOGGING for a temporary table.
    static bool segmentPropAllowed(const opf::object* o, std::uint32_t property_id);
    // TABLESPACE, LOGGING, PCTFREE, PCTUSED, INITRANS, MAXTRANS and the
    // STORAGE clause allowed or disallowed together; true for a null object.
    [[nodiscard]] static bool allowsSegmentAttributes(opf::object* o, bool allow);
    // The object in TABLESPACE, or null.
    static opf::object* tablespace(const opf::object* o);
    // For a clause property: fills an empty `value` with the object's
    // effective one (own, from its owners, its tablespace or the built-in
    // defaults) unless the object blocks the property, and answers true; false
    // for any other property, the value untouched.
    static bool effectiveClauseValue(const opf::object* o, std::uint32_t property_id,
                                     std::unique_ptr<opf::abstract_property>& value);

    class ns_post_prop_get;
};

class NBXOracleSegmentAttributes::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 16201> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
