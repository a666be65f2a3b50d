#pragma once
// The base of the pages that show an object's generation script and the SQL
// it generates. Two views of one script property: the SQL view runs the
// script of every edited object through the script engine with the model's
// forward-engineering option set and shows the SQL, read-only, above the
// list of execution results; the script view shows the template text for
// editing. A subclass says which objects it edits, which script properties
// its "Script &Type:" combo offers (control 1013, when its template has
// one) and how an edited text is stored; the base owns the two editors, the
// tool bars, the switch of view and the generation.
//
// The generation runs on a worker thread (sql_generation.h). A short one
// is simply waited for; a long one shows a modal "Generating" box whose
// Cancel raises the worker's stop flag, so the window keeps painting while
// nothing else touches the model. The worker is stopped and joined before
// the page shows the script view and before the page goes.
//
// The SQL view's statements run on a live database through the execution
// the program installs (sql_page_tools.h), which asks for the connection on
// the first run; its worker too is stopped and joined before the script
// view is shown and before the page goes.

#include <QString>
#include <cstdint>
#include <map>
#include <memory>

#include "framework/prop_page.h"
#include "sql_generation.h"
#include "sql_page_tools.h"

class QAction;
class QComboBox;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QLabel;

namespace qm::widgets {
class CnubixSQLEdit;
}

namespace qm::pages {

class CnubixHyperlink;

// The controls and commands of the page, by their ids.
namespace sql_page {
inline constexpr int scriptEditor = 1138;
inline constexpr int scriptTypeLabel = 1235;
inline constexpr int scriptType = 1013;
inline constexpr int optionSetLink = 1234;
inline constexpr int actionButton = 1237;
inline constexpr int results = 1434;
inline constexpr int sqlEditor = 1134;
inline constexpr int defaultScriptLink = 1236;
inline constexpr int splitter = 60911;

inline constexpr int executeScript = 1137;
inline constexpr int editScript = 2126;
inline constexpr int toggleGutter = 32836;
inline constexpr int cut = 57635;
inline constexpr int copy = 57634;
inline constexpr int paste = 57637;
inline constexpr int find = 2133;
inline constexpr int replace = 2138;
inline constexpr int undo = 57643;
inline constexpr int redo = 57644;
inline constexpr int executeSql = 1500;
inline constexpr int pauseSql = 1501;
inline constexpr int executeNextSql = 1503;
inline constexpr int restartSql = 1504;
inline constexpr int setExecuteStartLine = 1505;
inline constexpr int toggleBreakpoint = 45267;
inline constexpr int nextBreakpoint = 45300;
inline constexpr int previousBreakpoint = 45333;
inline constexpr int removeBreakpoints = 45366;

// The picture on the tabs of the pages that edit SQL.
inline constexpr int sqlTabImage = 15;

inline constexpr std::uint32_t createScript = 242;
inline constexpr std::uint32_t textProperty = 339;
inline constexpr std::uint32_t alterScript = 320;
inline constexpr std::uint32_t headerComment = 1401;
// Shown in place of the SQL of the alter-script properties.
inline constexpr const char* alterScriptText = "Alter Script is evaluated\nonly during Database Compare";
}  // namespace sql_page

class CnubixBaseSQLPP : public CnubixPropPage {
    Q_OBJECT
public:
    // A generation that ends within this time is waited for without a box.
    static constexpr int quietWaitMs = 300;

    CnubixBaseSQLPP(CnubixPropSheet* sheet, int templateId, const QString& caption, bool startsInSqlView = true);
    ~CnubixBaseSQLPP() override;

    QWidget* control(int id) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    int helpContextId() const override { return 201; }

