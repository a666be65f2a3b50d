// The hooks of tables and materialized views: nested tables are born with
// their NESTED_TABLE_ID column; the object-identifier index exists exactly
// while an object table does not use its primary key as identifier; the
// dependency rules follow organisation, partitioning and distribution; a
// DB2 z/OS table reads its partitioning type from its tablespace.

#include "hooks/tables/table_or_mview.h"

#include <memory>

#include "hooks/tables/table_or_mview_rules.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::tables {

namespace {

constexpr std::int16_t organization_index = 2;
constexpr std::int16_t partitioned_by_range = 1;
constexpr std::int16_t partitioned_by_size = 5;

bool settingTrue(const opf::abstract_property* value) {
    const auto* flag = dynamic_cast<const opf::bool_property*>(value);
    return flag != nullptr && flag->value();
}

bool observes(const opf::object* table, const opf::object* subject) {
    for (const opf::subject* s : table->observed_subjects()) {
        if (s == subject) return true;
    }
    return false;
}

bool ownedByModel(const opf::object* table) {
    return table->owner() != nullptr && table->model() != nullptr && table->owner() == table->model()->as_object();
}

void appendReason(std::string& report, const char* reason) {
    if (!report.empty()) report += '\n';
    report += reason;
}

}  // namespace

bool NBXTableOrMView::ns_obj_create::do_it(opf::object* o) {
    if (!isTableOrMView(o) || o->owner() == nullptr || !NBXTableOrView::isNested(o)) return true;
    // Outside Oracle there is no such column, and that is no failure.
    if (!NBXObject::isOracle(o)) return true;
    return createNestedTableIdColumn(o) != nullptr;
}

bool NBXTableOrMView::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                             const opf::abstract_property* new_value, opf::object*) {
    // The key becomes the identifier: the system index is no longer needed.
    if (property_id != property::pk_is_object_identifier || !settingTrue(new_value)) return true;
    if (objectIdIndex(o) == nullptr) return true;
    return setObjectIdIndex(o, nullptr);
}

bool NBXTableOrMView::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                              const opf::shared_value&, opf::object*, opf::object*) {
    if (!tableOrMViewRules().apply_rules(o, property_id)) return false;
    if (property_id != property::object_identifier_index) return true;
    opf::object* index = objectIdIndex(o);
    return index == nullptr || index->set_property(property::generate, opf::bool_property(false));
}

bool NBXTableOrMView::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object*) {
    if (o->state() != opf::state_normal) return true;
    if (property_id == property::primary_key) {
        // Without its key the table needs the system index as identifier;
        // deleting 365 brings it (below).
        if (pkIsObjectId(o) && !setPkIsObjectId(o, false)) return false;
        opf::object* key = NBXTableOrViewDomain::pkConstraint(o);
        return key == nullptr || !observes(o, key) || key->remove_observer(o);
    }
    // Only an object table has an identifier to hold.
    if (property_id == property::pk_is_object_identifier && NBXTableOrViewDomain::isObjectType(o) &&
        objectIdIndex(o) == nullptr) {
        return createObjectIdIndex(o) != nullptr;
    }
    return true;
}

bool NBXTableOrMView::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                 opf::object*) {
    return tableOrMViewRules().apply_rules(o, property_id);
}

bool NBXTableOrMView::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return tableOrMViewRules().check_rules(o, new_parent);
}

bool NBXTableOrMView::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == property::partitioning_type && !value_found;
}

bool NBXTableOrMView::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                              std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != property::partitioning_type || value != nullptr) return true;
    if (!isTableOrMView(o) || !NBXObject::isDB2zOS(o)) return true;
    const opf::object* tablespace = NBXObject::referenceProp(o, property::tablespace);
    if (tablespace == nullptr) return true;
    if (tablespace->has_property(property::num_partitions)) {
        value = std::make_unique<opf::short_property>(partitioned_by_range);
    } else if (tablespace->has_property(property::max_partitions)) {
        value = std::make_unique<opf::short_property>(partitioned_by_size);
    }
    return true;
}

bool NBXTableOrMView::validate(const opf::object* table, std::string& report) {
    if (!isTableOrMView(table)) return true;
    bool valid = true;
    const bool typed = NBXTableOrViewDomain::isObjectType(table);
    if (!typed && table->has_property(property::pk_is_object_identifier)) {
        appendReason(report, "a table that is not an object table says whether its key is the object identifier");
        valid = false;
    }
    if (NBXObject::isOracle(table) && table->owner() != nullptr && NBXTableOrView::isNested(table) &&
        nestedTableIdColumn(table) == nullptr) {
        appendReason(report, "a nested table has no NESTED_TABLE_ID column");
        valid = false;
    }
    if (typed && ownedByModel(table) && pkIsObjectId(table) && NBXTableOrViewDomain::pkConstraint(table) == nullptr) {
        appendReason(report, "an object table identified by its primary key has no primary key");
        valid = false;
    }
    if (NBXObject::shortProp(table, property::organization, 0) == organization_index && pkIndex(table) == nullptr) {
        appendReason(report, "an index-organised table has no primary-key index");
        valid = false;
    }
    return valid;
}

}  // namespace nbx::tables
