#include "model_compare_sheet.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <map>
#include <set>
#include <utility>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "command_lines_dialog.h"
#include "compare_report.h"
#include "controls/file_prompt.h"
#include "controls/wait_cursor.h"
#include "database_compare_sheet.h"
#include "derive_model_sheet.h"
#include "difference_files.h"
#include "explorer/explorer_context_menu.h"
#include "frame/main_frame.h"
#include "frame/wizard_launchers.h"
#include "host/ask_yes_no_cancel_dialog.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "model_compare_options_page.h"
#include "model_source_refresh.h"
#include "model_sources/model_source_compare.h"
#include "nbx/compare.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_compare_filter.h"
#include "nbx/model_id_maps.h"
#include "nbx/model_value.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"
#include "report_commands.h"
#include "settings/settings_store.h"

namespace qm::wizards {
namespace {

constexpr std::uint32_t kModelSourceName = 1;
constexpr std::uint32_t kModelSourceFileLocation = 1251;
constexpr std::uint32_t kModelSourceModelId = 1262;
constexpr std::uint32_t kModelSourceTargetDbType = 1276;
constexpr std::uint32_t kModelSourcePrevTargetModel = 1253;
constexpr std::uint32_t kModelSourcePrevSourceModel = 1281;

// Red: the two sides differ; green: only the source holds it; blue: only the
// target; orange: an unresolved dependency.
QColor rowColour(const CompareItem& row) {
    switch (row.kind) {
    case CompareItemKind::SourceOnly: return QColor(0, 150, 0);
    case CompareItemKind::TargetOnly: return QColor(0, 0, 150);
    case CompareItemKind::Property:
        // A value only one side holds is coloured as an object only that side holds.
        if (row.targetPlaceholder) return QColor(0, 150, 0);
        if (row.sourcePlaceholder) return QColor(0, 0, 150);
        return QColor(255, 0, 0);
    case CompareItemKind::Pair:
    case CompareItemKind::TypeGroup: return QColor(255, 0, 0);
    case CompareItemKind::Dependency: return QColor(249, 145, 68);
    case CompareItemKind::DependencyGroup: return QColor(0, 0, 0);
    }
    return {};
}

}  // namespace

// --- The compare run -------------------------------------------------------------------

CompareRunPage::CompareRunPage(ModelCompareSheet& sheet) : WizardPage("Comparing Models"), owner_(sheet) {
    auto* layout = new QVBoxLayout(this);
    log_ = new RunLog(this);
    layout->addWidget(log_);
}

bool CompareRunPage::onSetActive() {
    // The model read for picking its objects is compared; another file is read anew.
    if (owner_.target_ != nullptr && owner_.targetReadFrom_ == owner_.targetPath) {
        owner_.dropCompare();
    } else {
        owner_.release();
    }
    log_->clear();
    log_->resetCancel();
    owner_.setButtonsEnabled(false, false, true);
    // The run starts from a message of its own, once the page is on screen.
    QTimer::singleShot(0, this, [this] { run(); });
    return true;
}

bool CompareRunPage::onCancel() {
    if (!running_) return true;
    log_->requestCancel();
    return false;  // the run stops at its next step and closes the sheet
}

void CompareRunPage::run() {
    running_ = true;
    auto stopped = [this] {
        if (!log_->cancelRequested()) return false;
        log_->log("Cancelled.");
        owner_.release();
        running_ = false;
        owner_.reject();
        return true;
    };
    log_->log("Reading " + owner_.targetPath);
    log_->progress(0, 0);
    if (stopped()) return;
    opf::model* read = owner_.readTargetModel();
    if (read == nullptr) {
        log_->error("The model " + owner_.targetPath + " cannot be read.");
        running_ = false;
        owner_.setButtonsEnabled(true, false, true);
        return;
    }
    if (stopped()) return;
    log_->log("Comparing the models");
    nbx::NBXCompare::Options options;
    options.matchUsingOwners = owner_.matchUsingOwners;
    options.caseSensitive = owner_.matchCaseSensitive;
    options.localPropertiesOnly = owner_.compareLocals;
    owner_.selection_ = owner_.instancesChoice.instanceIds;
    const opf::meta_types_filter types =
        owner_.compareTypes.type != 0 ? opf::meta_types_filter(owner_.compareTypes) : opf::meta_types_filter();
    if (owner_.modelSource_ == nullptr) {
        owner_.compare_ = nbx::NBXCompare::createCompare(owner_.source_, read, types, options, nullptr, nullptr,
                                                         nullptr, &owner_.selection_);
    } else if (shell::CreateProxyModel(owner_.source_, read, owner_.modelSource_, owner_.relay_, owner_.idMap_,
                                       owner_.reverseIdMap_, options.caseSensitive, options.matchUsingOwners, false,
                                       types)) {
        // The pairs the Model Source records match the objects; a model of
        // another kind is compared through its proxy of the sheet's model's
        // kind, so the chosen objects are named by the proxy's ids.
        if (owner_.relay_ != nullptr) {
            for (auto& [type, ids] : owner_.selection_) {
                std::vector<std::uint32_t> mapped;
                for (const std::uint32_t id : ids)
                    nbx::NBXModelToModelCompare::find(owner_.relay_->sourceToProxy, id, mapped);
                ids = std::move(mapped);
            }
        }
        owner_.compare_ =
            shell::CreateModelSourceCompare(owner_.source_, owner_.comparedModel(), owner_.relay_.get(), owner_.idMap_,
                                            owner_.reverseIdMap_, options.caseSensitive, options.matchUsingOwners,
                                            false, options.localPropertiesOnly, types, true, &owner_.selection_);
    }
    if (owner_.compare_ == nullptr) {
        log_->error("The models cannot be compared.");
        owner_.release();
        running_ = false;
        owner_.setButtonsEnabled(true, false, true);
        return;
    }
    if (stopped()) return;
    running_ = false;
    log_->log("Done.");
    owner_.next();
}

// --- Model Compare ---------------------------------------------------------------------

namespace {

// "Only Differences" as the user left it last, for the next compare.
bool& onlyDifferencesMemory() {
    static bool memory = true;
    return memory;
}

constexpr int kUpdateButtonSize = 27;

QToolButton* updateButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFixedSize(kUpdateButtonSize, kUpdateButtonSize);
    return b;
}

}  // namespace

