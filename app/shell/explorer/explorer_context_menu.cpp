#include "explorer/explorer_context_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTreeView>

#include "application/nubix_singleton.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/library_explorers.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

namespace menu_cmd = explorer_command;
constexpr std::uint32_t kSortOptionProperty = 1213;  // "Sort Option" of the explorer list template

int explorerSetting(const char* name) { return settings().readInt("Explorer", name); }

ExplorerListWizardLauncher& listWizard() {
    static ExplorerListWizardLauncher launcher;
    return launcher;
}

ModelSubsetWizardLauncher& subsetWizard() {
    static ModelSubsetWizardLauncher launcher;
    return launcher;
}

QAction* addEntry(QMenu& menu, const QString& text, int command, bool checkable = false, bool checked = false) {
    QAction* entry = menu.addAction(text);
    entry->setData(command);
    entry->setObjectName(QString("command%1").arg(command));
    entry->setCheckable(checkable);
    entry->setChecked(checked);
    return entry;
}

opf::model* currentExplorerModel() { return nubixSingleton::instance().currentModel(); }

}  // namespace

void registerExplorerListWizard(ExplorerListWizardLauncher launcher) { listWizard() = std::move(launcher); }

bool explorerListWizardRegistered() { return bool(listWizard()); }

bool explorerListWizardRuns() {
    return listWizard() && settings().readInt(QStringLiteral("Dialogs"), QStringLiteral("ExplrListWzrd"), 1) == 1;
}

bool runExplorerListWizard(opf::model* model, opf::object* owner, opf::object* list) {
    if (!listWizard() || model == nullptr) return false;
    listWizard()(model, owner, list);
    return true;
}

namespace {
ModelSourceSheetLauncher& modelSourceSheet() {
    static ModelSourceSheetLauncher launcher;
    return launcher;
}
}  // namespace

void registerModelSourceSheet(ModelSourceSheetLauncher launcher) { modelSourceSheet() = std::move(launcher); }

bool modelSourceSheetRegistered() { return bool(modelSourceSheet()); }

bool runCreateModelSource(opf::model* model) {
    if (!modelSourceSheet() || model == nullptr) return false;
    opf::object* made = nullptr;
    {
        const CompareSheetScope busy(mainFrame());
        made = modelSourceSheet()(model);
    }
    if (made == nullptr) return false;
    if (CMainFrame* frame = mainFrame()) {
        const std::vector<opf::object*> chosen{made};
        SelectionRequest request;
        request.objects = &chosen;
        frame->SelectObjects(request);
    }
    return true;
}

void registerModelSubsetWizard(ModelSubsetWizardLauncher launcher) { subsetWizard() = std::move(launcher); }

bool modelSubsetWizardRegistered() { return bool(subsetWizard()); }

bool modelSubsetWizardRuns() {
    return subsetWizard() && settings().readInt(QStringLiteral("Dialogs"), QStringLiteral("MdlSbstWzrd"), 1) == 1;
}

bool runModelSubsetWizard(opf::model* model, opf::object* subset) {
    if (!subsetWizard() || model == nullptr) return false;
    subsetWizard()(model, subset);
    return true;
}

ExplorerContextMenu::ExplorerContextMenu(ModelExplorer* explorer) : QObject(explorer), explorer_(explorer) {
    activeDiagramOnly_ = explorerSetting("DisplayOnlyDiagramTables") == 1;
    autoGoTo_ = explorerSetting("AutoGoto") == 1;
    for (QTreeView* tree : {explorer_->objectsTree(), explorer_->diagramsTree()}) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QWidget::customContextMenuRequested, this,
                [this, tree](const QPoint& at) { requested(tree, at); });
    }
}

