#pragma once
// The main window's autosave timer. It writes nothing: every "AutoSaveTime"
// minutes, when the current model changed since the last recovery copy, it
// marks an autosave as due and says so; the data-recovery handler then
// writes the recovery file, at once and on each of its own beats after.

#include <QObject>
#include <QTimer>

namespace qm::shell {

class AutoSaveTimer : public QObject {
    Q_OBJECT
public:
    explicit AutoSaveTimer(QObject* parent = nullptr);

    // The interval in minutes, 0 to 60 (another value counts as 5), is
    // stored as "Settings"/"AutoSaveTime"; the timer restarts with it while
    // "Settings"/"AutoSave" is on and stays stopped otherwise.
    void setAutoSaveTime(int minutes);
    // Stops the timer (autosave switched off).
    void stop() { timer_.stop(); }

    bool isRunning() const { return timer_.isActive(); }
    int intervalMs() const { return timer_.interval(); }

    // The current model recorded a change; cleared when a model becomes
    // current and when the recovery handler copied the model.
    void markChanged() { changed_ = true; }
    void clearChanged() { changed_ = false; }
    bool changedSinceAutosave() const { return changed_; }
    // Set once a tick found a change of the current model; never cleared.
    bool autosaveDue() const { return due_; }

    // One tick of the timer (what its timeout runs).
    void tick();

signals:
    // A tick found a change of the current model not yet copied.
    void changeFoundAtTick();

private:
    QTimer timer_;
    bool changed_ = false;
    bool due_ = false;
};

}  // namespace qm::shell
