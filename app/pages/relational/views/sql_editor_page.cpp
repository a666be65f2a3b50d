#include "sql_editor_page.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <chrono>
#include <functional>
#include <span>
#include <thread>

#include "application/nubix_singleton.h"
#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "host/modal_runner.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "nbx/selection.h"
#include "nbx/templates.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "sql_page_parts.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages {
namespace {

using widgets::CnubixSQLEdit;
using widgets::LineMark;
namespace id = sql_page;

// 0 is a separator.
constexpr SqlCommandText kEditCommands[] = {
    {id::executeScript, "Execute the Script", "Execute the Script", true},
    {id::editScript, "Edit the Script", "Edit the Script", true},
    {0, "", "", false},
    {id::toggleGutter, "Toggle Gutter", "Toggler Gutter", true},
    {0, "", "", false},
    {id::cut, "Cut", "Cut", false},
    {id::copy, "Copy", "Copy", false},
    {id::paste, "Paste", "Paste", false},
    {0, "", "", false},
    {id::find, "Find", "Find the specified text", false},
    {id::replace, "Replace", "Replace specific text with different text", false},
    {0, "", "", false},
    {id::undo, "Undo", "Undo", false},
    {id::redo, "Redo", "Redo", false},
};

constexpr SqlCommandText kExecutionCommands[] = {
    {id::executeSql, "Execute SQL Commands", "Execute SQL Commands", false},
    {id::pauseSql, "Pause SQL Execution", "Pause SQL Execution", false},
    {id::executeNextSql, "Execute Next SQL Command", "Execute Next SQL Command", false},
    {id::restartSql, "Restart SQL Execution", "Restart SQL Execution", false},
    {id::setExecuteStartLine, "Set Execute Start Line", "Set Execute Start Line", false},
    {0, "", "", false},
    {id::toggleBreakpoint, "Toggle Execution Breakpoint", "Toggle Execution Breakpoint", false},
    {id::nextBreakpoint, "Go to Next Breakpoint", "Go to Next Breakpoint", false},
    {id::previousBreakpoint, "Go to Previous Breakpoint", "Go to Previous Breakpoint", false},
    {id::removeBreakpoints, "Remove all Breakpoints", "Remove all Breakpoints", false},
};

bool isAlterProperty(std::uint32_t property) {
    return property == id::alterScript || property == 787 || property == 788 || property == 789;
}

// A template type itself (not an object inside a template).
bool isTemplate(const opf::object* o) {
    return nbx::columns::NBXDomainTypes::isDomainOrOwnedByDomain(o) &&
           !nbx::columns::NBXDomainTypes::isDomainOrOwnedByDomain(o->owner());
}

bool isColumnLike(std::uint32_t type) { return type == 7 || type == 15 || type == 118; }
bool isTableLike(std::uint32_t type) { return type == 6 || type == 75 || type == 117 || type == 245; }

// F3 in an editor: the next occurrence of the text last looked for there.
// The window's own F3 stands back while the editor has the focus.
class FindNextKey : public QObject {
public:
    FindNextKey(CnubixSQLEdit& editor, std::function<void(CnubixSQLEdit&)> findNext)
        : QObject(&editor), editor_(editor), findNext_(std::move(findNext)) {
        editor.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &editor_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_F3 || key->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        event->accept();
        if (event->type() == QEvent::KeyPress) findNext_(editor_);
        return true;
    }

private:
    CnubixSQLEdit& editor_;
    std::function<void(CnubixSQLEdit&)> findNext_;
};


// Runs until the worker ends or the user cancels; its Cancel is the one
// control the user reaches meanwhile.
class GenerationBox : public QDialog {
public:
    GenerationBox(const SqlGenerationWorker& worker, QWidget* parent) : QDialog(parent) {
        setObjectName("sqlGenerationBox");
        setWindowTitle(shell::applicationCaption());
        setModal(true);
        shell::markClosesWhenWorkEnds(*this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("Generating the SQL...", this));
        auto* cancel = new QPushButton("Cancel", this);
        cancel->setObjectName("cancelGeneration");
        layout->addWidget(cancel, 0, Qt::AlignRight);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, &worker] {
            if (worker.finished()) accept();
        });
        poll->start(20);
    }
};

}  // namespace

