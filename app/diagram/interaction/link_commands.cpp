#include "link_commands.h"

#include <QString>
#include <algorithm>
#include <optional>
#include <string>

#include "core/property_values.h"
#include "diagram_commands.h"
#include "nbx/diagram_edits.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction {
namespace {

constexpr std::uint32_t kSourceEndpointPosition = 552;
constexpr std::uint32_t kTargetEndpointPosition = 553;
constexpr std::uint32_t kStraighten = 782;
constexpr std::uint32_t kStraightenOffset = 783;
constexpr std::uint32_t kSourcePortSide = 669;
// Within this many units inside a side, a dropped end docks on that side.
constexpr qreal kSideBand = 20;

void tell(Refusal* refusal, const QString& message) {
    if (refusal != nullptr) refusal->message = message;
}

}  // namespace

bool canAutoPosition(const opf::object* lineFigure) {
    if (lineFigure == nullptr) return false;
    return std::any_of(std::begin(kHandMadeLineGeometry), std::end(kHandMadeLineGeometry),
                       [lineFigure](std::uint32_t p) { return lineFigure->has_local_property(p); });
}

bool autoPositionRelation(opf::object* lineFigure, Refusal* refusal) {
    if (lineFigure == nullptr || lineFigure->model() == nullptr || !canAutoPosition(lineFigure)) return false;
    opf::transaction_object transaction(lineFigure->model(), "Auto-Position Relation");
    for (std::uint32_t p : kHandMadeLineGeometry) {
        if (!lineFigure->has_local_property(p)) continue;
        if (!lineFigure->delete_property(p)) {
            tell(refusal, QStringLiteral("The line keeps the places it was given: the model refused to reset them."));
            return false;
        }
    }
    return transaction.commit();
}

bool hideSymbol(opf::object* figure, Refusal* refusal) {
    if (figure == nullptr || figure->model() == nullptr) return false;
    opf::transaction_object transaction(figure->model(), "Hide Graphics");
    if (nbx::NBXObject::setDisplayed(figure, false) && transaction.commit()) return true;
    tell(refusal, QStringLiteral("The symbol could not be hidden."));
    return false;
}

bool displayHidden(const std::vector<opf::object*>& figures, Refusal* refusal) {
    opf::model* m = nullptr;
    for (opf::object* f : figures)
        if (f != nullptr && !nbx::NBXObject::displayed(f)) m = f->model();
    if (m == nullptr) return false;
    opf::transaction_object transaction(m, "Display Graphics");
    for (opf::object* f : figures) {
        if (f == nullptr || nbx::NBXObject::displayed(f)) continue;
        if (!nbx::NBXObject::setDisplayed(f, true)) {
            tell(refusal, QStringLiteral("The hidden symbols could not be shown; nothing was changed."));
            return false;
        }
    }
    return transaction.commit();
}

bool autoResize(opf::object* boxFigure, bool width, Refusal* refusal) {
    constexpr std::uint32_t kWidth = 98;
    constexpr std::uint32_t kHeight = 99;
    const std::uint32_t p = width ? kWidth : kHeight;
    if (boxFigure == nullptr || boxFigure->model() == nullptr || !boxFigure->has_local_property(p)) return false;
    opf::transaction_object transaction(boxFigure->model(), width ? "Auto-Resize Width" : "Auto-Resize Height");
    if (boxFigure->delete_property(p) && transaction.commit()) return true;
    tell(refusal, QStringLiteral("The symbol keeps its size: the model refused the change."));
    return false;
}

std::uint32_t labelOffsetProperty(int labelKind) {
    constexpr std::uint32_t kOffsets[] = {548, 549, 550, 551, 1196};
    return labelKind >= 0 && labelKind < 5 ? kOffsets[labelKind] : 0;
}

bool resetLabelOffset(opf::object* lineFigure, std::uint32_t offsetProperty, Refusal* refusal) {
    if (lineFigure == nullptr || lineFigure->model() == nullptr || offsetProperty == 0 ||
        !lineFigure->has_local_property(offsetProperty))
        return false;
    opf::transaction_object transaction(lineFigure->model(), "Reset Offset");
    if (lineFigure->delete_property(offsetProperty) && transaction.commit()) return true;
    tell(refusal, QStringLiteral("The label keeps its place: the model refused the change."));
    return false;
}

bool moveLabel(opf::object* lineFigure, std::uint32_t offsetProperty, QPoint offset, Refusal* refusal) {
    if (lineFigure == nullptr || lineFigure->model() == nullptr || offsetProperty == 0) return false;
    const bool stored = lineFigure->has_local_property(offsetProperty);
    const bool home = offset.isNull();
    if (home && !stored) return false;
    if (!home && stored) {
        const std::optional<nbx::OPFPoint> now = pointProperty(lineFigure, offsetProperty);
        if (now && now->x == offset.x() && now->y == offset.y()) return false;
    }
    opf::transaction_object transaction(lineFigure->model(), "Move Label");
    const bool done = home ? lineFigure->delete_property(offsetProperty)
                           : lineFigure->set_property(offsetProperty,
                                                      nbx::point_property(nbx::OPFPoint{offset.x(), offset.y()}));
    if (done && transaction.commit()) return true;
    tell(refusal, QStringLiteral("The label keeps its place: the model refused the change."));
    return false;
}

