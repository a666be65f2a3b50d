#include "schema_generate_page.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "controls/file_prompt.h"
#include "dbf/database.h"
#include "frame/command_ids.h"
#include "generate_database_sheet.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "nbx/file_replacement.h"
#include "nbx/model.h"
#include "script_connection_dialog.h"
#include "script_executor.h"
#include "script_find_dialog.h"
#include "script_printing.h"
#include "sql_script_editor.h"

namespace qm::tools {
namespace {

// The list under the editor keeps this much height until the user moves the splitter.
constexpr int kResultsHeight = 80;

QIcon standardIcon(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

}  // namespace

SchemaGeneratePage::SchemaGeneratePage(GenerationHost& host) : WizardPage("Generate Schema"), owner_(host) {
    auto* layout = new QVBoxLayout(this);
    tools_ = new QToolBar(this);
    tools_->setObjectName("scriptTools");
    tools_->setIconSize(QSize(16, 16));
    layout->addWidget(tools_);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName("scriptSplitter");
    editor_ = new SqlScriptEditor(split);
    results_ = new QTreeWidget(split);
    results_->setObjectName("executionResults");
    split->addWidget(editor_);
    split->addWidget(results_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setSizes({400, kResultsHeight});
    layout->addWidget(split, 1);
    status_ = new QLabel(this);
    status_->setObjectName("saveStatus");
    layout->addWidget(status_);
    executor_ = new SchemaGenExecutor(*editor_->editor(), *results_, this);
    results_->header()->setSectionResizeMode(QHeaderView::Stretch);
    find_ = new ScriptFindDialog(*editor_->editor(), this);

    QsciScintilla* text = editor_->editor();
    connect(addTool("saveScript", "Save", "Save SQL Script to file", shell::CommandIcon(shell::command::fileSave)),
            &QAction::triggered, this, [this] { saveScript(); });
    connect(addTool("printScript", "Print", "Print SQL Script", shell::CommandIcon(shell::command::filePrint)),
            &QAction::triggered, this, [this] { (void)printScript(*editor_, this); });
    tools_->addSeparator();
    connect(addTool("cutText", "Cut", "Cut", shell::CommandIcon(shell::command::editCut)), &QAction::triggered, text,
            &QsciScintilla::cut);
    connect(addTool("copyText", "Copy", "Copy", shell::CommandIcon(shell::command::editCopy)), &QAction::triggered,
            text, &QsciScintilla::copy);
    connect(addTool("pasteText", "Paste", "Paste", shell::CommandIcon(shell::command::editPaste)), &QAction::triggered,
            text, &QsciScintilla::paste);
    tools_->addSeparator();
    QAction* findTool =
        addTool("findText", "Find", "Find (F3 to Find Next)", shell::CommandIcon(shell::command::editFind));
    findTool->setStatusTip("Find the specified text");
    connect(findTool, &QAction::triggered, this, [this] { find_->showFor(false); });
    QAction* replaceTool = addTool("replaceText", "Replace", "Replace", standardIcon(QStyle::SP_BrowserReload));
    replaceTool->setStatusTip("Replace specific text with different text");
    connect(replaceTool, &QAction::triggered, this, [this] { find_->showFor(true); });
    tools_->addSeparator();
    connect(addTool("undoEdit", "Undo", "Undo", shell::CommandIcon(shell::command::editUndo)), &QAction::triggered,
            text, &QsciScintilla::undo);
    connect(addTool("redoEdit", "Redo", "Redo", shell::CommandIcon(shell::command::editRedo)), &QAction::triggered,
            text, &QsciScintilla::redo);
    tools_->addSeparator();
    connect(addTool("executeScript", "Execute", "Execute SQL Commands", standardIcon(QStyle::SP_MediaPlay)),
            &QAction::triggered, this, [this] { (void)execute(false); });
    connect(addTool("pauseScript", "Pause", "Pause SQL Execution", standardIcon(QStyle::SP_MediaPause)),
            &QAction::triggered, executor_, &SchemaGenExecutor::pause);
    connect(addTool("executeNext", "Next", "Execute Next SQL Command", standardIcon(QStyle::SP_MediaSkipForward)),
            &QAction::triggered, this, [this] { (void)execute(true); });
    connect(addTool("restartScript", "Restart", "Restart SQL Execution", standardIcon(QStyle::SP_MediaSeekBackward)),
            &QAction::triggered, executor_, &SchemaGenExecutor::restart);
    connect(addTool("setStartLine", "Start Line", "Set Execute Start Line", standardIcon(QStyle::SP_ArrowRight)),
            &QAction::triggered, executor_, &SchemaGenExecutor::setStartLineAtCaret);
    tools_->addSeparator();
    auto caretLine = [text] {
        int line = -1;
        int index = 0;
        text->getCursorPosition(&line, &index);
        return line;
    };
    connect(addTool("toggleBreakpoint", "Breakpoint", "Toggle Execution Breakpoint",
                    standardIcon(QStyle::SP_DialogNoButton)),
            &QAction::triggered, this, [this, caretLine] { executor_->toggleBreakpoint(caretLine()); });
    constexpr unsigned breakpoints = 1U << mark::breakpoint;
    connect(addTool("nextBreakpoint", "Next Breakpoint", "Go to Next Breakpoint", standardIcon(QStyle::SP_ArrowDown)),
            &QAction::triggered, this, [text, caretLine] {
                const int line = text->markerFindNext(caretLine() + 1, breakpoints);
                if (line >= 0) text->setCursorPosition(line, 0);
            });
    connect(addTool("previousBreakpoint", "Previous Breakpoint", "Go to Previous Breakpoint",
                    standardIcon(QStyle::SP_ArrowUp)),
            &QAction::triggered, this, [text, caretLine] {
                const int line = caretLine() > 0 ? text->markerFindPrevious(caretLine() - 1, breakpoints) : -1;
                if (line >= 0) text->setCursorPosition(line, 0);
            });
    connect(addTool("removeBreakpoints", "Remove Breakpoints", "Remove all Breakpoints",
                    standardIcon(QStyle::SP_DialogResetButton)),
            &QAction::triggered, this, [text] { text->markerDeleteAll(mark::breakpoint); });

    connect(text, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        if (margin == 1) executor_->toggleBreakpoint(line);
    });
    text->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(text, &QWidget::customContextMenuRequested, this, &SchemaGeneratePage::showContextMenu);
    for (auto changed : {&QsciScintilla::selectionChanged, &QsciScintilla::textChanged})
        connect(text, changed, this, &SchemaGeneratePage::updateTools);
    connect(text, &QsciScintilla::cursorPositionChanged, this, &SchemaGeneratePage::updateTools);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &SchemaGeneratePage::updateTools);
    connect(executor_, &SchemaGenExecutor::stateChanged, this, &SchemaGeneratePage::updateTools);
    // Ctrl+S saves from anywhere on the page, the editor included.
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    saveKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(saveKey, &QShortcut::activated, this, [this] { saveScript(); });
    // F3 in the editor finds the next occurrence of the last text.
    text->installEventFilter(this);
    updateTools();
}

SchemaGeneratePage::~SchemaGeneratePage() { executor_->stopExecution(); }

bool SchemaGeneratePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_->editor() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
            if (!find_->findText()->text().isEmpty()) (void)find_->findNext();
            return true;
        }
    }
    return WizardPage::eventFilter(watched, event);
}

