#include "layout_fence.h"

#include <QEvent>

namespace qm::pages {

LayoutFence::LayoutFence(QWidget* parent) : QWidget(parent), content_(new QWidget(this)) {
    told_ = contentHints();
}

LayoutFence::Hints LayoutFence::contentHints() const {
    return {content_->sizeHint(),         content_->minimumSizeHint(), content_->minimumSize(),
            content_->maximumSize(),      content_->sizePolicy(),      content_->hasHeightForWidth()};
}

QSize LayoutFence::sizeHint() const {
    told_ = contentHints();
    return told_.size;
}

QSize LayoutFence::minimumSizeHint() const {
    told_ = contentHints();
    // What the content's layout keeps as its least size counts as much as its hint.
    return told_.minimum.expandedTo(told_.minimumSize);
}

bool LayoutFence::hasHeightForWidth() const { return content_->hasHeightForWidth(); }

int LayoutFence::heightForWidth(int width) const { return content_->heightForWidth(width); }

void LayoutFence::passOnIfChanged() {
    // A height that follows the width may change with any text: no fence then.
    if (contentHints() == told_ && !told_.heightForWidth) return;
    told_ = contentHints();
    if (sizePolicy() != told_.policy) setSizePolicy(told_.policy);
    if (maximumSize() != told_.maximumSize) setMaximumSize(told_.maximumSize);
    updateGeometry();
}

bool LayoutFence::event(QEvent* event) {
    // Posted by the content once its layout has placed what it holds.
    if (event->type() == QEvent::LayoutRequest) {
        content_->setGeometry(rect());
        passOnIfChanged();
        return true;
    }
    return QWidget::event(event);
}

void LayoutFence::resizeEvent(QResizeEvent* event) {
    content_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void LayoutFence::showEvent(QShowEvent* event) {
    // Changes made while hidden posted nothing here.
    content_->setGeometry(rect());
    passOnIfChanged();
    QWidget::showEvent(event);
}

}  // namespace qm::pages
