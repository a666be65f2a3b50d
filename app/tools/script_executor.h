#pragma once
// The execution state of a page that shows a script: the editor, the
// "Command" / "Execution Results" list, the execution start line, the stop
// request and the worker that runs the statements on a live database.
//
// The statements from the start line on are cut on the window's thread and
// handed, as copies, to a worker thread of their own, which runs them one
// by one on the connection and posts each result back; the window adds the
// result's row, marks its line (green: it ran, red: it failed) and moves
// the start line past it. A run stops at a failed statement, at a
// breakpoint (the statement it marks is not run) and when stopped. The
// worker shares the stop request (an atomic) and the queue of its results
// (under a lock) with the window; it is always joined, never forgotten,
// before its executor goes or another run starts, and every result it made
// is listed before the next run cuts its statements. While it runs the
// editor is read-only, so that the lines its results mark are the lines
// they came from.
//
// Invariant: after the start line is set to line L, no result row has a
// line of L or more, and no line from L on carries a result mark.

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "script_statements.h"
#include "sql_script_editor.h"

class QTreeWidget;
class QsciScintilla;

namespace dbf {
class database;
}

namespace qm::tools {

class SchemaGenExecutor : public QObject {
    Q_OBJECT
public:
    SchemaGenExecutor(QsciScintilla& editor, QTreeWidget& results, QObject* parent = nullptr);
    // Stops the worker and joins it.
    ~SchemaGenExecutor() override;

    void setDialect(const ScriptDialect& dialect) { dialect_ = dialect; }
    // The connection the statements run on, taken over; refused (false)
    // while a worker runs.
    bool setConnection(std::unique_ptr<dbf::database> connection);
    dbf::database* connection() const { return connection_.get(); }

    // Makes the line the start line: its offset remembered, the start mark
    // moved to it, the result marks and rows from it on removed. A line past
    // the last one stands for the end of the script.
    void setStartLine(int line);
    int startLine() const { return startLine_; }
    int startOffset() const { return startOffset_; }
    // "Set Execute Start Line": the caret's line, when it lies in the script.
    void setStartLineAtCaret();
    bool updateSetStartLine() const;

    // "Execute SQL Commands" and "Execute Next SQL Command": enabled while
    // the start line is before the last line and no worker runs.
    bool canExecute() const;
    // Runs the statements from the start line on (only the first with
    // `onlyNext`); false when none was started (no connection, no
    // statement, a worker running).
    bool execute(bool onlyNext);
    // "Restart SQL Execution": the start line back to the first line.
    void restart();
    // "Pause SQL Execution": the stop request, then the worker joined once
    // its statement has ended.
    void pause();
    bool canPause() const { return running() && !stop_.load(); }
    // Stops a running worker and joins it; nothing without one.
    void stopExecution();
    bool running() const { return running_; }
    bool stopRequested() const { return stop_.load(); }

    // The double click on a result row: its command's line selected.
    void goToResultLine();
    // "Execution Result": the first row of the caret's line or a later one selected.
    void selectResultOfCaretLine();

    // The line marked as a breakpoint, or unmarked.
    void toggleBreakpoint(int line);

signals:
    // Running, the start line or the rows changed: the commands' states follow.
    void stateChanged();
    // A run ended (all its results are listed).
    void runEnded();

private:
    struct Result {
        int line;
        int lastLine;
        QString command;
        QString outcome;
        bool ok;
    };
    void report(const Result& result);
    // Lists the results the worker has queued; joins it once it has ended.
    void drain();
    void join();
    int lineCount() const;

    QsciScintilla& editor_;
    QTreeWidget& results_;
    ScriptDialect dialect_;
    std::unique_ptr<dbf::database> connection_;
    int startLine_ = -1;
    int startOffset_ = 0;
    std::atomic<bool> stop_{false};
    // Set and cleared on the window's thread only.
    bool running_ = false;
    // The run was given every statement left; how many, and what came of them.
    bool toTheEnd_ = false;
    std::size_t expected_ = 0;
    std::size_t reported_ = 0;
    bool failed_ = false;
    // Whether the editor was read-only before the run made it so.
    bool wasReadOnly_ = false;
    std::mutex mutex_;
    std::vector<Result> pending_;  // under mutex_
    bool workerDone_ = false;      // under mutex_
    std::thread worker_;
};

}  // namespace qm::tools