CnubixBaseSQLPP::CnubixBaseSQLPP(CnubixPropSheet* sheet, int templateId, const QString& caption,
                                 bool startsInSqlView)
    : CnubixPropPage(sheet, templateId, caption), sqlView_(startsInSqlView) {
    setTabImage(id::sqlTabImage);
}

CnubixBaseSQLPP::~CnubixBaseSQLPP() {
    worker_.stop();
    // Its worker is joined while the editor and the results it touches still exist.
    execution_.reset();
}

QWidget* CnubixBaseSQLPP::control(int controlId) const {
    const auto own = ownControls_.find(controlId);
    if (own != ownControls_.end()) return own->second;
    return CnubixPropPage::control(controlId);
}

QComboBox* CnubixBaseSQLPP::scriptTypeCombo() const {
    return qobject_cast<QComboBox*>(CnubixPropPage::control(id::scriptType));
}

QAction* CnubixBaseSQLPP::command(int commandId) const {
    const auto found = commands_.find(commandId);
    return found != commands_.end() ? found->second : nullptr;
}

void CnubixBaseSQLPP::bindControls() {
    CnubixPropPage::bindControls();
    int at = 0;
    QVBoxLayout* top = rowsBeforeSections(*this, at);
    if (top == nullptr) return;
    QWidget* content = top->parentWidget();

    buildToolBars(*content);
    top->insertWidget(at++, editBar_);

    scriptEditor_ = new CnubixSQLEdit(content);
    scriptEditor_->setObjectName("scriptEditor");
    scriptEditor_->setProperty("controlId", id::scriptEditor);
    scriptEditor_->setMinimumHeight(320);
    scriptEditor_->setLanguage(CnubixSQLEdit::scriptLanguage);
    ownControls_[id::scriptEditor] = scriptEditor_;
    top->insertWidget(at++, scriptEditor_, 1);

    top->insertWidget(at++, executionBar_);
    splitter_ = new QSplitter(Qt::Vertical, content);
    splitter_->setObjectName("sqlSplitter");
    splitter_->setProperty("controlId", id::splitter);
    splitter_->setMinimumHeight(360);
    sqlEditor_ = new CnubixSQLEdit(splitter_);
    sqlEditor_->setObjectName("sqlEditor");
    sqlEditor_->setProperty("controlId", id::sqlEditor);
    sqlEditor_->setShowExecutionCommands(true);
    sqlEditor_->setGutterShown(false);
    sqlEditor_->setReadOnly(true);
    results_ = new QTreeWidget(splitter_);
    results_->setObjectName("executionResults");
    results_->setProperty("controlId", id::results);
    results_->setRootIsDecorated(false);
    results_->setHeaderLabels({"Command", "Execution Results"});
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    splitter_->addWidget(sqlEditor_);
    splitter_->addWidget(results_);
    splitter_->setStretchFactor(0, 4);
    splitter_->setStretchFactor(1, 1);
    ownControls_[id::sqlEditor] = sqlEditor_;
    ownControls_[id::results] = results_;
    ownControls_[id::splitter] = splitter_;
    top->insertWidget(at++, splitter_, 1);

    status_ = new QLabel(content);
    status_->setObjectName("generationStatus");
    top->insertWidget(at++, status_);

    // The links sit below the editors: the option set in the SQL view, the
    // type's default script in the script view.
    auto* links = new QHBoxLayout;
    optionSetLink_ = CnubixHyperlink::make("", content);
    optionSetLink_->label().setProperty("controlId", id::optionSetLink);
    ownControls_[id::optionSetLink] = &optionSetLink_->label();
    defaultScriptLink_ = CnubixHyperlink::make("", content);
    defaultScriptLink_->label().setProperty("controlId", id::defaultScriptLink);
    ownControls_[id::defaultScriptLink] = &defaultScriptLink_->label();
    links->addWidget(&optionSetLink_->label());
    links->addWidget(&defaultScriptLink_->label());
    links->addStretch(1);
    if (QWidget* button = CnubixPropPage::control(id::actionButton)) links->addWidget(button);
    top->insertLayout(at++, links);
    releaseClosingStretch(*top);

    connect(scriptEditor_, &CnubixSQLEdit::editStarted, this, [this] {
        if (!isRefreshing()) setEditing(true);
    });
    connect(scriptEditor_, &CnubixSQLEdit::focusLost, this, [this] { commitScript(); });
    connect(scriptEditor_, &QsciScintilla::selectionChanged, this, [this] { updateCommands(); });
    connect(sqlEditor_, &QsciScintilla::selectionChanged, this, [this] { updateCommands(); });
    connect(sqlEditor_, &QsciScintilla::cursorPositionChanged, this, [this] { updateCommands(); });
    if (sqlPageTools().findNext)
        for (CnubixSQLEdit* editor : {scriptEditor_, sqlEditor_})
            new FindNextKey(*editor, [this](CnubixSQLEdit& in) {
                if (&in == activeEditor()) sqlPageTools().findNext(in, *this);
            });
    if (const SqlPageTools& tools = sqlPageTools(); tools.execution) {
        // The execution lists its rows and goes to a row's line on a double click.
        const auto modelOf = [this]() -> const opf::model* {
            return firstObject() != nullptr ? firstObject()->model() : nullptr;
        };
        execution_ = tools.execution(*sqlEditor_, *results_, modelOf, *this);
        if (execution_ != nullptr)
            connect(execution_.get(), &SqlPageExecution::stateChanged, this, [this] { updateCommands(); });
    }
    if (execution_ == nullptr)
        connect(results_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
            const int line = item->data(0, Qt::UserRole).toInt();
            sqlEditor_->setCursorPosition(line, 0);
            sqlEditor_->setSelection(line, 0, line, sqlEditor_->lineLength(line));
            sqlEditor_->setFocus();
        });
    connect(sqlEditor_, &CnubixSQLEdit::executionCommand, this, [this](int command) {
        if (command == widgets::sql_edit_command::setStartLine) {
            runCommand(id::setExecuteStartLine);
        } else if (command == widgets::sql_edit_command::executionResult) {
            if (execution_ != nullptr) execution_->selectResultOfCaretLine();
        } else if (command == widgets::sql_edit_command::executeFromHere) {
            runCommand(id::setExecuteStartLine);
            runCommand(id::executeSql);
        }
    });

    if (QComboBox* combo = scriptTypeCombo()) {
        const bool wasRefreshing = isRefreshing();
        setRefreshing(true);
        fillScriptTypes(*combo);
        int start = combo->findData(QVariant::fromValue(id::createScript));
        if (start < 0 && combo->count() > 0) start = 0;
        combo->setCurrentIndex(start);
        setRefreshing(wasRefreshing);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!isRefreshing()) scriptTypeChosen();
        });
    }
}

