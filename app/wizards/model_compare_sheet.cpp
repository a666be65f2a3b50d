#include "model_compare_sheet.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <map>
#include <set>
#include <utility>

#include "application/nubix_singleton.h"
#include "command_lines_dialog.h"
#include "compare_report.h"
#include "database_compare_sheet.h"
#include "derive_model_sheet.h"
#include "difference_files.h"
#include "model_compare_options_page.h"
#include "model_source_refresh.h"
#include "report_commands.h"
#include "controls/file_prompt.h"
#include "frame/main_frame.h"
#include "frame/wizard_launchers.h"
#include "images/icon_set.h"
#include "host/modal_runner.h"
#include "nbx/compare.h"
#include "nbx/model_compare_filter.h"
#include "nbx/model_id_maps.h"
#include "nbx/object.h"
#include "model_sources/model_source_compare.h"
#include "nbx/model_value.h"
#include "controls/wait_cursor.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"
#include "settings/settings_store.h"

namespace qm::wizards {
namespace {

constexpr std::uint32_t kModelSourceFileLocation = 1251;
constexpr std::uint32_t kModelSourcePrevTargetModel = 1253;
constexpr std::uint32_t kModelSourcePrevSourceModel = 1281;

// Red: the two sides differ; green: only the source holds it; blue: only the
// target; orange: an unresolved dependency.
QColor rowColour(const CompareItem& row) {
    switch (row.kind) {
    case CompareItemKind::TargetOnly: return QColor(0, 0, 150);
    case CompareItemKind::SourceOnly: return QColor(0, 150, 0);
    case CompareItemKind::Property:
        // A value only one side holds is coloured as an object only that side holds.
        if (row.sourcePlaceholder) return QColor(0, 0, 150);
        if (row.targetPlaceholder) return QColor(0, 150, 0);
        return QColor(255, 0, 0);
    case CompareItemKind::Pair:
    case CompareItemKind::TypeGroup: return QColor(255, 0, 0);
    case CompareItemKind::Dependency: return QColor(249, 145, 68);
    case CompareItemKind::DependencyGroup: return QColor(0, 0, 0);
    }
    return {};
}

}  // namespace

// --- Select Compare Model --------------------------------------------------------------

SelectCompareModelPage::SelectCompareModelPage(ModelCompareSheet& sheet)
    : WizardPage("Select Compare Model"), owner_(sheet) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select Model to Compare", this));
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("&File", this);
    file_ = new QLineEdit(this);
    file_->setObjectName("compareFile");
    label->setBuddy(file_);
    auto* browse = new QPushButton("...", this);
    browse->setObjectName("browseFile");
    row->addWidget(label);
    row->addWidget(file_, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = shell::promptForFile(this, {"compareModelFile",
                                                           "Select Model to Compare",
                                                           {"Models (*.nbx *.xml)", "All Files (*)"},
                                                           "nbx",
                                                           false,
                                                           file_->text()});
        if (!chosen.isEmpty()) file_->setText(chosen);
    });
}

bool SelectCompareModelPage::onWizardNext() {
    const QString path = file_->text().trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        shell::showMessage(QMessageBox::Warning, "Select a model file to compare with.");
        return false;
    }
    owner_.sourcePath = QFileInfo(path).absoluteFilePath();
    // Another file than the Model Source's is compared as a plain file:
    // neither its objects nor its pairs are recorded in the source.
    if (owner_.modelSource_ != nullptr) {
        const QString recorded =
            QString::fromStdString(nbx::NBXObject::stringProp(owner_.modelSource_, kModelSourceFileLocation));
        if (QFileInfo(recorded).absoluteFilePath() != owner_.sourcePath) owner_.forgetModelSource();
    }
    return true;
}

bool SelectCompareModelPage::acceptLocation(const QString& path) {
    file_->setText(path);
    if (path.trimmed().isEmpty() || !QFileInfo(path.trimmed()).isFile()) return false;
    owner_.sourcePath = QFileInfo(path.trimmed()).absoluteFilePath();
    if (owner_.readSourceModel() != nullptr) return true;
    owner_.sourcePath.clear();
    return false;
}

// --- The compare run -------------------------------------------------------------------

CompareRunPage::CompareRunPage(ModelCompareSheet& sheet) : WizardPage("Comparing Models"), owner_(sheet) {
    auto* layout = new QVBoxLayout(this);
    log_ = new RunLog(this);
    layout->addWidget(log_);
}

