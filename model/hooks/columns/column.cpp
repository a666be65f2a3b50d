// The hooks of a column: its rule table after every change, the Not Null
// Constraint that mirrors NOT NULL, the period and sequence properties, the
// inheritance from a parent column when it becomes a foreign-key column, and
// its derived reads and consistency.

#include "hooks/columns/column.h"
#include "hooks/database_objects/type_user.h"

#include <algorithm>
#include <string>
#include <vector>

#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_nullability.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/columns/column_rules.h"
#include "hooks/columns/domain.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/index.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/shaping_read_hooks.h"
#include "opf/string_utils.h"
#include "tables/rule_run_memo.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

constexpr std::uint32_t pgsql_sequence = 232;

// The change was made on the column itself or reached it from a template;
// not from a parent column, and not a refresh (no originator).
bool madeHereOrByTemplate(const opf::object* column, const opf::object* originator) {
    return originator == column || (originator != nullptr && NBXDomain::isDomain(originator));
}

bool deleteNotNullConstraint(opf::object* column) {
    opf::object* constraint = NBXColumn::notNullConstraint(column);
    if (constraint == nullptr || constraint->state() != opf::state_normal) return true;
    return opf::framework::instance().delete_object(constraint);
}

opf::object* parentColumnFor(const opf::object* relation, const opf::object* column) {
    const opf::object* pair = relations::NBXTableOrViewRelation::referencePairFromChildColumn(relation, column);
    return pair != nullptr ? opf::value_of<opf::object*>(*pair, parent_column, nullptr) : nullptr;
}

// The PGSQL sequences among the model's top-level objects.
std::vector<opf::object*> modelSequences(const opf::object* column) {
    std::vector<opf::object*> sequences;
    if (column->model() == nullptr) return sequences;
    const opf::object* root = column->model()->as_object();
    const std::size_t count = root->num_children_of_type(pgsql_sequence);
    for (std::size_t i = 0; i < count; ++i)
        sequences.push_back(root->child_at(pgsql_sequence, static_cast<std::uint32_t>(i)));
    return sequences;
}

bool takeSequence(opf::object* column, opf::object* sequence) {
    for (opf::object* other : modelSequences(column)) {
        if (other == sequence || opf::value_of<opf::object*>(*other, owned_by, nullptr) != column) continue;
        if (!other->delete_property(owned_by)) return false;
    }
    if (!sequence->set_property(owned_by, opf::reference_property(column))) return false;
    return column->delete_property(owns_sequence);
}

// The designators of the indexes that hold the column, in byte order, joined
// by ","; an index without one adds nothing.
std::string indexDesignators(const opf::object* column) {
    std::vector<opf::object*> holding;
    NBXColumn::indexes(column, holding);
    std::vector<std::string> designators;
    for (const opf::object* index : holding) {
        std::string designator = keys::NBXIndex::indexDesignator(index);
        if (!designator.empty()) designators.push_back(std::move(designator));
    }
    std::sort(designators.begin(), designators.end());
    std::string joined;
    for (const std::string& designator : designators) {
        if (!joined.empty()) joined += ',';
        joined += designator;
    }
    return joined;
}

// The relation's parent end is mandatory by a value set on it or inherited
// from its template; the meta default alone does not make the child columns
// NOT NULL.
bool relationMakesChildNotNull(const opf::object* relation) {
    return relation != nullptr && opf::defines_property(relation, parent_optionality) &&
           !relations::NBXRelationBaseDomain::parentIsOptional(relation);
}

bool afterNotNullSet(opf::object* column, const opf::abstract_property* value) {
    const auto* flag = dynamic_cast<const opf::bool_property*>(value);
    if (flag != nullptr && flag->value()) return NBXColumn::createNotNullConstraint(column) != nullptr;
    return deleteNotNullConstraint(column);
}

bool afterPeriodSet(opf::object* column, const opf::abstract_property* value) {
    const auto* period = dynamic_cast<const opf::short_property*>(value);
    opf::object* owner = column->owner();
    if (period != nullptr && owner != nullptr && (period->value() == 1 || period->value() == 2)) {
        const std::uint32_t end = period->value() == 1 ? row_start_column : row_end_column;
        // The table's own rules decide whether it takes the reference.
        (void)owner->set_property(end, opf::reference_property(column));
    }
    if (NBXBaseColumnDomain::isNotNull(column)) return true;
    return NBXBaseColumnDomain::setNotNull(column, true);
}

