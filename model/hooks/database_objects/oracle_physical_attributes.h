#pragma once
// The Oracle physical attributes (PCTFREE, PCTUSED, INITRANS, MAXTRANS and
// the STORAGE clause): which property ids belong to them and which of them an
// object may carry, judged by the object that decides its storage.

#include <cstdint>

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

    static bool isOraclePhysicalAttributesProp(std::uint32_t property_id);
    // The rule of the object's physical attributes: PCTFREE and INITRANS not
    // under a clustered table, PCTUSED neither under an index-organized or
    // clustered table nor under an index-organized index, NEXT not with a
    // locally managed AUTOALLOCATE tablespace. A table or table template
    // decides for itself; a part (partition, overflow or LOB storage, index)
    // is judged by the object it belongs to.
    static bool physicalPropAllowed(const opf::object* o, std::uint32_t property_id);
    // The same rule with the deciding object given.
    static bool physicalPropAllowedBy(const opf::object* decider, const opf::object* o, std::uint32_t property_id);
    // The object whose type and organization decide the object's physical
    // attributes: a table-like object or template itself, else its nearest
    // owner that is not an Overflow Storage.
    static const opf::object* physicalAttributesDecider(const opf::object* o);

    class ns_post_prop_get;
};

class NBXOraclePhysicalAttributes::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 15901> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
