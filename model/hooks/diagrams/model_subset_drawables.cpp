// The drawables that follow what a model subset holds: an attached object's
// figure in every diagram of the subset, the lines of its relations whose
// two ends the subset holds, and the inheritance lines between held tables.

#include <algorithm>
#include <vector>

#include "filters/reference_lists.h"
#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/figure_places.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/relations/relation_base.h"
#include "hooks/tables/table_base.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t model_subset_drawables_parent_to_relations = 100;
constexpr std::uint32_t subcat_parent_relation = 327;
constexpr std::uint32_t inherits_to = 1231;
constexpr std::uint32_t inherits_from = 1232;
constexpr std::uint32_t model_subset_drawables_parent_table = 57;

// Tables, typed tables, materialized views and views: the objects whose
// relations and inheritance lines follow them.
bool isTableKind(const opf::object* o) {
    const std::uint32_t t = o->type();
    return t == type::table || t == type::internal_table || t == type::type_table || t == type::materialized_view ||
           views::NBXViewOrMView::isViewOrMView(t);
}

// The relations a table-like object owns: those of its relation type, and
// for the table kinds also its REF relations.
std::vector<opf::object*> ownedRelations(const opf::object* o) {
    std::vector<opf::object*> relations;
    if (!tables::NBXTableBase::isTableBase(o)) return relations;
    if (const std::uint32_t relation_type = tables::NBXTableBase::relationType(o->type()))
        opf::children_by_type(o, relations, relation_type);
    if (isTableKind(o)) opf::children_by_type(o, relations, type::ref_relation);
    return relations;
}

// The object and, for a view, its selects: the owners of relations and
// inheritance to follow.
std::vector<opf::object*> relationOwners(opf::object* o) {
    std::vector<opf::object*> owners{o};
    if (views::NBXViewOrMView::isViewOrMView(o->type())) opf::children_by_type(o, owners, type::select);
    return owners;
}

// The objects the object inherits from (its templates included).
std::vector<opf::object*> inheritedFrom(const opf::object* o) {
    std::vector<opf::object*> parents;
    o->inherits_from_list(parents);
    return parents;
}

// An object's own figure in every diagram of the subset, placed where no
// other figure is when it is new, on the diagram itself and no line.
bool attachObjectFigure(opf::object* subset, opf::object* o) {
    for (opf::object* diagram : NBXModelSubset::modelViews(subset)) {
        bool created = false;
        opf::object* drawable = NBXModelView::addObjectDrawable(diagram, o, &created);
        if (drawable == nullptr || !created || !NBXDrawable::isTopLevelDrawable(drawable) ||
            NBXDrawableDomain::isRelationBase(drawable) || drawable->has_property(NBXDrawable::top_left_point))
            continue;
        if (!drawable->set_property(NBXDrawable::top_left_point, point_property(figure_places::freePlace(diagram, drawable))))
            return false;
    }
    return true;
}

bool removeInheritsLine(opf::object* subset, const opf::object* inheriting, const opf::object* inherited) {
    for (const opf::object* diagram : NBXModelSubset::modelViews(subset))
        if (opf::object* line = NBXModelView::findInheritsDrawable(diagram, inheriting, inherited))
            if (!opf::framework::instance().delete_object(line)) return false;
    return true;
}

bool drawInheritsLine(opf::object* subset, opf::object* inheriting, opf::object* inherited) {
    if (!NBXModelSubset::containsRelationEnds(subset, inheriting, inherited)) return true;
    for (opf::object* diagram : NBXModelSubset::modelViews(subset))
        if (NBXModelView::findOrCreateInheritsDrawable(diagram, inheriting, inherited) == nullptr) return false;
    return true;
}

// A relation whose ends the subset holds gets its lines; one whose ends it
// does not hold is no failure.
bool drawRelation(opf::object* subset, opf::object* relation) {
    return !NBXModelSubset::shouldContainRelation(subset, relation) ||
           NBXModelSubset::addRelationDrawables(subset, relation);
}

}  // namespace