void CnubixBaseSQLPP::scriptTypeChosen() {
    if (canGenerateSQL()) {
        refreshView();
    } else {
        showView(false);
        scriptEditor_->setFocus();
    }
}

void CnubixBaseSQLPP::buildToolBars(QWidget& content) {
    const auto run = [this](int commandId) { runCommand(commandId); };
    editBar_ = makeCommandBar(content, "editToolBar", kEditCommands, commands_, run);
    executionBar_ = makeCommandBar(content, "executionToolBar", kExecutionCommands, commands_, run);
}

CnubixSQLEdit* CnubixBaseSQLPP::activeEditor() const { return sqlView_ ? sqlEditor_ : scriptEditor_; }

void CnubixBaseSQLPP::runCommand(int commandId) {
    CnubixSQLEdit* editor = activeEditor();
    switch (commandId) {
    case id::executeScript:
        if (!sqlView_) {
            commitScript();
            showView(true);
            sqlEditor_->setFocus();
        }
        break;
    case id::editScript:
        if (sqlView_) {
            showView(false);
            scriptEditor_->setFocus();
        }
        break;
    case id::toggleGutter: editor->setGutterShown(!editor->gutterShown()); break;
    case id::cut: editor->cut(); break;
    case id::copy: editor->copy(); break;
    case id::paste: editor->paste(); break;
    case id::undo: editor->undo(); break;
    case id::redo: editor->redo(); break;
    case id::find:
    case id::replace:
        if (sqlPageTools().find) sqlPageTools().find(*editor, *this, commandId == id::replace);
        break;
    case id::executeSql:
    case id::executeNextSql:
        if (execution_ != nullptr && sqlView_ && execution_->canExecute())
            execution_->execute(commandId == id::executeNextSql);
        break;
    case id::pauseSql:
        if (execution_ != nullptr && execution_->canPause()) execution_->pause();
        break;
    case id::restartSql:
        if (execution_ != nullptr && !execution_->running()) setStartLine(0);
        break;
    case id::setExecuteStartLine:
        if (execution_ == nullptr || !execution_->running()) setStartLine(sqlEditor_->caretLine());
        break;
    case id::toggleBreakpoint: {
        const int line = sqlEditor_->caretLine();
        sqlEditor_->setLineMark(line, LineMark::breakpoint, !sqlEditor_->hasLineMark(line, LineMark::breakpoint));
        break;
    }
    case id::nextBreakpoint: gotoBreakpoint(true); break;
    case id::previousBreakpoint: gotoBreakpoint(false); break;
    case id::removeBreakpoints: sqlEditor_->clearMarkFrom(0, LineMark::breakpoint); break;
    default: break;
    }
    updateCommands();
}

