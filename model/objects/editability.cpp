// Whether a property of an object may be set, given a value, reset to what
// it inherits, inherited from a source, or compared, and whether an object
// exists only because of another. The central functions apply the rules
// common to every object and then the rule of the object's type.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column.h"
#include "hooks/columns/column_check_constraint_domain.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/db2_zos_database.h"
#include "hooks/database_objects/mview.h"
#include "hooks/database_objects/mview_domain.h"
#include "hooks/database_objects/mview_log.h"
#include "hooks/database_objects/mview_log_domain.h"
#include "hooks/database_objects/routine_rules.h"
#include "hooks/database_objects/storage_object_rules.h"
#include "hooks/database_objects/trigger.h"
#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/keys/index.h"
#include "hooks/keys/index_domain.h"
#include "hooks/relations/relation_domain.h"
#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/views/view.h"
#include "hooks/views/view_column.h"
#include "nbx/database_families.h"
#include "nbx/deep_inheritance.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/object_filters.h"
#include "nbx/property_access.h"
#include "objects/object_property_ids.h"
#include "objects/object_rules.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "tables/dependency_tables.h"

namespace nbx {

namespace type = meta_type;

namespace {

constexpr std::uint32_t managed_by_system_of_files = 3;  // "Managed By" that opens File and Num Pages
constexpr std::int16_t using_one = 1;

// A container's file settings exist only on tablespaces managed by files.
bool containerAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (property_id != object_property::container_file && property_id != object_property::container_num_pages)
        return true;
    const opf::object* owner = o->owner();
    const opf::object* tablespace = owner != nullptr ? owner->owner() : nullptr;
    return tablespace != nullptr && tablespace->type() == type::tablespace &&
           NBXObject::shortProp(tablespace, object_property::managed_by, 0) == managed_by_system_of_files;
}

// A filter decides the content of an attached type that says so; the user
// cannot then make it attach new objects as well.
bool attachedTypeAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (property_id != object_property::auto_attach_new_objects) return true;
    return !NBXObject::boolProp(o, object_property::content_defined_by_filter, false);
}

bool hasSimpleRule(const NBXPropertyDependency::rule_table& rules, std::uint32_t dependent, std::uint32_t trigger) {
    for (const NBXPropertyDependency::rule* r : rules.rules_of(trigger)) {
        const auto* simple = dynamic_cast<const NBXPropertyDependency::simple_dependency_rule*>(r);
        if (simple != nullptr && simple->dependent() == dependent) return true;
    }
    return false;
}

// Whether the vector property references the target (never null here),
// looked for in place: every column's template-only rules ask it.
bool listedIn(const opf::object* o, std::uint32_t vector_id, const opf::object* target) {
    return opf::vector_prop_object_position(o, target, vector_id) != opf::not_found;
}

}  // namespace

bool NBXObject::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    // A default template never takes a template itself.
    if (property_id == object_property::template_ref && object_rules::isModelDefaultTemplate(o)) return false;
    switch (o->type()) {
    case type::container: return containerAllowsPropToBeSet(o, property_id);
    case type::partition:
    case type::subpartition:
    case type::overflow_storage:
    case type::tablespace_template:
    case type::tablespace:
    case type::cluster:
    case type::lob_storage: return database_objects::storageObjectAllowsPropToBeSet(o, property_id);
    case type::attached_type: return attachedTypeAllowsPropToBeSet(o, property_id);
    case type::column:
    case type::mview_column: return columns::NBXColumn::allowsPropToBeSet(o, property_id);
    case type::cluster_column:
    case type::type_attribute:
    case type::type_attribute_template: return database_objects::NBXTypeUser::allowsPropToBeSet(o, property_id);
    case type::filter: return NBXObjectFilter::allowsPropToBeSet(o, property_id);
    case type::column_template: return columns::NBXColumnDomain::allowsPropToBeSet(o, property_id);
    case type::column_check_constraint:
    case type::column_check_constraint_template:
        return columns::NBXColumnCheckConstraintDomain::allowsPropToBeSet(o, property_id);
    case type::table_check_constraint:
    case type::table_check_constraint_template: return columns::NBXCheckConstraint::allowsPropToBeSet(o, property_id);
    case type::index: return keys::NBXIndex::allowsPropToBeSet(o, property_id);
    case type::index_template: return keys::NBXIndexDomain::allowsPropToBeSet(o, property_id);
    case type::table_template:
    case type::type_table: return tables::NBXTableDomain::allowsPropToBeSet(o, property_id);
    case type::table: return tables::NBXTableOrMView::allowsPropToBeSet(o, property_id);
    case type::view_template: return tables::NBXTableOrViewDomain::typedTableAllowsPropToBeSet(o, property_id);
    case type::view: return views::NBXView::allowsPropToBeSet(o, property_id);
    case type::view_column: return views::NBXViewColumn::allowsPropToBeSet(o, property_id);
    case type::relation:
    case type::relation_template: return relations::NBXRelationDomain::relationDomainAllowsPropToBeSet(o, property_id);
    case type::trigger: return database_objects::NBXTrigger::allowsPropToBeSet(o, property_id);
    case type::type: return database_objects::NBXType::allowsPropToBeSet(o, property_id);
    case type::function: return database_objects::routine_rules::functionAllowsPropToBeSet(o, property_id);
    case type::procedure: return database_objects::routine_rules::procedureAllowsPropToBeSet(o, property_id);
    case type::param: return database_objects::routine_rules::paramAllowsPropToBeSet(o, property_id);
    case type::materialized_view: return database_objects::NBXMView::allowsPropToBeSet(o, property_id);
    case type::materialized_view_template: return database_objects::NBXMViewDomain::allowsPropToBeSet(o, property_id);
    case type::materialized_view_log: return database_objects::NBXMViewLog::allowsPropToBeSet(o, property_id);
    case type::materialized_view_log_template:
        return database_objects::NBXMViewLogDomain::allowsPropToBeSet(o, property_id);
    case type::database: return database_objects::NBXDB2zOSDatabase::allowsPropToBeSet(o, property_id);
    default: return true;
    }
}

