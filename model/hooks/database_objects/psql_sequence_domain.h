#pragma once
// PostgreSQL sequences (PGSQL Sequence 232 and its template 233): the defaults
// a sequence shows by its direction and the server version, and the
// conversion into a Sequence when a model leaves PostgreSQL.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class meta_filter;
}

namespace nbx::database_objects {

// Hooks of PGSQL Sequence Template (233), which PGSQL Sequence (232) runs as well.
class NBXPSQLSequenceDomain {
public:
    NBXPSQLSequenceDomain() = delete;

    static bool isPSQLSequenceDomain(const opf::object* o);
    // The effective Increment By is above 0.
    static bool isAscending(const opf::object* o);
    // The minimum a descending sequence has when none is given: the server
    // takes the lowest 64-bit value from PostgreSQL 10 on, one above it before.
    static std::int64_t descendingMinimum(std::uint32_t kind);
    // Makes a Sequence beside the sequence with its name, schema and the
    // values it holds itself, when the filter admits Sequences. The sequence
    // itself is left as it is. False when a step is refused.
    [[nodiscard]] static bool convertToOracleSequence(opf::object* sequence, const opf::meta_filter& filter);

    class ns_post_prop_get;
};

class NBXPSQLSequenceDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20040> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