void CnubixBaseSQLPP::gotoBreakpoint(bool next) {
    const int from = sqlEditor_->caretLine();
    const int lines = sqlEditor_->lines();
    for (int step = 1; step <= lines; ++step) {
        const int line = next ? (from + step) % lines : (from - step + lines) % lines;
        if (sqlEditor_->hasLineMark(line, LineMark::breakpoint)) {
            sqlEditor_->setCursorPosition(line, 0);
            sqlEditor_->ensureLineVisible(line);
            return;
        }
    }
}

void CnubixBaseSQLPP::setStartLine(int line) {
    if (execution_ != nullptr) {
        execution_->setStartLine(line);
        return;
    }
    // A new start: the results and marks of the lines from there on go.
    sqlEditor_->setStartLineMark(line);
    sqlEditor_->clearMarkFrom(std::max(line, 0), LineMark::resultFailed);
    sqlEditor_->clearMarkFrom(std::max(line, 0), LineMark::resultSucceeded);
    if (line <= 0) results_->clear();
}

void CnubixBaseSQLPP::updateCommands() {
    if (commands_.empty()) return;
    CnubixSQLEdit* editor = activeEditor();
    const bool some = firstObject() != nullptr;
    command(id::executeScript)->setEnabled(some && canGenerateSQL());
    command(id::executeScript)->setChecked(sqlView_);
    command(id::editScript)->setChecked(!sqlView_ && hasScriptView());
    command(id::editScript)->setEnabled(hasScriptView());
    command(id::toggleGutter)->setChecked(editor->gutterShown());
    command(id::cut)->setEnabled(editor->hasSelectedText() && !editor->isReadOnly());
    command(id::copy)->setEnabled(editor->hasSelectedText());
    command(id::paste)->setEnabled(!editor->isReadOnly());
    command(id::undo)->setEnabled(editor->isUndoAvailable());
    command(id::redo)->setEnabled(editor->isRedoAvailable());
    const bool findInstalled = static_cast<bool>(sqlPageTools().find);
    command(id::find)->setEnabled(findInstalled);
    command(id::replace)->setEnabled(findInstalled);
    const bool running = execution_ != nullptr && execution_->running();
    const bool canRun = execution_ != nullptr && sqlView_ && execution_->canExecute();
    command(id::executeSql)->setEnabled(canRun);
    command(id::executeNextSql)->setEnabled(canRun);
    command(id::pauseSql)->setEnabled(execution_ != nullptr && execution_->canPause());
    command(id::restartSql)->setEnabled(execution_ != nullptr && !running);
    const int line = sqlEditor_->caretLine();
    command(id::setExecuteStartLine)->setEnabled(!running && line >= 0 && line < sqlEditor_->lines());
}

std::uint32_t CnubixBaseSQLPP::scriptPropertyId() const {
    if (QComboBox* combo = scriptTypeCombo()) {
        const QVariant data = combo->currentData();
        return data.isValid() ? data.value<std::uint32_t>() : 0;
    }
    const opf::object* first = firstObject();
    return first != nullptr && nbx::NBXScript::isScript(first) ? id::textProperty : 0;
}