bool NBXObject::allowsPropToHaveValue(const opf::object* o, std::uint32_t property_id,
                                      const opf::abstract_property& value) {
    if (o == nullptr || property_id != object_property::tablespace_using) return true;
    if (o->type() != type::tablespace_template && o->type() != type::tablespace) return true;
    const auto* using_value = dynamic_cast<const opf::short_property*>(&value);
    if (using_value == nullptr || using_value->value() != using_one) return true;
    return !o->has_property(object_property::max_partitions);
}

bool NBXObject::propertyIsResettable(const opf::object* o, std::uint32_t property_id) {
    const opf::meta_property* meta = metaProp(o, property_id);
    if (meta != nullptr) {
        const auto* internal = dynamic_cast<const opf::bool_property*>(meta->find_attribute(opf::meta_attr::internal));
        if (internal != nullptr && internal->value()) return false;
    }
    return notInheritedPropIsResettable(o, property_id);
}

bool NBXObject::notInheritedPropIsResettable(const opf::object* o, std::uint32_t property_id) {
    if (!propertyCanBeInherited(o, property_id, nullptr)) return false;
    if (o->type() != type::index && o->type() != type::index_template) return true;
    // Exclusive index options: resetting one must not bring back a template
    // value that conflicts with the other held locally.
    switch (property_id) {
    case object_property::nosort: return !o->has_local_property(object_property::reverse);
    case object_property::reverse: return !o->has_local_property(object_property::nosort);
    case object_property::unique: return !o->has_local_property(object_property::bitmap);
    case object_property::fulltext:
    case object_property::bitmap: return !o->has_local_property(object_property::unique);
    default: return true;
    }
}

namespace {

// The properties a column may take only from a column template.
bool takenOnlyFromTemplate(std::uint32_t property_id) {
    switch (property_id) {
    case object_property::not_null:
    case object_property::definition:
    case object_property::comment:
    case object_property::schema:
    case object_rules::column_rule:
    case object_rules::auto_increment:
    case object_property::rtf_definition:
    case object_rules::computed_default_value:
    case object_rules::column_default: return true;
    default: return false;
    }
}

// Whether a column may inherit those properties from the source (none: the
// column has no entry).
bool templateOnlyFrom(const opf::object* column, const opf::object* source) {
    if (source != nullptr) {
        const bool other_column = (source->type() == type::column || source->type() == type::mview_column) &&
                                  source != column &&
                                  !listedIn(column, object_property::inheritance_dependent_parents, source);
        return !other_column;
    }
    return !object_rules::isForeignKeyColumn(column);
}

// A NOT NULL source that holds its NOT NULL constraint decides NOT NULL by
// whether the column may inherit from the constraint; unset otherwise.
std::optional<bool> notNullThroughConstraint(const opf::object* column, const opf::object* source) {
    if (source == nullptr || !NBXObject::boolProp(source, object_property::not_null, false)) return std::nullopt;
    const opf::object* constraint = source->child_at(type::not_null_constraint, 0);
    if (constraint == nullptr) return std::nullopt;
    return NBXObject::canInheritFrom(column, constraint);
}

}  // namespace

