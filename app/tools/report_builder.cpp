#include "report_builder.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "controls/wait_cursor.h"
#include "dialogs/help_topics.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "nbx/database.h"
#include "nbx/filters_sorters.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_sorting.h"
#include "nbx/model.h"
#include "opf/meta_attribute.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "report_generation.h"
#include "report_options.h"
#include "types_tree.h"
#include "settings/database_settings.h"
#include "settings/settings_store.h"

namespace qm::tools {
namespace {

const QString kReportingSection = QStringLiteral("Reporting");
const QString kDialogsSection = QStringLiteral("Dialogs");
constexpr int kReportDlgWidth = 643;
constexpr int kReportDlgHeight = 566;
constexpr int kReportFilePathRole = Qt::UserRole + 1;
constexpr int kReportFileIsFolderRole = Qt::UserRole + 2;
constexpr int kReportOptionNumberRole = Qt::UserRole + 3;
constexpr int kReportHelpTopic = 428;

void keepId(QWidget* widget, int id, const char* name) {
    widget->setProperty("controlId", id);
    widget->setObjectName(name);
}

constexpr int kXslFileImage = 37;

// A tree of three check boxes numbered 1 to 3 under a heading, each with its
// picture (none where the position is negative).
QTreeWidget* makeCheckTree(QWidget* parent, const QString& heading, const QStringList& texts,
                           const std::vector<int>& images) {
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderLabels({heading});
    tree->header()->resizeSection(0, 200);
    tree->setRootIsDecorated(false);
    for (int n = 1; n <= texts.size(); ++n) {
        auto* item = new QTreeWidgetItem(tree, {texts[n - 1]});
        item->setData(0, kReportOptionNumberRole, n);
        if (images[std::size_t(n - 1)] >= 0) item->setIcon(0, shell::TypeImage(images[std::size_t(n - 1)]));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
        item->setCheckState(0, Qt::Unchecked);
    }
    return tree;
}

bool isOptionChecked(const QTreeWidget& tree, int number) {
    const QTreeWidgetItem* item = tree.topLevelItem(number - 1);
    return item != nullptr && item->checkState(0) != Qt::Unchecked;
}

opf::meta_filter_ptr attributeIs(std::uint32_t attribute, bool value) {
    return opf::factor(attribute, opf::bool_property(value));
}

}  // namespace

ReportBuilder::ReportBuilder(shell::CMainFrame& frame, opf::model* model, QWidget* parent)
    : QDialog(parent), frame_(frame), model_(model) {
    shell::WaitCursor waiting;
    setObjectName("reportBuilder");
    setWindowTitle("Reports");
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel("Report Files Dir:", this));
    folder_ = new QLabel(this);
    keepId(folder_, 1484, "reportFilesFolder");
    folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderRow->addWidget(folder_, 1);
    browse_ = new QPushButton("Browse...", this);
    keepId(browse_, 1071, "browseReportFiles");
    browse_->setToolTip("Browse for XSL files");
    folderRow->addWidget(browse_);
    layout->addLayout(folderRow);

