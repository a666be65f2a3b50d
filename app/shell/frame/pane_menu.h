#pragma once
// The menu of a pane's caption: "&Floating" makes a pane that may dock float
// and forbids it to dock (until "Doc&kable" allows it again), "&Hide"
// closes the pane. The entry checked tells whether the pane may dock. A pane
// that may not dock stays floating: whatever docks it (a double click on its
// caption, its float button) finds it floating again.

#include <QObject>
#include <QPointer>

class QDockWidget;
class QMainWindow;
class QMenu;
class QPoint;

namespace qm::shell {

class CommandRegistry;

class PaneMenu : public QObject {
    Q_OBJECT
public:
    // Serves every pane the window has now.
    PaneMenu(QMainWindow& window, CommandRegistry& commands);

    static bool mayDock(const QDockWidget& pane);
    // Shows the menu for the pane at the global position (the menu returns at once).
    QMenu* popupFor(QDockWidget* pane, const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeFloating();
    void makeDockable();
    void keepFloating(QDockWidget* pane, bool floating);

    CommandRegistry& commands_;
    QMenu* menu_ = nullptr;
    // The pane whose caption was clicked last.
    QPointer<QDockWidget> pane_;
};

}  // namespace qm::shell