ModelComparePage::ModelComparePage(ModelCompareSheet& sheet, bool targetIsModel)
    : WizardPage("Model Compare"), owner_(sheet), targetIsModel_(targetIsModel) {
    auto* layout = new QVBoxLayout(this);
    tools_ = new QToolBar(this);
    tools_->setObjectName("compareTools");
    tools_->setIconSize(QSize(16, 16));
    auto action = [this](const char* name, QStyle::StandardPixmap icon, const QString& text) {
        QAction* a = tools_->addAction(style()->standardIcon(icon), text);
        a->setToolTip(text);
        tools_->widgetForAction(a)->setObjectName(name);
        return a;
    };
    previous_ = action("previousDifference", QStyle::SP_ArrowUp, "Previous Difference");
    next_ = action("nextDifference", QStyle::SP_ArrowDown, "Next Difference");
    tools_->addSeparator();
    undo_ = action("compareUndo", QStyle::SP_ArrowBack, "Undo the last action");
    redo_ = action("compareRedo", QStyle::SP_ArrowForward, "Redo the previously undone action");
    tools_->addSeparator();
    delete_ = action("deleteDifference", QStyle::SP_TrashIcon, "Delete object or property");
    tools_->addSeparator();
    match_ = action("matchObjects", QStyle::SP_DialogApplyButton, "Match objects");
    unmatch_ = action("unmatchObjects", QStyle::SP_DialogCancelButton, "Unmatch objects");
    tools_->addSeparator();
    expandAll_ = action("expandAllDifferences", QStyle::SP_ToolBarVerticalExtensionButton, "Expand All Differences");
    tools_->addSeparator();
    QAction* report = action("saveCompareResults", QStyle::SP_DialogSaveButton, "Save Compare Results to File");
    tools_->addSeparator();
    explore_ = action("exploreDifference", QStyle::SP_FileDialogContentsView,
                      "Specify a command to show difference details.  Shift+Click to display if hidden.");
    layout->addWidget(tools_);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("compareSplitter");
    splitter_->setChildrenCollapsible(false);
    source_ = new CompareTree("Source Model", splitter_);
    target_ = new CompareTree(targetIsModel_ ? "Target Model" : "Target", splitter_);
    source_->setObjectName("sourceTree");
    target_->setObjectName("targetTree");
    // The source (the sheet's model) on the left, the target (the model or
    // the database compared with) on the right.
    splitter_->addWidget(source_);
    splitter_->addWidget(target_);
    for (CompareTree* tree : {source_, target_}) {
        tree->setMatching([this](int a, int b) { return canMatchRows(a, b); },
                          [this](int a, int b) { (void)matchRows(a, b); });
        // A double click moves the row's difference; it opens no row.
        tree->setExpandsOnDoubleClick(false);
    }
    layout->addWidget(splitter_, 1);
    // Room above "Display" for the lower update buttons.
    layout->addSpacing(kUpdateButtonSize);

    displayBox_ = new QGroupBox("Display", this);
    displayBox_->setObjectName("compareDisplay");
    auto* boxes = new QGridLayout(displayBox_);
    auto box = [this, boxes](const char* name, const QString& text, int row, int column) {
        auto* b = new QCheckBox(text, displayBox_);
        b->setObjectName(name);
        boxes->addWidget(b, row, column);
        return b;
    };
    onlyDifferences_ = box("onlyDifferences", "Only Differences", 0, 0);
    sourceOnly_ = box("sourceOnlyObjects", "Source Only Objects", 0, 1);
    targetOnly_ = box("targetOnlyObjects", "Target Only Objects", 0, 2);
    dependencies_ = box("dependencies", "Dependencies", 0, 3);
    onlyMatched_ = box("onlyMatchedObjects", "Only &Matched Objects", 1, 0);
    sourceChanges_ = box("onlySourceChanges", "Only Source Changes", 1, 1);
    targetChanges_ = box("onlyTargetChanges", "Only Target Changes", 1, 2);
    onlyDifferences_->setChecked(onlyDifferencesMemory());
    layout->addWidget(displayBox_);

    // Update Target carries the source's side (left) over to the target
    // (right); Update Source the other way.
    const QString updateTip = targetIsModel_
                                  ? "Update internal Target object or property.  When done exporting changes, then "
                                    "click the Finish button to save to the Target Model"
                                  : "Update internal Target object or property.  When done exporting changes, then "
                                    "click the Next button to generate Alter Script to update Database";
    updateTarget_[0] = updateButton(this, "updateTarget", QStyle::SP_ArrowRight, updateTip);
    updateTarget_[1] = updateButton(this, "updateTargetLower", QStyle::SP_ArrowRight, updateTip);
    updateSource_[0] = updateButton(this, "updateSource", QStyle::SP_ArrowLeft, "Update Source object or property");
    updateSource_[1] =
        updateButton(this, "updateSourceLower", QStyle::SP_ArrowLeft, "Update Source object or property");
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { placeUpdateButtons(); });

    // The two trees hold the same rows: they scroll, open and close together.
    // While a match waits in one tree, the other scrolls up and down by
    // itself, to find the partner; sideways both still go together.
    auto pair = [this](QTreeWidget* from, QTreeWidget* to) {
        connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to->verticalScrollBar(), [this, to](int v) {
            if (syncing_ || (pendingMatch_.row >= 0 && pendingMatch_.tree == to)) return;
            syncing_ = true;
            to->verticalScrollBar()->setValue(v);
            syncing_ = false;
        });
        connect(from->horizontalScrollBar(), &QScrollBar::valueChanged, to->horizontalScrollBar(),
                [this, to](int v) {
                    if (syncing_) return;
                    syncing_ = true;
                    to->horizontalScrollBar()->setValue(v);
                    syncing_ = false;
                });
        from->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(from, &QWidget::customContextMenuRequested, this,
                [this, from](const QPoint& at) { showRowMenu(from, at); });
        auto mirror = [this](QTreeWidgetItem* item, bool open) {
            if (syncing_) return;
            const int row = CompareTree::rowOf(item);
            if (row >= 0 && row < static_cast<int>(items_.size())) {
                const CompareItem& r = items_[row];
                if (r.kind == CompareItemKind::TypeGroup) {
                    if (open)
                        openedGroups_.insert(groupKey(r));
                    else
                        openedGroups_.erase(groupKey(r));
                } else if (open) {
                    opened_.insert({r.sourceId, r.targetId});
                } else {
                    opened_.erase({r.sourceId, r.targetId});
                }
            }
            if (open) openPending(item);
            QTreeWidgetItem* other = partnerOf(item);
            if (other == nullptr) return;
            syncing_ = true;
            other->setExpanded(open);
            syncing_ = false;
        };
        connect(from, &QTreeWidget::itemExpanded, this, [mirror](QTreeWidgetItem* i) { mirror(i, true); });
        connect(from, &QTreeWidget::itemCollapsed, this, [mirror](QTreeWidgetItem* i) { mirror(i, false); });
        connect(from, &QTreeWidget::itemSelectionChanged, this, [this, from] {
            selectPartners(from);
            updateButtons();
        });
        connect(from, &QTreeWidget::itemClicked, this,
                [this, from](QTreeWidgetItem* item) { clickedForMatch(from, item); });
        connect(from, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    };
    pair(source_, target_);
    pair(target_, source_);
    // A double click moves the difference of the row at once: nothing is asked and nothing deleted.
    connect(source_, &QTreeWidget::itemDoubleClicked, this, [this] { (void)transfer(true, false, recurseInto(true)); });
    connect(target_, &QTreeWidget::itemDoubleClicked, this,
            [this] { (void)transfer(false, false, recurseInto(false)); });

    for (int at : {0, 1}) {
        connect(updateTarget_[at], &QToolButton::clicked, this, [this] { updateTarget(); });
        connect(updateSource_[at], &QToolButton::clicked, this, [this] { updateSource(); });
    }
    connect(delete_, &QAction::triggered, this, [this] { deleteSelected(); });
    match_->setCheckable(true);
    connect(match_, &QAction::triggered, this, [this] { matchSelected(); });
    connect(unmatch_, &QAction::triggered, this, [this] { unmatchSelected(); });
    connect(undo_, &QAction::triggered, this, [this] { undo(); });
    connect(redo_, &QAction::triggered, this, [this] { redo(); });
    connect(previous_, &QAction::triggered, this, [this] { nextDifference(false); });
    connect(next_, &QAction::triggered, this, [this] { nextDifference(true); });
    connect(expandAll_, &QAction::triggered, this, [this] { expandAllDifferences(); });
    connect(explore_, &QAction::triggered, this, [this] {
        CompareDiffExplorer lines(this);
        if (lines.confirm()) (void)exploreDifference(*source_, *target_);
    });
    connect(report, &QAction::triggered, this, [this] {
        ModelCompareReportBuilder options(this);
        if (options.confirm()) (void)saveCompareReport();
    });
    for (QCheckBox* b : {onlyDifferences_, dependencies_, sourceChanges_, targetChanges_})
        connect(b, &QCheckBox::clicked, this, [this] { refill(); });
    // Objects only the source holds, only the target holds, or matched: one at a time.
    for (QCheckBox* b : {sourceOnly_, targetOnly_, onlyMatched_}) {
        connect(b, &QCheckBox::clicked, this, [this, b](bool checked) {
            if (checked)
                for (QCheckBox* other : {sourceOnly_, targetOnly_, onlyMatched_})
                    if (other != b) other->setChecked(false);
            refill();
        });
    }
}

std::unique_ptr<QMenu> ModelComparePage::rowMenu(QTreeWidget* tree, const QPoint& at) {
    // One row chosen in the source tree, and a row under the pointer.
    QTreeWidgetItem* hit = tree->itemAt(at);
    if (hit == nullptr || source_->selectedItems().size() != 1) return nullptr;
    auto menu = std::make_unique<QMenu>(tree);
    menu->setObjectName("compareRowMenu");
    QAction* details = menu->addAction("&Difference Details...");
    connect(details, &QAction::triggered, explore_, &QAction::trigger);
    const int row = CompareTree::rowOf(hit);
    if (row >= 0 && row < static_cast<int>(items_.size()) && !items_[row].equal) {
        // Offered where the rows differ; the compare keeps no ignored differences.
        menu->addAction("&Ignore Differerences")->setEnabled(false);
    }
    return menu;
}

