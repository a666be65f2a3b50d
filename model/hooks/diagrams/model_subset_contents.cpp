// What a model subset holds: one Attached Type per object type, listing the
// attached objects; a relation belongs to the subset when both its tables do.

#include <vector>

#include "filters/reference_lists.h"
#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/relations/relation_base.h"
#include "nbx/database.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object_filters.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t model_subset_contents_auto_add_objects = 92;
constexpr std::uint32_t model_subset_contents_object_type = 1117;  // of an object filter owner
constexpr std::uint32_t parent_to_relations = 100;

opf::object* newAttachedType(opf::object* subset, std::uint32_t t, bool auto_add) {
    opf::object* w = opf::framework::instance().create_object(type::attached_type, subset);
    if (w == nullptr ||
        !w->set_property(model_subset_contents_object_type, opf::int_property(static_cast<std::int32_t>(t))))
        return nullptr;
    if (auto_add && !w->set_property(model_subset_contents_auto_add_objects, opf::bool_property(true))) return nullptr;
    return w;
}

}  // namespace

bool NBXModelSubset::isModelSubset(const opf::object* o) {
    return o != nullptr && (o->type() == type::model_subset || o->type() == 243);
}

void NBXModelSubset::initializeAsMain(opf::object* subset) {
    if (subset == nullptr) return;
    (void)newAttachedType(subset, type::table, true);  // each list is tried on its own
    for (const std::uint32_t t : {type::view, type::materialized_view})
        if (NBXModel::usesObjectType(subset->model(), t)) (void)newAttachedType(subset, t, true);
}

opf::object* NBXModelSubset::attachedType(const opf::object* subset, std::uint32_t t) {
    if (subset == nullptr) return nullptr;
    const std::size_t count = subset->num_children_of_type(type::attached_type);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* w = subset->child_at(type::attached_type, static_cast<std::uint32_t>(i));
        if (NBXObjectFilterOwner::objType(w) == t) return w;
    }
    return nullptr;
}

opf::object* NBXModelSubset::createAttachedType(opf::object* subset, std::uint32_t t) {
    if (opf::object* w = attachedType(subset, t)) return w;
    return subset != nullptr ? newAttachedType(subset, t, false) : nullptr;
}

void NBXModelSubset::attachedTypes(const opf::object* subset, std::vector<opf::object*>& out) {
    if (subset != nullptr) opf::children_by_type(subset, out, type::attached_type);
}

std::vector<opf::object*> NBXModelSubset::modelViews(const opf::object* subset) {
    std::vector<opf::object*> diagrams;
    if (subset != nullptr) opf::children_by_type(subset, diagrams, type::diagram);
    return diagrams;
}

bool NBXModelSubset::modelViews(const opf::object* subset, std::vector<opf::object*>& out) {
    const std::size_t before = out.size();
    if (subset != nullptr) opf::children_by_type(subset, out, type::diagram);
    return out.size() != before;
}

bool NBXModelSubset::addObject(opf::object* subset, opf::object* o) {
    if (subset == nullptr || o == nullptr) return false;
    opf::object* w = createAttachedType(subset, o->type());
    if (w == nullptr) return false;
    for (const opf::object* diagram : modelViews(subset)) {
        std::vector<opf::object*> perspectives;
        opf::children_by_type(diagram, perspectives, type::perspective);
        for (opf::object* perspective : perspectives)
            if (!NBXDisplayedTypeOwner::ensureDisplayedType(perspective, o->type())) break;
    }
    return NBXAttachedType::addObject(w, o);
}

bool NBXModelSubset::addObjectAtPoint(opf::object* subset, opf::object* o, const OPFPoint& point) {
    const point_property value(point);
    if (!containsObject(subset, o) && !addObject(subset, o)) return false;
    return setObjectDrawablesProps(subset, o, {{NBXDrawable::top_left_point, &value}});
}

bool NBXModelSubset::setObjectDrawablesProps(
    opf::object* subset, const opf::object* o,
    const std::vector<std::pair<std::uint32_t, const opf::abstract_property*>>& values) {
    if (values.empty() || !containsObject(subset, o)) return true;
    for (const opf::object* diagram : modelViews(subset)) {
        opf::object* drawable = NBXDrawable::findObjectDrawable(diagram, o);
        if (drawable == nullptr) continue;
        for (const auto& [id, value] : values)
            if (!drawable->set_property(id, *value)) return false;
    }
    return true;
}

bool NBXModelSubset::removeObject(opf::object* subset, const opf::object* o) {
    if (o == nullptr) return true;
    opf::object* w = attachedType(subset, o->type());
    return w == nullptr || NBXAttachedType::removeObject(w, o);
}

std::uint32_t NBXModelSubset::objectPosition(const opf::object* subset, const opf::object* o) {
    if (o == nullptr) return static_cast<std::uint32_t>(-1);
    return NBXAttachedType::objectPosition(attachedType(subset, o->type()), o);
}

bool NBXModelSubset::containsObject(const opf::object* subset, const opf::object* o) {
    if (subset == nullptr || o == nullptr) return false;
    if (relations::NBXRelationBase::isRelationBase(o)) return shouldContainRelation(subset, o);
    return NBXAttachedType::containsObject(attachedType(subset, o->type()), o);
}

bool NBXModelSubset::containsRelationEnds(const opf::object* subset, const opf::object* child,
                                          const opf::object* parent) {
    if (child == nullptr || parent == nullptr) return false;
    if (parent->type() == type::category) parent = parent->owner();
    if (child->type() == type::category) {
        const opf::object* supertype = child->owner();
        for (const opf::object* relation : filters::referencedObjects(child, parent_to_relations)) {
            const opf::object* subtype = relations::NBXRelationBase::childTable(relation);
            if (subtype != nullptr && containsObject(subset, subtype) &&
                (subtype == supertype || containsObject(subset, supertype)))
                return true;
        }
        return false;
    }
    return containsObject(subset, child) && (child == parent || containsObject(subset, parent));
}

bool NBXModelSubset::shouldContainRelation(const opf::object* subset, const opf::object* relation) {
    return containsRelationEnds(subset, relations::NBXRelationBase::childTable(relation),
                                relations::NBXRelationBase::parentTable(relation, false));
}

std::size_t NBXModelSubset::modelSubsetsForObject(const opf::object* o, std::vector<opf::object*>& out) {
    if (o != nullptr && o->model() != nullptr) {
        std::vector<opf::object*> subsets;
        opf::children_by_type(o->model()->as_object(), subsets, type::model_subset);
        for (opf::object* subset : subsets)
            if (containsObject(subset, o)) out.push_back(subset);
    }
    return out.size();
}

bool NBXModelSubset::autoAttachNewObjects(const opf::object* subset, std::uint32_t t) {
    const opf::object* w = attachedType(subset, t);
    return w != nullptr && opf::value_of<bool>(*w, model_subset_contents_auto_add_objects, false);
}

bool NBXModelSubset::canBeInModelSubsetFilter(std::uint32_t t) {
    if (NBXDatabase::isDatabaseObject(t)) return false;
    for (const std::uint32_t never : {4u, 60u, 68u, 171u, 182u, 183u, 204u, 243u, 245u, 246u})
        if (t == never) return false;
    return true;
}

}  // namespace nbx::diagrams
