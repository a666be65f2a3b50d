#pragma once
// The status bar's lock indicators: "CAP", "NUM" and "SCRL", each shown
// while its lock of the keyboard is on and blank while it is off. The state
// is the X server's (another window may turn a lock on or off), read again
// after a lock key, when the window becomes active and twice a second.

#include <QObject>

class QLabel;
class QStatusBar;
class QTimer;

namespace qm::shell {

struct KeyboardLocks {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The keyboard's lock state as the display tells it; all off without an X
// display (the offscreen platform has no keyboard).
KeyboardLocks currentKeyboardLocks();

class LockIndicators : public QObject {
    Q_OBJECT
public:
    // Adds the three indicators at the right of the status bar.
    explicit LockIndicators(QStatusBar& bar);

    // Reads the lock state and shows it.
    void refresh();
    // How many times the state was read from the display.
    int reads() const { return reads_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* caps_ = nullptr;
    QLabel* num_ = nullptr;
    QLabel* scroll_ = nullptr;
    QTimer* poll_ = nullptr;
    QTimer* soon_ = nullptr;
    int reads_ = 0;
};

}  // namespace qm::shell
