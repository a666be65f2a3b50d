#pragma once
// The model explorer's own context menu, for a right-click in one of its
// trees beside the selected items: for the objects tree the explorer's
// display and sort options and new explorer lists and folders, for the
// diagrams tree new model subsets and how diagrams are listed. The options
// live in the settings' "Explorer" section.

#include <QObject>
#include <functional>
#include <memory>

class QMenu;
class QPoint;
class QTreeView;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {

class ModelExplorer;

namespace explorer_command {
inline constexpr int newExplorerList = 33344;
inline constexpr int newExplorerFolder = 33340;
inline constexpr int autoGoTo = 33379;
inline constexpr int activeDiagramObjectsOnly = 32946;
inline constexpr int noteHint = 32974;
inline constexpr int schemaPrefix = 33002;
inline constexpr int sortObjectsGeneration = 32941;
inline constexpr int sortObjectsAlphabetical = 32940;
inline constexpr int sortColumnsGeneration = 32943;
inline constexpr int sortColumnsAlphabetical = 32942;
inline constexpr int sortColumnsAsOnDiagram = 32945;
inline constexpr int sortColumnsPrimaryKeyFirst = 32944;
inline constexpr int sortCategoriesAlphabetically = 33298;
inline constexpr int createModelSubset = 33031;
inline constexpr int createModelSource = 33061;
inline constexpr int listDiagramsCategorized = 33354;
inline constexpr int listDiagramsQualified = 33353;
inline constexpr int graphicObjects = 32947;
}  // namespace explorer_command

// The explorer list wizard, for the model, the owner of the list and the list
// to rework (null: a new one under the owner); an empty launcher takes it
// away again.
using ExplorerListWizardLauncher = std::function<void(opf::model* model, opf::object* owner, opf::object* list)>;
void registerExplorerListWizard(ExplorerListWizardLauncher launcher);
bool explorerListWizardRegistered();
// The wizard registered and not turned off ("Dialogs" / "ExplrListWzrd"):
// New of an explorer list runs it.
bool explorerListWizardRuns();
// Runs the registered wizard; false when none is registered.
bool runExplorerListWizard(opf::model* model, opf::object* owner, opf::object* list);

// The model subset wizard, for the model and the subset to fill (null: a new
// one); an empty launcher takes it away again.
using ModelSubsetWizardLauncher = std::function<void(opf::model* model, opf::object* subset)>;
void registerModelSubsetWizard(ModelSubsetWizardLauncher launcher);
bool modelSubsetWizardRegistered();
// The wizard registered and not turned off ("Dialogs" / "MdlSbstWzrd"):
// New of a model subset runs it.
bool modelSubsetWizardRuns();
// Runs the registered wizard; false when none is registered.
bool runModelSubsetWizard(opf::model* model, opf::object* subset);

// "Create &Model Source": the compare-with-model sheet on the model, which
// answers the Model Source it leaves for the model compared with (null:
// none); an empty launcher takes the command away again.
using ModelSourceSheetLauncher = std::function<opf::object*(opf::model* model)>;
void registerModelSourceSheet(ModelSourceSheetLauncher launcher);
bool modelSourceSheetRegistered();
// Runs the sheet and selects the Model Source it made; false when none was made.
bool runCreateModelSource(opf::model* model);

class ExplorerContextMenu : public QObject {
    Q_OBJECT
public:
    explicit ExplorerContextMenu(ModelExplorer* explorer);

    // The menu for a request from that tree; null for any other widget.
    std::unique_ptr<QMenu> buildMenu(QTreeView* from);
    // Runs a command of the menu.
    void run(int id);

    bool showsActiveDiagramObjectsOnly() const { return activeDiagramOnly_; }
    bool autoGoesToDiagram() const { return autoGoTo_; }
    // Every explorer tree of the window (the Model Explorer's, the Template
    // and Script Explorers') shows the "Explorer" display settings at once.
    void applyDisplayOptions();
    // Shows only the objects of the active diagram's model subset, or all.
    void setActiveDiagramObjectsOnly(bool on);

public slots:
    // Another diagram became active (or none is): while only its objects are
    // shown, the objects tree follows its model subset.
    void followActiveDiagram();

private:
    void requested(QTreeView* from, const QPoint& at);
    void fillObjectsMenu(QMenu& menu);
    void fillDiagramsMenu(QMenu& menu);
    void setObjectSort(int sort);
    void setColumnSort(int sort);
    void showDiagramOptions();
    void createUnderRoot(std::uint32_t type);

    ModelExplorer* explorer_;
    bool activeDiagramOnly_ = false;
    bool autoGoTo_ = false;
};

}  // namespace qm::shell