    // Switches to the SQL view (true) or the script view and fills the
    // editor of that view; nothing without an edited object.
    virtual void showView(bool sqlView);
    // Whether the first edited object has an SQL view.
    virtual bool canGenerateSQL() const;
    // Whether the page has a script view to switch to.
    virtual bool hasScriptView() const { return true; }
    // Stores a modified script text as the script property of the edited
    // objects, as one undoable change; an emptied text removes their own
    // values. False when the model refused it.
    virtual bool commitScript();
    // Shows the current view again.
    virtual void refreshView();
    // The property whose text the page shows.
    virtual std::uint32_t scriptPropertyId() const;
    // Points the option-set link at the model's forward-engineering set.
    void refreshOptionSetLink();

    bool isSqlView() const { return sqlView_; }
    widgets::CnubixSQLEdit* sqlEditor() const { return sqlEditor_; }
    widgets::CnubixSQLEdit* scriptEditor() const { return scriptEditor_; }
    QTreeWidget* results() const { return results_; }
    // The tool bar button of the command.
    QAction* command(int commandId) const;
    // What the last generation made (a cancelled one: what it made before it stopped).
    const SqlGenerationResult& lastGeneration() const { return workerResult_; }
    // Whether the last generation was stopped before its end.
    bool lastGenerationCancelled() const { return lastCancelled_; }
    // How many generations ran (a refresh of unchanged objects runs none).
    int generationsRun() const { return generations_; }
    const SqlGenerationWorker& worker() const { return worker_; }
    // The run of the SQL view's statements; null when the program installed none.
    SqlPageExecution* execution() const { return execution_.get(); }

protected:
    // Fills the script-type combo; the base adds nothing.
    virtual void fillScriptTypes(QComboBox& /*combo*/) {}
    // The user chose in the script-type combo; the base shows the chosen
    // script property (its SQL where it has one).
    virtual void scriptTypeChosen();
    // Points the script link (control 1236) of the script view; the base
    // at the type's shared database script of the shown property.
    virtual void refreshScriptLink();
    CnubixHyperlink* scriptLink() const { return defaultScriptLink_; }
    void bindControls() override;
    void showEvent(QShowEvent* event) override;
    QComboBox* scriptTypeCombo() const;
    // Fills the SQL view; the base shows what the script property generates.
    virtual void showSql();
    // Stores the editor's modified text as the property of the edited
    // objects, as one undoable change; an emptied text removes their own
    // values. False when the model refused it.
    bool storeScript(widgets::CnubixSQLEdit& editor, std::uint32_t property);
    // After a change of an edited object's property, shows the page again
    // once the transaction is over.
    void refreshAfterChange(const opf::message& msg);

private:
    void buildToolBars(QWidget& content);
    void runCommand(int commandId);
    void updateCommands();
    widgets::CnubixSQLEdit* activeEditor() const;
    void onSetActive();
    void showScript();
    // The SQL of the edited objects, generated on the worker.
    SqlGenerationResult generate(std::uint32_t property);
    void setStartLine(int line);
    void gotoBreakpoint(bool next);

    bool sqlView_;
    bool textsDiffer_ = false;
    widgets::CnubixSQLEdit* sqlEditor_ = nullptr;
    widgets::CnubixSQLEdit* scriptEditor_ = nullptr;
    QTreeWidget* results_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QToolBar* editBar_ = nullptr;
    QToolBar* executionBar_ = nullptr;
    QLabel* status_ = nullptr;
    CnubixHyperlink* optionSetLink_ = nullptr;
    CnubixHyperlink* defaultScriptLink_ = nullptr;
    std::map<int, QAction*> commands_;
    std::map<int, QWidget*> ownControls_;
    SqlGenerationWorker worker_;
    std::unique_ptr<SqlPageExecution> execution_;
    SqlGenerationResult workerResult_;
    bool lastCancelled_ = false;
    bool refreshQueued_ = false;
    int generations_ = 0;
    // What the SQL view shows was made from: the model's change stamp, the
    // property and the objects; the same three need no new generation.
    std::uint64_t shownStamp_ = 0;
    std::uint32_t shownProperty_ = 0;
    std::vector<std::uint32_t> shownObjects_;
};

}  // namespace qm::pages
