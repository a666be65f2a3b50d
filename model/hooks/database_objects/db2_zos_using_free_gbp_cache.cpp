#include "hooks/database_objects/db2_zos_using_free_gbp_cache.h"

#include <initializer_list>
#include <memory>

#include "hooks/keys/index_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tables/property_dependency.h"

namespace nbx::database_objects {
namespace {

namespace using_prop {
constexpr std::uint32_t pctfree = 145;
constexpr std::uint32_t using_kind = 990;
constexpr std::uint32_t catalog = 991;
constexpr std::uint32_t storage_group = 992;
constexpr std::uint32_t priqty = 993;
constexpr std::uint32_t secqty = 994;
constexpr std::uint32_t erase = 995;
constexpr std::uint32_t freepage = 996;
constexpr std::uint32_t gbpcache = 997;
}  // namespace using_prop

constexpr std::int32_t index_pctfree = 10;
constexpr std::int32_t index_priqty = 12;
constexpr std::int32_t unset_quantity = -1;

bool usingDecides(opf::object* o, std::uint32_t property_id) {
    return NBXDB2zOSUsingFreeGBPCache::allowsPropToBeSet(o, property_id);
}

const NBXPropertyDependency::rule_table& usingRules() {
    static const NBXPropertyDependency::rule_table rules = [] {
        NBXPropertyDependency::rule_table table;
        for (const std::uint32_t dependent : {using_prop::catalog, using_prop::storage_group, using_prop::priqty,
                                              using_prop::secqty, using_prop::erase}) {
            table.add_rule(using_prop::using_kind,
                           std::make_unique<NBXPropertyDependency::simple_dependency_rule>(dependent, &usingDecides));
        }
        return table;
    }();
    return rules;
}

bool isUsingClauseProperty(std::uint32_t property_id) {
    return property_id == using_prop::pctfree ||
           (property_id >= using_prop::using_kind && property_id <= using_prop::gbpcache);
}

std::unique_ptr<opf::abstract_property> usingLong(std::int32_t v) {
    return std::make_unique<opf::long_property>(opf::long_int(v));
}

// The value an unset option of the clause shows; null for none.
std::unique_ptr<opf::abstract_property> usingDefault(const opf::object* o, std::uint32_t property_id) {
    const bool index_kind = keys::NBXIndexDomain::isIndexDomain(o);
    switch (property_id) {
    case using_prop::pctfree:
        if (!NBXObject::isDB2zOS(o)) return nullptr;
        return usingLong(index_kind ? index_pctfree : 0);
    case using_prop::priqty: return usingLong(index_kind ? index_priqty : unset_quantity);
    case using_prop::secqty: return usingLong(unset_quantity);
    case using_prop::erase: return std::make_unique<opf::bool_property>(false);
    case using_prop::freepage:
    case using_prop::gbpcache: return std::make_unique<opf::short_property>(std::int16_t{0});
    default: return nullptr;
    }
}

}  // namespace

NBXDB2zOSUsingFreeGBPCache::DB2_ZOS_USING NBXDB2zOSUsingFreeGBPCache::db2ZOSUsing(const opf::object* o) {
    return static_cast<DB2_ZOS_USING>(NBXObject::shortProp(o, using_prop::using_kind, UsingNone));
}

bool NBXDB2zOSUsingFreeGBPCache::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    switch (property_id) {
    case using_prop::catalog: return db2ZOSUsing(o) == VCAT;
    case using_prop::storage_group:
    case using_prop::priqty:
    case using_prop::secqty:
    case using_prop::erase: return db2ZOSUsing(o) == STOGROUP;
    default: return true;
    }
}

bool NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                         const opf::abstract_property*, const opf::shared_value&,
                                                         opf::object*, opf::object*) {
    return usingRules().apply_rules(o, property_id);
}

bool NBXDB2zOSUsingFreeGBPCache::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                            const opf::shared_value&, opf::object*) {
    return usingRules().apply_rules(o, property_id);
}

bool NBXDB2zOSUsingFreeGBPCache::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent,
                                                                     opf::object*) {
    return usingRules().check_rules(o, new_parent);
}

bool NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                         const opf::shared_value&, bool, opf::object*) {
    return usingRules().apply_rules(o, property_id);
}

bool NBXDB2zOSUsingFreeGBPCache::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return isUsingClauseProperty(property_id);
}

// An option neither set nor inherited shows the partitioned object's value
// on a z/OS partition, else its default; a meta default counts as unset.
bool NBXDB2zOSUsingFreeGBPCache::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                         std::unique_ptr<opf::abstract_property>& value) {
    if (!isUsingClauseProperty(property_id)) return true;
    if (o->has_local_property(property_id) || o->has_inherited_property(property_id, true)) return true;
    if (value != nullptr && o->is_not_inheritable(property_id)) return true;
    if (o->type() == meta_type::partition && NBXObject::isDB2zOS(o) && o->owner() != nullptr) {
        if (const std::shared_ptr<opf::abstract_property> owned = o->owner()->get_property(property_id)) {
            value.reset(owned->clone());
            return true;
        }
    }
    if (std::unique_ptr<opf::abstract_property> shown = usingDefault(o, property_id)) value = std::move(shown);
    return true;
}

}  // namespace nbx::database_objects