QAction* SchemaGeneratePage::addTool(const QString& name, const QString& text, const QString& tip, const QIcon& icon) {
    QAction* action = tools_->addAction(icon, text);
    action->setObjectName(name);
    action->setToolTip(tip);
    return action;
}

QAction* SchemaGeneratePage::tool(const QString& name) const {
    return tools_->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void SchemaGeneratePage::updateTools() {
    const QsciScintilla* text = editor_->editor();
    const bool writable = !text->isReadOnly();
    const bool selected = text->hasSelectedText();
    tool("cutText")->setEnabled(writable && selected);
    tool("copyText")->setEnabled(selected);
    tool("pasteText")->setEnabled(writable && !QApplication::clipboard()->text().isEmpty());
    tool("replaceText")->setEnabled(writable);
    tool("undoEdit")->setEnabled(writable && text->isUndoAvailable());
    tool("redoEdit")->setEnabled(writable && text->isRedoAvailable());
    tool("executeScript")->setEnabled(executor_->canExecute());
    tool("executeNext")->setEnabled(executor_->canExecute());
    tool("pauseScript")->setEnabled(executor_->canPause());
    tool("restartScript")->setEnabled(!executor_->running());
    tool("setStartLine")->setEnabled(executor_->updateSetStartLine());
}

void SchemaGeneratePage::showContextMenu(const QPoint& at) {
    QsciScintilla* text = editor_->editor();
    std::unique_ptr<QMenu> menu(text->createStandardContextMenu());
    int line = -1;
    int index = 0;
    text->getCursorPosition(&line, &index);
    menu->addSeparator();
    menu->addAction("Toggle Breakpoint", this, [this, line] { executor_->toggleBreakpoint(line); });
    QAction* start = menu->addAction("Set Execution Starting Line", executor_, &SchemaGenExecutor::setStartLineAtCaret);
    start->setEnabled(executor_->updateSetStartLine());
    QAction* fromHere = menu->addAction("Start Executing From Here", this, [this] {
        executor_->setStartLineAtCaret();
        (void)execute(false);
    });
    fromHere->setEnabled(executor_->updateSetStartLine());
    if (line >= 0 && (text->markersAtLine(line) & ((1U << mark::failed) | (1U << mark::succeeded))) != 0)
        menu->addAction("Execution Result", executor_, &SchemaGenExecutor::selectResultOfCaretLine);
    menu->exec(text->mapToGlobal(at));
}

bool SchemaGeneratePage::onSetActive() {
    size_.enter(owner_.hostSheet());
    executor_->stopExecution();
    editor_->setScript(owner_.script);
    executor_->setDialect(ScriptDialect::forDatabase(nbx::NBXModel::databaseType(owner_.model())));
    executor_->setStartLine(0);
    status_->clear();
    editor_->setFocus();
    updateTools();
    return true;
}

bool SchemaGeneratePage::onWizardFinish() {
    executor_->stopExecution();
    size_.leave(owner_.hostSheet(), false);
    return true;
}

bool SchemaGeneratePage::onCancel() {
    executor_->stopExecution();
    size_.leave(owner_.hostSheet(), true);
    return true;
}

void SchemaGeneratePage::hideEvent(QHideEvent* event) {
    WizardPage::hideEvent(event);
    if (size_.entered() && owner_.hostSheet().currentPage() != this) {
        executor_->stopExecution();
        size_.leave(owner_.hostSheet(), true);
    }
}

bool SchemaGeneratePage::execute(bool onlyNext) {
    if (!executor_->canExecute()) return false;
    if (executor_->connection() == nullptr || !executor_->connection()->is_connected()) {
        ScriptConnectionDialog login(owner_.model(), this);
        if (shell::runModal(login) != QDialog::Accepted) return false;
        if (!executor_->setConnection(login.takeConnection())) return false;
    }
    return executor_->execute(onlyNext);
}

bool SchemaGeneratePage::saveScript() {
    const QString path = shell::promptForFile(
        this, {"sqlScriptFile", "Save SQL Script to file", {"SQL Files (*.sql)", "All Files (*)"}, "sql", true, {}});
    if (path.isEmpty()) return false;
    if (!owner_.modelFile.isEmpty() && nbx::sameExistingFile(QFile::encodeName(path).toStdString(),
                                                             QFile::encodeName(owner_.modelFile).toStdString())) {
        status_->setText("The script was not saved.");
        shell::showMessage(QMessageBox::Warning, "The SQL script cannot be saved to " + path +
                                                     ":\nit is the model's own file, which the script would replace.");
        return false;
    }
    const QByteArray bytes = editor_->script();
    // The file is replaced whole or left as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        status_->setText("The script was not saved.");
        shell::showMessage(QMessageBox::Warning, "The SQL script cannot be saved to " + path + ":\n" + reason);
        return false;
    }
    status_->setText("The script was saved to " + QFileInfo(path).absoluteFilePath() + ".");
    return true;
}

}  // namespace qm::tools