    auto* panes = new QSplitter(Qt::Horizontal, this);
    panes->setObjectName("reportBuilderSplitter");
    auto* left = new QSplitter(Qt::Vertical, panes);
    files_ = new QTreeWidget(left);
    keepId(files_, 1313, "reportFiles");
    files_->setHeaderLabels({"XSL Report Files"});
    files_->header()->resizeSection(0, 200);
    filters_ = makeCheckTree(left, "Filter XML Data Options",
                             {"Script Properties", "Graphic Objects/Properties", "Template Objects/Properties"}, {37, 6, 90});
    keepId(filters_, 1004, "reportFilters");
    auto* right = new QSplitter(Qt::Vertical, panes);
    const std::uint32_t kind = nbx::NBXModel::databaseType(model);
    types_ = new wizards::CnubixDBTypesTree(kind, true, false, false, nbx::NBXMetaSorting::CaseInsensitive, model, right);
    keepId(types_, 1312, "reportTypesTree");
    types_->setAllPropertiesWhenUnexpanded(false);
    options_ = makeCheckTree(right, "XML Generation Options",
                             {"Local Properties Only", "Current Model Subset Tables/Views Only",
                              "Currently Selected Tables Only"},
                             {-1, 26, -1});
    keepId(options_, 1005, "reportGenerationOptions");
    right->setStretchFactor(0, 4);
    right->setStretchFactor(1, 1);
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 1);
    panes->setStretchFactor(1, 2);
    layout->addWidget(panes, 1);

    showOnlySelected_ = new QCheckBox("Display &Only Selected Options", this);
    keepId(showOnlySelected_, 1486, "showOnlySelectedOptions");
    layout->addWidget(showOnlySelected_);
    auto* caption = new QLabel("Execute Shell Command(s):", this);
    keepId(caption, 1615, "commandsCaption");
    layout->addWidget(caption);
    commands_ = new QPlainTextEdit(this);
    keepId(commands_, 1584, "reportCommandLines");
    commands_->setMaximumHeight(90);
    layout->addWidget(commands_);
    auto* bottom = new QHBoxLayout;
    auto* placeholders = new QLabel("Placeholders: %XmlFile %XslFile %FileName %InstallDir", this);
    keepId(placeholders, 1616, "placeholders");
    placeholders->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bottom->addWidget(placeholders, 1);
    run_ = new QPushButton("Run...", this);
    keepId(run_, 1137, "runReport");
    close_ = new QPushButton("&Close", this);
    keepId(close_, 1, "closeReports");
    close_->setDefault(true);
    bottom->addWidget(run_);
    bottom->addWidget(close_);
    layout->addLayout(bottom);

    // Opening: every data filter on, every option off.
    reportFilesFolder_ = shell::defaultReportFolder("Report Files");
    folder_->setText(reportFilesFolder_);
    ++quiet_;
    for (int i = 0; i < filters_->topLevelItemCount(); ++i) filters_->topLevelItem(i)->setCheckState(0, Qt::Checked);
    --quiet_;
    refreshReportFiles();
    files_->expandAll();
    applyFiltersToTypeTree();
    types_->resetCurrentFilter();
    types_->rebuildFromMetaModel(false, nullptr);
    types_->setModified(false);
    commands_->setPlainText(shell::settings().readString(kReportingSection, "XSLT Shell"));
    commandsChanged_ = false;
    commands_->installEventFilter(this);

    connect(files_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { onReportFileSelected(item); });
    connect(filters_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (quiet_ == 0) onFilterToggled(item);
    });
    connect(options_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int) {
        if (quiet_ == 0) optionsModified_ = true;
    });
    connect(showOnlySelected_, &QCheckBox::toggled, this, &ReportBuilder::onShowOnlySelected);
    connect(commands_, &QPlainTextEdit::textChanged, this, [this] { commandsChanged_ = true; });
    connect(run_, &QPushButton::clicked, this, &ReportBuilder::runReport);
    connect(browse_, &QPushButton::clicked, this, &ReportBuilder::browseFolder);
    connect(close_, &QPushButton::clicked, this, &ReportBuilder::closeDialog);

    // A modal dialog keeps the frame's F1 from running: it answers with its own topic.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [] {
        if (!shell::openHelpTopic(kReportHelpTopic)) {
            // The user was told.
        }
    });

    const int width = shell::settings().readInt(kDialogsSection, "ReportDlgSizeX");
    const int height = shell::settings().readInt(kDialogsSection, "ReportDlgSizeY");
    savedSize_ = QSize(width, height);
    resize(width > 0 ? width : kReportDlgWidth, height > 0 ? height : kReportDlgHeight);
}

ReportBuilder::~ReportBuilder() = default;

QTreeWidgetItem* ReportBuilder::fileItem(const QString& path) const {
    for (QTreeWidgetItemIterator it(files_); *it != nullptr; ++it)
        if ((*it)->data(0, kReportFilePathRole).toString() == path) return *it;
    return nullptr;
}

void ReportBuilder::savePendingOptions() {
    if (!currentXslFile_.isEmpty() && (optionsModified_ || types_->modified())) {
        ReportOptions options;
        (void)types_->collectFilterItem(options.selection);
        options.localPropertiesOnly = isOptionChecked(*options_, 1);
        options.modelSubsetTablesOnly = isOptionChecked(*options_, 2);
        options.selectedTablesOnly = isOptionChecked(*options_, 3);
        QString error;
        if (!saveReportOptions(currentXslFile_, options, model_->meta_model(), &error))
            shell::showMessage(QMessageBox::Warning, error);
    }
    optionsModified_ = false;
    types_->setModified(false);
}

