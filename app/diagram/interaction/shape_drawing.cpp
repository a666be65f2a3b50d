#include "shape_drawing.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <limits>

#include "core/diagram_ids.h"
#include "diagram_commands.h"
#include "core/canvas_model.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "host/modal_runner.h"
#include "nbx/binary_blob.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction {
namespace {

constexpr std::uint32_t kImageData = 211;

struct DrawingTool {
    int command;
    Tool tool;
    std::uint32_t type;
    const char* name;  // in the change's name
};

constexpr DrawingTool kDrawingTools[] = {
    {qm::shell::command::draw::line, Tool::drawLine, nbx::meta_type::line, "Line"},
    {qm::shell::command::draw::polyline, Tool::drawPolyline, nbx::meta_type::polyline, "Polyline"},
    {qm::shell::command::draw::polygon, Tool::drawPolygon, nbx::meta_type::polygon, "Polygon"},
    {qm::shell::command::draw::rectangle, Tool::drawRectangle, nbx::meta_type::rectangle, "Rectangle"},
    {qm::shell::command::draw::ellipse, Tool::drawEllipse, nbx::meta_type::ellipse, "Ellipse"},
    {qm::shell::command::draw::curve, Tool::drawCurve, nbx::meta_type::curve, "Curve"},
    {qm::shell::command::draw::closedCurve, Tool::drawClosedCurve, nbx::meta_type::closed_curve, "Closed Curve"},
    {qm::shell::command::draw::image, Tool::drawImage, nbx::meta_type::image, "Image"},
};

const DrawingTool* drawingToolOf(Tool tool) {
    for (const DrawingTool& t : kDrawingTools)
        if (t.tool == tool) return &t;
    return nullptr;
}

const DrawingTool* drawingToolOfType(std::uint32_t type) {
    for (const DrawingTool& t : kDrawingTools)
        if (t.type == type) return &t;
    return nullptr;
}

void refuseShape(Refusal* refusal, const QString& message) {
    if (refusal != nullptr) refusal->message = message;
}

opf::vector_property shapePoints(const std::vector<QPoint>& points) {
    opf::vector_property list;
    for (const QPoint& p : points) list.push_back(new nbx::point_property(nbx::OPFPoint{p.x(), p.y()}));
    return list;
}

}  // namespace

std::optional<std::uint32_t> shapeTypeOf(Tool tool) {
    const DrawingTool* t = drawingToolOf(tool);
    return t != nullptr ? std::optional<std::uint32_t>(t->type) : std::nullopt;
}

bool drawnPointByPoint(Tool tool) {
    return tool == Tool::drawPolyline || tool == Tool::drawPolygon || tool == Tool::drawCurve ||
           tool == Tool::drawClosedCurve;
}

std::size_t leastPoints(Tool tool) { return tool == Tool::drawPolygon || tool == Tool::drawClosedCurve ? 3 : 2; }

std::vector<QPoint> dragPoints(Tool tool, QPointF from, QPointF to) {
    const QPoint a = from.toPoint();
    const QPoint b = to.toPoint();
    if (tool == Tool::drawLine) return {a, b};
    const int left = std::min(a.x(), b.x());
    const int right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    const int bottom = std::max(a.y(), b.y());
    return {QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)};
}

opf::object* drawShape(opf::object* diagram, std::uint32_t type, const std::vector<QPoint>& points, Refusal* refusal) {
    opf::model* m = diagram != nullptr ? diagram->model() : nullptr;
    const DrawingTool* tool = drawingToolOfType(type);
    if (m == nullptr || tool == nullptr) return nullptr;
    opf::transaction_object transaction(m, std::string("Create ") + tool->name);
    opf::object* shape = opf::framework::instance().create_object(type, diagram);
    if (shape != nullptr && shape->set_property(drawable_prop::object_points, shapePoints(points)) &&
        transaction.commit())
        return shape;
    refuseShape(refusal, QStringLiteral("No %1 could be drawn on the diagram.").arg(QString::fromUtf8(tool->name).toLower()));
    return nullptr;
}

opf::object* placePicture(opf::object* diagram, QPoint topLeft, const QByteArray& picture, Refusal* refusal) {
    opf::model* m = diagram != nullptr ? diagram->model() : nullptr;
    if (m == nullptr) return nullptr;
    if (QImage::fromData(picture).isNull()) {
        refuseShape(refusal, QStringLiteral("The file holds no picture the diagram can show."));
        return nullptr;
    }
    opf::transaction_object transaction(m, "Create Image");
    opf::object* shape = opf::framework::instance().create_object(nbx::meta_type::image, diagram);
    const nbx::NBXBinary data(static_cast<std::int32_t>(picture.size()), picture.constData());
    if (shape != nullptr && shape->set_property(kImageData, nbx::binary_property(data)) &&
        shape->set_property(drawable_prop::object_points, shapePoints({topLeft})) && transaction.commit())
        return shape;
    refuseShape(refusal, QStringLiteral("No picture could be placed on the diagram."));
    return nullptr;
}