void ModelComparePage::showRowMenu(QTreeWidget* tree, const QPoint& at) {
    if (std::unique_ptr<QMenu> menu = rowMenu(tree, at)) menu->exec(tree->viewport()->mapToGlobal(at));
}

ModelComparePage::~ModelComparePage() {
    if (observing_ && owner_.compare_ != nullptr) owner_.compare_->remove_observer(this);
}

void ModelComparePage::compare_released() {
    rememberExpansion();
    pendingMatch_ = {};
    observing_ = false;
    items_.clear();
    opened_.clear();
    openedGroups_.clear();
    sourceChangesSince_.reset();
    targetChangesSince_.reset();
    source_->clear();
    target_->clear();
}

bool ModelComparePage::onSetActive() {
    if (owner_.compare_ == nullptr) return false;
    applyRememberedSize();
    if (!observing_) {
        owner_.compare_->add_observer(this);
        observing_ = true;
    }
    opened_.clear();
    openedGroups_.clear();
    pendingMatch_ = {};
    setChangeBoxes();
    refill();
    expandAllOnOpen_ = shell::settings().readInt("Settings", "ExpAllCmpr", 1) == 1;
    // Only the differences shown: they open at once, as the last compare was left.
    if (expandAllOnOpen_ && onlyDifferences_->isChecked()) {
        const shell::WaitCursor wait;
        for (int at = 0; at < source_->topLevelItemCount(); ++at) expandDifferencesBelow(source_->topLevelItem(at));
    }
    source_->setHeaderLabel(sourceTitle());
    target_->setHeaderLabel(targetTitle());
    placeUpdateButtons();
    enableNext();
    return true;
}

void ModelComparePage::setChangeBoxes() {
    // What changed since the versions the Model Source kept at its last
    // synchronisation; without such a version the box is not offered.
    // The Model Source keeps them as "previous source" (the model holding
    // it: this compare's source) and "previous target" (its file's model).
    auto kept = [this](std::uint32_t property) -> const opf::model* {
        if (owner_.modelSource_ == nullptr) return nullptr;
        const nbx::NBXModelProp* held = owner_.modelSource_->read_property(property).as<nbx::NBXModelProp>();
        return held != nullptr ? held->model : nullptr;
    };
    const opf::model* previousSource = kept(kModelSourcePrevSourceModel);
    const opf::model* previousTarget = kept(kModelSourcePrevTargetModel);
    sourceChangesSince_.reset();
    targetChangesSince_.reset();
    auto plainId = [](const opf::object* o) { return o->id(); };
    // The target side's objects are the proxy's when the file's model is of another kind.
    auto targetId = [this](const opf::object* o) -> std::uint32_t {
        if (owner_.relay_ == nullptr) return o->id();
        std::vector<std::uint32_t> ids;
        nbx::NBXModelToModelCompare::find(owner_.relay_->proxyToSource, o->id(), ids);
        return ids.empty() ? 0 : ids.front();
    };
    if (previousSource != nullptr) {
        sourceChangesSince_ = std::make_unique<CompareChanges>(
            CompareChanges::Side{true, owner_.source_, previousSource, plainId, targetId, &owner_.reverseIdMap_});
    }
    if (previousTarget != nullptr) {
        const opf::model* fileModel = owner_.relay_ != nullptr ? owner_.relay_->sourceModel : owner_.target_;
        targetChangesSince_ = std::make_unique<CompareChanges>(
            CompareChanges::Side{false, fileModel, previousTarget, targetId, plainId, &owner_.idMap_});
    }
    for (auto [box, offered] : {std::pair{sourceChanges_, sourceChangesSince_ != nullptr},
                                std::pair{targetChanges_, targetChangesSince_ != nullptr}}) {
        box->setVisible(offered);
        box->setEnabled(offered);
        if (!offered) box->setChecked(false);
    }
}

CompareDisplay ModelComparePage::display() const {
    CompareDisplay d;
    d.onlyDifferences = onlyDifferences_->isChecked();
    d.targetOnlyObjects = targetOnly_->isChecked();
    d.sourceOnlyObjects = sourceOnly_->isChecked();
    d.onlyMatched = onlyMatched_->isChecked();
    d.dependencies = dependencies_->isChecked();
    d.engine = owner_.compare_.get();
    d.opened = opened_;
    if (owner_.source_ != nullptr) {
        d.meta = &owner_.source_->meta_model();
        d.databaseType = nbx::NBXModel::databaseType(owner_.source_);
    }
    if (sourceChangesSince_ != nullptr && sourceChanges_->isChecked()) {
        CompareChanges* changes = sourceChangesSince_.get();
        d.sourceChanges.node = [changes](const opf::object_node* n) { return changes->changed(n); };
        d.sourceChanges.property = [changes](const opf::object_node* n, const opf::property_node* p) {
            return changes->propertyChanged(n, p);
        };
    }
    if (targetChangesSince_ != nullptr && targetChanges_->isChecked()) {
        CompareChanges* changes = targetChangesSince_.get();
        d.targetChanges.node = [changes](const opf::object_node* n) { return changes->changed(n); };
        d.targetChanges.property = [changes](const opf::object_node* n, const opf::property_node* p) {
            return changes->propertyChanged(n, p);
        };
    }
    return d;
}

void ModelComparePage::placeUpdateButtons() {
    if (splitter_ == nullptr || splitter_->count() < 2) return;
    const QList<int> sizes = splitter_->sizes();
    const int handle = splitter_->handleWidth();
    const int bar = splitter_->x() + (sizes.isEmpty() ? 0 : sizes.front());
    const int top = tools_->y();
    const int lower = displayBox_->y() - kUpdateButtonSize;
    // Update Target stands just left of the bar, Update Source just right of it.
    for (int at : {0, 1}) {
        const int y = at == 0 ? top : lower;
        updateTarget_[at]->move(bar - kUpdateButtonSize, y);
        updateSource_[at]->move(bar + handle, y);
        updateTarget_[at]->raise();
        updateSource_[at]->raise();
    }
}

void ModelComparePage::resizeEvent(QResizeEvent* event) {
    WizardPage::resizeEvent(event);
    placeUpdateButtons();
}

void ModelComparePage::showEvent(QShowEvent* event) {
    WizardPage::showEvent(event);
    // The layout has placed the trees by now.
    QTimer::singleShot(0, this, [this] { placeUpdateButtons(); });
}

void ModelComparePage::applyRememberedSize() {
    shell::SettingsStore& settings = shell::settings();
    sheetBefore_ = owner_.geometry();
    sized_ = true;
    if (settings.readInt("Dialogs", "CompareSizeMaximized") > 0) {
        owner_.showMaximized();
        return;
    }
    const int width = settings.readInt("Dialogs", "CompareSizeCX");
    const int height = settings.readInt("Dialogs", "CompareSizeCY");
    const int x = settings.readInt("Dialogs", "CompareSizeX");
    const int y = settings.readInt("Dialogs", "CompareSizeY");
    owner_.setGeometry(x < 1 ? sheetBefore_.x() : x, y < 1 ? sheetBefore_.y() : y, width < 1 ? 800 : width,
                       height < 1 ? 800 : height);
}

void ModelComparePage::saveSize() {
    if (!sized_) return;
    sized_ = false;
    shell::SettingsStore& settings = shell::settings();
    const bool maximized = owner_.isMaximized();
    settings.writeInt("Dialogs", "CompareSizeMaximized", maximized ? 1 : 0);
    if (!maximized) {
        const QRect at = owner_.geometry();
        settings.writeInt("Dialogs", "CompareSizeX", at.x());
        settings.writeInt("Dialogs", "CompareSizeY", at.y());
        settings.writeInt("Dialogs", "CompareSizeCX", at.width());
        settings.writeInt("Dialogs", "CompareSizeCY", at.height());
    }
    if (maximized) owner_.showNormal();
    owner_.setGeometry(sheetBefore_);
}

