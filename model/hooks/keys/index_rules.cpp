// Which properties an index may hold in its model's database and table, the
// index's own dependency rules with their three rule classes, and the rule
// that a table has at most one clustered index.

#include "hooks/keys/index_rules.h"
#include "hooks/database_objects/type.h"

#include <memory>
#include <string>
#include <vector>

#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/keys/index.h"
#include "hooks/keys/index_domain.h"
#include "hooks/keys/index_member.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/keys/key_property_ids.h"
#include "hooks/keys/observation.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::keys {

namespace {

using NBXPropertyDependency::rule;

opf::object* tableOf(const opf::object* index) {
    opf::object* owner = index->owner();
    return owner != nullptr && object_rules::isTableKind(owner->type()) ? owner : nullptr;
}

bool onPartitionedTable(const opf::object* index) {
    const opf::object* table = tableOf(index);
    return table != nullptr && database_objects::NBXOraclePartitionableObjectDomain::isPartitioned(table);
}

// Extension Name and Expression: an index on one column of an object type,
// or of an alias type that is generated as something.
bool extensionAllowed(const opf::object* index) {
    if (index->num_children_of_type(meta_type::index_member) != 1) return false;
    const opf::object* column = NBXIndexMember::column(index->child_at(meta_type::index_member, 0));
    const opf::object* type = tables::NBXTableOrViewDomain::ofType(column);
    if (type == nullptr || type->type() != meta_type::type) return false;
    constexpr std::int16_t object_type = 2;
    constexpr std::int16_t alias_type = 5;
    const std::int32_t kind = database_objects::NBXType::typeType(type);
    return kind == object_type || (kind == alias_type && NBXObject::generateAs(type) != 0);
}

bool partitionedAllowed(const opf::object* index) {
    if (NBXObject::isDB2(index)) return onPartitionedTable(index);
    if (NBXObject::isDB2zOS(index)) {
        const opf::object* tablespace = NBXObject::referenceProp(index, prop::tablespace);
        return tablespace != nullptr && tablespace->has_property(prop::num_partitions);
    }
    return true;
}

bool indexOwnRule(const opf::object* index, std::uint32_t property_id) {
    switch (property_id) {
    case prop::tablespace: return !NBXObject::isDB2(index) || onPartitionedTable(index);
    case prop::pctthreshold: return NBXIndex::isIndexOrgIndex(index);
    case prop::including:
        return NBXIndex::isIndexOrgIndex(index) && NBXObject::boolProp(tableOf(index), prop::overflow, false);
    case prop::included_columns:
        if (NBXObject::isSQLServer(index)) return !NBXIndexDomain::isClustered(index);
        if (NBXObject::isDB2(index)) return NBXIndexDomain::isUnique(index);
        return true;
    case prop::sort_in_tempdb:
    case prop::online:
    case prop::maxdop:
    case prop::drop_existing: return NBXIndex::keyConstraint(index) == nullptr;
    case prop::where_filter_expression: return !(NBXObject::isSQLServer(index) && NBXIndexDomain::isClustered(index));
    case prop::partitioned: return partitionedAllowed(index);
    case prop::extension_name:
    case prop::extension_expression: return extensionAllowed(index);
    default: return true;
    }
}

bool allowedOnIndex(opf::object* index, std::uint32_t property_id) {
    return NBXIndex::allowsPropToBeSet(index, property_id);
}

// After Is IOT Index or Locality changed: the index observes its table
// exactly while it is local or index-organised, so that it can follow the
// table's partitioning.
class index_table_observer_rule final : public rule {
public:
    bool apply(opf::object* index, std::uint32_t) const override {
        opf::object* table = index->owner();
        const bool follows_table =
            NBXIndexDomain::partitionLocality(index) == NBXIndexDomain::Local || NBXIndex::isIndexOrgIndex(index);
        return follows_table ? startObserving(index, table) : stopObserving(index, table);
    }
};

// After CLUSTERED became true: a clustered index takes no filter, so its
// filter expression goes.
class disallow_filtered_dependency_rule final : public rule {
public:
    bool apply(opf::object* index, std::uint32_t) const override {
        if (!NBXIndexDomain::isClustered(index)) return true;
        opf::object* filter = index->child_at(meta_type::table_based_expression, 0);
        return filter == nullptr || opf::framework::instance().delete_object(filter);
    }
};

// Designators show uniqueness and clustering.
class refresh_index_col_index_depends_rule final : public rule {
public:
    bool apply(opf::object* index, std::uint32_t) const override { return NBXIndex::refreshIndexDesignators(index); }
};

// The dependent must hold the required Boolean while the condition binds
// the index. Unlike the shared must-have-value rule, a value only read (the
// defaults that indexes supply through their read hooks, such as Unique
// false) does not count as held: such an index is given the value.
class index_must_have_value_rule final : public rule {
public:
    index_must_have_value_rule(std::uint32_t dependent, bool required) : dependent_(dependent), required_(required) {}

