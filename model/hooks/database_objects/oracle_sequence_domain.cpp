#include "hooks/database_objects/oracle_sequence_domain.h"

#include <limits>
#include <string>

#include "hooks/database_objects/sequence_conversion.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::database_objects {
namespace {

namespace sequence_prop {
constexpr std::uint32_t min_value = 136;
constexpr std::uint32_t max_value = 137;
constexpr std::uint32_t increment_by = 138;
constexpr std::uint32_t cycle_flag = 139;
constexpr std::uint32_t order_flag = 140;
constexpr std::uint32_t cache_size = 141;
constexpr std::uint32_t start_with = 142;
constexpr std::uint32_t datatype_precision = 232;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t start_value = 1335;
constexpr std::uint32_t minimum_value = 1336;
constexpr std::uint32_t maximum_value = 1337;
constexpr std::uint32_t increment = 1338;
constexpr std::uint32_t cache = 1339;
constexpr std::uint32_t enable_cache = 1355;
// The PGSQL Sequence's properties the conversion fills.
constexpr std::uint32_t pg_min_value = 907;
constexpr std::uint32_t pg_max_value = 908;
constexpr std::uint32_t pg_increment_by = 909;
constexpr std::uint32_t pg_cycle = 910;
constexpr std::uint32_t pg_cache = 911;
constexpr std::uint32_t pg_start_value = 912;
}  // namespace sequence_prop

constexpr double oracle_max_value = 1.0E27;
constexpr double oracle_descending_min_value = -1.0E26;
// The double just above 2^63: what DB2 shows as the largest BIGINT bound.
constexpr double db2_max_value = 9223372036854777856.0;
constexpr double db2_cache_size = 20.0;
constexpr std::int32_t sqlserver_decimal_precision = 18;
constexpr std::int32_t sqlserver_cache = 3;

bool sequenceDefinesValue(const opf::object* o, std::uint32_t property_id) {
    return o->has_local_property(property_id) || o->has_inherited_property(property_id, true);
}

bool sequenceDouble(const opf::object* o, std::uint32_t property_id, double& out) {
    const opf::value_ref value = o->read_property(property_id);
    const double* held = value.as<double>();
    if (held == nullptr) return false;
    out = *held;
    return true;
}

bool sequenceInt64(const opf::object* o, std::uint32_t property_id, std::int64_t& out) {
    const opf::value_ref value = o->read_property(property_id);
    const std::int64_t* held = value.as<std::int64_t>();
    if (held == nullptr) return false;
    out = *held;
    return true;
}

bool sequenceIsDescending(const opf::object* o) {
    double increment = 0.0;
    return sequenceDouble(o, sequence_prop::increment_by, increment) && increment < 0.0;
}

std::string sequenceDatatypeName(const opf::object* o) {
    const opf::object* type = NBXObject::referenceProp(o, sequence_prop::datatype);
    return type != nullptr ? opf::object_name(type) : std::string();
}

bool sameNameIgnoringCase(const std::string& a, const char* b) { return opf::istring(a.c_str()) == opf::istring(b); }

std::unique_ptr<opf::abstract_property> realValue(double v) { return std::make_unique<opf::double_property>(v); }
std::unique_ptr<opf::abstract_property> wholeValue(std::int64_t v) {
    return std::make_unique<opf::long_long_property>(v);
}

std::unique_ptr<opf::abstract_property> sequenceDefault(const opf::object* o, std::uint32_t property_id) {
    const bool oracle = NBXObject::isOracle(o);
    const bool db2 = NBXObject::isDB2(o);
    const bool db2_any = db2 || NBXObject::isDB2zOS(o);
    const bool sqlserver = NBXObject::isSQLServer(o);
    switch (property_id) {
    case sequence_prop::min_value: return realValue(sequenceIsDescending(o) ? oracle_descending_min_value : 1.0);
    case sequence_prop::max_value:
        if (!sequenceIsDescending(o)) {
            if (oracle) return realValue(oracle_max_value);
            if (db2) return realValue(db2_max_value);
            return nullptr;
        }
        if (db2 && sequenceDefinesValue(o, sequence_prop::start_with)) {
            double start = 0.0;
            if (sequenceDouble(o, sequence_prop::start_with, start)) return realValue(start);
        }
        return realValue(-1.0);
    case sequence_prop::increment_by: return realValue(1.0);
    case sequence_prop::cycle_flag:
    case sequence_prop::order_flag: return std::make_unique<opf::bool_property>(false);
    case sequence_prop::cache_size: return db2_any ? realValue(db2_cache_size) : nullptr;
    case sequence_prop::start_with: {
        const bool descending = sequenceIsDescending(o);
        double bound = 0.0;
        if (db2 && sequenceDouble(o, descending ? sequence_prop::max_value : sequence_prop::min_value, bound))
            return realValue(bound);
        return realValue(descending ? -1.0 : 1.0);
    }
    case sequence_prop::datatype_precision: {
        if (!sqlserver) return nullptr;
        const std::string name = sequenceDatatypeName(o);
        if (!sameNameIgnoringCase(name, "decimal") && !sameNameIgnoringCase(name, "numeric")) return nullptr;
        return std::make_unique<opf::long_property>(sqlserver_decimal_precision);
    }
    case sequence_prop::datatype: {
        const char* name = db2_any ? "INTEGER" : sqlserver ? "bigint" : nullptr;
        if (name == nullptr || o->model() == nullptr) return nullptr;
        opf::object* type = opf::child_by_name(o->model()->as_object(), name, meta_type::type, true);
        return type != nullptr ? std::make_unique<opf::reference_property>(type) : nullptr;
    }
    case sequence_prop::start_value: {
        std::int64_t minimum = 0;
        return sequenceInt64(o, sequence_prop::minimum_value, minimum) ? wholeValue(minimum) : nullptr;
    }
    case sequence_prop::minimum_value:
    case sequence_prop::maximum_value: {
        if (!sqlserver) return nullptr;
        std::int64_t minimum = 0;
        std::int64_t maximum = 0;
        NBXOracleSequenceDomain::datatypeRange(o, minimum, maximum);
        return wholeValue(property_id == sequence_prop::minimum_value ? minimum : maximum);
    }
    case sequence_prop::increment: return wholeValue(1);
    case sequence_prop::cache: return sqlserver ? std::make_unique<opf::long_property>(sqlserver_cache) : nullptr;
    case sequence_prop::enable_cache: return sqlserver ? std::make_unique<opf::bool_property>(true) : nullptr;
    default: return nullptr;
    }
}

bool sequenceHasDefault(std::uint32_t property_id) {
    switch (property_id) {
    case sequence_prop::min_value:
    case sequence_prop::max_value:
    case sequence_prop::increment_by:
    case sequence_prop::cycle_flag:
    case sequence_prop::order_flag:
    case sequence_prop::cache_size:
    case sequence_prop::start_with:
    case sequence_prop::datatype_precision:
    case sequence_prop::datatype:
    case sequence_prop::start_value:
    case sequence_prop::minimum_value:
    case sequence_prop::maximum_value:
    case sequence_prop::increment:
    case sequence_prop::cache:
    case sequence_prop::enable_cache: return true;
    default: return false;
    }
}

}  // namespace

