#pragma once
// The handles of a selected box: eight small squares inside its corners and
// the middles of its sides, from 30 percent zoom up. Dragging one shows the
// new outline and, when the button is let go, writes the box's new
// rectangle as one "Resize Graphics": the side held stays where it is, a
// box never becomes smaller than kMinimumBoxSize, and a size the box took
// from its content becomes its own only in the direction dragged.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <Qt>
#include <cstdint>
#include <utility>
#include <vector>

class QGraphicsItem;
class QGraphicsRectItem;
class QPainter;

namespace qm::diagram {
class CnubixComponentRectBase;
class CnubixView;
}  // namespace qm::diagram

namespace qm::diagram::interaction {

struct Refusal;

enum class Handle { none, topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left };

inline constexpr QSizeF kMinimumBoxSize{30, 20};
// Below this zoom (percent) boxes show no handles and none can be dragged.
inline constexpr int kHandlesZoomLimit = 30;

// The handles of a box standing at `box` (scene units), each 6 pixels
// square at the zoom (1 = 100 percent).
std::vector<std::pair<Handle, QRectF>> handleRects(const QRectF& box, qreal zoom);
Handle handleAt(const QRectF& box, QPointF scenePoint, qreal zoom);
Qt::CursorShape handleCursor(Handle handle);
// The rectangle once the handle moved by `delta`; the opposite side stays.
QRectF resizedRect(const QRectF& start, Handle handle, QPointF delta, QSizeF minimum = kMinimumBoxSize);
// Writes the rectangle in one "Resize Graphics"; false when nothing
// changed or the model refused (nothing written then).
bool resizeBox(CnubixComponentRectBase& box, const QRectF& rect, Refusal* refusal);

// The boxes of the view whose handles show: the selected boxes that stand
// on the canvas itself, at the view's zoom from the limit up.
std::vector<CnubixComponentRectBase*> boxesWithHandles(const CnubixView& view);
// Paints the handles of those boxes where `exposed` (scene units) needs it.
void paintHandles(const CnubixView& view, QPainter& painter, const QRectF& exposed);

// One drag of a handle, from the press on it to the release.
// The outline shown belongs to the canvas (it goes with it).
class ResizeDrag {
public:
    // Starts when the point is on a handle of a box with handles.
    bool begin(CnubixView& view, QPointF scenePoint);
    bool active() const { return drawableId_ != 0; }
    void moveTo(QPointF scenePoint);
    // Writes the rectangle shown (`keep`) or drops it; false with the
    // reason when the model refused.
    bool finish(bool keep, Refusal* refusal);
    // The cursor over the point: a handle's, or none (Qt::ArrowCursor with `onHandle` false).
    static Qt::CursorShape cursorAt(const CnubixView& view, QPointF scenePoint, bool* onHandle);

private:
    CnubixView* view_ = nullptr;
    std::uint32_t drawableId_ = 0;
    Handle handle_ = Handle::none;
    QPointF press_;
    QRectF start_;
    QRectF rect_;
    QGraphicsRectItem* outline_ = nullptr;
};

}  // namespace qm::diagram::interaction
