#include "hooks/relations/reference_pair.h"

#include "hooks/columns/domain.h"
#include "hooks/columns/table_or_view_column_keys_internal.h"
#include "hooks/relations/live_change.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_fk_index.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_base.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::relations {

namespace {

opf::object* referencedBy(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

bool ownedByRelation(const opf::object* pair) {
    return pair->owner() != nullptr && pair->owner()->type() == meta_type::relation;
}

bool isColumnType(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::column || o->type() == meta_type::view_column ||
                            o->type() == meta_type::mview_column);
}

bool observe(opf::object* pair, opf::object* column) {
    return column == nullptr || column->is_attached(pair) || column->add_observer(pair);
}

bool stopObserving(opf::object* pair, opf::object* column) {
    return column == nullptr || !column->is_attached(pair) || column->remove_observer(pair);
}

bool isListedAsDeepParent(const opf::object* column, const opf::object* parent) {
    return referencesContain(column, prop::inheritance_dependent_parents, parent);
}

// Another pair of the same relation already pairs the column.
bool childOfAnotherPair(const opf::object* pair, const opf::object* column) {
    const opf::object* other = NBXTableOrViewRelation::referencePairFromChildColumn(pair->owner(), column);
    return other != nullptr && other != pair;
}

}  // namespace

bool NBXReferencePair::isReferencePair(const opf::object* o) { return o != nullptr && o->type() == meta_type::member; }

opf::object* NBXReferencePair::parentColumn(const opf::object* pair) { return referenceOf(pair, prop::parent_column); }

opf::object* NBXReferencePair::childColumn(const opf::object* pair) { return referenceOf(pair, prop::child_column); }

bool NBXReferencePair::setParentColumn(opf::object* pair, opf::object* column) {
    if (pair == nullptr) return false;
    if (column == nullptr) return pair->delete_property(prop::parent_column);
    return pair->set_property(prop::parent_column, opf::reference_property(column));
}

bool NBXReferencePair::setChildColumn(opf::object* pair, opf::object* column) {
    if (pair == nullptr) return false;
    if (column == nullptr) return pair->delete_property(prop::child_column);
    return pair->set_property(prop::child_column, opf::reference_property(column));
}

bool NBXReferencePair::makeChildInheritFromParent(opf::object* pair, opf::object* child, opf::object* parent) {
    if (child == nullptr || parent == nullptr || child == parent || !ownedByRelation(pair)) return true;
    if (child->inherits_from(parent, false) || parent->inherits_from(child, true)) return true;
    const bool marked = !child->has_local_property(prop::temp_parent_column);
    if (marked && !child->set_property(prop::temp_parent_column, opf::reference_property(parent))) return false;
    const bool linked = columns::NBXDomain::isDomain(child->inherits_from_at(0))
                            ? NBXObject::setInheritsFrom(child, parent)
                            : child->add_inherits_from(parent);
    if (!linked) return false;
    return !marked || child->delete_property(prop::temp_parent_column);
}

bool NBXReferencePair::removeChildInheritance(opf::object* pair, opf::object* child, opf::object* parent) {
    if (child == nullptr || parent == nullptr || child == parent || !ownedByRelation(pair)) return true;
    if (!child->inherits_from(parent, false)) return true;
    if (columns::lineage::otherRelationMigratesParent(child, parent, pair->owner())) return true;
    if (isListedAsDeepParent(child, parent)) return true;
    opf::object* parent_template = parent->inherits_from_at(0);
    std::vector<opf::object*> entries;
    child->inherits_from_list(entries);
    if (columns::NBXDomain::isDomain(parent_template) && entries.size() == 1 && entries.front() == parent)
        return child->replace_inherits_from(parent_template, parent);
    return child->cancel_inherits_from(parent);
}

bool NBXReferencePair::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                              const opf::abstract_property* new_value, opf::object*) {
    if (property_id == prop::parent_column) {
        opf::object* before = parentColumn(o);
        opf::object* child = childColumn(o);
        if (before == nullptr || before == child || before == referencedBy(new_value)) return true;
        return stopObserving(o, before) && removeChildInheritance(o, child, before);
    }
    if (property_id != prop::child_column) return true;
    opf::object* before = childColumn(o);
    opf::object* after = referencedBy(new_value);
    opf::object* parent = parentColumn(o);
    if (before == after) return true;
    if (after != nullptr && childOfAnotherPair(o, after)) {
        NBXException::showWarning("Attempting to make column " + opf::object_full_path_name(after) +
                                      " a child column of relation " + opf::object_full_path_name(o->owner()) +
                                      ":\n\nOperation disallowed since the relation already has " +
                                      opf::object_name(after) + " as a child column.",
                                  NBXException::MsgBoxOk);
        return false;
    }
    if (before != nullptr && before != parent && !stopObserving(o, before)) return false;
    if (!removeChildInheritance(o, before, parent)) return false;
    return before == nullptr || !ownedByRelation(o) || fk_index::removeMember(o->owner(), before);
}

