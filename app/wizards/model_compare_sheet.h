#pragma once
// "Compare with Model": the compare sheet in model mode. Its pages choose
// the model file to compare with, read and compare it as a cancellable run,
// and show the differences side by side in two trees (source: the model the
// sheet was opened on, left; target: the model read from the file, right),
// where objects are matched by hand and differences moved into either side
// in undoable transactions: Update Target into the target, Update Source into
// the source. Finish offers to write a changed target into its file; a
// changed source stays in the window for the user to save.

#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "compare_changes.h"
#include "compare_rows.h"
#include "compare_tree.h"
#include "model_instances_page.h"
#include "model_sources/model_event_relay.h"
#include "opf/compare.h"
#include "opf/meta_types_filter.h"
#include "run_context.h"
#include "select_compare_model_page.h"
#include "wizard_sheet.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::wizards {

class CnubixModelCompareOptionsPage;
class ModelCompareSheet;

// Reads the chosen model and compares it; the page moves on by itself when
// done. Cancel during the run stops it at its next step and closes the sheet.
class CompareRunPage : public WizardPage {
    Q_OBJECT
public:
    explicit CompareRunPage(ModelCompareSheet& sheet);
    bool onSetActive() override;
    bool onCancel() override;
    RunLog* runLog() const { return log_; }
    bool running() const { return running_; }

private:
    void run();

    ModelCompareSheet& owner_;
    RunLog* log_ = nullptr;
    bool running_ = false;
};

class ModelComparePage : public WizardPage, public opf::compare_observer {
    Q_OBJECT
public:
    // `targetIsModel`: the target is a model (false: a database).
    explicit ModelComparePage(ModelCompareSheet& sheet, bool targetIsModel = true);
    ~ModelComparePage() override;
    bool onSetActive() override;
    bool onWizardFinish() override;
    bool onWizardNext() override;
    // Last but for the pages that go on to the alter script of a database compare.
    bool isFinishPage() const override;
    bool offersFinish() const override { return true; }

    // The buttons' work, also reached by their clicks: the selected rows of
    // the source tree into the target (of the target tree into the source),
    // after asking whether an empty side facing an object deletes it
    // ("Dialogs": "DontAskOnExportDelete" and "ExportDeleteValue",
    // "DontAskOnImportDelete" and "ImportDeleteValue"); Cancel moves nothing.
    bool updateTarget();
    bool updateSource();
    // What the updates and a double click do without asking: the selected
    // rows of the acting side into the other side, in one transaction
    // ("Update Target", "Update Source") of the receiving model; an empty side
    // facing an object deletes it only when `allowDelete`. With `recurse` a
    // matched pair moves through the rows shown below it.
    bool transfer(bool intoTarget, bool allowDelete, bool recurse);
    // "Delete object or property": the object or value only one side holds goes from that side.
    bool deleteSelected();
    // "Match objects": an object one side alone holds, selected, waits for
    // its match; the next click on a row of the other tree matches the two,
    // a click in its own tree or "Match objects" again gives up.
    void matchSelected();
    // The row waiting for its match; -1 when none.
    int pendingMatchRow() const { return pendingMatch_.row; }
    bool unmatchSelected();
    void undo();
    void redo();
    void nextDifference(bool forward);
    // "Expand All Differences": below the selected row every differing row
    // opens and every equal one closes.
    void expandAllDifferences();
    // Whether the compare opens with its differences expanded ("Settings":
    // "ExpAllCmpr"): kept from how the user left the rows of the last one.
    bool expandsAllDifferences() const { return expandAllOnOpen_; }
    // "Save Compare Results to File": the report of both trees into the chosen file.
    bool saveCompareReport();

    CompareTree* sourceTree() const { return source_; }
    CompareTree* targetTree() const { return target_; }
    // Whether the rows (one of each tree) may be matched: a source-only and a
    // target-only object of one type whose owners are partners.
    bool canMatchRows(int first, int second) const;
    bool matchRows(int first, int second);
    const std::vector<CompareItem>& items() const { return items_; }
    // Refills both trees from the compare's current result, as "Display" chooses.
    void refill();
    // The display choice the boxes of "Display" make.
    CompareDisplay display() const;

    void compare_changed() override { refill(); }
    void compare_released() override;