bool NBXOracleSequence::isOracleSequence(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::sequence;
}

bool NBXOracleSequenceDomain::isOracleSequenceDomain(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::sequence || o->type() == meta_type::sequence_template);
}

void NBXOracleSequenceDomain::datatypeRange(const opf::object* sequence, std::int64_t& minimum, std::int64_t& maximum) {
    minimum = -1;
    maximum = 1;
    if (sequence == nullptr) return;
    const std::string name = sequenceDatatypeName(sequence);
    if (sameNameIgnoringCase(name, "tinyint")) {
        minimum = 0;
        maximum = 255;
    } else if (sameNameIgnoringCase(name, "smallint")) {
        minimum = std::numeric_limits<std::int16_t>::min();
        maximum = std::numeric_limits<std::int16_t>::max();
    } else if (sameNameIgnoringCase(name, "int")) {
        minimum = std::numeric_limits<std::int32_t>::min();
        maximum = std::numeric_limits<std::int32_t>::max();
    } else if (sameNameIgnoringCase(name, "bigint")) {
        minimum = std::numeric_limits<std::int64_t>::min();
        maximum = std::numeric_limits<std::int64_t>::max();
    } else if (sameNameIgnoringCase(name, "decimal") || sameNameIgnoringCase(name, "numeric")) {
        bool found = false;
        const std::int32_t precision = NBXObject::longProp(sequence, sequence_prop::datatype_precision, &found);
        if (!found || precision < 1 || precision > 18) return;
        std::int64_t power = 1;
        for (std::int32_t i = 0; i < precision; ++i) power *= 10;
        minimum = -(power - 1);
        maximum = power - 1;
    }
}

bool NBXOracleSequence::convertToPSQLSequence(opf::object* sequence, const opf::meta_filter& filter) {
    using namespace sequence_prop;
    static const sequence_conversion::property_pairs pairs = {
        {cycle_flag, pg_cycle},    {increment_by, pg_increment_by}, {min_value, pg_min_value},
        {max_value, pg_max_value}, {cache_size, pg_cache},          {start_with, pg_start_value}};
    return sequence_conversion::convert(sequence, meta_type::pgsql_sequence, pairs, filter);
}

bool NBXOracleSequenceDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return sequenceHasDefault(property_id);
}

bool NBXOracleSequenceDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                      std::unique_ptr<opf::abstract_property>& value) {
    if (!sequenceHasDefault(property_id) || sequenceDefinesValue(o, property_id)) return true;
    if (std::unique_ptr<opf::abstract_property> computed = sequenceDefault(o, property_id)) value = std::move(computed);
    return true;
}

bool NBXOracleSequenceDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                      const opf::abstract_property*, const opf::shared_value&,
                                                      opf::object*, opf::object*) {
    if (property_id != sequence_prop::datatype_precision && property_id != sequence_prop::datatype) return true;
    if (!NBXObject::isSQLServer(o)) return true;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    datatypeRange(o, minimum, maximum);
    const opf::long_long_property lowest(minimum);
    const opf::long_long_property highest(maximum);
    // The bounds are shown, not stored: a refused report changes nothing the
    // sequence holds, so the datatype change stands.
    const bool reported = o->refresh_property(sequence_prop::start_value, &lowest, nullptr) &&
                          o->refresh_property(sequence_prop::minimum_value, &lowest, nullptr) &&
                          o->refresh_property(sequence_prop::maximum_value, &highest, nullptr);
    (void)reported;
    return true;
}

}  // namespace nbx::database_objects