bool CompareRunPage::onSetActive() {
    // The model read for picking its objects is compared; another file is read anew.
    if (owner_.source_ != nullptr && owner_.sourceReadFrom_ == owner_.sourcePath) {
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
    log_->log("Reading " + owner_.sourcePath);
    log_->progress(0, 0);
    if (stopped()) return;
    opf::model* read = owner_.readSourceModel();
    if (read == nullptr) {
        log_->error("The model " + owner_.sourcePath + " cannot be read.");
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
        owner_.compare_ = nbx::NBXCompare::createCompare(owner_.target_, read, types, options, nullptr, nullptr,
                                                         nullptr, &owner_.selection_);
    } else if (shell::CreateProxyModel(owner_.target_, read, owner_.modelSource_, owner_.relay_, owner_.idMap_,
                                       owner_.reverseIdMap_, options.caseSensitive, options.matchUsingOwners, false,
                                       types)) {
        // The pairs the Model Source records match the objects; a model of
        // another kind is compared through its proxy of the target's kind,
        // so the chosen objects are named by the proxy's ids.
        if (owner_.relay_ != nullptr) {
            for (auto& [type, ids] : owner_.selection_) {
                std::vector<std::uint32_t> mapped;
                for (const std::uint32_t id : ids) nbx::NBXModelToModelCompare::find(owner_.relay_->sourceToProxy, id, mapped);
                ids = std::move(mapped);
            }
        }
        owner_.compare_ = shell::CreateModelSourceCompare(
            owner_.target_, owner_.comparedModel(), owner_.relay_.get(), owner_.idMap_, owner_.reverseIdMap_,
            options.caseSensitive, options.matchUsingOwners, false, options.localPropertiesOnly, types, true,
            &owner_.selection_);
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
    target_ = new CompareTree("Target Model", splitter_);
    source_ = new CompareTree("Source Model", splitter_);
    target_->setObjectName("targetTree");
    source_->setObjectName("sourceTree");
    // The source model on the left, the target on the right.
    splitter_->addWidget(source_);
    splitter_->addWidget(target_);
    for (CompareTree* tree : {source_, target_}) {
        tree->setMatching([this](int a, int b) { return canMatchRows(a, b); },
                          [this](int a, int b) { (void)matchRows(a, b); });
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
    auto pair = [this](QTreeWidget* from, QTreeWidget* to) {
        connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to->verticalScrollBar(), [this, to](int v) {
            if (syncing_) return;
            syncing_ = true;
            to->verticalScrollBar()->setValue(v);
            syncing_ = false;
        });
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
                    opened_.insert({r.targetId, r.sourceId});
                } else {
                    opened_.erase({r.targetId, r.sourceId});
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
    pair(target_, source_);
    pair(source_, target_);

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
    targetChangesSince_.reset();
    sourceChangesSince_.reset();
    target_->clear();
    source_->clear();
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
        for (int at = 0; at < target_->topLevelItemCount(); ++at) expandDifferencesBelow(target_->topLevelItem(at));
    }
    placeUpdateButtons();
    return true;
}

void ModelComparePage::setChangeBoxes() {
    // What changed since the versions the Model Source kept at its last
    // synchronisation; without such a version the box is not offered.
    // The Model Source keeps them as "previous source" (the model holding
    // it: this compare's target) and "previous target" (its file's model).
    auto kept = [this](std::uint32_t property) -> const opf::model* {
        if (owner_.modelSource_ == nullptr) return nullptr;
        const nbx::NBXModelProp* held = owner_.modelSource_->read_property(property).as<nbx::NBXModelProp>();
        return held != nullptr ? held->model : nullptr;
    };
    const opf::model* previousTarget = kept(kModelSourcePrevSourceModel);
    const opf::model* previousSource = kept(kModelSourcePrevTargetModel);
    targetChangesSince_.reset();
    sourceChangesSince_.reset();
    auto plainId = [](const opf::object* o) { return o->id(); };
    // The source side's objects are the proxy's when the file's model is of another kind.
    auto sourceId = [this](const opf::object* o) -> std::uint32_t {
        if (owner_.relay_ == nullptr) return o->id();
        std::vector<std::uint32_t> ids;
        nbx::NBXModelToModelCompare::find(owner_.relay_->proxyToSource, o->id(), ids);
        return ids.empty() ? 0 : ids.front();
    };
    if (previousTarget != nullptr) {
        targetChangesSince_ = std::make_unique<CompareChanges>(
            CompareChanges::Side{true, owner_.target_, previousTarget, plainId, sourceId, &owner_.reverseIdMap_});
    }
    if (previousSource != nullptr) {
        const opf::model* fileModel = owner_.relay_ != nullptr ? owner_.relay_->sourceModel : owner_.source_;
        sourceChangesSince_ = std::make_unique<CompareChanges>(
            CompareChanges::Side{false, fileModel, previousSource, sourceId, plainId, &owner_.idMap_});
    }
    for (auto [box, offered] : {std::pair{targetChanges_, targetChangesSince_ != nullptr},
                                std::pair{sourceChanges_, sourceChangesSince_ != nullptr}}) {
        box->setVisible(offered);
        box->setEnabled(offered);
        if (!offered) box->setChecked(false);
    }
}

CompareDisplay ModelComparePage::display() const {
    CompareDisplay d;
    d.onlyDifferences = onlyDifferences_->isChecked();
    d.sourceOnlyObjects = sourceOnly_->isChecked();
    d.targetOnlyObjects = targetOnly_->isChecked();
    d.onlyMatched = onlyMatched_->isChecked();
    d.dependencies = dependencies_->isChecked();
    d.engine = owner_.compare_.get();
    d.opened = opened_;
    if (owner_.target_ != nullptr) {
        d.meta = &owner_.target_->meta_model();
        d.databaseType = nbx::NBXModel::databaseType(owner_.target_);
    }
    if (targetChangesSince_ != nullptr && targetChanges_->isChecked()) {
        CompareChanges* changes = targetChangesSince_.get();
        d.targetChanges.node = [changes](const opf::object_node* n) { return changes->changed(n); };
        d.targetChanges.property = [changes](const opf::object_node* n, const opf::property_node* p) {
            return changes->propertyChanged(n, p);
        };
    }
    if (sourceChangesSince_ != nullptr && sourceChanges_->isChecked()) {
        CompareChanges* changes = sourceChangesSince_.get();
        d.sourceChanges.node = [changes](const opf::object_node* n) { return changes->changed(n); };
        d.sourceChanges.property = [changes](const opf::object_node* n, const opf::property_node* p) {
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
    if (targetChangesSince_ != nullptr) targetChangesSince_->forget();
    if (sourceChangesSince_ != nullptr) sourceChangesSince_->forget();
    if (owner_.compare_ != nullptr) collectCompareItems(owner_.compare_->root_node(), items_, display());
    fillTrees();
    updateButtons();
}

void ModelComparePage::addTreeRows(std::size_t from, QTreeWidgetItem* targetParent, QTreeWidgetItem* sourceParent,
                                   int baseDepth) {
    std::vector<QTreeWidgetItem*> targetParents;
    std::vector<QTreeWidgetItem*> sourceParents;
    QList<QTreeWidgetItem*> targetTop;
    QList<QTreeWidgetItem*> sourceTop;
    std::vector<std::pair<QTreeWidgetItem*, QTreeWidgetItem*>> toOpen;
    QFont bold = target_->font();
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
        auto* t = new QTreeWidgetItem(QStringList{row.targetText});
        auto* s = new QTreeWidgetItem(QStringList{row.sourceText});
        const bool object = row.kind == CompareItemKind::Pair || row.kind == CompareItemKind::TargetOnly ||
                            row.kind == CompareItemKind::SourceOnly;
        const bool typed = object || row.kind == CompareItemKind::TypeGroup;
        const QString objectType = typed ? typeOf(row.type).second : QString();
        const QString reportType = row.kind == CompareItemKind::TypeGroup         ? "meta"
                                   : object                                        ? "object"
                                   : row.kind == CompareItemKind::Property         ? "property"
                                   : row.kind == CompareItemKind::DependencyGroup ? "dependency"
                                                                                   : "dependency_item";
        if (typed) {
            if (!row.targetPlaceholder) t->setIcon(0, typeOf(row.type).first);
            if (!row.sourcePlaceholder) s->setIcon(0, typeOf(row.type).first);
        }
        // Equal rows and the placeholder opposite a one-sided row keep the
        // plain colour; an unresolved dependency is no difference, but orange.
        if (!row.equal || row.kind == CompareItemKind::Dependency) {
            const QColor colour = rowColour(row);
            if (!row.targetPlaceholder) t->setForeground(0, colour);
            if (!row.sourcePlaceholder) s->setForeground(0, colour);
        }
        if (!row.equal) {
            t->setFont(0, bold);
            s->setFont(0, bold);
        }
        for (QTreeWidgetItem* i : {t, s}) {
            i->setData(0, kCompareRowRole, static_cast<int>(at));
            i->setData(0, kReportTypeRole, reportType);
            if (typed) i->setData(0, kReportObjectTypeRole, objectType);
            if (row.childrenPending) i->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        const std::size_t level = static_cast<std::size_t>(row.depth - baseDepth);
        targetParents.resize(level);
        sourceParents.resize(level);
        if (level == 0) {
            if (targetParent != nullptr) {
                targetParent->addChild(t);
                sourceParent->addChild(s);
            } else {
                targetTop.append(t);
                sourceTop.append(s);
            }
        } else {
            targetParents.back()->addChild(t);
            sourceParents.back()->addChild(s);
        }
        targetParents.push_back(t);
        sourceParents.push_back(s);
        if ((row.kind == CompareItemKind::Pair && opened_.count({row.targetId, row.sourceId}) > 0) ||
            (row.kind == CompareItemKind::TypeGroup && openedGroups_.count(groupKey(row)) > 0))
            toOpen.emplace_back(t, s);
    }
    target_->addTopLevelItems(targetTop);
    source_->addTopLevelItems(sourceTop);
    for (auto [t, s] : toOpen) {
        t->setExpanded(true);
        s->setExpanded(true);
    }
}

void ModelComparePage::fillTrees() {
    const int scroll = target_->verticalScrollBar()->value();
    syncing_ = true;
    target_->setUpdatesEnabled(false);
    source_->setUpdatesEnabled(false);
    target_->clear();
    source_->clear();
    addTreeRows(0, nullptr, nullptr, 0);
    target_->setUpdatesEnabled(true);
    source_->setUpdatesEnabled(true);
    target_->verticalScrollBar()->setValue(scroll);
    source_->verticalScrollBar()->setValue(scroll);
    syncing_ = false;
}

void ModelComparePage::openPending(QTreeWidgetItem* item) {
    const int row = CompareTree::rowOf(item);
    if (row < 0 || row >= static_cast<int>(items_.size()) || !items_[row].childrenPending) return;
    opf::compare* engine = owner_.compare_.get();
    opf::model* sourceModel = owner_.comparedModel();
    if (engine == nullptr || sourceModel == nullptr) return;
    CompareItem& pair = items_[row];
    pair.childrenPending = false;
    const opf::object* t = owner_.target_->find_object(pair.targetId);
    const opf::object* s = sourceModel->find_object(pair.sourceId);
    const opf::object_node* node = t != nullptr && s != nullptr ? engine->find_node(t, s) : nullptr;
    if (node == nullptr) return;
    const int depth = pair.depth;
    const std::size_t from = items_.size();
    collectPairChildren(node, depth, items_, display());
    QTreeWidgetItem* targetItem = item->treeWidget() == target_ ? item : partnerOf(item);
    QTreeWidgetItem* sourceItem = item->treeWidget() == source_ ? item : partnerOf(item);
    if (targetItem == nullptr || sourceItem == nullptr) return;
    const bool was = syncing_;
    syncing_ = true;
    addTreeRows(from, targetItem, sourceItem, depth + 1);
    for (QTreeWidgetItem* i : {targetItem, sourceItem})
        i->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    syncing_ = was;
}

QTreeWidgetItem* ModelComparePage::partnerOf(const QTreeWidgetItem* item) const {
    if (item == nullptr) return nullptr;
    QTreeWidget* from = item->treeWidget();
    QTreeWidget* to = from == target_ ? static_cast<QTreeWidget*>(source_) : static_cast<QTreeWidget*>(target_);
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
    QTreeWidget* to = from == target_ ? static_cast<QTreeWidget*>(source_) : static_cast<QTreeWidget*>(target_);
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
    for (int at = 0; all && at < target_->topLevelItemCount(); ++at) {
        const QTreeWidgetItem* row = target_->topLevelItem(at);
        const bool opens = row->childCount() > 0 || row->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
        if (opens && !row->isExpanded()) all = false;
    }
    expandAllOnOpen_ = all;
    (void)shell::settings().writeInt("Settings", "ExpAllCmpr", all ? 1 : 0);
}

std::vector<int> ModelComparePage::selectedRows() const {
    std::set<int> rows;
    for (QTreeWidget* tree : {target_, source_})
        for (QTreeWidgetItem* item : tree->selectedItems()) rows.insert(item->data(0, kCompareRowRole).toInt());
    return {rows.begin(), rows.end()};
}

QTreeWidgetItem* ModelComparePage::differenceFrom(QTreeWidgetItem* at, bool forward) const {
    QTreeWidgetItem* to = at == nullptr ? (forward ? target_->topLevelItem(0) : nullptr)
                                        : (forward ? target_->itemBelow(at) : target_->itemAbove(at));
    for (; to != nullptr; to = forward ? target_->itemBelow(to) : target_->itemAbove(to)) {
        const int row = CompareTree::rowOf(to);
        if (row >= 0 && row < static_cast<int>(items_.size()) && !items_[row].equal) return to;
    }
    return nullptr;
}

void ModelComparePage::updateButtons() {
    const std::vector<int> rows = selectedRows();
    auto movable = [this, &rows] {
        for (int at : rows) {
            const CompareItem& r = items_[at];
            if (r.equal || r.kind == CompareItemKind::DependencyGroup || r.kind == CompareItemKind::Dependency)
                return false;
        }
        return !rows.empty();
    };
    const bool canMove = movable();
    for (int at : {0, 1}) {
        updateTarget_[at]->setEnabled(canMove);
        updateSource_[at]->setEnabled(canMove);
    }
    const bool one = rows.size() == 1;
    const CompareItem* selected = one ? &items_[rows.front()] : nullptr;
    const bool oneSided = selected != nullptr && (selected->kind == CompareItemKind::TargetOnly ||
                                                  selected->kind == CompareItemKind::SourceOnly);
    delete_->setEnabled(oneSided);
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
    unmatch_->setEnabled(!rows.empty());
    // It starts from the target tree's current row: an object pair or a type group.
    const int currentRow = CompareTree::rowOf(target_->currentItem());
    expandAll_->setEnabled(target_->currentItem() != nullptr && currentRow >= 0 &&
                           currentRow < static_cast<int>(items_.size()) &&
                           (items_[currentRow].kind == CompareItemKind::Pair ||
                            items_[currentRow].kind == CompareItemKind::TypeGroup));
    explore_->setEnabled(source_->selectedItems().size() == 1);
    QTreeWidgetItem* current = target_->currentItem();
    previous_->setEnabled(differenceFrom(current, false) != nullptr);
    next_->setEnabled((current == nullptr || one) && differenceFrom(current, true) != nullptr);
    const bool engine = owner_.compare_ != nullptr;
    undo_->setEnabled(engine && owner_.compare_->can_undo());
    redo_->setEnabled(engine && owner_.compare_->can_redo());
}

bool ModelComparePage::updateTarget() { return moveDifferences(true, withGroupsOpened(selectedRows())); }
bool ModelComparePage::updateSource() { return moveDifferences(false, withGroupsOpened(selectedRows())); }

std::vector<int> ModelComparePage::withGroupsOpened(const std::vector<int>& rows) const {
    // A type group moves the rows it holds.
    std::set<int> out;
    std::set<int> groups;
    for (int at : rows) {
        if (at >= 0 && at < static_cast<int>(items_.size()) && items_[at].kind == CompareItemKind::TypeGroup)
            groups.insert(at);
        else
            out.insert(at);
    }
    if (!groups.empty()) {
        for (QTreeWidgetItemIterator it(target_); *it != nullptr; ++it) {
            if (groups.count(CompareTree::rowOf(*it)) == 0) continue;
            for (int c = 0; c < (*it)->childCount(); ++c) out.insert(CompareTree::rowOf((*it)->child(c)));
        }
    }
    return {out.begin(), out.end()};
}

bool ModelComparePage::deleteSelected() {
    const std::vector<int> rows = selectedRows();
    if (rows.size() != 1) return false;
    const CompareItem& row = items_[rows.front()];
    // The empty side opposite the object is carried over: the object goes.
    if (row.kind == CompareItemKind::SourceOnly) return moveDifferences(false, rows, true);
    if (row.kind == CompareItemKind::TargetOnly) return moveDifferences(true, rows, true);
    return false;
}

bool ModelComparePage::moveDifferences(bool intoTarget, const std::vector<int>& rows, bool forceDelete) {
    opf::compare* engine = owner_.compare_.get();
    opf::model* receiving = intoTarget ? owner_.target_ : owner_.comparedModel();
    if (engine == nullptr || receiving == nullptr || rows.empty()) return false;
    // Ids, not the rows' objects: the rows are rebuilt by every change.
    auto objectOf = [this](std::uint32_t id, bool targetSide) -> opf::object* {
        opf::model* m = targetSide ? owner_.target_ : owner_.comparedModel();
        return id != 0 && m != nullptr ? m->find_object(id) : nullptr;
    };
    std::vector<opf::compare_action> actions;
    bool askedDelete = forceDelete;
    bool deleteEmpty = forceDelete;
    for (int at : rows) {
        const CompareItem& row = items_[at];
        if (row.kind == CompareItemKind::DependencyGroup || row.kind == CompareItemKind::Dependency ||
            row.kind == CompareItemKind::TypeGroup)
            continue;
        opf::object* from = objectOf(intoTarget ? row.sourceId : row.targetId, !intoTarget);
        opf::object* to = objectOf(intoTarget ? row.targetId : row.sourceId, intoTarget);
        opf::compare_action action;
        if (row.kind == CompareItemKind::Property || (row.kind == CompareItemKind::Pair && from && to)) {
            if (from == nullptr || to == nullptr) continue;
            if (row.kind == CompareItemKind::Pair) {
                opf::object_node* node = intoTarget ? engine->find_node(to, from) : engine->find_node(from, to);
                if (node == nullptr) continue;
                std::vector<opf::property_node*> properties;
                node->property_nodes(properties);
                for (const opf::property_node* p : properties) {
                    if (p->is_same()) continue;
                    opf::compare_action set;
                    set.kind = opf::compare_action_kind::copy_value;
                    set.source = from;
                    set.target = to;
                    set.property_id = p->property_id();
                    actions.push_back(set);
                }
                continue;
            }
            action.kind = opf::compare_action_kind::copy_value;
            action.source = from;
            action.target = to;
            action.property_id = row.propertyId;
        } else if (from != nullptr) {
            // An object the receiving side lacks goes under the partner of its owner.
            opf::object* owner = engine->counterpart(from->owner(), !intoTarget);
            if (owner == nullptr) continue;
            action.kind = opf::compare_action_kind::insert;
            action.source = from;
            action.target = owner;
        } else if (to != nullptr) {
            if (!askedDelete) {
                askedDelete = true;
                const QString text =
                    intoTarget ? "Exporting an empty source item to a target object can be interpreted as a delete "
                                 "gesture.  Would you like to delete target objects when exporting empty items?"
                               : "Importing an empty target item to a source object can be interpreted as a delete "
                                 "gesture.  Would you like to delete source objects when importing empty items?";
                deleteEmpty = shell::showMessage(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
                              QMessageBox::Yes;
            }
            if (!deleteEmpty) continue;
            action.kind = opf::compare_action_kind::remove;
            action.target = to;
            action.flag = true;
        } else {
            continue;
        }
        actions.push_back(action);
    }
    if (actions.empty()) return false;
    bool done = false;
    {
        opf::transaction_object transaction(receiving, intoTarget ? "Update Target" : "Update Source");
        engine->clear_actions();
        bool queued = true;
        for (const opf::compare_action& a : actions) queued = engine->add_action(a) && queued;
        done = queued && engine->execute_actions(true) && transaction.commit();
        if (!done) engine->clear_actions();
    }
    if (!done) shell::showMessage(QMessageBox::Warning, "Transaction Failed. Rollback done!");
    refill();
    return done;
}

bool ModelComparePage::canMatchRows(int first, int second) const {
    opf::compare* engine = owner_.compare_.get();
    const int count = static_cast<int>(items_.size());
    if (engine == nullptr || first < 0 || second < 0 || first >= count || second >= count) return false;
    const CompareItem* target = &items_[first];
    const CompareItem* source = &items_[second];
    if (target->kind != CompareItemKind::TargetOnly) std::swap(target, source);
    if (target->kind != CompareItemKind::TargetOnly || source->kind != CompareItemKind::SourceOnly) return false;
    const opf::object* a = owner_.target_->find_object(target->targetId);
    const opf::object* b = owner_.comparedModel()->find_object(source->sourceId);
    if (a == nullptr || b == nullptr || a->type() != b->type() || a->owner() == nullptr) return false;
    // Only objects whose parents are partners: a match never moves an object to another owner.
    return engine->counterpart(a->owner(), true) == b->owner();
}

bool ModelComparePage::matchRows(int first, int second) {
    bool matched = false;
    if (canMatchRows(first, second)) {
        const CompareItem* target = &items_[first];
        const CompareItem* source = &items_[second];
        if (target->kind != CompareItemKind::TargetOnly) std::swap(target, source);
        opf::object* a = owner_.target_->find_object(target->targetId);
        opf::object* b = owner_.comparedModel()->find_object(source->sourceId);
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
    if (selectedRows().size() == 1 && !waiting(source_, CompareItemKind::SourceOnly))
        (void)waiting(target_, CompareItemKind::TargetOnly);
    updateButtons();
}

bool ModelComparePage::unmatchSelected() {
    opf::compare* engine = owner_.compare_.get();
    bool any = false;
    for (int at : selectedRows()) {
        const CompareItem row = items_[at];
        if (row.kind != CompareItemKind::Pair || engine == nullptr) continue;
        opf::object* a = owner_.target_->find_object(row.targetId);
        opf::object* b = owner_.comparedModel()->find_object(row.sourceId);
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
    QTreeWidgetItem* to = differenceFrom(target_->currentItem(), forward);
    if (to == nullptr) return;
    // The difference is the one row selected, on both sides.
    target_->clearSelection();
    source_->clearSelection();
    target_->setCurrentItem(to);
    target_->scrollToItem(to);
    if (QTreeWidgetItem* partner = partnerOf(to)) {
        source_->setCurrentItem(partner);
        partner->setSelected(true);
    }
    updateButtons();
}

void ModelComparePage::expandAllDifferences() {
    QTreeWidgetItem* start = target_->currentItem();
    if (start == nullptr) return;
    const shell::WaitCursor wait;
    expandDifferencesBelow(start);
    target_->setCurrentItem(start);
    if (QTreeWidgetItem* partner = partnerOf(start)) source_->setCurrentItem(partner);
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
    layout.sourceTitle = owner_.sourcePath;
    layout.targetTitle = QString::fromStdString(opf::object_name(owner_.target_->as_object()));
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

bool ModelComparePage::onWizardNext() {
    // What was moved into the database's model is scripted on the pages after this one.
    saveSize();
    return true;
}

bool ModelComparePage::onWizardFinish() {
    opf::model* target = owner_.target_;
    // The Model Source keeps the pairs of this compare for the next one
    // and for refreshing; without them the sheet stays open.
    if (owner_.modelSource_ != nullptr && !owner_.recordModelSourcePairs()) return false;
    if (target == nullptr || !target->is_modified()) return true;
    const QString name = QString::fromStdString(opf::object_name(target->as_object()));
    const auto answer = shell::showMessage(QMessageBox::Question,
                                           "Target Model " + name + " was modified. Do you want to save the changes?",
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::No) return true;
    // A failed save keeps the sheet open: the save has told the user why.
    return owner_.saveTarget_ && owner_.saveTarget_();
}

// --- The sheet -------------------------------------------------------------------------

ModelCompareSheet::ModelCompareSheet(opf::model* target, std::function<bool()> saveTarget, QWidget* parent)
    : WizardSheet("Create Model Source", parent), target_(target), saveTarget_(std::move(saveTarget)) {
    setObjectName("modelCompareSheet");
    // The compare page wants room: the sheet may fill the screen.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    shell::SettingsStore& settings = shell::settings();
    matchUsingOwners = settings.readInt("Dialogs", "MatchUsingOwnersModel", 0) == 1;
    compareLocals = settings.readInt("Dialogs", "CompareLocals", 1) == 1;
    matchCaseSensitive = settings.readInt("Dialogs", "MatchCaseSensitiveModel", 0) == 1;
    addModelComparePages();
}

ModelCompareSheet::ModelCompareSheet(opf::object* modelSource, opf::object* compareFilter,
                                     std::function<bool()> saveTarget, QWidget* parent)
    : ModelCompareSheet(modelSource != nullptr ? modelSource->model() : nullptr, std::move(saveTarget), parent) {
    setCaption("Compare with Model Source");
    modelSource_ = modelSource;
    startFilter_ = compareFilter;
}

void ModelCompareSheet::addModelComparePages() {
    select_ = new SelectCompareModelPage(*this);
    options_ = new CnubixModelCompareOptionsPage(*this);
    instances_ = new CnubixModelInstanceFiltersPage(
        instancesChoice, [this] { return readSourceModel(); }, [this] { return target_; }, false);
    run_ = new CompareRunPage(*this);
    compare_page_ = new ModelComparePage(*this);
    addPage(select_);
    addPage(options_);
    addPage(instances_);
    addPage(run_);
    addPage(compare_page_);
    resize(900, 600);
}

ModelCompareSheet::ModelCompareSheet(const QString& caption, opf::model* target, std::function<bool()> saveTarget,
                                     QWidget* parent)
    : WizardSheet(caption, parent), target_(target), saveTarget_(std::move(saveTarget)) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(900, 600);
}

void ModelCompareSheet::addComparePage(bool targetIsModel) {
    compare_page_ = new ModelComparePage(*this, targetIsModel);
    addPage(compare_page_);
}

void ModelCompareSheet::adoptCompare(opf::model* source, std::shared_ptr<opf::compare> compare) {
    release();
    source_ = source;
    compare_ = std::move(compare);
}

ModelCompareSheet::~ModelCompareSheet() { release(); }

void ModelCompareSheet::done(int result) {
    if (compare_page_ != nullptr) compare_page_->saveSize();
    WizardSheet::done(result);
}

opf::model* ModelCompareSheet::comparedModel() const { return relay_ != nullptr ? relay_->proxyModel : source_; }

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
    opf::model* fileModel = relay_ != nullptr ? relay_->sourceModel : source_;
    if (shell::SaveModelSourceCompareInfo(*compare_, modelSource_, relay_.get(), fileModel, false)) return true;
    shell::showMessage(QMessageBox::Warning, "The Model Source cannot record the pairs of this compare.");
    return false;
}

void ModelCompareSheet::release() {
    dropCompare();
    if (source_ != nullptr && !opf::framework::instance().delete_object(source_->as_object())) {
        // The framework keeps a model it cannot close; nothing else holds it.
    }
    source_ = nullptr;
    sourceReadFrom_.clear();
}

opf::model* ModelCompareSheet::readSourceModel() {
    if (source_ != nullptr && sourceReadFrom_ == sourcePath) return source_;
    release();
    // Ids chosen among another model's objects name nothing in this one.
    if (instancesChoice.compareFilter == nullptr) instancesChoice.instanceIds.clear();
    if (sourcePath.isEmpty()) return nullptr;
    source_ = nbx::NBXModel::readModel(QFile::encodeName(sourcePath).toStdString());
    if (source_ != nullptr) sourceReadFrom_ = sourcePath;
    return source_;
}

void compareWithModelSource(opf::object* modelSource) {
    if (modelSource == nullptr || modelSource->model() == nullptr) return;
    opf::model* model = modelSource->model();
    // The first compare filter the source holds: its default.
    opf::object* filter = nullptr;
    for (opf::object* child : modelSource->children())
        if (filter == nullptr && nbx::NBXModelCompareFilter::isModelCompareFilter(child)) filter = child;
    ModelCompareSheet sheet(
        modelSource, filter,
        [model] {
            shell::CMainFrame* frame = shell::mainFrame();
            return frame != nullptr && shell::nubixSingleton::instance().currentModel() == model && frame->saveModel();
        },
        shell::dialogParent());
    if (sheet.startCompare()) shell::runModal(sheet);
}

void installWizards() {
    installModelSourceRefresh();
    shell::registerDeriveModelLauncher([](shell::CMainFrame&, opf::model* model) {
        const shell::nubixSingleton& state = shell::nubixSingleton::instance();
        DeriveModelSheet sheet(model, state.currentModel() == model ? state.currentPath() : QString(),
                               shell::dialogParent());
        if (sheet.start()) shell::runModal(sheet);
    });
    shell::registerCompareWithDatabaseLauncher([](shell::CMainFrame& frame, opf::model* model) {
        DatabaseCompareSheet sheet(
            model,
            [&frame, model] {
                return shell::nubixSingleton::instance().currentModel() == model && frame.saveModel();
            },
            shell::dialogParent());
        if (sheet.start()) shell::runModal(sheet);
    });
    shell::registerCompareWithModelLauncher([](shell::CMainFrame& frame, opf::model* model) {
        ModelCompareSheet sheet(
            model,
            [&frame, model] {
                // The frame saves the current model into its file, in the file's form.
                return shell::nubixSingleton::instance().currentModel() == model && frame.saveModel();
            },
            shell::dialogParent());
        if (sheet.start()) shell::runModal(sheet);
    });
}

}  // namespace qm::wizards