    // The sheet takes the size and place it had on this page when last left
    // ("Dialogs": "CompareSizeX", "CompareSizeY", "CompareSizeCX",
    // "CompareSizeCY", "CompareSizeMaximized"); leaving keeps them and gives
    // the sheet back the size it had before.
    void applyRememberedSize();
    void saveSize();
    // The update buttons stand beside the bar between the two trees, at the
    // top and above "Display".
    void placeUpdateButtons();
    QSplitter* splitter() const { return splitter_; }
    // The menu of a right click at the point of either tree: "&Difference
    // Details..." and, on a differing row, "&Ignore Differerences"; null
    // unless one row is selected in the source tree and a row lies there.
    std::unique_ptr<QMenu> rowMenu(QTreeWidget* tree, const QPoint& at);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showRowMenu(QTreeWidget* tree, const QPoint& at);
    // The rows selected in either tree, each once.
    std::vector<int> selectedRows() const;
    // A type group's key among the opened ones: its pair's objects and its type.
    using GroupKey = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;
    static GroupKey groupKey(const CompareItem& group) { return {group.sourceId, group.targetId, group.type}; }
    // Which side alone holds the row's object or value.
    enum class OneSided { none, source, target };
    static OneSided oneSidedSide(const CompareItem& row);
    bool update(bool intoTarget);
    // Whether a matched pair moves through its rows below: while only the
    // acting side's changes are shown.
    bool recurseInto(bool intoTarget) const;
    // Asks, when a selected row would delete something on the receiving
    // side, whether it does; false when the user cancelled.
    bool askDeleteGesture(bool intoTarget, bool recurse, bool& allowDelete);
    bool hasDeleteGesture(QTreeWidgetItem* item, bool intoTarget, bool recurse);
    // The compare actions that carry the row over to the receiving side.
    void queueActions(QTreeWidgetItem* item, bool intoTarget, bool allowDelete, bool recurse,
                      std::vector<opf::compare_action>& out);
    // The selected items of the tree but those below another selected one.
    std::vector<QTreeWidgetItem*> actingItems(QTreeWidget* tree) const;
    opf::object* objectOnSide(std::uint32_t id, bool sourceSide) const;
    // Next stays disabled on a model compare; a database compare goes on
    // once something was moved into the database's model.
    void enableNext();
    // The trees' headings and the report's titles.
    QString sourceTitle() const;
    QString targetTitle() const;
    void fillTrees();
    // Makes the tree items of rows [from, end) under the two parents (null: top level).
    void addTreeRows(std::size_t from, QTreeWidgetItem* sourceParent, QTreeWidgetItem* targetParent, int baseDepth);
    // An equal pair opened for the first time gets its rows below.
    void openPending(QTreeWidgetItem* item);
    QTreeWidgetItem* partnerOf(const QTreeWidgetItem* item) const;
    // The rows selected in one tree have their partners selected in the other, and only those.
    void selectPartners(QTreeWidget* from);
    // Below the item every differing row opens and every equal one closes.
    void expandDifferencesBelow(QTreeWidgetItem* start);
    // A click on a row of a tree completes or gives up a waiting match.
    void clickedForMatch(QTreeWidget* tree, QTreeWidgetItem* item);
    // Whether every top-level row that can open is open: the next compare opens so.
    void rememberExpansion();
    // The nearest differing row after (or before) the item, in the source tree.
    QTreeWidgetItem* differenceFrom(QTreeWidgetItem* at, bool forward) const;
    void updateButtons();
    void setChangeBoxes();

    ModelCompareSheet& owner_;
    bool targetIsModel_ = true;
    CompareTree* source_ = nullptr;
    CompareTree* target_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QToolBar* tools_ = nullptr;
    QGroupBox* displayBox_ = nullptr;
    // Upper and lower of each.
    QToolButton* updateSource_[2] = {nullptr, nullptr};
    QToolButton* updateTarget_[2] = {nullptr, nullptr};
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* match_ = nullptr;
    QAction* unmatch_ = nullptr;
    QAction* expandAll_ = nullptr;
    QAction* explore_ = nullptr;
    QCheckBox* onlyDifferences_ = nullptr;
    QCheckBox* targetOnly_ = nullptr;
    QCheckBox* sourceOnly_ = nullptr;
    QCheckBox* dependencies_ = nullptr;
    QCheckBox* onlyMatched_ = nullptr;
    QCheckBox* targetChanges_ = nullptr;
    QCheckBox* sourceChanges_ = nullptr;
    std::unique_ptr<CompareChanges> sourceChangesSince_;
    std::unique_ptr<CompareChanges> targetChangesSince_;
    std::vector<CompareItem> items_;
    // Pairs (source id, target id) the user opened: kept open by a refill,
    // and an equal one keeps its rows below.
    std::set<std::pair<std::uint32_t, std::uint32_t>> opened_;
    // Type groups the user opened: kept open by a refill.
    std::set<GroupKey> openedGroups_;
    bool observing_ = false;
    bool syncing_ = false;
    bool selectionSyncing_ = false;
    struct PendingMatch {
        QTreeWidget* tree = nullptr;
        int row = -1;
    } pendingMatch_;
    bool expandAllOnOpen_ = true;
    QRect sheetBefore_;  // the sheet's place before this page sized it
    bool sized_ = false;
};

class ModelCompareSheet : public WizardSheet {
    Q_OBJECT
public:
    // The sheet compares `source`, the model it is opened on, with a model file.
    explicit ModelCompareSheet(opf::model* source, QWidget* parent = nullptr);
    // "Compare with Model Source": the model holding the Model Source
    // compared with the model of the Model Source's file, under
    // `compareFilter` (the Model Source's default one, or null); the pairs the
    // Model Source records match the objects, and Finish records the pairs of
    // this compare.
    ModelCompareSheet(opf::object* modelSource, opf::object* compareFilter, QWidget* parent = nullptr);
    ~ModelCompareSheet() override;
    // Opens the sheet where its Model Source lets it: at the compare when
    // the Model Source's file is read and its filter suits the options and the
    // objects pages, at the first of those two that does not take the
    // filter, and at the first page when the file cannot be read.
    bool startCompare();
    // Leaving the compare page by closing the sheet keeps its size.
    void done(int result) override;

