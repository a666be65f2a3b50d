// The hooks of tables, views and their templates: the typed-table rules
// follow a change of Type or supertable, a change of 304 Type turns a table,
// view or materialized view relational or typed, 304 reads as 0 when unset,
// and an object table of the model must be based on an object Type.

#include "hooks/tables/table_or_view_domain.h"

#include <memory>

#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

constexpr std::int32_t object_type_kind = 2;

const NBXPropertyDependency::rule_table& rules() { return dependencyRules(table_owner::table_or_view_domain); }

bool changesTableType(const opf::object* o) {
    const std::uint32_t t = o->type();
    return t == type::table || t == type::view || t == type::materialized_view;
}

// Whether the object was typed before 304 changed from the old value; its
// Type (236) did not change with it.
bool wasTyped(const opf::object* o, const opf::abstract_property* old_value) {
    const auto* kind = dynamic_cast<const opf::short_property*>(old_value);
    return (kind != nullptr && kind->value() == NBXTableOrViewDomain::Object) ||
           NBXTableOrViewDomain::ofType(o) != nullptr;
}

bool followTableType(opf::object* o, const opf::shared_value& old_value) {
    if (!changesTableType(o)) return true;
    return NBXTableOrView::changeTableType(o, NBXTableOrViewDomain::isObjectType(o), wasTyped(o, old_value.get()));
}

}  // namespace

bool NBXTableOrViewDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                   const opf::abstract_property*, const opf::shared_value& old_value,
                                                   opf::object*, opf::object*) {
    if (!rules().apply_rules(o, property_id)) return false;
    return property_id != property::table_type || followTableType(o, old_value);
}

bool NBXTableOrViewDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                      const opf::shared_value& old_value, opf::object*) {
    if (!rules().apply_rules(o, property_id)) return false;
    return property_id != property::table_type || followTableType(o, old_value);
}

bool NBXTableOrViewDomain::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return rules().check_rules(o, new_parent);
}

bool NBXTableOrViewDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == property::table_type && !value_found;
}

bool NBXTableOrViewDomain::ns_post_prop_get::do_it(opf::object*, std::uint32_t property_id,
                                                   std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == property::table_type && value == nullptr) {
        value = std::make_unique<opf::short_property>(static_cast<std::int16_t>(Relational));
    }
    return true;
}

bool NBXTableOrViewDomain::ns_validate::do_it(opf::object* o, std::string& report) {
    if (!isObjectType(o) || o->model() == nullptr || o->owner() != o->model()->as_object()) return true;
    const opf::object* of_type = ofType(o);
    if (of_type == nullptr || NBXObject::intProp(of_type, property::type_kind) == object_type_kind) return true;
    if (!report.empty()) report += '\n';
    report += "an object table or view is based on a Type that is not an object type";
    return false;
}

}  // namespace nbx::tables