void ReportBuilder::refreshReportFiles() {
    savePendingOptions();
    ++quiet_;
    files_->clear();
    --quiet_;
    addReportFiles(nullptr, reportFilesFolder_);
    files_->setCurrentItem(nullptr);
    currentXslFile_.clear();
    run_->setEnabled(false);
}

void ReportBuilder::addReportFiles(QTreeWidgetItem* parent, const QString& folder) {
    const QDir dir(folder);
    auto add = [this, parent](const QString& text, const QString& path, bool isFolder) {
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(files_, {text});
        item->setData(0, kReportFilePathRole, path);
        item->setData(0, kReportFileIsFolderRole, isFolder);
        item->setIcon(0, shell::TypeImage(isFolder ? shell::kFolderImage : kXslFileImage));
        return item;
    };
    // Case does not matter for the ending, as users of report folders expect.
    for (const QFileInfo& file : dir.entryInfoList({"*.xsl"}, QDir::Files, QDir::Name))
        add(file.fileName(), file.absoluteFilePath(), false);
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The pictures a report writes beside itself.
        if (sub.fileName() == "images") continue;
        const QString path = sub.absoluteFilePath() + '/';
        addReportFiles(add(sub.fileName(), path, true), path);
    }
}

void ReportBuilder::onReportFileSelected(QTreeWidgetItem* item) {
    if (quiet_ > 0) return;
    savePendingOptions();
    currentXslFile_.clear();
    if (item == nullptr || item->data(0, kReportFileIsFolderRole).toBool()) {
        types_->setSiblingsCheck(types_->topLevelItem(0), false);
        ++quiet_;
        for (int i = 0; i < options_->topLevelItemCount(); ++i) options_->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        --quiet_;
    } else {
        currentXslFile_ = item->data(0, kReportFilePathRole).toString();
        ReportOptions stored;
        (void)readReportOptions(currentXslFile_, stored, model_->meta_model());
        showSelection(stored.selection);
        const bool set[] = {stored.localPropertiesOnly, stored.modelSubsetTablesOnly, stored.selectedTablesOnly};
        ++quiet_;
        for (int i = 0; i < 3; ++i) options_->topLevelItem(i)->setCheckState(0, set[i] ? Qt::Checked : Qt::Unchecked);
        --quiet_;
    }
    optionsModified_ = false;
    types_->setModified(false);
    run_->setEnabled(!currentXslFile_.isEmpty());
}

void ReportBuilder::rebuildTypesOneLevel() {
    types_->clear();
    types_->resetCurrentFilter();
    types_->rebuildFromMetaModel(false, nullptr);
}

void ReportBuilder::showSelection(const opf::meta_types_filter::filter_item& selection) {
    if (showOnlySelected_->isChecked()) {
        types_->clear();
        types_->setPropertiesOnlyIfFiltered(true);
        types_->rebuildWithFilter(true, &selection);
        types_->expandAll();
        types_->setSiblingsCheck(types_->topLevelItem(0), true);
        types_->setPropertiesOnlyIfFiltered(false);
    } else if (selection.type != 0) {
        types_->applyFilter(selection);
    } else {
        types_->setSiblingsCheck(types_->topLevelItem(0), false);
    }
}