    bool apply(opf::object* index, std::uint32_t) const override {
        if (!index_rules::indexMustHaveValueCondition(index, dependent_)) return true;
        if (!opf::defines_property(index, dependent_)) {
            return index->set_property(dependent_, opf::bool_property(required_));
        }
        const bool held = NBXObject::boolProp(index, dependent_, required_);
        if (held == required_) return opf::allow_property(index, dependent_, true, true);
        // A local value that contradicts the rule refuses the change; an
        // inherited one is overridden.
        if (index->has_local_property(dependent_)) return false;
        return index->set_property(dependent_, opf::bool_property(required_));
    }

private:
    std::uint32_t dependent_;
    bool required_;
};

NBXPropertyDependency::rule_table buildIndexRuleTable() {
    using namespace NBXPropertyDependency;
    rule_table rules;
    const auto simple = [&rules](std::uint32_t trigger, std::uint32_t dependent) {
        rules.add_rule(trigger, std::make_unique<simple_dependency_rule>(dependent, &allowedOnIndex));
    };
    const auto must_have = [&rules](std::uint32_t trigger, std::uint32_t dependent, bool required) {
        rules.add_rule(trigger, std::make_unique<index_must_have_value_rule>(dependent, required));
    };
    simple(prop::is_iot_index, prop::pctthreshold);
    simple(prop::is_iot_index, prop::including);
    simple(prop::overflow, prop::including);
    rules.add_rule(prop::is_iot_index, std::make_unique<index_table_observer_rule>());
    rules.add_rule(prop::locality, std::make_unique<index_table_observer_rule>());
    must_have(prop::dont_sync_key_member_order, prop::dont_sync_key_member_order, false);
    must_have(prop::clustered, prop::unique, true);
    must_have(prop::unique, prop::unique, true);
    simple(prop::clustered, prop::included_columns);
    simple(prop::unique, prop::included_columns);
    rules.add_rule(prop::unique, std::make_unique<refresh_index_col_index_depends_rule>());
    rules.add_rule(prop::clustered, std::make_unique<refresh_index_col_index_depends_rule>());
    rules.add_rule(prop::clustered, std::make_unique<disallow_filtered_dependency_rule>());
    return rules;
}

bool implementsPrimaryKey(const opf::object* index) {
    const opf::object* key = NBXIndex::keyConstraint(index);
    return NBXKeyConstraint::isKeyConstraint(key) && NBXKeyConstraint::type(key) == NBXKeyConstraint::Primary;
}

}  // namespace

bool NBXIndex::isIndexOrgIndex(const opf::object* index) {
    return NBXObject::boolProp(index, prop::is_iot_index, false);
}

bool NBXIndex::allowsPropToBeSet(const opf::object* index, std::uint32_t property_id) {
    if (index == nullptr) return false;
    if (!database_objects::NBXOraclePartitionableObject::allowsPropToBeSet(index, property_id) ||
        !NBXIndexDomain::allowsPropToBeSet(index, property_id)) {
        return false;
    }
    return indexOwnRule(index, property_id);
}

std::string NBXIndex::soleIndexMemberDatatype(const opf::object* index) {
    if (!isIndex(index) || index->num_children_of_type(meta_type::index_member) != 1) return {};
    const opf::object* column = NBXIndexMember::column(index->child_at(meta_type::index_member, 0));
    const opf::object* datatype = NBXObject::referenceProp(column, prop::datatype);
    return datatype != nullptr ? NBXObject::stringProp(datatype, prop::name) : std::string();
}

namespace index_rules {

const NBXPropertyDependency::rule_table& indexRuleTable() {
    static const NBXPropertyDependency::rule_table rules = buildIndexRuleTable();
    return rules;
}

bool indexMustHaveValueCondition(opf::object* index, std::uint32_t dependent) {
    if (index->model() == nullptr || NBXModel::modelState(index->model()) != NBXModel::Normal) return false;
    switch (dependent) {
    case prop::dont_sync_key_member_order:
        return NBXDatabase::requiresIndexColumnsToBeInSameOrderAsKey(NBXObject::databaseType(index));
    case prop::unique: {
        const opf::object* owner = index->owner();
        return NBXIndexDomain::isClustered(index) && NBXObject::isSQLServer(index) && owner != nullptr &&
               owner->type() == meta_type::view;
    }
    default: return true;
    }
}

bool makeSoleClusteredIndex(opf::object* index, bool clustered) {
    opf::object* owner = index->owner();
    if (!clustered || owner == nullptr) return true;
    const bool sql_server = NBXObject::isSQLServer(index);
    const std::size_t count = owner->num_children_of_type(meta_type::index);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* other = owner->child_at(meta_type::index, static_cast<std::uint32_t>(i));
        if (other == index) continue;
        if (sql_server && implementsPrimaryKey(other)) {
            // Its default would make it clustered again once this index is not.
            const bool held_false = other->has_local_property(prop::clustered) && !NBXIndexDomain::isClustered(other);
            if (!held_false && !other->set_property(prop::clustered, opf::bool_property(false))) return false;
        } else if (other->has_local_property(prop::clustered) && !other->delete_property(prop::clustered)) {
            return false;
        }
    }
    if (owner->child_at(meta_type::index, 0) == index) return true;
    return owner->set_child_order(index, 0);
}

}  // namespace index_rules

}  // namespace nbx::keys