QString choosePictureFile() {
    QFileDialog dialog(qm::shell::dialogParent(), QStringLiteral("Place a Picture"));
    dialog.setObjectName(QStringLiteral("pictureFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Pictures (*.bmp *.png *.jpg *.jpeg *.gif)"), QStringLiteral("All files (*)")});
    if (qm::shell::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// --- the sketch ----------------------------------------------------------------------------------------

ShapeSketch::~ShapeSketch() { clear(); }

void ShapeSketch::begin(QGraphicsScene& canvas, Tool tool, QPointF at) {
    clear();
    tool_ = tool;
    points_ = {at, at};
    preview_ = new QGraphicsPathItem;
    preview_->setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
    preview_->setZValue(std::numeric_limits<qreal>::max());
    // Not a symbol of the diagram: never hit, never selected.
    preview_->setAcceptedMouseButtons(Qt::NoButton);
    canvas.addItem(preview_);
    show();
}

void ShapeSketch::moveTo(QPointF at) {
    if (points_.empty()) return;
    points_.back() = at;
    show();
}

void ShapeSketch::addPoint(QPointF at) {
    if (points_.empty()) return;
    points_.back() = at;
    points_.push_back(at);
    show();
}

std::vector<QPoint> ShapeSketch::points(bool withFollowing) const {
    if (!drawnPointByPoint(tool_)) return points_.size() < 2 ? std::vector<QPoint>{} : dragPoints(tool_, points_.front(), points_.back());
    std::vector<QPoint> out;
    const std::size_t n = withFollowing || points_.empty() ? points_.size() : points_.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
        const QPoint p = points_[i].toPoint();
        // A point clicked twice in one place counts once.
        if (out.empty() || out.back() != p) out.push_back(p);
    }
    return out;
}

void ShapeSketch::clear() {
    delete preview_;
    preview_ = nullptr;
    points_.clear();
}

void ShapeSketch::show() {
    if (preview_ == nullptr) return;
    QPainterPath path;
    const std::vector<QPoint> shown = points(true);
    if (tool_ == Tool::drawEllipse && shown.size() == 4) {
        path.addEllipse(QRectF(shown[0], shown[2]));
    } else if (!shown.empty()) {
        path.moveTo(shown.front());
        for (std::size_t i = 1; i < shown.size(); ++i) path.lineTo(shown[i]);
        if (tool_ == Tool::drawRectangle || tool_ == Tool::drawPolygon || tool_ == Tool::drawClosedCurve)
            path.closeSubpath();
    }
    preview_->setPath(path);
}

// --- the diagram's pointer with a drawing tool ------------------------------------------------------------

void DiagramInteraction::pressWithShapeTool() {
    const Tool tool = tools_.tool();
    if (tool == Tool::drawImage) {
        const QString file = choosePictureFile();
        QFile picture(file);
        if (file.isEmpty() || !picture.open(QIODevice::ReadOnly)) return;  // cancelled: the tool stays
        Refusal refusal;
        opf::object* placed = placePicture(view_.canvas().diagram(), pressScene_.toPoint(), picture.readAll(), &refusal);
        refuse(refusal.message);
        toolUsed();
        if (placed == nullptr) return;
        view_.canvas().clearSelection();
        if (QGraphicsItem* shown = view_.canvas().componentForDrawable(placed)) shown->setSelected(true);
        return;
    }
    if (gesture_ == Gesture::sketching && drawnPointByPoint(tool)) {
        sketch_.addPoint(pressScene_);
        return;
    }
    sketch_.begin(view_.canvas(), tool, pressScene_);
    gesture_ = Gesture::sketching;
}

void DiagramInteraction::finishShape() {
    const Tool tool = tools_.tool();
    const bool byPoints = drawnPointByPoint(tool);
    const std::vector<QPoint> points = sketch_.points(!byPoints);
    const QRect spanned = [&points] {
        QRect r;
        for (const QPoint& p : points) r |= QRect(p, QSize(1, 1));
        return r;
    }();
    sketch_.clear();
    gesture_ = Gesture::none;
    const std::optional<std::uint32_t> type = shapeTypeOf(tool);
    // Too few points, or a click that dragged nothing out: nothing is drawn,
    // and the tool waits for another try.
    if (!type || points.size() < leastPoints(tool)) return;
    if (!byPoints && spanned.width() < 4 && spanned.height() < 4) return;
    Refusal refusal;
    opf::object* shape = drawShape(view_.canvas().diagram(), *type, points, &refusal);
    refuse(refusal.message);
    toolUsed();
    if (shape == nullptr) return;
    clearRows();
    view_.canvas().clearSelection();
    if (QGraphicsItem* shown = view_.canvas().componentForDrawable(shape)) shown->setSelected(true);
}

// --- the commands ------------------------------------------------------------------------------------

void connectDrawingTools(qm::shell::CommandRegistry& commands, std::function<DiagramInteraction*()> active) {
    for (const DrawingTool& t : kDrawingTools) {
        // Shown pressed while chosen.
        if (QAction* action = commands.action(t.command)) action->setCheckable(true);
        commands.setHandler(t.command, [active, tool = t.tool] {
            DiagramInteraction* interaction = active();
            if (interaction == nullptr) return;
            interaction->chooseTool(tool);
            interaction->view().setFocus(Qt::OtherFocusReason);
        });
        commands.setEnabledRule(t.command, [active] { return active() != nullptr; });
        commands.setCheckedRule(t.command, [active, tool = t.tool] {
            const DiagramInteraction* interaction = active();
            return interaction != nullptr && interaction->tools().tool() == tool;
        });
    }
}

}  // namespace qm::diagram::interaction
