#include "hooks/relations/relation_base.h"

#include "hooks/relations/object_lists.h"
#include "hooks/relations/parent_to_rels_obj.h"
#include "hooks/relations/relation_drawables.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/views/select_from_relation.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/auto_naming.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx::relations {

namespace {

constexpr std::uint32_t inherits_to = 1231;
constexpr std::uint32_t inherits_from_table = 1232;
constexpr std::uint32_t model_subsets = 795;

bool isTableOrViewRelationType(std::uint32_t type) {
    return type == meta_type::relation || type == meta_type::view_relation;
}

// The types whose name a relation shows with the parent's schema in front.
bool showsSchemaOfParent(std::uint32_t type) {
    switch (type) {
    case meta_type::table:
    case meta_type::materialized_view:
    case meta_type::internal_table:
    case meta_type::type_table:
    case meta_type::view: return true;
    default: return false;
    }
}

// A table or view (NBXTableOrView::isTableOrView): the parents whose name a
// relation shows.
bool isTableOrView(const opf::object* o) {
    return showsSchemaOfParent(o->type()) || o->type() == meta_type::internal_view;
}

bool isSelectFrom(const opf::object* relation) { return relation->type() == meta_type::select_from; }

// The relation's drawables leave the subsets that do not show both the child
// and the new parent.
bool leaveSubsetsWithoutBothEnds(opf::object* relation, const opf::object* new_parent) {
    return drawables::removeRelationDrawablesFromModelSubsets(relation->model(), relation,
                                                              NBXRelationBase::childTable(relation), new_parent);
}

}  // namespace

bool NBXRelationBase::isRelationBase(std::uint32_t type) {
    switch (type) {
    case meta_type::relation:
    case meta_type::select_from:
    case meta_type::view_relation:
    case meta_type::ref_relation:
    case meta_type::diagram_note_relation:
    case meta_type::inherits_relation_graphics:
    case meta_type::subcat_parent_relation: return true;
    default: return false;
    }
}

bool NBXRelationBase::isRelationBase(const opf::object* o) { return o != nullptr && isRelationBase(o->type()); }

opf::object* NBXRelationBase::childTable(const opf::object* relation) {
    if (relation == nullptr) return nullptr;
    if (relation->type() == meta_type::inherits_relation_graphics) return referenceOf(relation, inherits_to);
    opf::object* owner = relation->owner();
    if (owner != nullptr && (owner->type() == meta_type::select || owner->type() == meta_type::common_table_expression))
        return owner->owner();
    return owner;
}

opf::object* NBXRelationBase::parentTable(const opf::object* relation, bool replace_category) {
    if (relation == nullptr) return nullptr;
    opf::object* parent = nullptr;
    if (relation->type() == meta_type::inherits_relation_graphics) {
        parent = referenceOf(relation, inherits_from_table);
    } else if (relation->type() == meta_type::subcat_parent_relation) {
        parent = relation->owner() != nullptr ? relation->owner()->owner() : nullptr;
    } else {
        parent = referenceOf(relation, prop::parent_table);
    }
    if (replace_category && parent != nullptr && parent->type() == meta_type::category) return parent->owner();
    return parent;
}

bool NBXRelationBase::setParentTable(opf::object* relation, opf::object* table) {
    if (relation == nullptr) return false;
    if (table == nullptr) return relation->delete_property(prop::parent_table);
    return relation->set_property(prop::parent_table, opf::reference_property(table));
}

bool NBXRelationBase::isRecursive(const opf::object* relation) {
    const opf::object* parent = parentTable(relation);
    return parent != nullptr && parent == childTable(relation);
}

std::uint32_t NBXRelationBase::tableType(std::uint32_t relation_type) {
    switch (relation_type) {
    case meta_type::relation: return meta_type::table;
    case meta_type::select_from: return meta_type::select;
    case meta_type::view_relation: return meta_type::view;
    default: return 0;
    }
}

bool NBXRelationBase::changeChildTable(opf::object* relation, opf::object* new_child) {
    if (relation == nullptr || new_child == nullptr) return false;
    if (relation->owner() == new_child) return true;
    opf::model* m = relation->model();
    if (m == nullptr) return false;
    opf::transaction_object transaction(m, "Change Relation Child Table");
    // A select-from belongs to the select of the view it moves to.
    if (isSelectFrom(relation) && views::NBXViewOrMView::isViewOrMView(new_child)) {
        new_child = views::NBXViewOrMView::select(new_child);
        if (new_child == nullptr) return false;
    }
    if (!relation->set_owner(new_child)) return false;
    return transaction.commit();
}

bool NBXRelationBase::registerWithParent(opf::object* relation) {
    opf::object* parent = parentTable(relation);
    // Only what can be a parent keeps the list.
    if (!NBXParentToRelsObj::isParentToRelsObj(parent)) return true;
    return appendReferenceOnce(parent, prop::parent_to_relations, relation);
}

bool NBXRelationBase::detachRelation(opf::object* relation) {
    if (relation == nullptr) return true;
    opf::model* m = relation->model();
    std::vector<opf::object*> subsets;
    // While the whole model goes, its diagrams go with it.
    if (m != nullptr && m->as_object()->state() == opf::state_normal)
        opf::children_by_type(m->as_object(), subsets, meta_type::model_subset);
    // The walk over the subsets ends at the first drawable that cannot go;
    // the relation leaves its parent's list either way.
    for (opf::object* subset : subsets)
        if (!drawables::removeRelationDrawables(subset, relation)) break;
    return removeFromParent(parentTable(relation), relation);
}

