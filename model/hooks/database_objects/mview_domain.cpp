#include "hooks/database_objects/mview_domain.h"

#include <initializer_list>
#include <memory>

#include "hooks/tables/table_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tables/property_dependency.h"

namespace nbx::database_objects {
namespace {

namespace mview_prop {
constexpr std::uint32_t on_prebuilt_table = 377;
constexpr std::uint32_t with_reduced_precision = 378;
constexpr std::uint32_t refresh = 446;
constexpr std::uint32_t refresh_method = 447;
constexpr std::uint32_t refresh_on_commit = 448;
constexpr std::uint32_t refresh_start_with = 449;
constexpr std::uint32_t refresh_next = 450;
constexpr std::uint32_t refresh_with_rowid = 451;
constexpr std::uint32_t refresh_using_trusted_constraints = 452;
constexpr std::uint32_t refresh_using_rollback_segment = 453;
constexpr std::uint32_t refresh_using_default_rollback_segment = 454;
constexpr std::uint32_t refresh_using_master_site = 455;
constexpr std::uint32_t enable_query_optimization = 852;
constexpr std::uint32_t refresh_immediate = 903;
constexpr std::uint32_t maintained_by = 904;
}  // namespace mview_prop

namespace mp = mview_prop;

bool mviewFlag(const opf::object* o, std::uint32_t property_id) { return NBXObject::boolProp(o, property_id, false); }

bool mviewDomainDecides(opf::object* o, std::uint32_t property_id) {
    return NBXMViewDomain::allowsPropToBeSet(o, property_id);
}

const NBXPropertyDependency::rule_table& mviewDomainRules() {
    using NBXPropertyDependency::mutually_exclusive_dependency_rule;
    using NBXPropertyDependency::simple_dependency_rule;
    static const NBXPropertyDependency::rule_table rules = [] {
        NBXPropertyDependency::rule_table table;
        const auto simple = [&table](std::uint32_t trigger, std::initializer_list<std::uint32_t> dependents) {
            for (const std::uint32_t dependent : dependents)
                table.add_rule(trigger, std::make_unique<simple_dependency_rule>(dependent, &mviewDomainDecides));
        };
        simple(mp::on_prebuilt_table, {mp::with_reduced_precision});
        simple(mp::refresh,
               {mp::refresh_method, mp::refresh_on_commit, mp::refresh_start_with, mp::refresh_next,
                mp::refresh_with_rowid, mp::refresh_using_trusted_constraints, mp::refresh_using_rollback_segment,
                mp::refresh_using_default_rollback_segment, mp::refresh_using_master_site});
        table.add_rule(mp::refresh_using_rollback_segment, std::make_unique<mutually_exclusive_dependency_rule>(
                                                               mp::refresh_using_default_rollback_segment));
        table.add_rule(mp::refresh_using_default_rollback_segment,
                       std::make_unique<mutually_exclusive_dependency_rule>(mp::refresh_using_rollback_segment));
        simple(mp::refresh_using_rollback_segment, {mp::refresh_using_master_site});
        simple(mp::refresh_using_default_rollback_segment, {mp::refresh_using_master_site});
        return table;
    }();
    return rules;
}

// The value an unset refresh option shows; null for none.
std::unique_ptr<opf::abstract_property> mviewDefault(std::uint32_t property_id) {
    switch (property_id) {
    case mp::refresh_method: return std::make_unique<opf::short_property>(NBXMViewDomain::FORCE);
    case mp::refresh_on_commit:
    case mp::refresh_with_rowid:
    case mp::refresh_using_trusted_constraints:
    case mp::refresh_using_master_site:
    case mp::refresh_immediate: return std::make_unique<opf::bool_property>(false);
    case mp::enable_query_optimization: return std::make_unique<opf::bool_property>(true);
    case mp::maintained_by: return std::make_unique<opf::short_property>(std::int16_t{0});
    default: return nullptr;
    }
}

}  // namespace

bool NBXMViewDomain::isMViewDomain(const opf::object* o) {
    return o != nullptr &&
           (o->type() == meta_type::materialized_view || o->type() == meta_type::materialized_view_template);
}

bool NBXMViewDomain::refresh(const opf::object* o) { return mviewFlag(o, mp::refresh); }
bool NBXMViewDomain::refreshOnCommit(const opf::object* o) { return mviewFlag(o, mp::refresh_on_commit); }
bool NBXMViewDomain::refreshWithRowId(const opf::object* o) { return mviewFlag(o, mp::refresh_with_rowid); }
bool NBXMViewDomain::refreshUsingTrustedConstraints(const opf::object* o) {
    return mviewFlag(o, mp::refresh_using_trusted_constraints);
}
bool NBXMViewDomain::refreshUsingDefaultRollbackSegment(const opf::object* o) {
    return mviewFlag(o, mp::refresh_using_default_rollback_segment);
}
bool NBXMViewDomain::refreshUsingMasterSite(const opf::object* o) {
    return mviewFlag(o, mp::refresh_using_master_site);
}
opf::object* NBXMViewDomain::refreshUsingRollbackSegment(const opf::object* o) {
    return NBXObject::referenceProp(o, mp::refresh_using_rollback_segment);
}
NBXMViewDomain::REFRESH_METHOD NBXMViewDomain::refreshMethod(const opf::object* o) {
    return static_cast<REFRESH_METHOD>(NBXObject::shortProp(o, mp::refresh_method, FORCE));
}

bool NBXMViewDomain::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr || !tables::NBXTableDomain::allowsPropToBeSet(o, property_id)) return false;
    switch (property_id) {
    case mp::with_reduced_precision: return mviewFlag(o, mp::on_prebuilt_table);
    case mp::refresh_method:
    case mp::refresh_on_commit:
    case mp::refresh_start_with:
    case mp::refresh_next:
    case mp::refresh_with_rowid:
    case mp::refresh_using_trusted_constraints:
    case mp::refresh_using_rollback_segment:
    case mp::refresh_using_default_rollback_segment: return refresh(o);
    case mp::refresh_using_master_site:
        return refresh(o) && (refreshUsingDefaultRollbackSegment(o) || refreshUsingRollbackSegment(o) != nullptr);
    default: return true;
    }
}

bool NBXMViewDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                             const opf::shared_value&, opf::object*, opf::object*) {
    return mviewDomainRules().apply_rules(o, property_id);
}

bool NBXMViewDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                opf::object*) {
    return mviewDomainRules().apply_rules(o, property_id);
}

bool NBXMViewDomain::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return mviewDomainRules().check_rules(o, new_parent);
}

bool NBXMViewDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                             const opf::shared_value&, bool, opf::object*) {
    return mviewDomainRules().apply_rules(o, property_id);
}

bool NBXMViewDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    if (value_found) return false;
    switch (property_id) {
    case mp::refresh_method:
    case mp::refresh_on_commit:
    case mp::refresh_with_rowid:
    case mp::refresh_using_trusted_constraints:
    case mp::refresh_using_master_site:
    case mp::refresh_immediate:
    case mp::enable_query_optimization:
    case mp::maintained_by: return true;
    default: return false;
    }
}

bool NBXMViewDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                             std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr || o->is_not_inheritable(property_id)) return true;
    if (std::unique_ptr<opf::abstract_property> shown = mviewDefault(property_id)) value = std::move(shown);
    return true;
}

}  // namespace nbx::database_objects