void ModelComparePage::refill() {
    // The row waiting for a match is a row of the trees being rebuilt.
    pendingMatch_ = {};
    items_.clear();
    onlyDifferencesMemory() = onlyDifferences_->isChecked();
    if (sourceChangesSince_ != nullptr) sourceChangesSince_->forget();
    if (targetChangesSince_ != nullptr) targetChangesSince_->forget();
    if (owner_.compare_ != nullptr) collectCompareItems(owner_.compare_->root_node(), items_, display());
    fillTrees();
    updateButtons();
    if (owner_.currentPage() == this) enableNext();
}

void ModelComparePage::addTreeRows(std::size_t from, QTreeWidgetItem* sourceParent, QTreeWidgetItem* targetParent,
                                   int baseDepth) {
    std::vector<QTreeWidgetItem*> sourceParents;
    std::vector<QTreeWidgetItem*> targetParents;
    QList<QTreeWidgetItem*> sourceTop;
    QList<QTreeWidgetItem*> targetTop;
    std::vector<std::pair<QTreeWidgetItem*, QTreeWidgetItem*>> toOpen;
    QFont bold = source_->font();
    bold.setBold(true);
    // One picture and one type name per type, however many rows show it.
    std::map<std::uint32_t, std::pair<QIcon, QString>> types;
    const auto typeOf = [&types](std::uint32_t type) -> const std::pair<QIcon, QString>& {
        auto found = types.find(type);
        if (found == types.end())
            found = types
                        .emplace(type, std::make_pair(shell::TypeIcon(type, nullptr, 0),
                                                      QString::fromStdString(opf::object_type_as_string(type))))
                        .first;
        return found->second;
    };
    for (std::size_t at = from; at < items_.size(); ++at) {
        const CompareItem& row = items_[at];
        auto* s = new QTreeWidgetItem(QStringList{row.sourceText});
        auto* t = new QTreeWidgetItem(QStringList{row.targetText});
        const bool object = row.kind == CompareItemKind::Pair || row.kind == CompareItemKind::SourceOnly ||
                            row.kind == CompareItemKind::TargetOnly;
        const bool typed = object || row.kind == CompareItemKind::TypeGroup;
        const QString objectType = typed ? typeOf(row.type).second : QString();
        const QString reportType = row.kind == CompareItemKind::TypeGroup         ? "meta"
                                   : object                                       ? "object"
                                   : row.kind == CompareItemKind::Property        ? "property"
                                   : row.kind == CompareItemKind::DependencyGroup ? "dependency"
                                                                                  : "dependency_item";
        if (typed) {
            if (!row.sourcePlaceholder) s->setIcon(0, typeOf(row.type).first);
            if (!row.targetPlaceholder) t->setIcon(0, typeOf(row.type).first);
        }
        // Equal rows and the placeholder opposite a one-sided row keep the
        // plain colour; an unresolved dependency is no difference, but orange.
        if (!row.equal || row.kind == CompareItemKind::Dependency) {
            const QColor colour = rowColour(row);
            if (!row.sourcePlaceholder) s->setForeground(0, colour);
            if (!row.targetPlaceholder) t->setForeground(0, colour);
        }
        if (!row.equal) {
            s->setFont(0, bold);
            t->setFont(0, bold);
        }
        for (QTreeWidgetItem* i : {s, t}) {
            i->setData(0, kCompareRowRole, static_cast<int>(at));
            i->setData(0, kReportTypeRole, reportType);
            if (typed) i->setData(0, kReportObjectTypeRole, objectType);
            if (row.childrenPending) i->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        const std::size_t level = static_cast<std::size_t>(row.depth - baseDepth);
        sourceParents.resize(level);
        targetParents.resize(level);
        if (level == 0) {
            if (sourceParent != nullptr) {
                sourceParent->addChild(s);
                targetParent->addChild(t);
            } else {
                sourceTop.append(s);
                targetTop.append(t);
            }
        } else {
            sourceParents.back()->addChild(s);
            targetParents.back()->addChild(t);
        }
        sourceParents.push_back(s);
        targetParents.push_back(t);
        if ((row.kind == CompareItemKind::Pair && opened_.count({row.sourceId, row.targetId}) > 0) ||
            (row.kind == CompareItemKind::TypeGroup && openedGroups_.count(groupKey(row)) > 0))
            toOpen.emplace_back(s, t);
    }
    source_->addTopLevelItems(sourceTop);
    target_->addTopLevelItems(targetTop);
    for (auto [s, t] : toOpen) {
        s->setExpanded(true);
        t->setExpanded(true);
    }
}

void ModelComparePage::fillTrees() {
    const int scroll = source_->verticalScrollBar()->value();
    syncing_ = true;
    source_->setUpdatesEnabled(false);
    target_->setUpdatesEnabled(false);
    source_->clear();
    target_->clear();
    addTreeRows(0, nullptr, nullptr, 0);
    source_->setUpdatesEnabled(true);
    target_->setUpdatesEnabled(true);
    source_->verticalScrollBar()->setValue(scroll);
    target_->verticalScrollBar()->setValue(scroll);
    syncing_ = false;
}

void ModelComparePage::openPending(QTreeWidgetItem* item) {
    const int row = CompareTree::rowOf(item);
    if (row < 0 || row >= static_cast<int>(items_.size()) || !items_[row].childrenPending) return;
    opf::compare* engine = owner_.compare_.get();
    opf::model* targetModel = owner_.comparedModel();
    if (engine == nullptr || targetModel == nullptr) return;
    CompareItem& pair = items_[row];
    pair.childrenPending = false;
    const opf::object* s = owner_.source_->find_object(pair.sourceId);
    const opf::object* t = targetModel->find_object(pair.targetId);
    const opf::object_node* node = s != nullptr && t != nullptr ? engine->find_node(s, t) : nullptr;
    if (node == nullptr) return;
    const int depth = pair.depth;
    const std::size_t from = items_.size();
    collectPairChildren(node, depth, items_, display());
    QTreeWidgetItem* sourceItem = item->treeWidget() == source_ ? item : partnerOf(item);
    QTreeWidgetItem* targetItem = item->treeWidget() == target_ ? item : partnerOf(item);
    if (sourceItem == nullptr || targetItem == nullptr) return;
    const bool was = syncing_;
    syncing_ = true;
    addTreeRows(from, sourceItem, targetItem, depth + 1);
    for (QTreeWidgetItem* i : {sourceItem, targetItem})
        i->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    syncing_ = was;
}

QTreeWidgetItem* ModelComparePage::partnerOf(const QTreeWidgetItem* item) const {
    if (item == nullptr) return nullptr;
    QTreeWidget* from = item->treeWidget();
    QTreeWidget* to = from == source_ ? static_cast<QTreeWidget*>(target_) : static_cast<QTreeWidget*>(source_);
    QList<int> path;
    for (QModelIndex i = from->indexFromItem(item); i.isValid(); i = i.parent()) path.prepend(i.row());
    QTreeWidgetItem* other = nullptr;
    for (int row : path) {
        other = other == nullptr ? to->topLevelItem(row) : other->child(row);
        if (other == nullptr) return nullptr;
    }
    return other;
}

void ModelComparePage::selectPartners(QTreeWidget* from) {
    if (syncing_ || selectionSyncing_) return;
    QTreeWidget* to = from == source_ ? static_cast<QTreeWidget*>(target_) : static_cast<QTreeWidget*>(source_);
    selectionSyncing_ = true;
    std::set<QTreeWidgetItem*> wanted;
    for (QTreeWidgetItem* item : from->selectedItems())
        if (QTreeWidgetItem* partner = partnerOf(item)) wanted.insert(partner);
    for (QTreeWidgetItem* item : to->selectedItems())
        if (wanted.count(item) == 0) item->setSelected(false);
    for (QTreeWidgetItem* partner : wanted) partner->setSelected(true);
    if (QTreeWidgetItem* current = partnerOf(from->currentItem()))
        to->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    selectionSyncing_ = false;
}

void ModelComparePage::clickedForMatch(QTreeWidget* tree, QTreeWidgetItem* item) {
    if (pendingMatch_.row < 0) return;
    const PendingMatch pending = pendingMatch_;
    pendingMatch_ = {};
    match_->setChecked(false);
    if (tree == pending.tree) {
        updateButtons();
        return;
    }
    (void)matchRows(pending.row, CompareTree::rowOf(item));
}

void ModelComparePage::rememberExpansion() {
    // Only trees that showed a compare tell how the user left it.
    if (!observing_) return;
    bool all = true;
    for (int at = 0; all && at < source_->topLevelItemCount(); ++at) {
        const QTreeWidgetItem* row = source_->topLevelItem(at);
        const bool opens = row->childCount() > 0 || row->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
        if (opens && !row->isExpanded()) all = false;
    }
    expandAllOnOpen_ = all;
    (void)shell::settings().writeInt("Settings", "ExpAllCmpr", all ? 1 : 0);
}

std::vector<int> ModelComparePage::selectedRows() const {
    std::set<int> rows;
    for (QTreeWidget* tree : {source_, target_})
        for (QTreeWidgetItem* item : tree->selectedItems()) rows.insert(item->data(0, kCompareRowRole).toInt());
    return {rows.begin(), rows.end()};
}

QTreeWidgetItem* ModelComparePage::differenceFrom(QTreeWidgetItem* at, bool forward) const {
    QTreeWidgetItem* to = at == nullptr ? (forward ? source_->topLevelItem(0) : nullptr)
                                        : (forward ? source_->itemBelow(at) : source_->itemAbove(at));
    for (; to != nullptr; to = forward ? source_->itemBelow(to) : source_->itemAbove(to)) {
        const int row = CompareTree::rowOf(to);
        if (row >= 0 && row < static_cast<int>(items_.size()) && !items_[row].equal) return to;
    }
    return nullptr;
}

void ModelComparePage::updateButtons() {
    const std::vector<int> rows = selectedRows();
    // Every selected row of the acting tree shows a difference that can move.
    auto movable = [this](QTreeWidget* acting) {
        for (QTreeWidgetItem* item : acting->selectedItems()) {
            const int at = CompareTree::rowOf(item);
            if (at < 0 || at >= static_cast<int>(items_.size())) return false;
            const CompareItem& r = items_[at];
            if (r.equal || r.kind == CompareItemKind::DependencyGroup || r.kind == CompareItemKind::Dependency)
                return false;
        }
        return !acting->selectedItems().isEmpty();
    };
    const bool toTarget = movable(source_);
    const bool toSource = movable(target_);
    for (int at : {0, 1}) {
        updateTarget_[at]->setEnabled(toTarget);
        updateSource_[at]->setEnabled(toSource);
    }
    const bool one = rows.size() == 1;
    const CompareItem* selected = one ? &items_[rows.front()] : nullptr;
    delete_->setEnabled(selected != nullptr && oneSidedSide(*selected) != OneSided::none);
    // A match starts from one object that only one side holds.
    const CompareItem* sourceRow = nullptr;
    const CompareItem* targetRow = nullptr;
    if (one) {
        const int s = CompareTree::rowOf(source_->currentItem());
        const int t = CompareTree::rowOf(target_->currentItem());
        if (s >= 0 && s < static_cast<int>(items_.size())) sourceRow = &items_[s];
        if (t >= 0 && t < static_cast<int>(items_.size())) targetRow = &items_[t];
    }
    match_->setEnabled(pendingMatch_.row >= 0 ||
                       (sourceRow != nullptr && sourceRow->kind == CompareItemKind::SourceOnly) ||
                       (targetRow != nullptr && targetRow->kind == CompareItemKind::TargetOnly));
    match_->setChecked(pendingMatch_.row >= 0);
    // One matched pair, never the two models themselves (they are no row).
    unmatch_->setEnabled(pendingMatch_.row < 0 && selected != nullptr && selected->kind == CompareItemKind::Pair);
    // It starts from the source tree's current row: an object pair or a type group.
    const int currentRow = CompareTree::rowOf(source_->currentItem());
    expandAll_->setEnabled(
        source_->currentItem() != nullptr && currentRow >= 0 && currentRow < static_cast<int>(items_.size()) &&
        (items_[currentRow].kind == CompareItemKind::Pair || items_[currentRow].kind == CompareItemKind::TypeGroup));
    explore_->setEnabled(source_->selectedItems().size() == 1);
    QTreeWidgetItem* current = source_->currentItem();
    previous_->setEnabled(differenceFrom(current, false) != nullptr);
    next_->setEnabled((current == nullptr || one) && differenceFrom(current, true) != nullptr);
    const bool engine = owner_.compare_ != nullptr;
    undo_->setEnabled(engine && owner_.compare_->can_undo());
    redo_->setEnabled(engine && owner_.compare_->can_redo());
}

ModelComparePage::OneSided ModelComparePage::oneSidedSide(const CompareItem& row) {
    if (row.equal) return OneSided::none;
    switch (row.kind) {
    case CompareItemKind::SourceOnly: return OneSided::source;
    case CompareItemKind::TargetOnly: return OneSided::target;
    case CompareItemKind::Property:
        if (row.targetPlaceholder && !row.sourcePlaceholder) return OneSided::source;
        if (row.sourcePlaceholder && !row.targetPlaceholder) return OneSided::target;
        return OneSided::none;
    default: return OneSided::none;
    }
}

bool ModelComparePage::recurseInto(bool intoTarget) const {
    // Showing only one side's changes, a matched pair moves through the rows
    // shown below it rather than as a whole.
    return intoTarget ? sourceChangesSince_ != nullptr && sourceChanges_->isChecked()
                      : targetChangesSince_ != nullptr && targetChanges_->isChecked();
}

bool ModelComparePage::updateTarget() { return update(true); }
bool ModelComparePage::updateSource() { return update(false); }

bool ModelComparePage::update(bool intoTarget) {
    const bool recurse = recurseInto(intoTarget);
    bool allowDelete = false;
    if (!askDeleteGesture(intoTarget, recurse, allowDelete)) return false;
    return transfer(intoTarget, allowDelete, recurse);
}

bool ModelComparePage::askDeleteGesture(bool intoTarget, bool recurse, bool& allowDelete) {
    const QString dontAsk = intoTarget ? "DontAskOnExportDelete" : "DontAskOnImportDelete";
    const QString answer = intoTarget ? "ExportDeleteValue" : "ImportDeleteValue";
    shell::SettingsStore& settings = shell::settings();
    allowDelete = false;
    if (settings.readInt("Dialogs", dontAsk, 0) != 0) {
        allowDelete = settings.readInt("Dialogs", answer, 0) == 1;
        return true;
    }
    bool gesture = false;
    {
        const shell::WaitCursor wait;
        for (QTreeWidgetItem* item : actingItems(intoTarget ? source_ : target_)) {
            if (hasDeleteGesture(item, intoTarget, recurse)) {
                gesture = true;
                break;
            }
        }
    }
    if (!gesture) return true;
    shell::AskYesNoCancelDialog question(
        dontAsk, answer,
        intoTarget ? "Exporting an empty source item to a target object can be interpreted as a delete gesture.  "
                     "Would you like to delete target objects when exporting empty items?"
                   : "Importing an empty target item to a source object can be interpreted as a delete gesture.  "
                     "Would you like to delete source objects when importing empty items?",
        intoTarget ? "Exporting Compare Difference" : "Importing Compare Difference", this);
    const int chosen = shell::runModal(question);
    if (chosen != QMessageBox::Yes && chosen != QMessageBox::No) return false;  // Cancel: nothing moves
    allowDelete = chosen == QMessageBox::Yes;
    return true;
}

std::vector<QTreeWidgetItem*> ModelComparePage::actingItems(QTreeWidget* tree) const {
    // A row below another selected row moves with it, not twice.
    std::vector<QTreeWidgetItem*> out;
    for (QTreeWidgetItem* item : tree->selectedItems()) {
        bool below = false;
        for (const QTreeWidgetItem* up = item->parent(); up != nullptr && !below; up = up->parent())
            below = up->isSelected();
        if (!below) out.push_back(item);
    }
    return out;
}

opf::object* ModelComparePage::objectOnSide(std::uint32_t id, bool sourceSide) const {
    opf::model* m = sourceSide ? owner_.source_ : owner_.comparedModel();
    return id != 0 && m != nullptr ? m->find_object(id) : nullptr;
}

namespace {

// Whether an object lies below the pair on the receiving side only.
bool receivingOnlyBelow(const opf::object_node* node, bool receivingIsLeft) {
    std::vector<opf::object_node*> children;
    node->children(children);
    for (const opf::object_node* child : children) {
        const opf::object* receiving = receivingIsLeft ? child->left() : child->right();
        const opf::object* acting = receivingIsLeft ? child->right() : child->left();
        if (receiving != nullptr && acting == nullptr) return true;
        if (receiving != nullptr && receivingOnlyBelow(child, receivingIsLeft)) return true;
    }
    return false;
}

}  // namespace

bool ModelComparePage::hasDeleteGesture(QTreeWidgetItem* item, bool intoTarget, bool recurse) {
    const int at = CompareTree::rowOf(item);
    if (at < 0 || at >= static_cast<int>(items_.size())) return false;
    const CompareItem row = items_[at];
    switch (row.kind) {
    case CompareItemKind::TypeGroup:
        for (int c = 0; c < item->childCount(); ++c)
            if (hasDeleteGesture(item->child(c), intoTarget, recurse)) return true;
        return false;
    // An empty side facing an object on the receiving side.
    case CompareItemKind::SourceOnly: return !intoTarget;
    case CompareItemKind::TargetOnly: return intoTarget;
    case CompareItemKind::Pair: {
        if (recurse) {
            item->setExpanded(true);  // makes the rows below a pair opened for the first time
            for (int c = 0; c < item->childCount(); ++c)
                if (hasDeleteGesture(item->child(c), intoTarget, recurse)) return true;
            return false;
        }
        opf::object* source = objectOnSide(row.sourceId, true);
        opf::object* target = objectOnSide(row.targetId, false);
        const opf::object_node* node = source != nullptr && target != nullptr && owner_.compare_ != nullptr
                                           ? owner_.compare_->find_node(source, target)
                                           : nullptr;
        // The source side is the compare's left one.
        return node != nullptr && receivingOnlyBelow(node, !intoTarget);
    }
    default: return false;
    }
}

void ModelComparePage::queueActions(QTreeWidgetItem* item, bool intoTarget, bool allowDelete, bool recurse,
                                    std::vector<opf::compare_action>& out) {
    const int at = CompareTree::rowOf(item);
    opf::compare* engine = owner_.compare_.get();
    if (engine == nullptr || at < 0 || at >= static_cast<int>(items_.size())) return;
    const CompareItem row = items_[at];  // a copy: opening a pair adds rows
    // The acting side gives, the receiving side takes; the source side is the compare's left one.
    opf::object* from = objectOnSide(intoTarget ? row.sourceId : row.targetId, intoTarget);
    opf::object* to = objectOnSide(intoTarget ? row.targetId : row.sourceId, !intoTarget);
    const bool fromEmpty = intoTarget ? row.sourcePlaceholder : row.targetPlaceholder;
    const bool toEmpty = intoTarget ? row.targetPlaceholder : row.sourcePlaceholder;
    opf::compare_action action;
    action.flag = true;
    switch (row.kind) {
    case CompareItemKind::TypeGroup:
        for (int c = 0; c < item->childCount(); ++c)
            queueActions(item->child(c), intoTarget, allowDelete, recurse, out);
        return;
    case CompareItemKind::Pair:
        if (recurse) {
            item->setExpanded(true);
            for (int c = 0; c < item->childCount(); ++c)
                queueActions(item->child(c), intoTarget, allowDelete, recurse, out);
            return;
        }
        if (from == nullptr || to == nullptr) return;
        // The receiving object is made like the acting one, below it too.
        action.kind = opf::compare_action_kind::synchronize;
        action.source = from;
        action.target = to;
        action.flag = allowDelete;
        break;
    case CompareItemKind::SourceOnly:
    case CompareItemKind::TargetOnly:
        if (!fromEmpty && from != nullptr) {
            // An object the receiving side lacks goes under the partner of its owner.
            opf::object* owner = from->owner() != nullptr ? engine->counterpart(from->owner(), intoTarget) : nullptr;
            if (owner == nullptr) return;
            action.kind = opf::compare_action_kind::insert;
            action.source = from;
            action.target = owner;
        } else if (fromEmpty && to != nullptr && allowDelete) {
            action.kind = opf::compare_action_kind::remove;
            action.target = to;
        } else {
            return;
        }
        break;
    case CompareItemKind::Property:
        if (from == nullptr || to == nullptr) return;
        action.property_id = row.propertyId;
        action.target = to;
        if (!fromEmpty) {
            action.kind = toEmpty ? opf::compare_action_kind::set_value : opf::compare_action_kind::copy_value;
            action.source = from;
        } else if (!toEmpty) {
            action.kind = opf::compare_action_kind::delete_value;
        } else {
            return;
        }
        break;
    default: return;
    }
    out.push_back(action);
}

bool ModelComparePage::deleteSelected() {
    const std::vector<int> rows = selectedRows();
    if (rows.size() != 1) return false;
    // The empty side opposite the object or value is carried over: it goes
    // from the side that alone holds it.
    switch (oneSidedSide(items_[rows.front()])) {
    case OneSided::source: return transfer(false, true, false);
    case OneSided::target: return transfer(true, true, false);
    case OneSided::none: return false;
    }
    return false;
}

namespace {

// The receiving model merges while the update runs inside its transaction:
// its rules leave to the merge what the merge carries over itself.
class MergingState {
public:
    explicit MergingState(opf::model* m) : model_(m) {
        (void)nbx::NBXModel::setModelState(model_, nbx::NBXModel::Merging);
    }
    ~MergingState() { (void)nbx::NBXModel::setModelState(model_, nbx::NBXModel::Normal); }
    MergingState(const MergingState&) = delete;
    MergingState& operator=(const MergingState&) = delete;

private:
    opf::model* model_;
};

}  // namespace

bool ModelComparePage::transfer(bool intoTarget, bool allowDelete, bool recurse) {
    opf::compare* engine = owner_.compare_.get();
    opf::model* receiving = intoTarget ? owner_.comparedModel() : owner_.source_;
    if (engine == nullptr || receiving == nullptr) return false;
    const shell::WaitCursor wait;
    std::vector<opf::compare_action> actions;
    for (QTreeWidgetItem* item : actingItems(intoTarget ? source_ : target_))
        queueActions(item, intoTarget, allowDelete, recurse, actions);
    if (actions.empty()) return false;
    bool done = false;
    {
        opf::transaction_object transaction(receiving, intoTarget ? "Update Target" : "Update Source");
        {
            const MergingState merging(receiving);
            engine->clear_actions();
            bool queued = true;
            for (const opf::compare_action& a : actions) queued = engine->add_action(a) && queued;
            done = queued && engine->execute_actions(true);
            if (!done) engine->clear_actions();
        }
        // Not committed, the transaction rolls back as it ends.
        done = done && transaction.commit();
    }
    if (!done) shell::showMessage(QMessageBox::Warning, "Transaction Failed. Rollback done!");
    refill();
    return done;
}

bool ModelComparePage::canMatchRows(int first, int second) const {
    opf::compare* engine = owner_.compare_.get();
    const int count = static_cast<int>(items_.size());
    if (engine == nullptr || first < 0 || second < 0 || first >= count || second >= count) return false;
    const CompareItem* source = &items_[first];
    const CompareItem* target = &items_[second];
    if (source->kind != CompareItemKind::SourceOnly) std::swap(source, target);
    if (source->kind != CompareItemKind::SourceOnly || target->kind != CompareItemKind::TargetOnly) return false;
    const opf::object* a = owner_.source_->find_object(source->sourceId);
    const opf::object* b = owner_.comparedModel()->find_object(target->targetId);
    if (a == nullptr || b == nullptr || a->type() != b->type() || a->owner() == nullptr) return false;
    // Only objects whose parents are partners: a match never moves an object to another owner.
    return engine->counterpart(a->owner(), true) == b->owner();
}

bool ModelComparePage::matchRows(int first, int second) {
    bool matched = false;
    if (canMatchRows(first, second)) {
        const CompareItem* source = &items_[first];
        const CompareItem* target = &items_[second];
        if (source->kind != CompareItemKind::SourceOnly) std::swap(source, target);
        opf::object* a = owner_.source_->find_object(source->sourceId);
        opf::object* b = owner_.comparedModel()->find_object(target->targetId);
        owner_.compare_->match_objects(a, b);
        matched = owner_.compare_->find_node(a, b) != nullptr;
    }
    if (!matched) shell::showMessage(QMessageBox::Warning, "Unable to matched selected items");
    refill();
    return matched;
}

void ModelComparePage::matchSelected() {
    if (pendingMatch_.row >= 0) {
        pendingMatch_ = {};
        updateButtons();
        return;
    }
    const auto waiting = [this](QTreeWidget* tree, CompareItemKind oneSided) {
        const int row = CompareTree::rowOf(tree->currentItem());
        if (row < 0 || row >= static_cast<int>(items_.size()) || items_[row].kind != oneSided) return false;
        pendingMatch_ = {tree, row};
        return true;
    };
    if (selectedRows().size() == 1 && !waiting(target_, CompareItemKind::TargetOnly))
        (void)waiting(source_, CompareItemKind::SourceOnly);
    updateButtons();
}

bool ModelComparePage::unmatchSelected() {
    opf::compare* engine = owner_.compare_.get();
    bool any = false;
    for (int at : selectedRows()) {
        const CompareItem row = items_[at];
        if (row.kind != CompareItemKind::Pair || engine == nullptr) continue;
        opf::object* a = owner_.source_->find_object(row.sourceId);
        opf::object* b = owner_.comparedModel()->find_object(row.targetId);
        if (a == nullptr || b == nullptr) continue;
        engine->unmatch_objects(a, b);
        any = true;
    }
    refill();
    return any;
}

void ModelComparePage::undo() {
    if (owner_.compare_ != nullptr && owner_.compare_->can_undo()) owner_.compare_->undo();
    refill();
}

void ModelComparePage::redo() {
    if (owner_.compare_ != nullptr && owner_.compare_->can_redo()) owner_.compare_->redo();
    refill();
}

void ModelComparePage::nextDifference(bool forward) {
    QTreeWidgetItem* to = differenceFrom(source_->currentItem(), forward);
    if (to == nullptr) return;
    // The difference is the one row selected, on both sides.
    source_->clearSelection();
    target_->clearSelection();
    source_->setCurrentItem(to);
    source_->scrollToItem(to);
    if (QTreeWidgetItem* partner = partnerOf(to)) {
        target_->setCurrentItem(partner);
        partner->setSelected(true);
    }
    updateButtons();
}

void ModelComparePage::expandAllDifferences() {
    QTreeWidgetItem* start = source_->currentItem();
    if (start == nullptr) return;
    const shell::WaitCursor wait;
    expandDifferencesBelow(start);
    source_->setCurrentItem(start);
    if (QTreeWidgetItem* partner = partnerOf(start)) target_->setCurrentItem(partner);
}

void ModelComparePage::expandDifferencesBelow(QTreeWidgetItem* start) {
    const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        const int row = CompareTree::rowOf(item);
        if (row < 0 || row >= static_cast<int>(items_.size())) return;
        const CompareItem& r = items_[row];
        if (r.kind == CompareItemKind::Property || r.kind == CompareItemKind::Dependency) return;
        if (r.equal) {
            if (!item->isExpanded()) return;
            item->setExpanded(false);
        } else {
            item->setExpanded(true);  // makes the rows below a pair opened for the first time
        }
        for (int c = 0; c < item->childCount(); ++c) walk(item->child(c));
    };
    walk(start);
}