opf::object* NBXModelView::findInheritsDrawable(const opf::object* diagram, const opf::object* inheriting,
                                                const opf::object* inherited) {
    if (diagram == nullptr || inheriting == nullptr) return nullptr;
    for (opf::object* r : inheriting->referencing_objects())
        if (r->type() == type::inherits_relation_graphics && r->owner() == diagram &&
            opf::value_of<opf::object*>(*r, inherits_to, nullptr) == inheriting &&
            opf::value_of<opf::object*>(*r, inherits_from, nullptr) == inherited)
            return r;
    return nullptr;
}

opf::object* NBXModelView::findOrCreateInheritsDrawable(opf::object* diagram, opf::object* inheriting,
                                                        opf::object* inherited) {
    if (opf::object* line = findInheritsDrawable(diagram, inheriting, inherited)) return line;
    opf::object* line = opf::framework::instance().create_object(type::inherits_relation_graphics, diagram);
    if (line == nullptr || !line->set_property(inherits_to, opf::reference_property(inheriting)) ||
        !line->set_property(inherits_from, opf::reference_property(inherited)))
        return nullptr;
    return line;
}

bool NBXModelSubset::attachDrawables(opf::object* subset, opf::object* o) {
    if (!attachObjectFigure(subset, o)) return false;
    if (isTableKind(o) || o->type() == type::category) {
        for (opf::object* relation : filters::referencedObjects(o, model_subset_drawables_parent_to_relations))
            if (relation != nullptr && !drawRelation(subset, relation)) return false;
        for (opf::object* inheriting : o->inheriting_objects())
            if (!drawInheritsLine(subset, inheriting, o)) return false;
    }
    for (opf::object* owner : relationOwners(o)) {
        for (opf::object* relation : ownedRelations(owner))
            if (!drawRelation(subset, relation)) return false;
        for (opf::object* parent : inheritedFrom(owner))
            if (!drawInheritsLine(subset, owner, parent)) return false;
    }
    return true;
}

bool NBXModelSubset::detachDrawables(opf::object* subset, const opf::object* o) {
    if (isTableKind(o) || o->type() == type::category) {
        for (const opf::object* relation : filters::referencedObjects(o, model_subset_drawables_parent_to_relations)) {
            if (relation == nullptr) continue;
            if (relation->type() == subcat_parent_relation && relation->owner() != nullptr) {
                opf::object* category = relation->owner();
                if (!detachDrawables(subset, category) || !removeObject(subset, category)) return false;
            }
            if (!removeRelationDrawables(subset, relation)) return false;
        }
        for (const opf::object* inheriting : o->inheriting_objects())
            if (!removeInheritsLine(subset, inheriting, o)) return false;
    }
    for (opf::object* owner : relationOwners(const_cast<opf::object*>(o))) {  // read only: the owners are walked
        for (const opf::object* relation : ownedRelations(owner))
            if (!removeRelationDrawables(subset, relation)) return false;
        for (const opf::object* parent : inheritedFrom(owner))
            if (!removeInheritsLine(subset, owner, parent)) return false;
    }
    for (opf::object* diagram : modelViews(subset))
        if (NBXDrawable::findObjectDrawable(diagram, o) != nullptr && !NBXModelView::removeObjectDrawable(diagram, o))
            return false;
    return true;
}

bool NBXModelSubset::addRelationDrawables(opf::object* subset, opf::object* relation) {
    if (subset == nullptr || relation == nullptr || !shouldContainRelation(subset, relation)) return false;
    opf::object* parent = relations::NBXRelationBase::parentTable(relation, false);
    const NBXModel::NOTATION notation = NBXModel::notation(relation->model()->as_object());
    if (parent != nullptr && parent->type() == type::category &&
        (notation == NBXModel::IDEF1X || notation == NBXModel::IE)) {
        if (opf::object* subcat = parent->child_at(subcat_parent_relation, 0))
            if (!attachObjectFigure(subset, parent) || !attachObjectFigure(subset, subcat)) return false;
    }
    opf::object* owner = relation->owner();
    if (owner != nullptr && owner->type() == type::category && !attachDrawables(subset, owner)) return false;
    return attachObjectFigure(subset, relation);
}

