// The rules and hooks of the index template base (112): the base's
// dependency rules run after a change of their trigger, and are asked before
// another template replaces the current one.

#include "hooks/keys/index_domain_base.h"

#include "hooks/database_objects/oracle_segment_attributes.h"
#include "hooks/keys/key_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "tables/dependency_tables.h"

namespace nbx::keys {

namespace {

const NBXPropertyDependency::rule_table& indexTemplateBaseRuleTable() {
    return tables::dependencyRules(tables::table_owner::index_domain_base);
}

}  // namespace

bool NBXIndexDomainBase::isIndexBase(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case meta_type::index:
    case meta_type::cluster_index:
    case meta_type::index_template:
    case meta_type::full_text_index: return true;
    default: return false;
    }
}

bool NBXIndexDomainBase::indexTemplateBaseAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    if (NBXObject::isOracle(o) && !database_objects::NBXOracleSegmentAttributes::segmentPropAllowed(o, property_id))
        return false;
    if (property_id == prop::prefix_length) return NBXObject::boolProp(o, prop::compress, false);
    return true;
}

bool NBXIndexDomainBase::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                 const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                                 opf::object*) {
    return indexTemplateBaseRuleTable().apply_rules(o, property_id);
}

bool NBXIndexDomainBase::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                    opf::object*) {
    return indexTemplateBaseRuleTable().apply_rules(o, property_id);
}

bool NBXIndexDomainBase::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return indexTemplateBaseRuleTable().check_rules(o, new_parent);
}

bool NBXIndexDomainBase::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                 const opf::shared_value&, bool, opf::object*) {
    return indexTemplateBaseRuleTable().apply_rules(o, property_id);
}

}  // namespace nbx::keys
