#include "hooks/database_objects/sequence_conversion.h"

#include <cmath>
#include <limits>
#include <string>

#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects::sequence_conversion {
namespace {

constexpr std::uint32_t sequence_schema = 54;

// The value in the datatype of the other shape: doubles and 64-bit integers swap, flags stay.
std::unique_ptr<opf::abstract_property> convertedSequenceValue(const opf::abstract_property& source) {
    if (const auto* real = dynamic_cast<const opf::double_property*>(&source)) {
        std::int64_t whole = 0;
        if (!boundAsInt64(real->value(), whole)) return nullptr;
        return std::make_unique<opf::long_long_property>(whole);
    }
    if (const auto* whole = dynamic_cast<const opf::long_long_property*>(&source))
        return std::make_unique<opf::double_property>(static_cast<double>(whole->value()));
    if (const auto* flag = dynamic_cast<const opf::bool_property*>(&source))
        return std::make_unique<opf::bool_property>(flag->value());
    return nullptr;
}

}  // namespace

bool boundAsInt64(double value, std::int64_t& out) {
    if (std::isnan(value)) return false;
    // 2^63 is exact as a double; every double below it truncates into range.
    constexpr double two_to_63 = 9223372036854775808.0;
    if (value >= two_to_63) {
        out = std::numeric_limits<std::int64_t>::max();
    } else if (value <= -two_to_63) {
        // The lowest bound every PostgreSQL version accepts.
        out = -std::numeric_limits<std::int64_t>::max();
    } else {
        out = static_cast<std::int64_t>(std::trunc(value));
    }
    return true;
}

bool convert(opf::object* sequence, std::uint32_t target_type, const property_pairs& pairs,
             const opf::meta_filter& filter) {
    if (sequence == nullptr) return false;
    opf::framework& framework = opf::framework::instance();
    const opf::meta_object* meta = framework.meta_model().meta_object(target_type);
    if (meta == nullptr || !filter.evaluate(*meta)) return true;
    opf::object* target = framework.create_object(target_type, sequence->owner());
    if (target == nullptr) return false;
    if (!target->set_property(opf::property_id::name, opf::string_property(opf::object_name(sequence)))) return false;
    opf::object* schema = nullptr;
    const opf::value_ref schema_value = sequence->read_property(sequence_schema);
    if (const auto* held = schema_value.as<opf::object*>()) schema = *held;
    if (schema != nullptr) {
        // The schema is a convenience: the new sequence stands without it.
        const bool kept = target->set_property(sequence_schema, opf::reference_property(schema));
        (void)kept;
    }
    for (const auto& [from, to] : pairs) {
        if (!sequence->has_local_property(from)) continue;
        const std::shared_ptr<opf::abstract_property> held = sequence->get_local_property(from);
        if (held == nullptr) continue;
        const std::unique_ptr<opf::abstract_property> converted = convertedSequenceValue(*held);
        if (converted == nullptr) continue;
        if (!target->set_property(to, *converted)) return false;
    }
    return true;
}

}  // namespace nbx::database_objects::sequence_conversion