// A diagram without the relation's line is passed over: the lines leave the
// diagrams that have them.
bool NBXModelSubset::removeRelationDrawables(opf::object* subset, const opf::object* relation) {
    if (subset == nullptr || relation == nullptr) return true;
    for (opf::object* diagram : modelViews(subset)) {
        if (NBXDrawable::findObjectDrawable(diagram, relation) != nullptr &&
            !NBXModelView::removeObjectDrawable(diagram, relation))
            return false;
        const opf::object* parent = nullptr;
        if (relation->type() == type::inherits_relation_graphics) {
            parent = opf::value_of<opf::object*>(*relation, inherits_from, nullptr);
        } else if (relation->type() == subcat_parent_relation) {
            parent = relation->owner() != nullptr ? relation->owner()->owner() : nullptr;
        } else {
            parent = opf::value_of<opf::object*>(*relation, model_subset_drawables_parent_table, nullptr);
        }
        if (parent == nullptr || parent->type() != type::category) continue;
        bool still_drawn = false;
        for (const opf::object* other : filters::referencedObjects(parent, model_subset_drawables_parent_to_relations))
            if (other != nullptr && other != relation && NBXDrawable::findObjectDrawable(diagram, other) != nullptr)
                still_drawn = true;
        if (still_drawn) continue;
        if (const opf::object* subcat = parent->child_at(subcat_parent_relation, 0))
            if (NBXDrawable::findObjectDrawable(diagram, subcat) != nullptr &&
                !NBXModelView::removeObjectDrawable(diagram, subcat))
                return false;
        if (NBXDrawable::findObjectDrawable(diagram, parent) != nullptr &&
            !NBXModelView::removeObjectDrawable(diagram, parent))
            return false;
    }
    return true;
}

bool NBXModelSubset::addObjectChildDrawables(opf::object* subset, opf::object* o) {
    for (opf::object* diagram : modelViews(subset)) (void)NBXModelView::addChildDrawableViaOwner(diagram, o);
    return true;
}

// --- hooks ---------------------------------------------------------------------

// A subset made by the user comes with a diagram; merging, pasting and
// reverse engineering bring their own.
bool NBXModelSubset::ns_obj_create::do_it(opf::object* o) {
    if (NBXModel::modelState(o->model()) != NBXModel::Normal) return true;
    return opf::framework::instance().create_object(type::diagram, o) != nullptr;
}

// A new diagram shows what the subset holds.
bool NBXModelSubset::ns_post_add_child::do_it(opf::object* owner, opf::object* child) {
    if (child->type() != type::diagram) return true;
    std::vector<opf::object*> lists;
    attachedTypes(owner, lists);
    for (const opf::object* list : lists) {
        std::vector<opf::object*> attached;
        NBXAttachedType::objs(list, attached);
        for (opf::object* o : attached) {
            if (NBXModelView::addObjectDrawable(child, o, nullptr) == nullptr) return false;
            for (opf::object* relation_owner : relationOwners(o)) {
                for (opf::object* relation : ownedRelations(relation_owner))
                    if (shouldContainRelation(owner, relation) &&
                        NBXModelView::addObjectDrawable(child, relation, nullptr) == nullptr &&
                        NBXDrawable::findObjectDrawable(child, relation) == nullptr)
                        return false;
                for (opf::object* parent : inheritedFrom(relation_owner))
                    if (containsRelationEnds(owner, relation_owner, parent) &&
                        NBXModelView::findOrCreateInheritsDrawable(child, relation_owner, parent) == nullptr)
                        return false;
            }
        }
    }
    return true;
}

bool NBXModelSubset::ns_validate::do_it(opf::object* o, std::string& report) {
    for (const opf::object* diagram : modelViews(o)) {
        std::vector<opf::object*> figures;
        opf::children_by_type(diagram, figures, type::table_graphics);
        for (const opf::object* figure : figures) {
            const opf::object* shown = NBXDrawable::modelObject(figure);
            if (shown == nullptr || containsObject(o, shown)) continue;
            const std::uint32_t t = shown->type();
            if (isTableKind(shown) || relations::NBXRelationBase::isRelationBase(t)) {
                report += "a diagram of the model subset shows an object the subset does not hold";
                return false;
            }
        }
    }
    return true;
}

}  // namespace nbx::diagrams
