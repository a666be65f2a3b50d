#pragma once
// Sequences of Oracle, DB2 and SQL Server models (Sequence 36 and its template
// 181): the defaults each family shows, the SQL Server bounds that follow the
// sequence's datatype, and the conversion into a PostgreSQL sequence when a
// model moves to PostgreSQL.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class meta_filter;
}

namespace nbx::database_objects {

// Hooks of Sequence Template (181), which Sequence (36) runs as well.
class NBXOracleSequenceDomain {
public:
    NBXOracleSequenceDomain() = delete;

    static bool isOracleSequenceDomain(const opf::object* o);
    // The bounds of the sequence's SQL Server datatype (its Type's name,
    // ignoring case; decimal and numeric by their precision).
    static void datatypeRange(const opf::object* sequence, std::int64_t& minimum, std::int64_t& maximum);

    class ns_post_prop_get;
    class ns_post_prop_set;
};

class NBXOracleSequence {
public:
    NBXOracleSequence() = delete;

    static bool isOracleSequence(const opf::object* o);
    // Makes a PGSQL Sequence beside the sequence with its name, schema and the
    // values it holds itself, when the filter admits PGSQL Sequences. The
    // sequence itself is left as it is. False when a step is refused.
    [[nodiscard]] static bool convertToPSQLSequence(opf::object* sequence, const opf::meta_filter& filter);
};

class NBXOracleSequenceDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19700> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXOracleSequenceDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19701> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::database_objects
