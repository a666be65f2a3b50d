#include "sql_page_execution.h"

#include <Qsci/qsciscintilla.h>

#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVariant>
#include <memory>
#include <utility>

#include "dbf/database.h"
#include "host/modal_runner.h"
#include "nbx/model.h"
#include "script_connection_dialog.h"
#include "script_executor.h"
#include "script_find_dialog.h"
#include "views/sql_page_tools.h"

namespace qm::program {
namespace {

// The page's execution through the executor of the generation page: the
// same statements, marks, rows and worker; the login is asked for on the
// first run and again when the connection was lost.
class ExecutorOfPage final : public pages::SqlPageExecution {
public:
    ExecutorOfPage(QsciScintilla& sql, QTreeWidget& results, pages::SqlPageTools::ModelOf model, QWidget& page)
        : executor_(sql, results), model_(std::move(model)), page_(page) {
        connect(&executor_, &tools::SchemaGenExecutor::stateChanged, this, &SqlPageExecution::stateChanged);
    }
    ~ExecutorOfPage() override { executor_.stopExecution(); }

    bool canExecute() const override { return executor_.canExecute(); }
    bool execute(bool onlyNext) override {
        const opf::model* model = model_();
        if (model == nullptr || !executor_.canExecute()) return false;
        executor_.setDialect(tools::ScriptDialect::forDatabase(nbx::NBXModel::databaseType(model)));
        if (executor_.connection() == nullptr || !executor_.connection()->is_connected()) {
            tools::ScriptConnectionDialog login(model, &page_);
            if (shell::runModal(login) != QDialog::Accepted) return false;
            if (!executor_.setConnection(login.takeConnection())) return false;
        }
        return executor_.execute(onlyNext);
    }
    bool canPause() const override { return executor_.canPause(); }
    void pause() override { executor_.pause(); }
    bool running() const override { return executor_.running(); }
    void stop() override { executor_.stopExecution(); }
    void setStartLine(int line) override { executor_.setStartLine(line); }
    void selectResultOfCaretLine() override { executor_.selectResultOfCaretLine(); }

private:
    tools::SchemaGenExecutor executor_;
    pages::SqlPageTools::ModelOf model_;
    QWidget& page_;
};

// One dialog per editor, kept with it, so that it remembers its texts.
tools::ScriptFindDialog* findDialogOf(QsciScintilla& editor, QWidget& page) {
    QObject* const findsIn = &editor;
    for (auto* own : page.findChildren<tools::ScriptFindDialog*>(QString(), Qt::FindDirectChildrenOnly))
        if (own->property("findsIn").value<QObject*>() == findsIn) return own;
    auto* dialog = new tools::ScriptFindDialog(editor, &page);
    dialog->setProperty("findsIn", QVariant::fromValue(findsIn));
    return dialog;
}

void showFindDialog(QsciScintilla& editor, QWidget& page, bool replace) {
    findDialogOf(editor, page)->showFor(replace);
}

void findNextInEditor(QsciScintilla& editor, QWidget& page) {
    tools::ScriptFindDialog* dialog = findDialogOf(editor, page);
    if (dialog->findText()->text().isEmpty()) {
        dialog->showFor(false);
    } else if (!dialog->findNext()) {
        // Its note says that the text is not there.
        dialog->show();
        dialog->raise();
    }
}

}  // namespace

void installSqlPageExecution() {
    pages::installSqlPageTools(
        {[](QsciScintilla& sql, QTreeWidget& results, pages::SqlPageTools::ModelOf model, QWidget& page) {
             return std::unique_ptr<pages::SqlPageExecution>(
                 std::make_unique<ExecutorOfPage>(sql, results, std::move(model), page));
         },
         &showFindDialog, &findNextInEditor});
}

}  // namespace qm::program
