#pragma once
// The wait cursor for the life of the object, over every window of the
// program, while a long step (a load, an inference, a validation) runs.

#include <QCursor>
#include <QGuiApplication>

namespace qm::shell {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace qm::shell