bool offersStraighten(const opf::object* lineFigure, bool canBeStraight, bool endsPlacedByDiagram) {
    if (lineFigure == nullptr || !canBeStraight) return false;
    return !endsPlacedByDiagram || lineFigure->has_local_property(kSourceEndpointPosition) ||
           lineFigure->has_local_property(kTargetEndpointPosition);
}

bool straightenRelation(opf::object* lineFigure, bool endsPlacedByDiagram, bool straightPositionFound,
                        Refusal* refusal) {
    if (lineFigure == nullptr || lineFigure->model() == nullptr) return false;
    if (endsPlacedByDiagram ? !lineFigure->has_local_property(kStraighten) : !straightPositionFound) return false;
    opf::transaction_object transaction(lineFigure->model(), "Straighten Relation");
    const bool done = endsPlacedByDiagram
                          ? lineFigure->delete_property(kStraighten) && lineFigure->delete_property(kStraightenOffset)
                          : lineFigure->delete_property(kTargetEndpointPosition) &&
                                lineFigure->delete_property(kSourceEndpointPosition) &&
                                lineFigure->set_property(kStraighten, opf::bool_property(true));
    if (done && transaction.commit()) return true;
    tell(refusal, QStringLiteral("The line could not be straightened: the model refused the change."));
    return false;
}

EndPlace endPlace(const QRectF& box, QPointF drop, int side) {
    const qreal l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    const qreal x = drop.x(), y = drop.y();
    EndPlace place;
    if (x - l > kSideBand && r - x > kSideBand) {
        if (y - t > 0 && y - t < kSideBand)
            place.newSide = 3;
        else if (b - y > 0 && b - y < kSideBand)
            place.newSide = 4;
    }
    if (!place.newSide && y - t > kSideBand && b - y > kSideBand) {
        if (x - l > 0 && x - l < kSideBand)
            place.newSide = 1;
        else if (r - x > 0 && r - x < kSideBand)
            place.newSide = 2;
    }
    if (place.newSide && *place.newSide != side) return place;
    place.newSide.reset();
    if (side < 1 || side > 4) return place;
    const float along = side <= 2 ? static_cast<float>((y - t) / (b - t)) : static_cast<float>((x - l) / (r - l));
    const int value = static_cast<int>(along * 1000.0f);
    if (value != -1) place.position = value;
    return place;
}

EndDrop dropLineEnd(opf::object* lineFigure, bool childEnd, int currentSide, opf::object* onTable,
                    const QRectF& onBox, QPointF drop, Refusal* refusal) {
    opf::object* relation = nbx::diagrams::NBXDiagramFigures::modelObject(lineFigure);
    if (lineFigure == nullptr || relation == nullptr || onTable == nullptr || relation->model() == nullptr)
        return EndDrop::nothing;
    opf::object* parent = nbx::diagrams::NBXDiagramFigures::relationParentTable(relation, false);
    opf::object* child = nbx::diagrams::NBXDiagramFigures::relationChildTable(relation);
    opf::object* end = childEnd ? child : parent;
    if (onTable != end) {
        // Another table: the relation is reconnected there, as the model does it.
        if (onTable->type() != nbx::meta_type::table) return EndDrop::nothing;
        bool done = false;
        if (childEnd) {
            done = nbx::diagrams::NBXDiagramEdits::changeChildTable(relation, onTable);
        } else {
            opf::transaction_object transaction(relation->model(), "Change Parent Table");
            done = nbx::diagrams::NBXDiagramEdits::reconnectParent(relation, onTable) && transaction.commit();
        }
        if (done) return EndDrop::reconnected;
        tell(refusal, QStringLiteral("The relation could not be connected to that table."));
        return EndDrop::nothing;
    }
    const EndPlace place = endPlace(onBox, drop, currentSide);
    const std::string endName = childEnd ? "Child" : "Parent";
    const std::uint32_t offset = childEnd ? 1 : 0;
    if (place.newSide) {
        opf::transaction_object transaction(lineFigure->model(), "Move " + endName + " Endpoint Side");
        if (lineFigure->set_property(kSourcePortSide + offset, opf::int_property(*place.newSide)) &&
            transaction.commit())
            return EndDrop::docked;
    } else if (place.position) {
        opf::transaction_object transaction(lineFigure->model(), "Move " + endName + " Endpoint Position");
        if (lineFigure->set_property(kSourceEndpointPosition + offset,
                                     nbx::point_property(nbx::OPFPoint{currentSide, *place.position})) &&
            transaction.commit())
            return EndDrop::docked;
    } else {
        return EndDrop::nothing;
    }
    tell(refusal, QStringLiteral("The end of the line could not be moved there."));
    return EndDrop::nothing;
}

}  // namespace qm::diagram::interaction
