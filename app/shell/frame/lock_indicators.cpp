#include "frame/lock_indicators.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace qm::shell {
namespace {

constexpr int kPollMs = 500;

QLabel* makeIndicator(QStatusBar& bar, const char* name, const QString& text) {
    auto* label = new QLabel(&bar);
    label->setObjectName(QString::fromUtf8(name));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // As wide as its text, shown or not, so the bar does not move.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 10);
    label->setProperty("indicatorText", text);
    bar.addPermanentWidget(label);
    return label;
}

void show(QLabel* label, bool on) { label->setText(on ? label->property("indicatorText").toString() : QString()); }

// Only these keys change a lock in this window; a lock another window turns
// shows at the next poll.
bool isLockKey(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

}  // namespace

LockIndicators::LockIndicators(QStatusBar& bar) : QObject(&bar) {
    caps_ = makeIndicator(bar, "capsIndicator", "CAP");
    num_ = makeIndicator(bar, "numIndicator", "NUM");
    scroll_ = makeIndicator(bar, "scrollIndicator", "SCRL");
    qGuiApp->installEventFilter(this);
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &LockIndicators::refresh);
    poll_->start();
    // After the event that may have turned a lock: the server has changed
    // it by then. One read for all that came before it.
    soon_ = new QTimer(this);
    soon_->setSingleShot(true);
    soon_->setInterval(0);
    connect(soon_, &QTimer::timeout, this, &LockIndicators::refresh);
    refresh();
}

void LockIndicators::refresh() {
    ++reads_;
    const KeyboardLocks locks = currentKeyboardLocks();
    show(caps_, locks.caps);
    show(num_, locks.num);
    show(scroll_, locks.scroll);
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event) {
    // Each read asks the display and waits for its answer, so a key that
    // turns no lock asks nothing: the filter sees every key at each widget
    // it passes, in the way of what the key does.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (isLockKey(event)) soon_->start();
        break;
    case QEvent::ApplicationActivate: soon_->start(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qm::shell

// The reading of the X server's indicators comes last: the X headers' macros
// (KeyPress, Bool, Status, None) must not meet Qt's names above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace qm::shell {
namespace {

// Where the indicator stands in the server's indicator state, asked by its
// name once per display (an indicator the server did not know yet is asked
// again); -1 while the server names no such indicator.
int indicatorIndex(Display* display, int which, const char* name) {
    static Display* askedOf = nullptr;
    static int indexes[3] = {-1, -1, -1};
    if (askedOf != display) {
        askedOf = display;
        indexes[0] = indexes[1] = indexes[2] = -1;
    }
    if (indexes[which] < 0) {
        const Atom atom = XInternAtom(display, name, True);
        int index = -1;
        if (atom != 0 && XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr) != 0 && index >= 0 &&
            index < 32)
            indexes[which] = index;
    }
    return indexes[which];
}

}  // namespace

KeyboardLocks currentKeyboardLocks() {
    KeyboardLocks locks;
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) return locks;
    // All the indicators in one answer of the server.
    unsigned int state = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success) return locks;
    const auto lit = [&](int which, const char* name) {
        const int index = indicatorIndex(display, which, name);
        return index >= 0 && (state & (1U << index)) != 0;
    };
    locks.caps = lit(0, "Caps Lock");
    locks.num = lit(1, "Num Lock");
    locks.scroll = lit(2, "Scroll Lock");
    return locks;
}

}  // namespace qm::shell
