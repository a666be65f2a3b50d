#include "property_bridge.h"

#include <QGraphicsItem>
#include <array>
#include <utility>

#include "canvas_model.h"
#include "diagram_ids.h"
#include "drawable_observer.h"
#include "nbx/drawables.h"
#include "opf/object.h"
#include "property_values.h"
#include "transform_text.h"

namespace qm::diagram {
namespace {

constexpr std::array<std::pair<std::uint32_t, int>, 3> kKitIds{{
    {drawable_prop::horz_alignment, 210},
    {drawable_prop::vert_alignment, 220},
    {drawable_prop::text, 200},
}};

}  // namespace

const DrawablePropertyMap& DrawablePropertyMap::instance() {
    static const DrawablePropertyMap map;
    return map;
}

int DrawablePropertyMap::kitId(std::uint32_t drawableProperty) const {
    for (const auto& [property, kit] : kKitIds)
        if (property == drawableProperty) return kit;
    return -1;
}

void DrawablePropertyMap::applyDrawable(opf::object* drawable, CnubixDrawableObserver& o) const {
    if (drawable == nullptr) return;
    const auto points = pointsProperty(drawable, drawable_prop::object_points);
    if (!points.empty()) o.applyPoints(points);
    if (const auto bounds = rectProperty(drawable, drawable_prop::bounds)) {
        QGraphicsItem* item = o.asComponent();
        const bool isLink = nbx::diagrams::NBXDiagramFigures::isRelationBase(drawable->type());
        if (item != nullptr && item->scene() != nullptr && !isLink) {
            // The place only: the size is the figure's width and height.
            const QRectF now = o.componentRect();
            o.setComponentRect(QRectF(QPointF(bounds->left, bounds->top), now.size()));
        }
    }
    o.applyText();
    if (const auto t = transformProperty(drawable, drawable_prop::coordinate_transform)) {
        if (QGraphicsItem* item = o.asComponent()) {
            item->setTransform(toQTransform(*t));
            noteGeometryChange(item);
        }
    }
    if (const auto p = pointProperty(drawable, drawable_prop::top_left_point)) o.moveTo(p->x, p->y);
    if (const auto w = intProperty(drawable, drawable_prop::width)) o.scaleToWidth(*w);
    if (const auto h = intProperty(drawable, drawable_prop::height)) o.scaleToHeight(*h);
    o.applyFont();
    o.applyLine();
    o.applyFill();
}

}  // namespace qm::diagram