bool ModelComparePage::saveCompareReport() {
    shell::SettingsStore& settings = shell::settings();
    const QString xsl = ModelCompareReportBuilder::compareReportXslFile();
    const QString folder = settings.readString("Reporting", "Compare Report Output Dir");
    const QString path = shell::promptForFile(this, {"compareReportFile",
                                                     "Save Model Compare Report Info",
                                                     {"XML Files (*.xml)", "All Files (*)"},
                                                     "xml",
                                                     true,
                                                     folder});
    if (path.isEmpty()) return false;
    CompareReportLayout layout;
    layout.sourceTitle = sourceTitle();
    layout.targetTitle = targetTitle();
    layout.xslFile = xsl;
    layout.sourceWidth = source_->width();
    layout.targetWidth = target_->width();
    QSaveFile file(path);
    const QByteArray xml = compareReportXml(*source_, *target_, layout);
    // A report that cannot be written whole is not written at all.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit()) {
        shell::showMessage(QMessageBox::Warning,
                           "The compare results cannot be saved to " + path + ":\n" + file.errorString());
        return false;
    }
    const QString chosenFolder = QFileInfo(path).absolutePath();
    if (chosenFolder != folder) (void)settings.writeString("Reporting", "Compare Report Output Dir", chosenFolder);
    // A failing line has told the user; the report stands written.
    (void)runReportCommands(path, xsl, settings.readString("Reporting", "Compare XSLT Shell"));
    return true;
}

