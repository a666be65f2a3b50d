#include "hooks/database_objects/psql_sequence_domain.h"

#include <limits>

#include "hooks/database_objects/sequence_conversion.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

namespace pg_sequence_prop {
constexpr std::uint32_t min_value = 907;
constexpr std::uint32_t max_value = 908;
constexpr std::uint32_t increment_by = 909;
constexpr std::uint32_t cycle = 910;
constexpr std::uint32_t cache = 911;
constexpr std::uint32_t start_value = 912;
// The Sequence's properties the conversion fills.
constexpr std::uint32_t seq_min_value = 136;
constexpr std::uint32_t seq_max_value = 137;
constexpr std::uint32_t seq_increment_by = 138;
constexpr std::uint32_t seq_cycle_flag = 139;
constexpr std::uint32_t seq_cache_size = 141;
constexpr std::uint32_t seq_start_with = 142;
}  // namespace pg_sequence_prop

bool pgSequenceHasDefault(std::uint32_t property_id) {
    return property_id >= pg_sequence_prop::min_value && property_id <= pg_sequence_prop::start_value;
}

bool pgSequenceInt64(const opf::object* o, std::uint32_t property_id, std::int64_t& out) {
    const opf::value_ref value = o->read_property(property_id);
    const std::int64_t* held = value.as<std::int64_t>();
    if (held == nullptr) return false;
    out = *held;
    return true;
}

std::unique_ptr<opf::abstract_property> pgWhole(std::int64_t v) { return std::make_unique<opf::long_long_property>(v); }

std::unique_ptr<opf::abstract_property> pgSequenceDefault(const opf::object* o, std::uint32_t property_id) {
    // The direction is read only where a default depends on it: the increment's own default must not ask.
    const auto ascending = [o] { return NBXPSQLSequenceDomain::isAscending(o); };
    switch (property_id) {
    case pg_sequence_prop::min_value:
        return pgWhole(ascending() ? 1 : NBXPSQLSequenceDomain::descendingMinimum(NBXObject::databaseType(o)));
    case pg_sequence_prop::max_value: return pgWhole(ascending() ? std::numeric_limits<std::int64_t>::max() : -1);
    case pg_sequence_prop::increment_by: return pgWhole(1);
    case pg_sequence_prop::cycle: return std::make_unique<opf::bool_property>(false);
    case pg_sequence_prop::cache: return pgWhole(1);
    case pg_sequence_prop::start_value: {
        std::int64_t start = 0;
        if (!pgSequenceInt64(o, ascending() ? pg_sequence_prop::min_value : pg_sequence_prop::max_value, start))
            return nullptr;
        return pgWhole(start);
    }
    default: return nullptr;
    }
}

}  // namespace

bool NBXPSQLSequenceDomain::isPSQLSequenceDomain(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::pgsql_sequence || o->type() == meta_type::pgsql_sequence_template);
}

bool NBXPSQLSequenceDomain::isAscending(const opf::object* o) {
    std::int64_t increment = 0;
    return o != nullptr && pgSequenceInt64(o, pg_sequence_prop::increment_by, increment) && increment > 0;
}

std::int64_t NBXPSQLSequenceDomain::descendingMinimum(std::uint32_t kind) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    return NBXDatabasePSQL::is100(kind) ? lowest : lowest + 1;
}

bool NBXPSQLSequenceDomain::convertToOracleSequence(opf::object* sequence, const opf::meta_filter& filter) {
    using namespace pg_sequence_prop;
    static const sequence_conversion::property_pairs pairs = {
        {cycle, seq_cycle_flag},    {increment_by, seq_increment_by}, {min_value, seq_min_value},
        {max_value, seq_max_value}, {cache, seq_cache_size},          {start_value, seq_start_with}};
    return sequence_conversion::convert(sequence, meta_type::sequence, pairs, filter);
}

bool NBXPSQLSequenceDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return pgSequenceHasDefault(property_id);
}

bool NBXPSQLSequenceDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                    std::unique_ptr<opf::abstract_property>& value) {
    if (!pgSequenceHasDefault(property_id)) return true;
    if (o->has_local_property(property_id) || o->has_inherited_property(property_id, true)) return true;
    if (std::unique_ptr<opf::abstract_property> computed = pgSequenceDefault(o, property_id))
        value = std::move(computed);
    return true;
}

}  // namespace nbx::database_objects
