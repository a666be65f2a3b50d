#include "widgets/hyperlink_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>

namespace qm::widgets {

HyperlinkLabel::HyperlinkLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    showMnemonic(true);
    setText(text);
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

void HyperlinkLabel::refreshLook() { updateLook(QApplication::keyboardModifiers()); }

void HyperlinkLabel::setCaption(const QString& caption) {
    showMnemonic(true);
    setText(caption);
    adjustSize();
}

void HyperlinkLabel::setLinkText(const QString& text) {
    showMnemonic(false);
    setText(text);
    adjustSize();
}

// A label draws and grabs its mnemonic only while it names a buddy: a caption
// names the link itself, so that its text is drawn, measured and grabbed as
// any label's is. A buddy the owner set stays.
void HyperlinkLabel::showMnemonic(bool shown) {
    if (shown && buddy() == nullptr)
        setBuddy(this);
    else if (!shown && buddy() == this)
        setBuddy(nullptr);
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

bool HyperlinkLabel::event(QEvent* event) {
    // The only shortcut the label holds is its own mnemonic.
    if (event->type() == QEvent::Shortcut && buddy() == this) {
        setFocus(Qt::ShortcutFocusReason);
        // Two controls share the letter: each press only moves the focus on,
        // as with buttons.
        if (!static_cast<QShortcutEvent*>(event)->isAmbiguous() && isActive(Qt::NoModifier))
            emit clicked(Qt::NoModifier);
        return true;  // the owner may have replaced or removed the link
    }
    return QLabel::event(event);
}

}  // namespace qm::widgets