void ReportBuilder::applyFiltersToTypeTree() {
    const opf::object* database = nbx::NBXModel::database(model_);
    const std::uint32_t kind = database != nullptr ? database->type() : 0;
    opf::meta_filter_ptr filter = database != nullptr && nbx::NBXDatabase::isDatabaseObject(kind)
                                      ? nbx::NBXDatabase::databaseMetaFilter1(kind)
                                      : attributeIs(nbx::meta_attr::database_object, true);
    filter = opf::either(std::move(filter), attributeIs(nbx::meta_attr::modeling_concept, true));
    filter = opf::either(std::move(filter), attributeIs(opf::meta_attr::internal, true));
    filter = opf::both(std::move(filter), opf::negate(attributeIs(opf::meta_attr::non_persistent, true)));
    filter = opf::both(std::move(filter), opf::negate(attributeIs(nbx::meta_attr::reporting_object, false)));
    filter = opf::both(std::move(filter), opf::negate(attributeIs(opf::meta_attr::deprecated, true)));
    filter = opf::either(std::move(filter), attributeIs(nbx::meta_attr::reporting_object, true));
    filter = nbx::NBXFiltersSorters::addMiscFilters(std::move(filter), isOptionChecked(*filters_, 1),
                                                    isOptionChecked(*filters_, 2), isOptionChecked(*filters_, 3));
    filter = opf::either(std::move(filter), std::make_unique<opf::user_defined_meta_filter>());
    types_->setObjectMetaFilter(std::move(filter));
    types_->setMetaModel(&model_->meta_model());
}

void ReportBuilder::onFilterToggled(QTreeWidgetItem* item) {
    applyFiltersToTypeTree();
    opf::meta_types_filter::filter_item selection;
    (void)types_->collectFilterItem(selection);
    selection = opf::meta_types_filter(selection).top_item();
    const bool wasModified = types_->modified();
    if (!showOnlySelected_->isChecked()) rebuildTypesOneLevel();
    showSelection(selection);
    types_->setModified(wasModified);
    // Unchecking can drop types from the stored selection.
    if (item->checkState(0) == Qt::Unchecked) optionsModified_ = true;
}

void ReportBuilder::onShowOnlySelected(bool on) {
    opf::meta_types_filter::filter_item selection;
    (void)types_->collectFilterItem(selection);
    selection = opf::meta_types_filter(selection).top_item();
    const bool wasModified = types_->modified();
    if (!on) rebuildTypesOneLevel();
    showSelection(selection);
    types_->setModified(wasModified);
}

void ReportBuilder::runReport() {
    if (currentXslFile_.isEmpty()) return;
    savePendingOptions();
    ReportRequest request;
    request.xslFile = currentXslFile_;
    (void)types_->collectFilterItem(request.selection);
    request.selection = opf::meta_types_filter(request.selection).top_item();
    request.localPropertiesOnly = isOptionChecked(*options_, 1);
    request.modelSubsetTablesOnly = isOptionChecked(*options_, 2);
    request.selectedTablesOnly = isOptionChecked(*options_, 3);
    request.commandLines = commands_->toPlainText();
    (void)generateModelReport(frame_, model_, request, this);
}

void ReportBuilder::browseFolder() {
    QFileDialog dialog(this, "Browse for XSL files", reportFilesFolder_);
    dialog.setObjectName("reportFilesFolderPrompt");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (shell::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString chosen = dialog.selectedFiles().first();
    if (!chosen.endsWith('/')) chosen += '/';
    reportFilesFolder_ = chosen;
    refreshReportFiles();
    files_->expandAll();
    shell::setReportFolder("Report Files", reportFilesFolder_);
    folder_->setText(reportFilesFolder_);
}

bool ReportBuilder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == commands_ && event->type() == QEvent::FocusOut) storeCommands();
    if (watched == commands_ && event->type() == QEvent::FocusIn) commandsChanged_ = false;
    return QDialog::eventFilter(watched, event);
}

// The wheel turned where nothing else scrolls scrolls the type tree.
void ReportBuilder::wheelEvent(QWheelEvent* event) {
    QScrollBar* bar = types_->verticalScrollBar();
    const int steps = event->angleDelta().y() / 120;
    bar->setValue(bar->value() - steps * 3 * bar->singleStep());
    event->accept();
}

void ReportBuilder::storeCommands() {
    if (!commandsChanged_) return;
    commandsChanged_ = false;
    shell::setReportingString("XSLT Shell", commands_->toPlainText());
}

void ReportBuilder::closeDialog() {
    savePendingOptions();
    if (width() != savedSize_.width()) shell::settings().writeInt(kDialogsSection, "ReportDlgSizeX", width());
    if (height() != savedSize_.height()) shell::settings().writeInt(kDialogsSection, "ReportDlgSizeY", height());
    accept();
}

}  // namespace qm::tools
