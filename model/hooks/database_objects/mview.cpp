#include "hooks/database_objects/mview.h"

#include <initializer_list>

#include "hooks/database_objects/common_oracle_storage.h"
#include "hooks/database_objects/mview_domain.h"
#include "hooks/tables/table_or_mview.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tables/dependency_decisions.h"
#include "tables/dependency_tables.h"

namespace nbx::database_objects {
namespace {

namespace mview_own_prop {
constexpr std::uint32_t on_prebuilt_table = 377;
constexpr std::uint32_t with_reduced_precision = 378;
constexpr std::uint32_t using_index = 444;
constexpr std::uint32_t index = 445;
}  // namespace mview_own_prop

// What a materialized view on a prebuilt table no longer says about its
// storage: the table it is built on has its own.
constexpr std::initializer_list<std::uint32_t> prebuilt_table_gives_up = {
    145,  // PCTFREE
    146,  // PCTUSED
    147,  // INITRANS
    148,  // MAXTRANS
    131,  // TABLESPACE
    127,  // LOGGING
    144,  // Cluster
    153,  // CACHE
    371,  // ORGANIZATION
    827,  // PARALLEL
    168,  // DEGREE
    186,  // COMPRESS
};

const NBXPropertyDependency::rule_table& mviewRules() { return tables::dependencyRules(tables::table_owner::mview); }

void giveUpStorageForPrebuiltTable(opf::object* o) {
    NBXCommonOracleStorage::deleteAllProps(o);
    for (const std::uint32_t property_id : prebuilt_table_gives_up) {
        if (o->has_local_property(property_id)) (void)o->delete_property(property_id);
    }
}

}  // namespace

bool NBXMViewColumn::isMViewColumn(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::mview_column;
}

bool NBXMViewColumnDomain::isMViewColumnDomain(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::mview_column || o->type() == meta_type::mview_column_template);
}

bool NBXMView::isMView(const opf::object* o) { return o != nullptr && o->type() == meta_type::materialized_view; }

bool NBXMView::prebuiltTable(const opf::object* o) {
    return NBXObject::boolProp(o, mview_own_prop::on_prebuilt_table, false);
}

bool NBXMView::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr || !tables::NBXTableOrMView::allowsPropToBeSet(o, property_id) ||
        !tables::decisions::viewAllowsPropToBeSet(const_cast<opf::object*>(o), property_id) ||
        !NBXMViewDomain::allowsPropToBeSet(o, property_id)) {
        return false;
    }
    return property_id != mview_own_prop::index || NBXObject::boolProp(o, mview_own_prop::using_index, false);
}

bool NBXMView::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                       const opf::shared_value&, opf::object*, opf::object*) {
    if (!mviewRules().apply_rules(o, property_id)) return false;
    if (property_id == mview_own_prop::on_prebuilt_table && prebuiltTable(o)) giveUpStorageForPrebuiltTable(o);
    return true;
}

bool NBXMView::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                          opf::object*) {
    if (!mviewRules().apply_rules(o, property_id)) return false;
    if (property_id == mview_own_prop::on_prebuilt_table &&
        o->has_local_property(mview_own_prop::with_reduced_precision))
        return o->delete_property(mview_own_prop::with_reduced_precision);
    return true;
}

// Reduced precision is an option of a prebuilt table only.
bool NBXMView::ns_validate::do_it(opf::object* o, std::string&) {
    return !(o->has_property(mview_own_prop::with_reduced_precision) &&
             !o->has_property(mview_own_prop::on_prebuilt_table));
}

bool NBXMView::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return mviewRules().check_rules(o, new_parent);
}

bool NBXMView::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                       const opf::shared_value&, bool, opf::object*) {
    return mviewRules().apply_rules(o, property_id);
}

}  // namespace nbx::database_objects