void ExplorerContextMenu::applyDisplayOptions() {
    std::vector<QTreeView*> trees{explorer_->objectsTree(), explorer_->diagramsTree()};
    if (const CMainFrame* frame = mainFrame()) {
        if (frame->templateExplorer() != nullptr) {
            trees.push_back(frame->templateExplorer()->templatesTree());
            trees.push_back(frame->templateExplorer()->graphicTemplatesTree());
        }
        if (frame->scriptExplorer() != nullptr) trees.push_back(frame->scriptExplorer()->scriptsTree());
    }
    for (QTreeView* tree : trees)
        if (auto* items = tree != nullptr ? qobject_cast<ExplorerTreeModel*>(tree->model()) : nullptr)
            items->applyDisplayOptions();
}

void ExplorerContextMenu::setActiveDiagramObjectsOnly(bool on) {
    activeDiagramOnly_ = on;
    followActiveDiagram();
}

void ExplorerContextMenu::followActiveDiagram() {
    opf::object* subset = nullptr;
    const CMainFrame* frame = mainFrame();
    const CnubixDoc* active = frame != nullptr && frame->documentsIfMade() != nullptr
                                  ? frame->documentsIfMade()->activeDocument()
                                  : nullptr;
    opf::object* diagram = active != nullptr ? active->modelView() : nullptr;
    if (activeDiagramOnly_ && diagram != nullptr) subset = diagram->owner(nbx::meta_type::model_subset);
    // Turned on without an active diagram, the tree keeps what it shows.
    if (activeDiagramOnly_ && subset == nullptr) return;
    explorer_->objectsModel()->setSubsetLimit(subset);
}

void ExplorerContextMenu::requested(QTreeView* from, const QPoint& at) {
    // A selected item has a menu of its own; elsewhere in the tree the pane's menu shows.
    const QModelIndex hit = from->indexAt(at);
    if (hit.isValid() && from->selectionModel()->isSelected(hit)) return;
    std::unique_ptr<QMenu> menu = buildMenu(from);
    if (!menu) return;
    const QAction* chosen = menu->exec(from->viewport()->mapToGlobal(at));
    if (chosen != nullptr) run(chosen->data().toInt());
}

std::unique_ptr<QMenu> ExplorerContextMenu::buildMenu(QTreeView* from) {
    auto menu = std::make_unique<QMenu>(from);
    menu->setObjectName("explorerContextMenu");
    if (from == explorer_->objectsTree()) {
        fillObjectsMenu(*menu);
    } else if (from == explorer_->diagramsTree()) {
        fillDiagramsMenu(*menu);
    } else {
        return nullptr;
    }
    return menu;
}

void ExplorerContextMenu::fillObjectsMenu(QMenu& menu) {
    opf::model* model = currentExplorerModel();
    const ExplorerSortOptions& sort = explorer_->objectsModel()->sortOptions();
    addEntry(menu, "New Explorer &List", menu_cmd::newExplorerList);
    addEntry(menu, "&New Explorer Folder", menu_cmd::newExplorerFolder);
    menu.addSeparator();
    addEntry(menu, "Auto &Go To In Diagram", menu_cmd::autoGoTo, true, explorerSetting("AutoGoto") == 1);
    menu.addSeparator();
    addEntry(menu, "Display &Active Diagram Objects Only", menu_cmd::activeDiagramObjectsOnly, true,
             activeDiagramOnly_);
    addEntry(menu, "Display &Note Hint", menu_cmd::noteHint, true, explorerSetting("DisplayNoteHint") == 1);
    const std::uint32_t kind = model != nullptr ? nbx::NBXModel::databaseType(model) : 0;
    if (model != nullptr && nbx::NBXDatabase::supportsSchemas(kind))
        addEntry(menu, "Prefix with " + QString::fromStdString(nbx::NBXDatabase::schemaName(kind)) + " Name",
                 menu_cmd::schemaPrefix, true, explorerSetting("DisplaySchemaPrefix") == 1);

    QMenu* objects = menu.addMenu("Sort Objects");
    objects->setObjectName("sortObjectsMenu");
    addEntry(*objects, "Generation Order", menu_cmd::sortObjectsGeneration, true,
             sort.objectSort == ExplorerSortOptions::ObjectsGenerationOrder);
    addEntry(*objects, "Alphabetical", menu_cmd::sortObjectsAlphabetical, true,
             sort.objectSort == ExplorerSortOptions::ObjectsAlphabetical);
    menu.addSeparator();

    const QString columnName =
        model != nullptr ? QString::fromStdString(nbx::NBXModel::metaNameObj(model, nbx::meta_type::column, 0))
                         : QString("Column");
    QMenu* columns = menu.addMenu("Sort &" + columnName);
    columns->setObjectName("sortColumnsMenu");
    addEntry(*columns, "&Sync w/Active Diagram", menu_cmd::sortColumnsAsOnDiagram, true,
             sort.columnSort == ExplorerSortOptions::ColumnsAsOnDiagram);
    addEntry(*columns, "&PK/non-PK", menu_cmd::sortColumnsPrimaryKeyFirst, true,
             sort.columnSort == ExplorerSortOptions::ColumnsPrimaryKeyFirst);
    if (model == nullptr || !nbx::NBXDatabaseLogical::isLogicalDatabase(kind))
        addEntry(*columns, "&Generation Order", menu_cmd::sortColumnsGeneration, true,
                 sort.columnSort == ExplorerSortOptions::ColumnsGenerationOrder);
    addEntry(*columns, "&Alphabetical", menu_cmd::sortColumnsAlphabetical, true,
             sort.columnSort == ExplorerSortOptions::ColumnsAlphabetical);
    menu.addSeparator();
    addEntry(menu, "Sort Categories &Alphabetically", menu_cmd::sortCategoriesAlphabetically, true,
             sort.categoriesAlphabetical);
}