bool NBXObject::propertyCanBeInherited(const opf::object* o, std::uint32_t property_id, const opf::object* source) {
    if (o == nullptr) return false;
    if (o->type() == type::table) {
        if (property_id != object_property::comment) return true;
        // A table takes its comment from a template, never from a table it
        // merely inherits columns from.
        if (source == nullptr) return false;
        if (object_rules::isTableKind(source->type()) && source != o &&
            !listedIn(o, object_property::inheritance_dependent_parents, source)) {
            return false;
        }
        return true;
    }
    if (o->type() != type::column || !takenOnlyFromTemplate(property_id)) return true;
    if (property_id == object_property::not_null)
        if (const std::optional<bool> through = notNullThroughConstraint(o, source)) return *through;
    return templateOnlyFrom(o, source);
}

NBXObject::inheritance_from_source NBXObject::inheritanceFromSource(const opf::object* o, const opf::object* source) {
    inheritance_from_source answers;
    answers.o_ = o;
    answers.source_ = source;
    if (o == nullptr || o->type() != type::column) return answers;
    answers.worked_out_ = true;
    answers.template_only_ = templateOnlyFrom(o, source);
    answers.not_null_ = notNullThroughConstraint(o, source).value_or(answers.template_only_);
    return answers;
}

bool NBXObject::inheritance_from_source::can_be_inherited(std::uint32_t property_id) const {
    if (!worked_out_) return propertyCanBeInherited(o_, property_id, source_);
    if (!takenOnlyFromTemplate(property_id)) return true;
    return property_id == object_property::not_null ? not_null_ : template_only_;
}

bool NBXObject::property1DependsOnProperty2(std::uint32_t type_id, std::uint32_t property1, std::uint32_t property2) {
    switch (type_id) {
    case type::relation:
    case type::relation_template:
        return hasSimpleRule(tables::dependencyRules(tables::table_owner::relation_domain), property1, property2);
    case type::trigger:
        return hasSimpleRule(tables::dependencyRules(tables::table_owner::trigger), property1, property2);
    case type::procedure:
        return hasSimpleRule(database_objects::routine_rules::sharedRules(), property1, property2) ||
               hasSimpleRule(database_objects::routine_rules::procedureRules(), property1, property2);
    default: return false;
    }
}

bool NBXObject::isExistenceDependent(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case type::column: return columns::NBXColumn::isExistenceDependent(o);
    case type::column_check_constraint: return columns::NBXColumnCheckConstraint::isInheritedConstraint(o);
    case type::view_column:
    case type::mview_column: return columns::NBXTableOrViewColumn::isExistenceDependentOnInheritence(o);
    case type::lob_storage: {
        // A LOB storage under a column goes with the column anyway.
        const opf::object* owner = o->owner();
        return owner != nullptr && owner->type() != type::column;
    }
    default: return NBXDeepInh::isDeepInhDependent(o);
    }
}

bool NBXObject::isExistenceDependentOnInheritence(const opf::object* o) {
    if (o == nullptr) return false;
    const opf::value_ref parents = o->read_property(object_property::inheritance_dependent_parents);
    if (!o->has_local_property(object_property::inheritance_dependent_parents)) return false;
    const opf::vector_property* list = parents.as_vector();
    return list != nullptr && !list->empty();
}

bool NBXObject::isUnifiable(const opf::object* o) {
    return o != nullptr && object_rules::isColumnKind(o->type()) &&
           (object_rules::isForeignKeyColumn(o) || NBXDeepInh::isDeepInhDependent(o));
}

bool NBXObject::genericAllowsPropToBeCompared(const opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return true;
    switch (o->type()) {
    case type::table:
        if (!isOracle(o) || !object_rules::isOracleSegmentProperty(property_id)) return true;
        // An index-organized table keeps its segment in its index.
        return shortProp(o, object_rules::organization, 0) != object_rules::organization_index;
    case type::column:
        if (property_id != object_rules::column_default) return true;
        return NBXDatabaseSQLServer::isSQLServerDatabase(databaseType(o));
    case type::index: return keys::NBXIndex::allowPropToBeCompared(o, property_id);
    default: return true;
    }
}

}  // namespace nbx