bool CnubixBaseSQLPP::canGenerateSQL() const {
    const opf::object* o = firstObject();
    if (o == nullptr) return true;
    if (isColumnLike(o->type()) && nbx::NBXObject::isPSQL(o)) return true;
    const bool sqlServerException =
        nbx::NBXObject::isSQLServer(o) &&
        (((o->type() == 45 || o->type() == 109) && nbx::NBXObject::boolProp(o, 722, false)) ||
         ((o->type() == 73 || o->type() == 108) && nbx::NBXObject::boolProp(o, 723, false)) || isTableLike(o->type()));
    if (!sqlServerException && isTemplate(o)) return false;
    return scriptPropertyId() != id::headerComment;
}

void CnubixBaseSQLPP::refreshOptionSetLink() {
    if (optionSetLink_ == nullptr || firstObject() == nullptr) return;
    opf::object* set = nbx::NBXModel::currentSchemaGenOptionSet(firstObject()->model(), true);
    optionSetLink_->objects = objects();
    optionSetLink_->setTargetObject(set);
    optionSetLink_->refreshTipText();
    optionSetLink_->setText(set != nullptr ? QString::fromStdString(opf::object_name(set)) : QString());
}

void CnubixBaseSQLPP::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (sqlEditor_ == nullptr || firstObject() == nullptr) return;
    if (propertyId == 0) {
        showView(sqlView_);
        refreshOptionSetLink();
    } else if (propertyId == 265) {
        refreshOptionSetLink();
    }
    enableControls();
}

void CnubixBaseSQLPP::showEvent(QShowEvent* event) {
    CnubixPropPage::showEvent(event);
    if (isInitialized() && !event->spontaneous()) onSetActive();
}

void CnubixBaseSQLPP::onSetActive() {
    if (sqlEditor_ == nullptr) return;
    if (!canGenerateSQL() && sqlView_) {
        showView(false);
        scriptEditor_->setFocus();
    }
    refresh(0);
}

void CnubixBaseSQLPP::refreshView() {
    showView(sqlView_);
    if (sqlView_) setStartLine(0);
}

