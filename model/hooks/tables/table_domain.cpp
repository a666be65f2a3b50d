// The hooks of tables, materialized views and table templates: the rule
// table that keeps dependent options consistent after an option changed,
// the defaults of the options, and the validation of the organization.

#include "hooks/tables/table_domain.h"

#include <memory>

#include "hooks/tables/table_domain_rules.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::tables {

namespace {

constexpr std::uint32_t cluster_ref = 144;
constexpr std::uint32_t pctfree = 145;
constexpr std::uint32_t cache = 153;
constexpr std::uint32_t row_movement = 165;
constexpr std::uint32_t compress = 186;
constexpr std::uint32_t row_format = 622;
constexpr std::uint32_t parallel = 827;
constexpr std::uint32_t allow_overflow = 885;
constexpr std::uint32_t cycle = 894;
constexpr std::uint32_t data_capture = 897;
constexpr std::uint32_t fill_factor = 968;
constexpr std::uint32_t audit = 982;
constexpr std::uint32_t volatile_ = 984;
constexpr std::uint32_t append = 985;
constexpr std::uint32_t data_compression = 1350;
constexpr std::uint32_t system_versioned = 1385;

constexpr std::int32_t row_format_compact = 5;
constexpr std::int16_t fill_factor_full = 100;

bool applyRules(opf::object* o, std::uint32_t property_id) { return tableDomainRules().apply_rules(o, property_id); }

// The default an option reads when nothing is set, one row per option.
enum class option_default { none, zero_long_on_db2, off, on, compact_rows, full_pages, zero_short };

option_default defaultKindOf(std::uint32_t property_id) {
    switch (property_id) {
    case pctfree: return option_default::zero_long_on_db2;
    case cache:
    case row_movement:
    case compress:
    case parallel:
    case data_capture:
    case volatile_:
    case append:
    case system_versioned: return option_default::off;
    case allow_overflow:
    case cycle: return option_default::on;
    case row_format: return option_default::compact_rows;
    case fill_factor: return option_default::full_pages;
    case audit:
    case data_compression: return option_default::zero_short;
    default: return option_default::none;
    }
}

// The value an option reads when nothing is set; null when it has none.
std::unique_ptr<opf::abstract_property> defaultOf(const opf::object* o, std::uint32_t property_id) {
    switch (defaultKindOf(property_id)) {
    case option_default::none: return nullptr;
    case option_default::zero_long_on_db2:
        if (!NBXObject::isDB2(o)) return nullptr;
        return std::make_unique<opf::long_property>(0);
    case option_default::off: return std::make_unique<opf::bool_property>(false);
    case option_default::on: return std::make_unique<opf::bool_property>(true);
    case option_default::compact_rows: return std::make_unique<opf::int_property>(row_format_compact);
    case option_default::full_pages: return std::make_unique<opf::short_property>(fill_factor_full);
    case option_default::zero_short: return std::make_unique<opf::short_property>(0);
    }
    return nullptr;
}

void reportFailure(std::string& report, const opf::object* o, const char* reason) {
    if (!report.empty()) report += '\n';
    report += opf::object_full_path_name(o);
    report += reason;
}

}  // namespace

bool NBXTableDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                             const opf::shared_value&, opf::object*, opf::object*) {
    return applyRules(o, property_id);
}

bool NBXTableDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                opf::object*) {
    return applyRules(o, property_id);
}

bool NBXTableDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                             const opf::shared_value&, bool, opf::object*) {
    return applyRules(o, property_id);
}

bool NBXTableDomain::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return tableDomainRules().check_rules(o, new_parent);
}

// Only a read that found nothing takes a default, and only of the
// properties that have one.
bool NBXTableDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return !value_found && defaultKindOf(property_id) != option_default::none;
}

bool NBXTableDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                             std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr || o->is_not_inheritable(property_id)) return true;
    value = defaultOf(o, property_id);
    return true;
}

bool NBXTableDomain::ns_validate::do_it(opf::object* o, std::string& report) {
    bool valid = true;
    if (opf::defines_property(o, cluster_ref) && !isClustered(o)) {
        reportFailure(report, o, " has a cluster but is not organized by cluster");
        valid = false;
    }
    if (opf::defines_property(o, compress) && isIndexOrganized(o)) {
        reportFailure(report, o, " is index-organized but has a COMPRESS setting");
        valid = false;
    }
    if (o->num_children_of_type(meta_type::overflow_storage) > 1) {
        reportFailure(report, o, " has more than one overflow storage");
        valid = false;
    }
    return valid;
}

}  // namespace nbx::tables