void ExplorerContextMenu::fillDiagramsMenu(QMenu& menu) {
    addEntry(menu, "&Create Model Subset", menu_cmd::createModelSubset);
    addEntry(menu, "Create &Model Source", menu_cmd::createModelSource)
        ->setEnabled(modelSourceSheetRegistered() && currentExplorerModel() != nullptr);
    menu.addSeparator();
    QMenu* list = menu.addMenu("&List Diagrams");
    list->setObjectName("listDiagramsMenu");
    const bool qualified = explorerSetting("QualDiagNames") == 1;
    addEntry(*list, "&Categorized", menu_cmd::listDiagramsCategorized, true, !qualified);
    addEntry(*list, "&Qualified", menu_cmd::listDiagramsQualified, true, qualified);
    menu.addSeparator();
    addEntry(menu, "Display &Graphic Objects", menu_cmd::graphicObjects, true,
             explorerSetting("DisplayGraphicObjects") == 1);
}

void ExplorerContextMenu::createUnderRoot(std::uint32_t type) {
    opf::model* model = currentExplorerModel();
    if (model == nullptr) return;
    opf::transaction_object transaction(model, "Create New " + nbx::NBXModel::metaNameObj(model, type, 0));
    if (opf::framework::instance().create_object(type, model->as_object()) == nullptr) return;  // refused: rolled back
    if (!transaction.commit()) return;
}

void ExplorerContextMenu::setObjectSort(int sort) {
    settings().writeInt("Explorer", "SortObjects", sort);
    if (opf::model* model = currentExplorerModel()) {
        // The model's default explorer list follows the chosen order.
        opf::object* list = nbx::NBXModel::defaultDomain(model, nbx::meta_type::explorer_list);
        if (list != nullptr && list->type() == nbx::meta_type::explorer_list_template &&
            !opf::framework::instance().set_property_in_transaction(list, kSortOptionProperty,
                                                                    opf::short_property(std::int16_t(sort)))) {
            // Refused: the model keeps its order, the explorer still follows the setting.
        }
    }
    ExplorerSortOptions options = explorer_->objectsModel()->sortOptions();
    if (options.objectSort == sort) return;
    options.objectSort = sort;
    explorer_->objectsModel()->setSortOptions(options);
    explorer_->refresh();
}

void ExplorerContextMenu::setColumnSort(int sort) {
    settings().writeInt("Explorer", "SortColumns", sort);
    ExplorerSortOptions options = explorer_->objectsModel()->sortOptions();
    if (options.columnSort == sort) return;
    options.columnSort = sort;
    explorer_->objectsModel()->setSortOptions(options);
    explorer_->refresh();
}