bool ModelComparePage::isFinishPage() const {
    const WizardSheet* s = sheet();
    return s == nullptr || s->indexOfPage(this) + 1 >= s->pageCount();
}

void ModelComparePage::enableNext() {
    QPushButton* next = owner_.nextButton();
    // Shown on both kinds of compare: a model compare ends with Finish; a
    // database compare goes on to the alter script once something was moved
    // into the database's model.
    next->setVisible(true);
    const opf::model* target = owner_.comparedModel();
    next->setEnabled(!targetIsModel_ && !isFinishPage() && target != nullptr && target->can_undo());
}

QString ModelComparePage::sourceTitle() const {
    QString title = "Source Model";
    const shell::nubixSingleton& state = shell::nubixSingleton::instance();
    const QString file = state.currentModel() == owner_.source_ ? shell::fileTitleOf(state.currentPath()) : QString();
    if (!file.isEmpty()) title += " - " + file;
    return title;
}

QString ModelComparePage::targetTitle() const {
    if (targetIsModel_) {
        QString title = "Target Model";
        const QString file = shell::fileTitleOf(owner_.targetPath);
        if (!file.isEmpty()) title += " - " + file;
        return title;
    }
    const opf::model* read = owner_.comparedModel();
    QString title = read != nullptr
                        ? QString::fromStdString(nbx::NBXDatabase::databaseName(nbx::NBXModel::databaseType(read)))
                        : QString("Target");
    if (!owner_.targetPath.isEmpty()) title += ", " + owner_.targetPath;
    return title;
}