void CnubixBaseSQLPP::showView(bool sqlView) {
    if (scriptEditor_ == nullptr || firstObject() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    sqlView_ = sqlView;
    if (sqlView_)
        showSql();
    else
        showScript();
    setRefreshing(wasRefreshing);
    enableControls();
}

SqlGenerationResult CnubixBaseSQLPP::generate(std::uint32_t property) {
    SqlGenerationRequest request;
    request.model = firstObject()->model();
    request.scriptProperty = property;
    for (const opf::object* o : objects()) request.objectIds.push_back(o->id());
    const shell::nubixSingleton& state = shell::nubixSingleton::instance();
    if (state.currentModel() == request.model) request.fileName = state.currentPath().toStdString();
    workerResult_ = {};
    worker_.start(std::move(request), [this](const SqlGenerationResult& result) { workerResult_ = result; });
    const auto quietEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(quietWaitMs);
    while (!worker_.finished() && std::chrono::steady_clock::now() < quietEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!worker_.finished()) {
        GenerationBox box(worker_, this);
        if (shell::runModal(box) != QDialog::Accepted) worker_.requestStop();
    }
    worker_.join();
    ++generations_;
    return workerResult_;
}

void CnubixBaseSQLPP::showSql() {
    // A run goes on the text it was cut from only.
    if (execution_ != nullptr) execution_->stop();
    sqlEditor_->setLanguage(databaseLanguage(firstObject()));
    const std::uint32_t property = scriptPropertyId();
    std::vector<std::uint32_t> ids;
    for (const opf::object* o : objects()) ids.push_back(o->id());
    const std::uint64_t stamp = firstObject()->model()->change_stamp();
    if (isAlterProperty(property)) {
        sqlEditor_->setScript(id::alterScriptText);
        lastCancelled_ = false;
        status_->clear();
    } else if (stamp != shownStamp_ || property != shownProperty_ || ids != shownObjects_ || lastCancelled_) {
        const SqlGenerationResult result = generate(property);
        lastCancelled_ = !result.complete;
        // Only a whole text is shown: a part of a script reads as a script.
        sqlEditor_->setScript(result.complete ? QByteArray::fromStdString(result.text) : QByteArray());
        QString status = result.complete ? QString() : QString("The generation was cancelled.");
        for (const std::string& error : result.errors)
            status += (status.isEmpty() ? "" : "\n") + QString::fromStdString(error);
        status_->setText(status);
    }
    shownStamp_ = lastCancelled_ ? 0 : stamp;
    shownProperty_ = property;
    shownObjects_ = std::move(ids);
    setStartLine(0);
}

void CnubixBaseSQLPP::showScript() {
    worker_.stop();
    if (execution_ != nullptr) execution_->stop();
    scriptEditor_->setLanguage(CnubixSQLEdit::scriptLanguage);
    const std::uint32_t property = scriptPropertyId();
    bool differs = false;
    const std::string text = property != 0 ? nbx::NBXObjects::stringProp(objects(), property, &differs) : std::string();
    textsDiffer_ = differs;
    const int firstLine = scriptEditor_->firstVisibleLine();
    scriptEditor_->setReadOnly(false);
    scriptEditor_->setScript(differs ? QByteArray(multipleText) : QByteArray::fromStdString(text));
    scriptEditor_->setFirstVisibleLine(firstLine);
    scriptEditor_->setReadOnly(differs && nbx::NBXObjects::multipleObjectTypes(objects()));
    refreshScriptLink();
}

void CnubixBaseSQLPP::refreshScriptLink() {
    if (defaultScriptLink_ == nullptr || firstObject() == nullptr) return;
    const opf::object* first = firstObject();
    opf::object* script = nbx::NBXScript::findDbScriptByProperty(first->model(), first->type(), scriptPropertyId());
    defaultScriptLink_->setTargetObject(script);
    defaultScriptLink_->refreshTipText();
    defaultScriptLink_->setText(script != nullptr ? QString::fromStdString("Default " + nbx::NBXObject::metaName(first) +
                                                                           " " + opf::object_name(script))
                                                  : QString());
}

bool CnubixBaseSQLPP::commitScript() {
    if (scriptEditor_ == nullptr || firstObject() == nullptr) return true;
    const bool accepted = storeScript(*scriptEditor_, scriptPropertyId());
    // A refused text is shown back from the model.
    if (!accepted && !sqlView_) showView(false);
    return accepted;
}

bool CnubixBaseSQLPP::storeScript(CnubixSQLEdit& editor, std::uint32_t property) {
    if (!editor.isModified() || firstObject() == nullptr) return true;
    const std::string text = editor.script().toStdString();
    editor.setModified(false);
    bool accepted = true;
    if (property != 0) {
        bool differs = false;
        const std::string now = nbx::NBXObjects::stringProp(objects(), property, &differs);
        if (text.empty())
            accepted = nbx::NBXObjects::hasLocalProperty(objects(), property)
                           ? nbx::NBXObjects::deleteProp(objects(), property)
                           : true;
        else if (differs || text != now)
            accepted = nbx::NBXObjects::setStringProp(objects(), property, text, false, false);
    }
    setEditing(false);
    return accepted;
}

void CnubixBaseSQLPP::refreshAfterChange(const opf::message& msg) {
    const std::uint32_t kind = msg.kind();
    if (isInitialized() && containsObject(msg.object()) && isVisible() && !refreshQueued_ &&
        (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete)) {
        // Shown again once the change is over (an undo or redo included),
        // outside the transaction that sent the message; a hidden page
        // catches up when it is shown.
        refreshQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshQueued_ = false;
            if (firstObject() != nullptr && !firstObject()->model()->in_transaction()) refresh(0);
        });
    }
}

void CnubixBaseSQLPP::enableControls() {
    if (sqlEditor_ == nullptr) return;
    sqlEditor_->setVisible(sqlView_);
    sqlEditor_->setEnabled(sqlView_ && scriptPropertyId() != id::alterScript);
    scriptEditor_->setVisible(!sqlView_);
    scriptEditor_->setEnabled(!sqlView_);
    results_->setVisible(sqlView_);
    splitter_->setVisible(sqlView_);
    executionBar_->setVisible(sqlView_);
    if (QWidget* button = CnubixPropPage::control(id::actionButton)) {
        button->setVisible(!sqlView_);
        button->setEnabled(!sqlView_);
    }
    defaultScriptLink_->label().setVisible(!sqlView_ && !defaultScriptLink_->text().isEmpty());
    optionSetLink_->label().setVisible(sqlView_);
    updateCommands();
}

}  // namespace qm::pages
