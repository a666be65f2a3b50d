#include "model_compare_sheet.h"

#include <QFile>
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
#include <QVBoxLayout>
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
#include "host/modal_runner.h"
#include "nbx/compare.h"
#include "nbx/model_compare_filter.h"
#include "nbx/model_id_maps.h"
#include "nbx/object.h"
#include "model_sources/model_source_compare.h"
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

// Red: the two sides differ; green: only the source holds it; blue: only the target.
QColor rowColour(CompareItemKind kind) {
    switch (kind) {
    case CompareItemKind::TargetOnly: return QColor(0, 0, 150);
    case CompareItemKind::SourceOnly: return QColor(0, 150, 0);
    case CompareItemKind::Pair:
    case CompareItemKind::Property: return QColor(255, 0, 0);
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

ModelComparePage::ModelComparePage(ModelCompareSheet& sheet) : WizardPage("Model Compare"), owner_(sheet) {
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto button = [this, tools](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        tools->addWidget(b);
        return b;
    };
    updateTarget_ = button("updateTarget", "Update Target", "Update Target object or property");
    updateSource_ = button("updateSource", "Update Source", "Update Source object or property");
    match_ = button("matchObjects", "Match", "Match objects");
    unmatch_ = button("unmatchObjects", "Unmatch", "Unmatch objects");
    undo_ = button("compareUndo", "Undo", "Undo the last action");
    redo_ = button("compareRedo", "Redo", "Redo the previously undone action");
    QPushButton* previous = button("previousDifference", "Previous Difference", "Previous Difference");
    QPushButton* next = button("nextDifference", "Next Difference", "Next Difference");
    QPushButton* report = button("saveCompareResults", "Save Compare Results to File", "Save Compare Results to File");
    explore_ = button("exploreDifference", "Difference Details...",
                      "Specify a command to show difference details.  Shift+Click to display if hidden.");
    tools->addStretch(1);
    layout->addLayout(tools);
    auto* trees = new QHBoxLayout;
    target_ = new CompareTree("Target Model", this);
    source_ = new CompareTree("Source Model", this);
    target_->setObjectName("targetTree");
    source_->setObjectName("sourceTree");
    // The source model on the left, the target on the right.
    for (CompareTree* tree : {source_, target_}) {
        tree->setMatching([this](int a, int b) { return canMatchRows(a, b); },
                          [this](int a, int b) { (void)matchRows(a, b); });
        trees->addWidget(tree, 1);
    }
    layout->addLayout(trees, 1);

    // The two trees hold the same rows: they scroll, open and close together.
    auto pair = [this](QTreeWidget* from, QTreeWidget* to) {
        connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to->verticalScrollBar(), [this, to](int v) {
            if (syncing_) return;
            syncing_ = true;
            to->verticalScrollBar()->setValue(v);
            syncing_ = false;
        });
        auto mirror = [this, from, to](QTreeWidgetItem* item, bool open) {
            if (syncing_) return;
            const QModelIndex at = from->indexFromItem(item);
            QList<int> path;
            for (QModelIndex i = at; i.isValid(); i = i.parent()) path.prepend(i.row());
            QTreeWidgetItem* other = nullptr;
            for (int row : path) other = other == nullptr ? to->topLevelItem(row) : other->child(row);
            if (other == nullptr) return;
            syncing_ = true;
            other->setExpanded(open);
            syncing_ = false;
        };
        connect(from, &QTreeWidget::itemExpanded, this, [mirror](QTreeWidgetItem* i) { mirror(i, true); });
        connect(from, &QTreeWidget::itemCollapsed, this, [mirror](QTreeWidgetItem* i) { mirror(i, false); });
        connect(from, &QTreeWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    };
    pair(target_, source_);
    pair(source_, target_);

    connect(updateTarget_, &QPushButton::clicked, this, [this] { updateTarget(); });
    connect(updateSource_, &QPushButton::clicked, this, [this] { updateSource(); });
    connect(match_, &QPushButton::clicked, this, [this] { matchSelected(); });
    connect(unmatch_, &QPushButton::clicked, this, [this] { unmatchSelected(); });
    connect(undo_, &QPushButton::clicked, this, [this] { undo(); });
    connect(redo_, &QPushButton::clicked, this, [this] { redo(); });
    connect(previous, &QPushButton::clicked, this, [this] { nextDifference(false); });
    connect(next, &QPushButton::clicked, this, [this] { nextDifference(true); });
    connect(explore_, &QPushButton::clicked, this, [this] {
        CompareDiffExplorer lines(this);
        if (lines.confirm()) (void)exploreDifference(*source_, *target_);
    });
    connect(report, &QPushButton::clicked, this, [this] {
        ModelCompareReportBuilder options(this);
        if (options.confirm()) (void)saveCompareReport();
    });
}

ModelComparePage::~ModelComparePage() {
    if (observing_ && owner_.compare_ != nullptr) owner_.compare_->remove_observer(this);
}

void ModelComparePage::compare_released() {
    observing_ = false;
    items_.clear();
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
    refill();
    return true;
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
    items_.clear();
    if (owner_.compare_ != nullptr) collectCompareItems(owner_.compare_->root_node(), items_);
    fillTrees();
    updateButtons();
}

void ModelComparePage::fillTrees() {
    const int scroll = target_->verticalScrollBar()->value();
    syncing_ = true;
    target_->setUpdatesEnabled(false);
    source_->setUpdatesEnabled(false);
    target_->clear();
    source_->clear();
    std::vector<QTreeWidgetItem*> targetParents;
    std::vector<QTreeWidgetItem*> sourceParents;
    QList<QTreeWidgetItem*> targetTop;
    QList<QTreeWidgetItem*> sourceTop;
    for (int at = 0; at < static_cast<int>(items_.size()); ++at) {
        const CompareItem& row = items_[at];
        auto* t = new QTreeWidgetItem(QStringList{row.targetText});
        auto* s = new QTreeWidgetItem(QStringList{row.sourceText});
        const bool object = row.kind != CompareItemKind::Property;
        const QString objectType = object ? QString::fromStdString(opf::object_type_as_string(row.type)) : QString();
        // The empty side of a one-sided row keeps the plain colour.
        if (row.targetId != 0) t->setForeground(0, rowColour(row.kind));
        if (row.sourceId != 0) s->setForeground(0, rowColour(row.kind));
        for (QTreeWidgetItem* i : {t, s}) {
            i->setData(0, kCompareRowRole, at);
            i->setData(0, kReportTypeRole, object ? "object" : "property");
            if (object) i->setData(0, kReportObjectTypeRole, objectType);
        }
        targetParents.resize(row.depth);
        sourceParents.resize(row.depth);
        if (row.depth == 0) {
            targetTop.append(t);
            sourceTop.append(s);
        } else {
            targetParents.back()->addChild(t);
            sourceParents.back()->addChild(s);
        }
        targetParents.push_back(t);
        sourceParents.push_back(s);
    }
    target_->addTopLevelItems(targetTop);
    source_->addTopLevelItems(sourceTop);
    target_->setUpdatesEnabled(true);
    source_->setUpdatesEnabled(true);
    target_->verticalScrollBar()->setValue(scroll);
    source_->verticalScrollBar()->setValue(scroll);
    syncing_ = false;
}

std::vector<int> ModelComparePage::selectedRows() const {
    std::set<int> rows;
    for (QTreeWidget* tree : {target_, source_})
        for (QTreeWidgetItem* item : tree->selectedItems()) rows.insert(item->data(0, kCompareRowRole).toInt());
    return {rows.begin(), rows.end()};
}

void ModelComparePage::updateButtons() {
    const bool any = !selectedRows().empty();
    updateTarget_->setEnabled(any);
    updateSource_->setEnabled(any);
    match_->setEnabled(target_->currentItem() != nullptr && source_->currentItem() != nullptr);
    explore_->setEnabled(source_->selectedItems().size() == 1);
    unmatch_->setEnabled(any);
    const bool engine = owner_.compare_ != nullptr;
    undo_->setEnabled(engine && owner_.compare_->can_undo());
    redo_->setEnabled(engine && owner_.compare_->can_redo());
}

bool ModelComparePage::updateTarget() { return moveDifferences(true); }
bool ModelComparePage::updateSource() { return moveDifferences(false); }

bool ModelComparePage::moveDifferences(bool intoTarget) {
    opf::compare* engine = owner_.compare_.get();
    opf::model* receiving = intoTarget ? owner_.target_ : owner_.comparedModel();
    const std::vector<int> rows = selectedRows();
    if (engine == nullptr || receiving == nullptr || rows.empty()) return false;
    // Ids, not the rows' objects: the rows are rebuilt by every change.
    auto objectOf = [this](std::uint32_t id, bool targetSide) -> opf::object* {
        opf::model* m = targetSide ? owner_.target_ : owner_.comparedModel();
        return id != 0 && m != nullptr ? m->find_object(id) : nullptr;
    };
    std::vector<opf::compare_action> actions;
    bool askedDelete = false;
    bool deleteEmpty = false;
    for (int at : rows) {
        const CompareItem& row = items_[at];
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

bool ModelComparePage::matchSelected() {
    return matchRows(CompareTree::rowOf(target_->currentItem()), CompareTree::rowOf(source_->currentItem()));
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
    QTreeWidgetItem* at = target_->currentItem();
    QTreeWidgetItem* to = nullptr;
    if (at == nullptr) {
        to = forward ? target_->topLevelItem(0) : target_->topLevelItem(target_->topLevelItemCount() - 1);
    } else {
        to = forward ? target_->itemBelow(at) : target_->itemAbove(at);
    }
    if (to == nullptr) return;
    target_->setCurrentItem(to);
    target_->scrollToItem(to);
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

void ModelCompareSheet::addComparePage() {
    compare_page_ = new ModelComparePage(*this);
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
