#pragma once
// What the SQL editor page uses but does not own: the run of its SQL view's
// statements on a live database, and the Find and Replace dialog of its
// editors. The program installs both at start-up (the page's library knows
// neither the database layer nor the generation tools); without them the
// page shows its SQL and its run and find commands stay disabled.

#include <QObject>
#include <functional>
#include <memory>

class QTreeWidget;
class QWidget;
class QsciScintilla;

namespace opf {
class model;
}

namespace qm::pages {

// The execution of one page's SQL editor: its start line, its results and
// its worker, which is stopped and joined before this goes.
class SqlPageExecution : public QObject {
    Q_OBJECT
public:
    ~SqlPageExecution() override = default;

    // "Execute SQL Commands" and "Execute Next SQL Command" may run.
    virtual bool canExecute() const = 0;
    // Runs the statements from the start line on (the first only with
    // `onlyNext`), asking for a connection when there is none; false when
    // none was started.
    virtual bool execute(bool onlyNext) = 0;
    // "Pause SQL Execution": the stop request, then the worker joined.
    virtual bool canPause() const = 0;
    virtual void pause() = 0;
    virtual bool running() const = 0;
    // Stops a running worker and joins it; nothing without one.
    virtual void stop() = 0;
    // The start line moved; the results and marks from it on removed.
    virtual void setStartLine(int line) = 0;
    // The first result row of the caret's line or a later one selected.
    virtual void selectResultOfCaretLine() = 0;

signals:
    // Running, the start line or the rows changed.
    void stateChanged();
};

struct SqlPageTools {
    // The execution of `sql`, listing in `results`; `model` answers the
    // model of the objects the page shows when a run starts.
    using ModelOf = std::function<const opf::model*()>;
    std::function<std::unique_ptr<SqlPageExecution>(QsciScintilla& sql, QTreeWidget& results, ModelOf model,
                                                    QWidget& page)>
        execution;
    // Shows the Find (or the Replace) dialog of `editor` over `page`.
    std::function<void(QsciScintilla& editor, QWidget& page, bool replace)> find;
    // F3 in `editor`: the next occurrence of the text last looked for there,
    // or the Find dialog when nothing was looked for yet.
    std::function<void(QsciScintilla& editor, QWidget& page)> findNext;
};

void installSqlPageTools(SqlPageTools tools);
const SqlPageTools& sqlPageTools();

}  // namespace qm::pages
