#pragma once
// Full-screen mode of the main window: the window covers its screen without
// a caption and without its status bar. Each mode keeps its own tool bars
// and panes for the rest of the run: the first switch into full screen
// leaves only the menu bar (every tool bar and pane closed), and switching
// back gives the normal mode its bars, panes and window rectangle again.

#include <QByteArray>
#include <QObject>
#include <QRect>

class QMainWindow;

namespace qm::shell {

class CommandRegistry;

class FullScreenSwitch : public QObject {
    Q_OBJECT
public:
    explicit FullScreenSwitch(QMainWindow& window);

    bool isOn() const { return on_; }
    void toggle();

private:
    QMainWindow& window_;
    bool on_ = false;
    // The bars and panes of the mode not shown; empty until full screen was first entered.
    QByteArray otherLayout_;
    // The window before it went full screen.
    QRect normalRect_;
    bool normalMaximized_ = false;
};

// The Full Screen command (checked while the window is in full screen).
void installFullScreenCommand(CommandRegistry& commands, FullScreenSwitch& fullScreen);

}  // namespace qm::shell
