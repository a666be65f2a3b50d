#pragma once
// The Drawing bar's shapes drawn on a diagram, each one named change of the
// diagram's model: a new shape figure of the diagram holding its points.
// Line, Rectangle and Ellipse are dragged from one corner (end) to the
// other; Polyline, Polygon, Curve and Closed Curve take a point a click and
// end with a double click (or Return), a line or curve from two points, a
// polygon or closed curve from three; Image asks for a picture file and
// places the picture where the canvas was clicked.

#include <QByteArray>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QGraphicsPathItem;
class QGraphicsScene;

namespace opf {
class object;
}

namespace qm::shell {
class CommandRegistry;
}

namespace qm::diagram::interaction {

class DiagramInteraction;
struct Refusal;
enum class Tool;

// The shape figure type a drawing tool makes; none for other tools.
std::optional<std::uint32_t> shapeTypeOf(Tool tool);
// Whether the shape takes its points a click at a time (else by one drag).
bool drawnPointByPoint(Tool tool);
// How many points the shape needs at least.
std::size_t leastPoints(Tool tool);

// The points a drag from `from` to `to` gives the tool's shape: the two ends
// of a line; the four corners of a rectangle or ellipse, clockwise from the
// top left.
std::vector<QPoint> dragPoints(Tool tool, QPointF from, QPointF to);

// A new shape figure of the type on the diagram with the points, in one
// "Create " + its name change; null when refused.
opf::object* drawShape(opf::object* diagram, std::uint32_t type, const std::vector<QPoint>& points, Refusal* refusal);
// A new picture of the file's contents with its top left corner at the
// point, in one "Create Image"; null when the file holds no picture or the
// model refused.
opf::object* placePicture(opf::object* diagram, QPoint topLeft, const QByteArray& picture, Refusal* refusal);
// The picture file the user chooses; empty when cancelled.
QString choosePictureFile();

// The shape being drawn, shown dashed on the canvas until it is made.
class ShapeSketch {
public:
    ~ShapeSketch();
    bool active() const { return preview_ != nullptr; }
    void begin(QGraphicsScene& canvas, Tool tool, QPointF at);
    // The point that follows the pointer.
    void moveTo(QPointF at);
    // Fixes the point that followed the pointer; a new one follows.
    void addPoint(QPointF at);
    // The points made so far (the one following the pointer left out when
    // `withFollowing` is false).
    std::vector<QPoint> points(bool withFollowing) const;
    QPointF start() const { return points_.empty() ? QPointF() : points_.front(); }
    void clear();

private:
    void show();

    Tool tool_{};
    std::vector<QPointF> points_;
    QGraphicsPathItem* preview_ = nullptr;
};

void connectDrawingTools(qm::shell::CommandRegistry& commands, std::function<DiagramInteraction*()> active);

}  // namespace qm::diagram::interaction