bool NBXReferencePair::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                               const opf::abstract_property* new_value, const opf::shared_value&,
                                               opf::object*, opf::object*) {
    if (property_id == prop::name) return o->delete_property(prop::name);  // a pair has no name of its own
    if (property_id == prop::parent_column) {
        opf::object* parent = referencedBy(new_value);
        if (parent == nullptr) return true;
        return observe(o, parent) && makeChildInheritFromParent(o, childColumn(o), parent);
    }
    if (property_id != prop::child_column) return true;
    opf::object* child = referencedBy(new_value);
    if (child == nullptr) return true;
    if (!observe(o, child)) return false;
    opf::object* relation = o->owner();
    if (!ownedByRelation(o)) return true;
    if (isColumnType(child) && !appendReferenceOnce(child, prop::column_relations, relation)) return false;
    return makeChildInheritFromParent(o, child, parentColumn(o)) && fk_index::addMember(relation, child);
}

bool NBXReferencePair::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                  const opf::shared_value& old_value, opf::object*) {
    if (property_id == prop::parent_column) {
        opf::object* parent = referencedBy(old_value.get());
        opf::object* child = childColumn(o);
        if (parent == nullptr || child == nullptr || isListedAsDeepParent(child, parent)) return true;
        return removeChildInheritance(o, child, parent);
    }
    if (property_id != prop::child_column) return true;
    opf::object* relation = o->owner();
    opf::object* child_table = NBXRelationBase::childTable(relation);
    if (relation == nullptr || child_table == nullptr || o->state() != opf::state_normal ||
        relation->state() != opf::state_normal || child_table->state() != opf::state_normal)
        return true;
    opf::object* former = referencedBy(old_value.get());
    if (former != nullptr && former->state() == opf::state_normal && !stopObserving(o, former)) return false;
    opf::object* parent = parentColumn(o);
    if (relation->type() != meta_type::relation || parent == nullptr) return true;
    if (!removeChildInheritance(o, former, parent)) return false;
    // A pair of a live relation always gets a child column back.
    opf::object* column = NBXTableOrViewRelation::sameNamedChildColumn(child_table, opf::object_name(parent));
    if (column == nullptr) {
        column = tables::NBXTable::createFKColumn(child_table);
        if (column == nullptr || !column->delete_property(prop::name)) return false;
    }
    return NBXTableOrViewRelation::addChildColumnToRelation(relation, column, parent, o);
}

// Follows the columns: a deleted parent column takes the pair along, a
// renamed parent column renames the FK column unless it has a name of its own.
bool NBXReferencePair::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!isLiveChange(o, msg)) return true;
    opf::object* changed = msg.object();
    if (changed == nullptr) return true;
    // The pair's own columns are read only for the messages it acts on: its
    // columns send it every change they hear of (marks, list elements, the
    // values their templates hand down), and it acts on two kinds.
    if (msg.kind() == opf::message_kind::obj_pre_delete) {
        opf::object* parent = parentColumn(o);
        if (changed == parent && o->state() == opf::state_normal) return opf::framework::instance().delete_object(o);
        if (changed == childColumn(o) && changed != parent) return stopObserving(o, changed);
        return true;
    }
    if (msg.kind() != opf::message_kind::property_set || changed->type() != meta_type::column) return true;
    const auto& set = dynamic_cast<const opf::property_set_message&>(msg);
    if (set.property_id() != prop::name) return true;
    opf::object* parent = parentColumn(o);
    opf::object* child = childColumn(o);
    const opf::property_ptr_shared new_value = set.new_value();
    const auto* new_name = dynamic_cast<const opf::string_property*>(new_value.get());
    const std::string after = new_name != nullptr ? new_name->value() : std::string();
    if (changed == parent && set.real_owner() == parent && ownedByRelation(o)) {
        const opf::property_ptr_shared old_value = set.old_value();
        const auto* old_name = dynamic_cast<const opf::string_property*>(old_value.get());
        const std::string before =
            old_name != nullptr ? old_name->value() : opf::object_name(parent->inherits_from_at(0));
        return NBXRelation::followParentColumnRename(o->owner(), parent, child, after, before);
    }
    if (changed == child && !o->has_local_property(prop::name)) {
        const opf::string_property now(after);
        const opf::shared_value before = set.old_value();
        return o->refresh_property(prop::name, &now, before.get());
    }
    return true;
}

bool NBXReferencePair::ns_obj_pre_delete::do_it(opf::object* o) {
    if (o->has_local_property(prop::name)) return stopObserving(o, parentColumn(o)) && stopObserving(o, childColumn(o));
    const opf::object* child = childColumn(o);
    const opf::string_property shown(child != nullptr ? opf::object_name(child) : std::string("<no name>"));
    return o->refresh_property(prop::name, nullptr, &shown);
}

// A pair names itself after its child column.
bool NBXReferencePair::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                               std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != prop::name || value != nullptr) return true;
    const opf::object* child = childColumn(o);
    if (child == nullptr) return false;
    value = std::make_unique<opf::string_property>(opf::object_name(child));
    return true;
}

bool NBXReferencePair::ns_validate::do_it(opf::object* o, std::string& report) {
    opf::object* parent = parentColumn(o);
    opf::object* child = childColumn(o);
    if (parent == nullptr) {
        report += "a reference pair without parent column";
        return false;
    }
    if (ownedByRelation(o) && child == nullptr) {
        report += "a reference pair without child column";
        return false;
    }
    if (!parent->is_attached(o)) {
        report += "a reference pair that does not observe its parent column";
        return false;
    }
    for (const opf::subject* observed : o->observed_subjects()) {
        if (observed != parent && observed != child) {
            report += "a reference pair that observes another object";
            return false;
        }
    }
    return true;
}

}  // namespace nbx::relations