void ExplorerContextMenu::showDiagramOptions() {
    // The diagrams tree takes the new shape at once, what was open staying open.
    explorer_->reshapeKeepingOpenBranches(explorer_->diagramsTree(),
                                          [this] { explorer_->diagramsModel()->applyDisplayOptions(); });
    explorer_->refresh();
}

void ExplorerContextMenu::run(int command) {
    SettingsStore& store = settings();
    auto toggle = [&store](const char* name) {
        const int value = store.readInt("Explorer", name) == 1 ? 0 : 1;
        store.writeInt("Explorer", name, value);
        return value == 1;
    };
    switch (command) {
    case menu_cmd::newExplorerList:
        if (opf::model* model = currentExplorerModel(); model != nullptr && explorerListWizardRuns())
            (void)runExplorerListWizard(model, model->as_object(), nullptr);
        else
            createUnderRoot(nbx::meta_type::explorer_list);
        break;
    case menu_cmd::newExplorerFolder: createUnderRoot(nbx::meta_type::explorer_folder); break;
    case menu_cmd::createModelSubset:
        if (opf::model* model = currentExplorerModel(); model != nullptr && modelSubsetWizardRuns())
            (void)runModelSubsetWizard(model, nullptr);
        else
            createUnderRoot(nbx::meta_type::model_subset);
        break;
    case menu_cmd::createModelSource: (void)runCreateModelSource(currentExplorerModel()); break;
    case menu_cmd::autoGoTo:
        // Going to the diagram on selection leaves what the tree lists alone.
        autoGoTo_ = toggle("AutoGoto");
        break;
    case menu_cmd::activeDiagramObjectsOnly:
        store.writeInt("Explorer", "DisplayOnlyDiagramTables", activeDiagramOnly_ ? 0 : 1);
        setActiveDiagramObjectsOnly(!activeDiagramOnly_);
        break;
    case menu_cmd::noteHint:
        toggle("DisplayNoteHint");
        applyDisplayOptions();
        explorer_->refresh();
        break;
    case menu_cmd::schemaPrefix:
        toggle("DisplaySchemaPrefix");
        applyDisplayOptions();
        break;
    case menu_cmd::sortObjectsGeneration: setObjectSort(ExplorerSortOptions::ObjectsGenerationOrder); break;
    case menu_cmd::sortObjectsAlphabetical: setObjectSort(ExplorerSortOptions::ObjectsAlphabetical); break;
    case menu_cmd::sortColumnsGeneration: setColumnSort(ExplorerSortOptions::ColumnsGenerationOrder); break;
    case menu_cmd::sortColumnsAlphabetical: setColumnSort(ExplorerSortOptions::ColumnsAlphabetical); break;
    case menu_cmd::sortColumnsAsOnDiagram: setColumnSort(ExplorerSortOptions::ColumnsAsOnDiagram); break;
    case menu_cmd::sortColumnsPrimaryKeyFirst: setColumnSort(ExplorerSortOptions::ColumnsPrimaryKeyFirst); break;
    case menu_cmd::sortCategoriesAlphabetically: {
        ExplorerSortOptions options = explorer_->objectsModel()->sortOptions();
        options.categoriesAlphabetical = toggle("SortCategoriesAlpha");
        explorer_->objectsModel()->setSortOptions(options);
        explorer_->refresh();
        break;
    }
    case menu_cmd::listDiagramsCategorized:
        store.writeInt("Explorer", "QualDiagNames", 0);
        showDiagramOptions();
        break;
    case menu_cmd::listDiagramsQualified:
        store.writeInt("Explorer", "QualDiagNames", 1);
        showDiagramOptions();
        break;
    case menu_cmd::graphicObjects:
        toggle("DisplayGraphicObjects");
        showDiagramOptions();
        break;
    default: break;
    }
}

}  // namespace qm::shell
