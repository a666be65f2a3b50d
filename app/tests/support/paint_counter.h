#pragma once
// The paints of one widget, counted, for the window tests. The counter is
// the widget's child: made with new, it goes with the widget; on the stack,
// the widget must outlive it.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace qm::testing {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace qm::testing
