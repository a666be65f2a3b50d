#include "prop_edit_path_line.h"

#include <QEvent>
#include <algorithm>

namespace qm::pages {
namespace {

constexpr int kSpacing = 1;

}  // namespace

PropEditPathLine::PropEditPathLine(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PropEditPathLine::insertWidget(int index, QWidget* widget) {
    if (widget == nullptr) return;
    if (widget->parentWidget() != this) widget->setParent(this);
    index = std::clamp(index, 0, static_cast<int>(path_.size()));
    path_.insert(path_.begin() + index, widget);
    // Shown as a layout shows what it is given, unless hidden on purpose.
    if (!(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))) widget->show();
    place();
}

void PropEditPathLine::removeWidget(QWidget* widget) {
    path_.erase(std::remove(path_.begin(), path_.end(), widget), path_.end());
    place();
}

void PropEditPathLine::setFiller(QWidget* filler) {
    if (filler != nullptr && filler->parentWidget() != this) filler->setParent(this);
    if (filler != nullptr && !(filler->isHidden() && filler->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        filler->show();
    filler_ = filler;
    place();
}

int PropEditPathLine::rowHeight() const {
    int height = filler_ != nullptr ? filler_->sizeHint().height() : 0;
    for (const QPointer<QWidget>& widget : path_)
        if (widget != nullptr && !widget->isHidden()) height = std::max(height, widget->sizeHint().height());
    return height;
}

QSize PropEditPathLine::sizeHint() const {
    // As wide as the history box alone: the path is not counted.
    return {filler_ != nullptr ? filler_->sizeHint().width() : 0, rowHeight()};
}

QSize PropEditPathLine::minimumSizeHint() const {
    return {filler_ != nullptr ? filler_->minimumSizeHint().width() : 0, rowHeight()};
}

bool PropEditPathLine::event(QEvent* event) {
    // Without a layout of its own, the line hears of its widgets' new sizes,
    // and of one shown or hidden, by this request.
    if (event->type() == QEvent::LayoutRequest) place();
    return QWidget::event(event);
}

void PropEditPathLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void PropEditPathLine::place() {
    const int height = rowHeight();
    int x = 0;
    const auto put = [this](QWidget& widget, int left, int width) {
        const int h = std::min(widget.sizeHint().height(), this->height());
        widget.setGeometry(left, (this->height() - h) / 2, width, h);
    };
    for (const QPointer<QWidget>& widget : path_) {
        if (widget == nullptr || widget->isHidden()) continue;
        const int width = widget->sizeHint().width();
        put(*widget, x, width);
        x += width + kSpacing;
    }
    if (filler_ != nullptr) put(*filler_, x, std::max(0, width() - x));
    // Only a new height concerns the pane.
    if (height != placedHeight_) {
        placedHeight_ = height;
        updateGeometry();
    }
}

}  // namespace qm::pages
