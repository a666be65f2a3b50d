#include "widgets/hyperlink_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qm::widgets {

HyperlinkLabel::HyperlinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateLook(Qt::NoModifier);
}

void HyperlinkLabel::setActiveRule(std::function<bool(Qt::KeyboardModifiers)> rule) {
    activeRule_ = std::move(rule);
    updateLook(QApplication::keyboardModifiers());
}

void HyperlinkLabel::setCreateCursor(const QCursor& cursor, std::function<bool(Qt::KeyboardModifiers)> rule) {
    createCursor_ = cursor;
    createRule_ = std::move(rule);
}

bool HyperlinkLabel::isActive(Qt::KeyboardModifiers keys) const { return !activeRule_ || activeRule_(keys); }

void HyperlinkLabel::setLinkText(const QString& text) {
    setText(text);
    adjustSize();
}

void HyperlinkLabel::updateLook(Qt::KeyboardModifiers keys) {
    const bool active = isActive(keys);
    QFont look = font();
    look.setUnderline(active && hot_);
    setFont(look);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, active ? QApplication::palette().color(QPalette::Link)
                                                  : QApplication::palette().color(QPalette::WindowText));
    setPalette(colours);
    if (!active)
        unsetCursor();
    else if (createRule_ && createRule_(keys))
        setCursor(createCursor_);
    else
        setCursor(Qt::PointingHandCursor);
}

void HyperlinkLabel::enterEvent(QEnterEvent* event) {
    hot_ = true;
    updateLook(QApplication::keyboardModifiers());
    QLabel::enterEvent(event);
}

void HyperlinkLabel::leaveEvent(QEvent* event) {
    hot_ = false;
    pressed_ = false;
    updateLook(QApplication::keyboardModifiers());
    QLabel::leaveEvent(event);
}

void HyperlinkLabel::mouseMoveEvent(QMouseEvent* event) {
    // Ctrl pressed or let go over the link changes what a click does.
    updateLook(event->modifiers());
    QLabel::mouseMoveEvent(event);
}

void HyperlinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void HyperlinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && isActive(event->modifiers())) {
        emit clicked(event->modifiers());
        return;  // the owner may have replaced or removed the link
    }
    QLabel::mouseReleaseEvent(event);
}

void HyperlinkLabel::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Space) && isActive(event->modifiers())) {
        emit clicked(event->modifiers());
        return;
    }
    QLabel::keyPressEvent(event);
}

}  // namespace qm::widgets