// The properties of the rule table that a column may take only from a
// column template.
const std::vector<std::uint32_t>& templateOnlyProperties() {
    static const std::vector<std::uint32_t> properties = [] {
        std::vector<std::uint32_t> found;
        for (const std::uint32_t trigger : columnRules().triggers()) {
            const std::vector<const NBXPropertyDependency::rule*> rules = columnRules().rules_of(trigger);
            if (std::ranges::any_of(rules, [](const NBXPropertyDependency::rule* r) {
                    return dynamic_cast<const NBXPropertyDependency::prop_inheritable_from_domain_only*>(r) != nullptr;
                }))
                found.push_back(trigger);
        }
        return found;
    }();
    return properties;
}

// Whether cutting the column off from the property would change how it
// reads: an inherited false flag reads as the flag that is not there.
bool cutWouldShow(const opf::object* column, std::uint32_t property) {
    if (column->is_not_inheritable(property)) return true;
    if (!column->has_inherited_property(property, true)) return false;
    const opf::value_ref value = column->read_property(property);
    const bool* flag = value.as<bool>();
    return flag == nullptr || *flag;
}

// Asked before a column template in first place is replaced, the check
// cuts off what the new entry may not pass on, and the template-only rules,
// judging by the template still first, lift each cut at once: the cuts that
// stay are made by the check after the replacement. While no cut would show
// (nor any cut be lifted), each cut and its lift leave every value as it
// was, and the rules they run find nothing to change: the check before may
// be left out.
bool cutsWouldBeLiftedUnseen(const opf::object* column, const opf::object* replaced) {
    if (replaced == nullptr || column->inherits_from_at(0) != replaced || !NBXDomain::isDomain(replaced)) return false;
    return std::ranges::none_of(templateOnlyProperties(),
                                [column](std::uint32_t property) { return cutWouldShow(column, property); });
}

}  // namespace

bool NBXColumn::onInheritsFromAdded(opf::object* column, opf::object* entry) {
    bool template_dropped = false;
    if (isColumn(entry)) {
        std::vector<opf::object*> entries;
        column->inherits_from_list(entries);
        for (opf::object* other : entries) {
            if (other == entry || isColumn(other)) continue;
            if (!column->cancel_inherits_from(other)) return false;
            template_dropped = true;
        }
    }
    opf::model* m = column->model();
    if (m != nullptr && NBXModel::modelState(m) != NBXModel::ReverseEngineering &&
        entry != NBXModel::defaultDomain(m, column->type())) {
        for (const std::uint32_t property : {datatype, datatype_length, datatype_precision, datatype_scale}) {
            if (column->has_local_property(property) && !column->delete_property(property)) return false;
        }
    }
    return template_dropped ? afterDatatypeChange(column) : true;
}

// Becoming the child column of a relation: NOT NULL under a mandatory parent
// end, and inheriting from the parent column.
bool NBXColumn::ns_post_prop_insert_vecprop::do_it(opf::object* o, std::uint32_t property_id,
                                                   const opf::abstract_property* element, std::uint32_t, opf::object*) {
    if (property_id != relations) return true;
    const auto* ref = dynamic_cast<const opf::reference_property*>(element);
    opf::object* relation = ref != nullptr ? ref->value() : nullptr;
    if (relation == nullptr) return true;
    opf::object* parent = parentColumnFor(relation, o);
    if (relationMakesChildNotNull(relation) && !NBXBaseColumnDomain::isNotNull(o)) {
        // NOT NULL follows from the relation; the column's own rules may keep it nullable.
        (void)NBXBaseColumnDomain::setNotNull(o, true);
    }
    if (parent != nullptr && parent != o && !o->inherits_from(parent, false) && !parent->inherits_from(o, true)) {
        opf::object* first = o->inherits_from_at(0);
        if (first == nullptr || NBXDomain::isDomain(first)) {
            std::vector<opf::object*> entries;
            o->inherits_from_list(entries);
            if (NBXTableOrViewColumn::isFK(o)) {
                if (first != nullptr && NBXDomain::isDefault(first)) {
                    if (!o->replace_inherits_from(parent, 0U)) return false;
                    return applyTemplateOnlyRules(o);
                }
                if (!o->add_inherits_from(parent)) return false;
            } else if (isExistenceDependent(o)) {
                if (!o->add_inherits_from(parent)) return false;
            } else if (entries.size() == 1) {
                if (!o->replace_inherits_from(parent, 0U)) return false;
            } else {
                if (!entries.empty() && !o->cancel_inherits_from()) return false;
                if (!o->add_inherits_from(parent)) return false;
            }
        }
    }
    return applyTemplateOnlyRules(o);
}