bool ModelComparePage::onWizardNext() {
    // What was moved into the database's model is scripted on the pages after this one.
    saveSize();
    return true;
}

bool ModelComparePage::onWizardFinish() {
    // The Model Source keeps the pairs of this compare for the next one
    // and for refreshing; without them the sheet stays open. A plain file
    // compared gets its Model Source first.
    if (targetIsModel_ && owner_.saveAsModelSource && owner_.modelSource_ == nullptr &&
        !owner_.createModelSourceForFile())
        return false;
    if (owner_.saveAsModelSource && owner_.modelSource_ != nullptr && !owner_.recordModelSourcePairs()) return false;
    // A changed source (the sheet's model) stays for the user to save; a
    // database's model goes with the sheet.
    if (!targetIsModel_) return true;
    // The model of the compared file: the one read, behind its proxy when it is of another kind.
    opf::model* target = owner_.relay_ != nullptr ? owner_.relay_->sourceModel : owner_.target_;
    if (target == nullptr || !target->is_modified() || owner_.targetPath.isEmpty()) return true;
    const auto answer = shell::showMessage(
        QMessageBox::Question, "Target Model " + owner_.targetPath + " was modified. Do you want to save the changes?",
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) return true;
    const shell::WaitCursor wait;
    target->rollback_all_transactions();
    // Written in the file's own form, whole or not at all; a failed save has
    // told the user why and keeps the sheet open.
    return shell::CMainFrame::canSaveModel(owner_.targetPath, target) &&
           nbx::NBXModel::saveFile(target, QFile::encodeName(owner_.targetPath).toStdString(), false, true);
}