    // The model the sheet was opened on: the compare's source (left) side.
    opf::model* sourceModel() const { return source_; }
    // The model read from the file or the database: the target (right) side.
    opf::model* targetModel() const { return target_; }
    // The model the compare's target side shows: the model read, or its
    // proxy of the source's database kind.
    opf::model* comparedModel() const;
    opf::object* modelSource() const { return modelSource_; }
    const std::shared_ptr<opf::compare>& engine() const { return compare_; }

    // The compared file (a database compare: the connection's location).
    QString targetPath;
    // The model to compare with is chosen (it is read by the run).
    bool holdsCompareModel() const { return !targetPath.isEmpty(); }
    // Whether Finish keeps a Model Source for the model compared with: the
    // one chosen, or a new one for a plain file ("&Save as Model Source").
    bool saveAsModelSource = true;
    // The Model Source the finished sheet leaves in its model for the
    // model compared with; null when it keeps none.
    opf::object* keptModelSource() const { return saveAsModelSource ? modelSource_ : nullptr; }
    // What the options page chose for the run: the Model Compare Filter,
    // its types and properties (type 0: everything) and how objects match;
    // the match options start from "Dialogs".
    opf::object* compareFilter = nullptr;
    opf::meta_types_filter::filter_item compareTypes;
    bool matchUsingOwners = false;
    bool compareLocals = true;
    bool matchCaseSensitive = false;

    SelectCompareModelPage* selectPage() const { return select_; }
    CnubixModelCompareOptionsPage* optionsPage() const { return options_; }
    // The objects of the model read that the compare considers.
    ModelInstancesChoice instancesChoice;
    CnubixModelInstanceFiltersPage* instancesPage() const { return instances_; }
    CompareRunPage* runPage() const { return run_; }
    ModelComparePage* comparePage() const { return compare_page_; }

protected:
    // A sheet whose own pages find the model to compare with and hand it
    // over through adoptCompare; once they are added, addComparePage adds
    // the compare page after them.
    ModelCompareSheet(const QString& caption, opf::model* source, QWidget* parent);
    void addComparePage(bool targetIsModel = true);
    // The sheet takes the model and the compare made of it; both go when the sheet goes.
    void adoptCompare(opf::model* target, std::shared_ptr<opf::compare> compare);
    // A new compare of the model read, which stays.
    void replaceCompare(std::shared_ptr<opf::compare> compare) {
        dropCompare();
        compare_ = std::move(compare);
    }

    // Drops the compare, then the model read for it.
    void release();
    // Drops the compare (and the proxy made for it) and keeps the model read.
    void dropCompare();
    // The model of targetPath, read once for the pages that pick its
    // objects and for the compare; null when it cannot be read.
    opf::model* readTargetModel();

private:
    friend class SelectCompareModelPage;
    friend class CompareRunPage;
    friend class ModelComparePage;

    // The pages of a model compare, in their order.
    void addModelComparePages();
    // The sheet goes on as a compare with a plain file.
    void forgetModelSource();
    // Records the pairs of the compare in the Model Source; false (told) when refused.
    bool recordModelSourcePairs();
    // A new Model Source in the sheet's model for the plain file compared
    // with, named after the file; false (told) when the model refuses it.
    bool createModelSourceForFile();

    opf::model* source_;
    opf::object* modelSource_ = nullptr;
    opf::object* startFilter_ = nullptr;
    opf::model* target_ = nullptr;
    // The pairs the Model Source records, and the proxy of another database
    // kind: both outlive the compare that borrows them.
    shell::ModelSourceIdMap idMap_;
    shell::ModelSourceIdMap reverseIdMap_;
    std::unique_ptr<shell::nubixXModelEventRelay> relay_;
    QString targetReadFrom_;  // the file target_ was read from
    // The compare's own copy of the chosen objects: the engine borrows it.
    CnubixDatabaseInstancesTree::InstancesByType selection_;
    std::shared_ptr<opf::compare> compare_;
    SelectCompareModelPage* select_ = nullptr;
    CnubixModelCompareOptionsPage* options_ = nullptr;
    CnubixModelInstanceFiltersPage* instances_ = nullptr;
    CompareRunPage* run_ = nullptr;
    ModelComparePage* compare_page_ = nullptr;
};

// "Compare with Model Source" run on the Model Source's model, modal on the
// program's window; the Model Source's default compare filter is the starting one.
void compareWithModelSource(opf::object* modelSource);

// "&Compare with Model..." on the model, modal on the program's window, as
// "Create Model Source" runs it: the Model Source the finished sheet keeps
// for the model compared with, or null.
opf::object* runModelSourceSheet(opf::model* model);

// Makes "&Compare with Model...", "&Compare with Database..." and "&Derive
// New Model..." open their sheets
// and Model Sources refresh through their dialog: called once at start-up.
void installWizards();

}  // namespace qm::wizards
