// Finding the drawable that shows a model object, and creating one: a
// column is looked for inside its table's figure, a table, relation or
// category directly in the diagram; groups are searched through.

#include <vector>

#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_search.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/relations/relation_base.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t subcat_symbol_graphics = 325;
constexpr std::uint32_t subcat_offset = 100;  // below the supertype's box

// The figure addTableChildDrawable is making: the owner and the type it is
// made under. Every new object takes a unique default name as it is made;
// a figure of a model object reads its name from the object, so that name
// was made (a search of the figure's siblings), recorded and deleted again
// for every column row of every table.
struct made_figure_slot {
    const opf::object* owner = nullptr;
    std::uint32_t type = 0;
};
thread_local made_figure_slot made_figure;

// Names the figure being made for as long as it lives; a figure made by the
// hooks of another one's creation puts the outer one back when it is done.
class figure_being_made {
public:
    figure_being_made(const opf::object* owner, std::uint32_t type) : outer_(made_figure) {
        made_figure = {owner, type};
    }
    ~figure_being_made() { made_figure = outer_; }
    figure_being_made(const figure_being_made&) = delete;
    figure_being_made& operator=(const figure_being_made&) = delete;

private:
    made_figure_slot outer_;
};

bool showsObject(const opf::object* child, const opf::object* o) {
    return child == o || (NBXDrawable::isModelObjectDrawable(child) && NBXDrawable::modelObject(child) == o);
}

// A category symbol goes below its supertype's box, centred when the
// program reports the box's size.
bool placeSubcatSymbol(opf::object* container, opf::object* drawable, const opf::object* category) {
    const opf::object* supertype = category->owner();
    opf::object* owner_drawable = NBXModelView::findObjectDrawable(container, supertype, false);
    if (owner_drawable == nullptr) return true;
    OPFPoint at = opf::value_of<OPFPoint>(*owner_drawable, NBXDrawable::top_left_point, OPFPoint{});
    if (NBXDrawable::DrawableInfoHandler handler = NBXDrawable::drawableInfoHandler()) {
        const OPFPoint size = handler(owner_drawable);
        if (size.x == 0 || size.y == 0) {
            at.y += subcat_offset;
        } else {
            at.x += size.x / 2;
            at.y += size.y + subcat_offset;
        }
    }
    return drawable->set_property(NBXDrawable::top_left_point, point_property(at));
}

// A drawable of the given type showing the object under the owner, with a
// derived name: createObjectDrawable has worked the type out already.
opf::object* makeFigureOfType(opf::object* owner, opf::object* o, std::uint32_t type) {
    opf::object* drawable = nullptr;
    {
        const figure_being_made made(owner, type);
        drawable = opf::framework::instance().create_object(type, owner);
    }
    // A name some other creation hook gave the figure goes: it reads the
    // name of what it shows.
    if (drawable == nullptr ||
        (drawable->has_local_property(opf::property_id::name) && !drawable->delete_property(opf::property_id::name)) ||
        !NBXDrawable::setModelObject(drawable, o))
        return nullptr;
    return drawable;
}

}  // namespace

opf::object* NBXDrawable::findObjectDrawable(const opf::object* container, const opf::object* o) {
    if (container == nullptr || o == nullptr) return nullptr;
    const opf::object* owner = o->owner();
    const bool direct = owner == nullptr || owner->type() == opf::meta_type::model ||
                        relations::NBXRelationBase::isRelationBase(o) || o->type() == meta_type::category;
    if (!direct) {
        container = findObjectDrawable(container, owner);
        if (container == nullptr) return nullptr;
    }
    return findObjectDrawable(container, o, false);
}

opf::object* NBXDrawable::findObjectDrawable(const opf::object* container, const opf::object* o, bool deep) {
    if (container == nullptr || o == nullptr) return nullptr;
    // The object's drawables reference it: the usual search needs no walk.
    if (!deep) return search::firstShowing(container, o, true, false);
    std::vector<opf::object*> children;
    container->children(children);
    for (opf::object* child : children) {
        if (isGroup(child)) {
            if (opf::object* found = findObjectDrawable(child, o)) return found;
            continue;
        }
        if (showsObject(child, o)) return child;
        if (isModelObjectDrawable(child))
            if (opf::object* found = findObjectDrawable(child, o, true)) return found;
    }
    return nullptr;
}

opf::object* NBXDrawable::addTableChildDrawable(opf::object* owner, opf::object* o) {
    if (owner == nullptr || o == nullptr) return nullptr;
    return makeFigureOfType(owner, o, drawableTypeFromObjectType(o->type(), o));
}

bool NBXDrawable::isFigureBeingMade(const opf::object* o) {
    return o != nullptr && made_figure.owner != nullptr && o->owner() == made_figure.owner &&
           o->type() == made_figure.type && o->state() == opf::state_being_created;
}

void NBXDrawable::notes(const opf::object* drawable, std::vector<opf::object*>& out) {
    if (drawable == nullptr) return;
    std::vector<opf::object*> children;
    drawable->children(children);
    for (opf::object* child : children)
        if (child->type() == meta_type::diagram_note) out.push_back(child);
}

opf::object* NBXDrawable::createObjectDrawable(opf::object* container, opf::object* o, opf::object* entry) {
    if (container == nullptr || o == nullptr) return nullptr;
    const std::uint32_t drawable_type = drawableTypeFromObjectType(o->type(), o);
    if (drawable_type == meta_type::relation_graphics) {
        opf::object* parent = relations::NBXRelationBase::parentTable(o, false);
        const NBXModel::NOTATION notation = NBXModel::notation(o->model()->as_object());
        if (parent != nullptr && parent->type() == meta_type::category &&
            (notation == NBXModel::IDEF1X || notation == NBXModel::IE) &&
            NBXModelView::findObjectDrawable(container, parent, false) == nullptr &&
            createObjectDrawable(container, parent, entry) == nullptr)
            return nullptr;
    }
    opf::object* drawable = makeFigureOfType(container, o, drawable_type);
    if (drawable == nullptr) return nullptr;
    if (drawable_type == subcat_symbol_graphics && !placeSubcatSymbol(container, drawable, o)) return nullptr;
    if (entry != nullptr && !setDisplayedType(drawable, entry)) return nullptr;
    return drawable;
}

}  // namespace nbx::diagrams
