#include "script_executor.h"

#include <Qsci/qsciscintilla.h>

#include <QMetaObject>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <utility>

#include "dbf/database.h"
#include "sql_script_editor.h"

namespace qm::tools {
namespace {

constexpr int kLineRole = Qt::UserRole + 1;

QString firstLineOf(const std::string& text) {
    const std::size_t end = text.find_first_of("\r\n");
    return QString::fromStdString(text.substr(0, end)).trimmed();
}

QString failureOf(const std::string& error) {
    QString text = QString::fromStdString(error).simplified();
    return "Failed: " + (text.isEmpty() ? QString("the database gave no reason") : text);
}

QString successOf(std::size_t rows) {
    if (rows == 0) return "Succeeded";
    return QString("Succeeded: %1 %2 returned").arg(rows).arg(rows == 1 ? "row" : "rows");
}

int rowLine(const QTreeWidgetItem* row) { return row->data(0, kLineRole).toInt(); }

}  // namespace

SchemaGenExecutor::SchemaGenExecutor(QsciScintilla& editor, QTreeWidget& results, QObject* parent)
    : QObject(parent), editor_(editor), results_(results) {
    results_.setColumnCount(2);
    results_.setHeaderLabels({"Command", "Execution Results"});
    results_.setRootIsDecorated(false);
    results_.setUniformRowHeights(true);
    connect(&results_, &QTreeWidget::itemDoubleClicked, this, [this] { goToResultLine(); });
}

SchemaGenExecutor::~SchemaGenExecutor() {
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
    if (connection_ != nullptr) connection_->disconnect();
}

bool SchemaGenExecutor::setConnection(std::unique_ptr<dbf::database> connection) {
    if (running_) return false;
    if (connection_ != nullptr) connection_->disconnect();
    connection_ = std::move(connection);
    emit stateChanged();
    return true;
}

int SchemaGenExecutor::lineCount() const { return editor_.lines(); }

void SchemaGenExecutor::setStartLine(int line) {
    QsciScintilla& text = editor_;
    const int lines = lineCount();
    line = std::clamp(line, 0, lines);
    startOffset_ = line < lines ? static_cast<int>(text.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE,
                                                                      static_cast<unsigned long>(line)))
                                : static_cast<int>(text.SendScintilla(QsciScintilla::SCI_GETLENGTH));
    if (startLine_ >= 0 && startLine_ < lines) text.markerDelete(startLine_, mark::startLine);
    startLine_ = line;
    if (line < lines) text.markerAdd(line, mark::startLine);
    // Only the marked lines are visited: a run moves the start line after each statement.
    constexpr unsigned resultMarks = (1U << mark::failed) | (1U << mark::succeeded);
    for (int at = line < lines ? text.markerFindNext(line, resultMarks) : -1; at >= 0;
         at = text.markerFindNext(at + 1, resultMarks)) {
        text.markerDelete(at, mark::failed);
        text.markerDelete(at, mark::succeeded);
    }
    // The rows are in line order (each run lists from the start line on, past every earlier row).
    while (results_.topLevelItemCount() > 0 && rowLine(results_.topLevelItem(results_.topLevelItemCount() - 1)) >= line)
        delete results_.takeTopLevelItem(results_.topLevelItemCount() - 1);
    emit stateChanged();
}

void SchemaGenExecutor::setStartLineAtCaret() {
    if (!updateSetStartLine()) return;
    int line = 0;
    int index = 0;
    editor_.getCursorPosition(&line, &index);
    setStartLine(line);
}

bool SchemaGenExecutor::updateSetStartLine() const {
    if (running_) return false;
    int line = -1;
    int index = 0;
    editor_.getCursorPosition(&line, &index);
    return line >= 0 && line < lineCount();
}

bool SchemaGenExecutor::canExecute() const { return !running_ && startLine_ < lineCount() - 1; }

