// The hooks of tables: partitioning by expression replaces partitioning by
// column, the dependency rules of tables, the DB2 z/OS tablespace's last
// assigned table, the computed inheritance parents, and the sync option of
// tables made by reverse engineering.

#include "hooks/tables/table.h"

#include <memory>
#include <vector>

#include "hooks/tables/table_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

bool applyTableRules(opf::object* o, std::uint32_t property_id) {
    return dependencyRules(table_owner::table).apply_rules(o, property_id);
}

}  // namespace

bool NBXTable::ns_post_add_child::do_it(opf::object* owner, opf::object* child) {
    if (child->type() == type::table_partition_expression) {
        return owner->delete_property(property::partitioning_key_column);
    }
    if (child->type() == type::table_subpartition_expression) {
        return owner->delete_property(property::subpartitioning_key_column);
    }
    return true;
}

bool NBXTable::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                       const opf::shared_value&, opf::object*, opf::object*) {
    if (!applyTableRules(o, property_id)) return false;
    if (property_id == property::tablespace && NBXObject::isDB2zOS(o)) {
        opf::object* tablespace = NBXObject::referenceProp(o, property::tablespace);
        if (tablespace == nullptr) return true;
        return tablespace->set_property(property::last_assigned_table,
                                        opf::long_property(static_cast<std::int32_t>(o->id())));
    }
    // Inheritance parents are only ever computed.
    if (property_id == property::inheritance_parents) return o->delete_property(property::inheritance_parents);
    return true;
}

bool NBXTable::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                          opf::object*) {
    return applyTableRules(o, property_id);
}

bool NBXTable::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                       const opf::shared_value&, bool, opf::object*) {
    return applyTableRules(o, property_id);
}

bool NBXTable::ns_validate::do_it(opf::object* o, std::string& report) {
    const bool by_column_and_expression =
        (o->has_property(property::partitioning_key_column) && mySQLPartitionExpression(o) != nullptr) ||
        (o->has_property(property::subpartitioning_key_column) && mySQLSubPartitionExpression(o) != nullptr);
    if (!by_column_and_expression) return true;
    if (!report.empty()) report += '\n';
    report += "the table is partitioned both by a key column and by an expression";
    return false;
}

bool NBXTable::ns_obj_create::do_it(opf::object* o) {
    // Reverse engineering lays the columns out as the database has them.
    if (NBXModel::modelState(o->model()) != NBXModel::ReverseEngineering) return true;
    return o->set_property(property::sync_physical_with_logical, opf::bool_property(false));
}

bool NBXTable::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == property::inheritance_parents;
}

bool NBXTable::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                       std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != property::inheritance_parents) return true;
    if (value != nullptr && (opf::defines_property(o, property_id) || o->is_not_inheritable(property_id))) return true;
    std::vector<opf::object*> parents;
    o->inherits_from_list(parents, o->type());
    if (parents.empty()) return true;
    auto list = std::make_unique<opf::vector_property>();
    for (opf::object* parent : parents) list->push_back(new opf::reference_property(parent));
    value = std::move(list);
    return true;
}

// The inheritance lines between a table and the table it inherits from are
// drawn and removed by the hooks every top-level object has (NBXObject),
// which run for tables too; drawing them here again would add nothing.
bool NBXTable::ns_post_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

bool NBXTable::ns_post_add_inherits_from::do_it(opf::object*, opf::object*) { return true; }

bool NBXTable::ns_pre_replace_inherits_from::do_it(opf::object*, opf::object*, opf::object*) { return true; }

bool NBXTable::ns_pre_cancel_inherits_from::do_it(opf::object*, opf::object*) { return true; }

}  // namespace nbx::tables