// --- The sheet -------------------------------------------------------------------------

ModelCompareSheet::ModelCompareSheet(opf::model* source, QWidget* parent)
    : WizardSheet("Create Model Source", parent), source_(source) {
    setObjectName("modelCompareSheet");
    // The compare page wants room: the sheet may fill the screen.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    shell::SettingsStore& settings = shell::settings();
    matchUsingOwners = settings.readInt("Dialogs", "MatchUsingOwnersModel", 0) == 1;
    compareLocals = settings.readInt("Dialogs", "CompareLocals", 1) == 1;
    matchCaseSensitive = settings.readInt("Dialogs", "MatchCaseSensitiveModel", 0) == 1;
    addModelComparePages();
}

ModelCompareSheet::ModelCompareSheet(opf::object* modelSource, opf::object* compareFilter, QWidget* parent)
    : ModelCompareSheet(modelSource != nullptr ? modelSource->model() : nullptr, parent) {
    setCaption("Compare with Model Source");
    modelSource_ = modelSource;
    startFilter_ = compareFilter;
}

void ModelCompareSheet::addModelComparePages() {
    select_ = new SelectCompareModelPage(*this);
    options_ = new CnubixModelCompareOptionsPage(*this);
    instances_ = new CnubixModelInstanceFiltersPage(
        instancesChoice, [this] { return readTargetModel(); }, [this] { return source_; }, false);
    run_ = new CompareRunPage(*this);
    compare_page_ = new ModelComparePage(*this);
    addPage(select_);
    addPage(options_);
    addPage(instances_);
    addPage(run_);
    addPage(compare_page_);
    resize(900, 600);
}

ModelCompareSheet::ModelCompareSheet(const QString& caption, opf::model* source, QWidget* parent)
    : WizardSheet(caption, parent), source_(source) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(900, 600);
}

void ModelCompareSheet::addComparePage(bool targetIsModel) {
    compare_page_ = new ModelComparePage(*this, targetIsModel);
    addPage(compare_page_);
}

void ModelCompareSheet::adoptCompare(opf::model* target, std::shared_ptr<opf::compare> compare) {
    release();
    target_ = target;
    compare_ = std::move(compare);
}

ModelCompareSheet::~ModelCompareSheet() { release(); }

void ModelCompareSheet::done(int result) {
    if (compare_page_ != nullptr) compare_page_->saveSize();
    WizardSheet::done(result);
}

opf::model* ModelCompareSheet::comparedModel() const { return relay_ != nullptr ? relay_->proxyModel : target_; }

void ModelCompareSheet::dropCompare() {
    if (compare_ != nullptr && compare_page_ != nullptr) compare_page_->compare_released();
    compare_.reset();
    // The relay goes after the compare that borrows it, and takes its proxy along.
    relay_.reset();
    idMap_.clear();
    reverseIdMap_.clear();
}

bool ModelCompareSheet::startCompare() {
    if (modelSource_ == nullptr || select_ == nullptr) return start();
    const shell::WaitCursor wait;
    const QString location = QString::fromStdString(nbx::NBXObject::stringProp(modelSource_, kModelSourceFileLocation));
    if (!select_->acceptLocation(location)) return startAt(indexOfPage(select_));
    if (startFilter_ == nullptr || !options_->applyFilterToSheet(startFilter_)) return startAt(indexOfPage(options_));
    if (!instances_->applyInstancesFilter(startFilter_)) return startAt(indexOfPage(instances_));
    // The run reads nothing again: it compares the model just read.
    return startAt(indexOfPage(run_));
}

void ModelCompareSheet::forgetModelSource() {
    if (instancesChoice.compareFilter != nullptr && instancesChoice.compareFilter->owner() == modelSource_) {
        instancesChoice.compareFilter = nullptr;
        instancesChoice.instanceIds.clear();
    }
    modelSource_ = nullptr;
    startFilter_ = nullptr;
}

bool ModelCompareSheet::recordModelSourcePairs() {
    if (compare_ == nullptr || modelSource_ == nullptr) return true;
    opf::model* fileModel = relay_ != nullptr ? relay_->sourceModel : target_;
    if (shell::SaveModelSourceCompareInfo(*compare_, modelSource_, relay_.get(), fileModel, false)) return true;
    shell::showMessage(QMessageBox::Warning, "The Model Source cannot record the pairs of this compare.");
    return false;
}

bool ModelCompareSheet::createModelSourceForFile() {
    opf::model* fileModel = relay_ != nullptr ? relay_->sourceModel : target_;
    if (source_ == nullptr || fileModel == nullptr || targetPath.isEmpty()) return true;
    opf::transaction_object transaction(source_, "Create Model Source");
    opf::object* made = opf::framework::instance().create_object(nbx::meta_type::model_source, source_->as_object());
    const bool described =
        made != nullptr &&
        made->set_property(kModelSourceName, opf::string_property(QFileInfo(targetPath).completeBaseName().toStdString())) &&
        made->set_property(kModelSourceFileLocation, opf::string_property(targetPath.toStdString())) &&
        made->set_property(kModelSourceModelId, opf::model_id_property(fileModel->model_id())) &&
        made->set_property(kModelSourceTargetDbType,
                           opf::int_property(static_cast<std::int32_t>(nbx::NBXModel::databaseType(fileModel))));
    if (!described || !transaction.commit()) {
        transaction.rollback();
        shell::showMessage(QMessageBox::Warning, "The Model Source for " + targetPath + " cannot be created.");
        return false;
    }
    modelSource_ = made;
    return true;
}

void ModelCompareSheet::release() {
    dropCompare();
    if (target_ != nullptr && !opf::framework::instance().delete_object(target_->as_object())) {
        // The framework keeps a model it cannot close; nothing else holds it.
    }
    target_ = nullptr;
    targetReadFrom_.clear();
}

opf::model* ModelCompareSheet::readTargetModel() {
    if (target_ != nullptr && targetReadFrom_ == targetPath) return target_;
    release();
    // Ids chosen among another model's objects name nothing in this one.
    if (instancesChoice.compareFilter == nullptr) instancesChoice.instanceIds.clear();
    if (targetPath.isEmpty()) return nullptr;
    target_ = nbx::NBXModel::readModel(QFile::encodeName(targetPath).toStdString());
    if (target_ != nullptr) targetReadFrom_ = targetPath;
    return target_;
}

void compareWithModelSource(opf::object* modelSource) {
    if (modelSource == nullptr || modelSource->model() == nullptr) return;
    // The first compare filter the Model Source holds: its default.
    opf::object* filter = nullptr;
    for (opf::object* child : modelSource->children())
        if (filter == nullptr && nbx::NBXModelCompareFilter::isModelCompareFilter(child)) filter = child;
    ModelCompareSheet sheet(modelSource, filter, shell::dialogParent());
    if (sheet.startCompare()) shell::runModal(sheet);
}

opf::object* runModelSourceSheet(opf::model* model) {
    if (model == nullptr) return nullptr;
    ModelCompareSheet sheet(model, shell::dialogParent());
    if (!sheet.start() || shell::runModal(sheet) != QDialog::Accepted) return nullptr;
    return sheet.keptModelSource();
}

void installWizards() {
    installModelSourceRefresh();
    shell::registerDeriveModelLauncher([](shell::CMainFrame&, opf::model* model) {
        const shell::nubixSingleton& state = shell::nubixSingleton::instance();
        DeriveModelSheet sheet(model, state.currentModel() == model ? state.currentPath() : QString(),
                               shell::dialogParent());
        if (sheet.start()) shell::runModal(sheet);
    });
    shell::registerCompareWithDatabaseLauncher([](shell::CMainFrame&, opf::model* model) {
        DatabaseCompareSheet sheet(model, shell::dialogParent());
        if (sheet.start()) shell::runModal(sheet);
    });
    shell::registerCompareWithModelLauncher(
        [](shell::CMainFrame&, opf::model* model) { (void)runModelSourceSheet(model); });
    shell::registerModelSourceSheet(runModelSourceSheet);
}

}  // namespace qm::wizards