bool SchemaGenExecutor::execute(bool onlyNext) {
    if (!canExecute() || connection_ == nullptr) return false;
    join();  // every result of an earlier run is listed: the start line is where it left off
    const QByteArray script = editor_.text().toUtf8();
    const std::string_view rest(
        script.constData() + std::min<qsizetype>(startOffset_, script.size()),
        static_cast<std::size_t>(script.size() - std::min<qsizetype>(startOffset_, script.size())));
    std::vector<ScriptStatement> statements = splitScript(rest, dialect_, startLine_);
    const std::size_t all = statements.size();
    // A breakpoint holds the run before the statement it marks (on one of
    // its lines or the blank and comment lines before it), unless the run
    // starts there.
    QsciScintilla& text = editor_;
    for (std::size_t at = 1; at < statements.size(); ++at) {
        const int marked = text.markerFindNext(statements[at - 1].lastLine + 1, 1U << mark::breakpoint);
        if (marked >= 0 && marked <= statements[at].lastLine) {
            statements.resize(at);
            break;
        }
    }
    if (onlyNext && statements.size() > 1) statements.resize(1);
    toTheEnd_ = statements.size() == all;
    expected_ = statements.size();
    reported_ = 0;
    failed_ = false;
    if (statements.empty()) {
        // Nothing but blanks and comments is left: the script has been run.
        setStartLine(lineCount());
        return false;
    }
    stop_.store(false);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        pending_.clear();
        workerDone_ = false;
    }
    running_ = true;
    wasReadOnly_ = text.isReadOnly();
    text.setReadOnly(true);
    emit stateChanged();
    dbf::database* database = connection_.get();
    worker_ = std::thread([this, database, statements = std::move(statements)] {
        for (const ScriptStatement& statement : statements) {
            if (stop_.load()) break;
            std::vector<dbf::odbc_row> rows;
            const bool ok = database->query(statement.text, {}, rows);
            Result result{statement.line, statement.lastLine, firstLineOf(statement.text),
                          ok ? successOf(rows.size()) : failureOf(database->last_error()), ok};
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                pending_.push_back(std::move(result));
            }
            QMetaObject::invokeMethod(this, &SchemaGenExecutor::drain, Qt::QueuedConnection);
            if (!ok) break;  // the statements after a failure may need it
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            workerDone_ = true;
        }
        QMetaObject::invokeMethod(this, &SchemaGenExecutor::drain, Qt::QueuedConnection);
    });
    return true;
}

void SchemaGenExecutor::drain() {
    std::vector<Result> results;
    bool done = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        results.swap(pending_);
        done = workerDone_;
    }
    for (const Result& result : results) report(result);
    if (!done || !running_) return;
    if (worker_.joinable()) worker_.join();
    running_ = false;
    editor_.setReadOnly(wasReadOnly_);
    // A run of every statement left that all went well has run the script.
    if (toTheEnd_ && reported_ == expected_ && !failed_) setStartLine(lineCount());
    emit stateChanged();
    emit runEnded();
}

void SchemaGenExecutor::join() {
    if (!worker_.joinable()) return;
    worker_.join();
    {
        // The worker has gone: what it queued is all there is.
        const std::lock_guard<std::mutex> lock(mutex_);
        workerDone_ = true;
    }
    drain();
}

void SchemaGenExecutor::report(const Result& result) {
    auto* row = new QTreeWidgetItem({result.command, result.outcome});
    row->setData(0, kLineRole, result.line);
    results_.addTopLevelItem(row);
    results_.scrollToItem(row);
    ++reported_;
    failed_ = failed_ || !result.ok;
    QsciScintilla& text = editor_;
    text.markerAdd(result.line, result.ok ? mark::succeeded : mark::failed);
    // The start line goes past the statement, so that its mark and row stay.
    setStartLine(result.lastLine + 1);
}

void SchemaGenExecutor::restart() {
    if (running_) return;
    setStartLine(0);
}

void SchemaGenExecutor::pause() {
    if (!running_ || stop_.load()) return;
    stop_.store(true);
    join();
}

void SchemaGenExecutor::stopExecution() {
    if (!worker_.joinable()) return;
    stop_.store(true);
    join();
}

void SchemaGenExecutor::goToResultLine() {
    const QTreeWidgetItem* row = results_.currentItem();
    if (row == nullptr) return;
    const int line = rowLine(row);
    if (line < 0 || line >= lineCount()) return;
    QsciScintilla& text = editor_;
    text.setCursorPosition(line, 0);
    text.ensureLineVisible(line);
    // The line's text without its line end, so that the caret stays on the line.
    QString whole = text.text(line);
    while (whole.endsWith('\n') || whole.endsWith('\r')) whole.chop(1);
    text.setSelection(line, 0, line, static_cast<int>(whole.toUtf8().size()));
    text.setFocus();
}

void SchemaGenExecutor::selectResultOfCaretLine() {
    int line = -1;
    int index = 0;
    editor_.getCursorPosition(&line, &index);
    if (line < 0 || line >= lineCount()) return;
    for (int at = 0; at < results_.topLevelItemCount(); ++at) {
        QTreeWidgetItem* row = results_.topLevelItem(at);
        if (rowLine(row) < line) continue;
        results_.scrollToItem(row);
        results_.setCurrentItem(row);
        row->setSelected(true);
        return;
    }
}

void SchemaGenExecutor::toggleBreakpoint(int line) {
    QsciScintilla& text = editor_;
    if (line < 0 || line >= lineCount()) return;
    if ((text.markersAtLine(line) & (1U << mark::breakpoint)) != 0)
        text.markerDelete(line, mark::breakpoint);
    else
        text.markerAdd(line, mark::breakpoint);
}

}  // namespace qm::tools