// Losing one of several relations: the column keeps its parent column only
// while another relation of its table still migrates that column into it.
bool NBXColumn::ns_pre_prop_delete_vecprop::do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index,
                                                  opf::object*) {
    if (property_id != relations) return true;
    std::vector<opf::object*> related;
    getObjectVectorPropValue(o, relations, related);
    if (index >= related.size() || related.size() < 2) return true;
    opf::object* relation = related[index];
    opf::object* parent = parentColumnFor(relation, o);
    if (parent == nullptr || !o->inherits_from(parent, false)) return applyTemplateOnlyRules(o);
    const opf::object* table = o->owner();
    // The relations of the table are of the relation's own type (a typed
    // table has no entry in the table kinds' relation types).
    const std::uint32_t relation_type = relation->type();
    if (table != nullptr) {
        const std::size_t count = table->num_children_of_type(relation_type);
        for (std::size_t i = 0; i < count; ++i) {
            const opf::object* other = table->child_at(relation_type, static_cast<std::uint32_t>(i));
            if (other != relation && parentColumnFor(other, o) == parent) return applyTemplateOnlyRules(o);
        }
    }
    if (!o->has_property(name) && !o->set_property(name, opf::string_property(opf::object_name(o)))) return false;
    return o->cancel_inherits_from(parent);
}

bool NBXColumn::ns_pre_add_inherits_from::do_it(opf::object* o, opf::object* parent) {
    if (!columnRules().check_rules(o, parent)) return false;
    return applyTemplateOnlyRules(o);
}

bool NBXColumn::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object* replaced) {
    if (!cutsWouldBeLiftedUnseen(o, replaced) && !columnRules().check_rules(o, new_parent)) return false;
    return applyTemplateOnlyRules(o);
}

bool NBXColumn::ns_post_add_inherits_from::do_it(opf::object* o, opf::object* parent) {
    return onInheritsFromAdded(o, parent);
}

bool NBXColumn::ns_post_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    if (!columnRules().check_rules(o, new_parent) || !applyTemplateOnlyRules(o)) return false;
    return onInheritsFromAdded(o, new_parent);
}

bool NBXColumn::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                        const opf::abstract_property* new_value, const opf::shared_value&,
                                        opf::object* originator, opf::object*) {
    if (!columnRules().apply_rules(o, property_id)) return false;
    switch (property_id) {
    case not_null:
        if (!madeHereOrByTemplate(o, originator)) return true;
        return afterNotNullSet(o, new_value);
    case generated_always_as_row: return afterPeriodSet(o, new_value);
    case datatype: {
        // Until the datatype users' own hooks hand the change on, the column
        // takes its follow-ups here.
        const auto* ref = opf::value_as<opf::reference_property>(new_value);
        return onDatatypeSet(o, ref != nullptr ? ref->value() : nullptr);
    }
    case owns_sequence: {
        if (originator != o) return true;
        const auto* ref = opf::value_as<opf::reference_property>(new_value);
        if (ref == nullptr || ref->value() == nullptr || ref->value()->type() != pgsql_sequence) return true;
        return takeSequence(o, ref->value());
    }
    default: return true;
    }
}

bool NBXColumn::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                           opf::object* originator) {
    if (!columnRules().apply_rules(o, property_id)) return false;
    if (property_id != not_null || !madeHereOrByTemplate(o, originator)) return true;
    return NBXBaseColumnDomain::isNotNull(o) ? true : deleteNotNullConstraint(o);
}

bool NBXColumn::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                        const opf::shared_value&, bool mark, opf::object*) {
    // No runMarkChanged here: the template hooks run before this one and
    // tell the rules' memo of the mark themselves; told again after their
    // rules changed the column, the memo would only find the mark no longer
    // the last change and keep what it keeps.
    if (!columnRules().apply_rules(o, property_id)) return false;
    if (property_id != not_null) return true;
    bool must = false;
    if (!keptNullableAnswer(o, must)) {
        if (NBXBaseColumnDomain::isNotNull(o)) return true;
        must = NBXTableOrViewColumn::mustBeNotNull(o);
    }
    if (mark && must) return NBXBaseColumnDomain::setNotNull(o, true);
    return must ? true : deleteNotNullConstraint(o);
}