bool NBXRelationBase::removeFromParent(opf::object* parent, opf::object* relation) {
    if (parent == nullptr || parent->state() != opf::state_normal) return true;
    return deleteReference(parent, prop::parent_to_relations, relation);
}

std::string NBXRelationBase::derivedParentTableName(const opf::object* parent) {
    if (parent == nullptr) return {};
    std::string schema;
    if (showsSchemaOfParent(parent->type()) && NBXObject::dbOwner(parent, schema) && !schema.empty())
        return schema + "." + opf::object_name(parent);
    return opf::object_name(parent);
}

// Before the parent table changes: the shown parent name follows, and a
// relation that migrates columns lets go of its old parent.
bool NBXRelationBase::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                             const opf::abstract_property* new_value, opf::object* originator) {
    if (property_id == prop::parent_table_name) {
        // A typed-in parent name means the parent is not in the model.
        if (originator == o && o->has_local_property(prop::parent_table)) return o->delete_property(prop::parent_table);
        return true;
    }
    if (property_id != prop::parent_table || originator != o) return true;
    const auto* reference = dynamic_cast<const opf::reference_property*>(new_value);
    opf::object* new_parent = reference != nullptr ? reference->value() : nullptr;

    const std::string old_name = derivedParentTableName(parentTable(o));
    if (o->has_local_property(prop::parent_table_name) && !o->delete_property(prop::parent_table_name)) return false;
    const opf::string_property new_name(derivedParentTableName(new_parent));
    const opf::string_property old_name_value(old_name);
    if (!o->refresh_property(prop::parent_table_name, &new_name, old_name.empty() ? nullptr : &old_name_value))
        return false;

    if (isTableOrViewRelationType(o->type())) return NBXTableOrViewRelation::prepareParentTableChange(o, new_parent);
    if (isSelectFrom(o)) {
        // A view may not read from itself, however far round.
        if (!views::NBXSelectFromRelation::checkIllegalCycle(new_parent, childTable(o))) return false;
        if (!views::NBXSelectFromRelation::stopObservingParentTable(o)) return false;
    }
    // A relation without a parent is on no parent's list and drawn nowhere:
    // a line is drawn only between two tables a subset shows.
    opf::object* old_parent = parentTable(o);
    if (old_parent == nullptr) return true;
    return removeFromParent(old_parent, o) && leaveSubsetsWithoutBothEnds(o, new_parent);
}

// After the parent table changed: an identifying relation that became
// recursive turns non-identifying, a parent key of another table is dropped,
// and the new parent lists the relation.
bool NBXRelationBase::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                              const opf::shared_value&, opf::object* originator, opf::object*) {
    if (property_id != prop::parent_table || originator != o) return true;
    if (isTableOrViewRelationType(o->type())) {
        if (!NBXTableOrViewRelation::onParentTableChanged(o)) return false;
    }
    if (o->type() == meta_type::relation && !NBXAutoNaming::MacroProcessing::updateRelationNameOnParentChange(o))
        return false;
    if (isSelectFrom(o)) return views::NBXSelectFromRelation::onParentTableSet(o, parentTable(o));
    if (o->type() == meta_type::diagram_note_relation) return true;
    return registerWithParent(o) && drawables::addRelationDrawablesToModelSubsets(o->model(), o);
}

// Before the parent table reference goes: the shown name goes with it, the
// reference pairs are dropped and the old parent forgets the relation.
bool NBXRelationBase::ns_pre_prop_delete::do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) {
    if (property_id != prop::parent_table || originator != o) return true;
    if (!o->has_local_property(prop::parent_table_name)) {
        const opf::string_property old_name(derivedParentTableName(parentTable(o)));
        if (!o->refresh_property(prop::parent_table_name, nullptr, &old_name)) return false;
    }
    if (isTableOrViewRelationType(o->type()) && !NBXTableOrViewRelation::removeAllReferencePairs(o)) return false;
    if (isSelectFrom(o) && !views::NBXSelectFromRelation::stopObservingParentTable(o)) return false;
    return detachRelation(o);
}

bool NBXRelationBase::ns_obj_pre_delete::do_it(opf::object* o) {
    if (isTableOrViewRelationType(o->type()) && !NBXTableOrViewRelation::removeAllReferencePairs(o)) return false;
    if (isSelectFrom(o) && !views::NBXSelectFromRelation::stopObservingParentTable(o)) return false;
    return detachRelation(o);
}

bool NBXRelationBase::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return property_id == model_subsets || (property_id == prop::parent_table_name && !value_found);
}

// A relation without a typed-in parent name shows its parent's name.
bool NBXRelationBase::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                              std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == model_subsets) {
        // Always computed, whatever a file stored.
        const std::vector<opf::object*> subsets = drawables::modelSubsetsFor(o);
        if (subsets.empty()) return true;
        auto list = std::make_unique<opf::vector_property>();
        for (opf::object* subset : subsets) list->push_back(new opf::reference_property(subset));
        value = std::move(list);
        return true;
    }
    if (property_id != prop::parent_table_name || value != nullptr) return true;
    const opf::object* parent = parentTable(o);
    if (parent == nullptr || !isTableOrView(parent)) return true;
    value = std::make_unique<opf::string_property>(derivedParentTableName(parent));
    return true;
}

}  // namespace nbx::relations
