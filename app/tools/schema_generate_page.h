#pragma once
// "Generate Schema": the last page of the generation sheets. The script in
// the SQL editor under a tool bar that saves and prints it, cuts, copies
// and pastes, finds and replaces, undoes and redoes, and runs it on a live
// database of the model's kind: all of it, or the next statement, from the
// execution start line, each statement's result listed under the editor
// ("Command", "Execution Results") and marked on its line. The first run
// asks for the connection; the run can be paused, restarted from the top
// and held at breakpoints. Leaving the page stops a run and joins it.

#include <QString>

#include "script_view_size.h"
#include "wizard_sheet.h"

class QAction;
class QIcon;
class QPoint;
class QLabel;
class QToolBar;
class QTreeWidget;

namespace qm::tools {

class GenerationHost;
class SchemaGenExecutor;
class ScriptFindDialog;
class SqlScriptEditor;

class SchemaGeneratePage : public wizards::WizardPage {
    Q_OBJECT
public:
    explicit SchemaGeneratePage(GenerationHost& host);
    ~SchemaGeneratePage() override;
    bool onSetActive() override;
    bool onWizardFinish() override;
    bool onCancel() override;
    bool isFinishPage() const override { return true; }

    // "Save SQL Script to file": the editor's text written whole into the
    // chosen file, or the file left as it was; the answer says which.
    bool saveScript();
    // "Execute SQL Commands" (or "Execute Next SQL Command"): asks for the
    // connection when there is none; false when nothing was started.
    bool execute(bool onlyNext);

    SqlScriptEditor* editor() const { return editor_; }
    QLabel* status() const { return status_; }
    QToolBar* toolBar() const { return tools_; }
    QTreeWidget* results() const { return results_; }
    SchemaGenExecutor* executor() const { return executor_; }
    ScriptFindDialog* findDialog() const { return find_; }
    // The tool bar's command of that object name ("executeScript", "cutText"...).
    QAction* tool(const QString& name) const;

protected:
    // Back has taken the sheet to another page.
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addTool(const QString& name, const QString& text, const QString& tip, const QIcon& icon);
    void updateTools();
    void showContextMenu(const QPoint& at);

    GenerationHost& owner_;
    QToolBar* tools_ = nullptr;
    SqlScriptEditor* editor_ = nullptr;
    QTreeWidget* results_ = nullptr;
    QLabel* status_ = nullptr;
    SchemaGenExecutor* executor_ = nullptr;
    ScriptFindDialog* find_ = nullptr;
    ScriptViewSize size_;
};

}  // namespace qm::tools
