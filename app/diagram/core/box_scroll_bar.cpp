#include "box_scroll_bar.h"

#include <QSignalBlocker>
#include <algorithm>

#include "object_box.h"

namespace qm::diagram {

COnDiagramScrollBar::COnDiagramScrollBar(CnubixObjectComp& box) : QScrollBar(Qt::Vertical), box_(box) {
    setObjectName(QStringLiteral("boxScrollBar"));
    setSingleStep(kLineStep);
    connect(this, &QAbstractSlider::actionTriggered, this, &COnDiagramScrollBar::action);
    connect(this, &QAbstractSlider::valueChanged, this, [this](int value) { box_.scrollTo(value); });
}

void COnDiagramScrollBar::action(int action) {
    // The slider has not moved yet: the position it would take is replaced
    // by the one the box's rows scroll to.
    switch (action) {
    case SliderSingleStepSub: scrollBy(-kLineStep); break;
    case SliderSingleStepAdd: scrollBy(kLineStep); break;
    case SliderPageStepSub: scrollBy(-kPageStep); break;
    case SliderPageStepAdd: scrollBy(kPageStep); break;
    case SliderMove: break;  // thumb tracking: the slider's own position
    default: setSliderPosition(value()); break;
    }
}

void COnDiagramScrollBar::scrollBy(int delta) {
    const int at = value();
    if (delta < 0 && at == 0) return setSliderPosition(at);
    if (delta > 0 && at == lastPosition()) return setSliderPosition(at);
    scrollToPosition(std::clamp(at + delta, 0, lastPosition()));
}

void COnDiagramScrollBar::scrollToPosition(int position) {
    setSliderPosition(position);
    setValue(position);
}

COnDiagramScrollBarComp::COnDiagramScrollBarComp(CnubixObjectComp& box)
    : QGraphicsProxyWidget(&box), bar_(new COnDiagramScrollBar(box)) {
    setWidget(bar_);
    setZValue(1);
}

void COnDiagramScrollBarComp::place(const QRectF& rect, int total, int shown, int position) {
    const QSignalBlocker quiet(bar_);
    bar_->setPageStep(std::max(shown, 1));
    bar_->setRange(0, std::max(total - shown, 0));
    bar_->setValue(std::clamp(position, 0, bar_->maximum()));
    bar_->setMinimumSize(1, 1);
    setPos(rect.topLeft());
    resize(rect.size());
}

}  // namespace qm::diagram
