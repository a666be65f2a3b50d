#pragma once
// The run context of a long job on a wizard page: the job runs on the
// user-interface thread in steps, and after every log line and progress
// step the waiting messages are dispatched, so that the window repaints and
// Cancel is seen. The page's log box and progress bar show what it says.

#include <QString>
#include <QWidget>
#include <atomic>

class QLabel;
class QListWidget;
class QProgressBar;

namespace qm::wizards {

// Dispatches every waiting message of the user-interface thread without blocking.
void pumpMessages();

class RunLog : public QWidget {
    Q_OBJECT
public:
    explicit RunLog(QWidget* parent = nullptr);

    // Shows the warnings and errors in a box of their own under the
    // caption, below the messages, with the progress bar above both.
    void showProblemsApart(const QString& caption);

    void clear();
    void log(const QString& line);
    void warning(const QString& line);
    void error(const QString& line);
    // `done` of `total` steps; a total of 0 shows a busy bar.
    void progress(int done, int total);

    // Asked for by Cancel while the job runs; the job stops at its next step.
    void requestCancel() { cancelled_.store(true); }
    bool cancelRequested() const { return cancelled_.load(); }
    void resetCancel() { cancelled_.store(false); }

    int warningCount() const { return warnings_; }
    int errorCount() const { return errors_; }
    QListWidget* lines() const { return lines_; }
    // The box of the warnings and errors when they are shown apart, else null.
    QListWidget* problems() const { return problems_; }
    QProgressBar* bar() const { return bar_; }

private:
    void add(QListWidget* box, const QString& line, const QString& prefix);

    QListWidget* lines_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* problemsCaption_ = nullptr;
    QListWidget* problems_ = nullptr;
    std::atomic<bool> cancelled_{false};
    int warnings_ = 0;
    int errors_ = 0;
};

}  // namespace qm::wizards