// The hook's reads give NOT NULL, the template, the owned sequence, the
// index designators and Hidden from the column's datatype, entries, indexes
// and the model's sequences, and ask nothing else: a mark of a property it
// reads (a foreign-key column is cut off from its parent column's NOT NULL)
// need not read the value before for its sake.
[[maybe_unused]] const bool column_reads_only_shape =
    (opf::declare_shaping_read_hook(NBXColumn::ns_post_prop_get_semantic::semantic_id), true);

// The properties whose reads do_it shapes; the others read as they are found.
bool NBXColumn::ns_post_prop_get_semantic::reads(std::uint32_t property_id, bool) const {
    switch (property_id) {
    case not_null:
    case db_template:
    case owns_sequence:
    case index_designator:
    case hidden: return true;
    default: return false;
    }
}

bool NBXColumn::ns_post_prop_get_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                 std::unique_ptr<opf::abstract_property>& value) {
    switch (property_id) {
    case not_null:
        // A rowversion column is always NOT NULL in SQL Server until the user says otherwise.
        // One look-up of the built-in type answers both names.
        if ((value == nullptr || !o->has_local_property(not_null)) &&
            NBXDatabaseSQLServer::isSQLServerDatabase(NBXObject::databaseType(o)) &&
            datatype_lookup::builtin_datatype(o).nameIsOneOf({"timestamp", "rowversion"}))
            value = std::make_unique<opf::bool_property>(true);
        return true;
    case db_template: {
        std::vector<opf::object*> entries;
        o->inherits_from_list(entries);
        for (opf::object* entry : entries) {
            if (!NBXDomain::isDomain(entry) || !entry->has_local_property(generate)) continue;
            if (!opf::value_of<bool>(*entry, generate, false)) continue;
            value = std::make_unique<opf::reference_property>(entry);
            return true;
        }
        return true;
    }
    case owns_sequence:
        for (opf::object* sequence : modelSequences(o)) {
            if (opf::value_of<opf::object*>(*sequence, owned_by, nullptr) != o) continue;
            value = std::make_unique<opf::reference_property>(sequence);
            return true;
        }
        return true;
    case index_designator: value = std::make_unique<opf::string_property>(indexDesignators(o)); return true;
    case hidden:
        if (value == nullptr && !o->is_not_inheritable(hidden))
            value = std::make_unique<opf::bool_property>(NBXObject::shortProp(o, generated_always_as_row, 0) != 0);
        return true;
    default: return true;
    }
}

// Consistency of a column (true means consistent).
bool NBXColumn::ns_validate::do_it(opf::object* o, std::string& report) {
    bool consistent = true;
    auto fail = [&](const char* why) {
        consistent = false;
        if (!report.empty()) report += '\n';
        report += why;
    };
    if (o->has_property(relations)) {
        std::vector<opf::object*> related;
        getObjectVectorPropValue(o, relations, related);
        if (related.empty()) fail("the column lists no relations in an empty Relations value");
        for (const opf::object* relation : related) {
            if (parentColumnFor(relation, o) == nullptr) fail("a relation of the column has no parent column for it");
            if (relationMakesChildNotNull(relation) && !NBXBaseColumnDomain::isNotNull(o))
                fail("the column of a mandatory relation allows NULLs");
        }
    }
    std::vector<opf::object*> entries;
    o->inherits_from_list(entries);
    bool from_column = false;
    bool from_template = false;
    for (const opf::object* entry : entries) {
        from_column = from_column || isColumn(entry);
        from_template = from_template || entry->type() == type::column_template;
    }
    if (from_column && from_template) fail("the column inherits from a column and from a column template");
    if (NBXDatabaseOracle::isOracleDatabase(NBXObject::databaseType(o)) && isLobItem(o) &&
        o->num_children_of_type(type::lob_storage) != 1)
        fail("the LOB column does not have exactly one LOB storage");
    if (NBXObject::boolProp(o, is_computed, false) && o->num_children_of_type(type::computed_column_expression) == 0)
        fail("the computed column has no expression");
    if (NBXObject::boolProp(o, uses_filestream, false)) {
        std::string text;
        o->get_property_as_string(datatype, text);
        if (text != "varbinary(max)") fail("the FILESTREAM column is not varbinary(max)");
    }
    return consistent;
}

}  // namespace nbx::columns
