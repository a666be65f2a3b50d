#include "dialogs/options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "application/nubix_singleton.h"
#include "autosave/autosave_timer.h"
#include "dialogs/help_topics.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_sorting.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "nbx/relation_options.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "settings/settings_store.h"
#include "settings/settings_table.h"

namespace qm::shell {
namespace {

constexpr std::uint32_t kSaveUndoStack = 1341;
constexpr std::uint32_t kSaveNumTransactions = 1342;
constexpr std::uint32_t kSortUdpsAlphabetically = 1382;
constexpr std::uint32_t kDisplayOnlyUdpsWithValue = 1383;

// A row of the Prompts page: its "Dialogs" value, and whether the row is
// checked when the value is 1 (an "ask" row is checked while its don't-ask
// value is 0).
struct PromptRow {
    const char* text;
    const char* value;
    bool checkedWhenSet;
};

constexpr auto kPromptRows = std::to_array<PromptRow>({
    {"Meaning of Delete Table/View on Diagram", "DontAskOnTableDelete", false},
    {"Show Auto Layout Dialog after RE", "HideAutoLayoutAfterRE", false},
    {"Ask if Compare Import means Delete", "DontAskOnImportDelete", false},
    {"Ask if Compare Export Means Delete", "DontAskOnExportDelete", false},
    {"Ask About FK Delete on Relation Delete", "DontAskAboutDeleteFKs", false},
    {"Ask About Removing Column From Key on Invalid Datatype Change", "AskRemoveColumnFromKeys", false},
    {"Warn about too many Used By items", "DontWarnUsedByItems", false},
    {"Show Summary Dialog after RE", "Hide RE Summary Dlg", false},
    {"Infer Join Indexes, Keys and/or Relations After RE", "Infer After RE", true},
    {"Show Infer Dialog after RE", "Hide Infer Dlg", false},
    {"Run Explorer List Wizard to create new Explorer List", "ExplrListWzrd", true},
    {"Run Model Subset Wizard to create new Model Subset", "MdlSbstWzrd", true},
    {"Skip Filter Instances Page of Compare", "SkipCompareInstancePage", true},
});

struct TooltipRow {
    const char* group;
    const char* text;
    const char* name;
};

constexpr auto kTooltipRows = std::to_array<TooltipRow>({
    {"Diagram Tooltips", "&Show Tooltips", "ShowTooltips"},
    {"Diagram Tooltips", "Show &Definition", "ShowTooltipDefs"},
    {"Diagram Tooltips", "Show &Comment", "ShowTooltipCmt"},
    {"Diagram Tooltips", "Show &Note", "ShowTooltipNote"},
    {"Diagram Tooltips", "Show Why &Incomplete", "ShowTooltipIncomplete"},
    {"Diagram Tooltips", "Show &Keyboard Options", "ShowTooltipKbd"},
    {"Property Page Tooltips", "&Show Tooltips", "ShowPropPageTooltips"},
    {"Property Page Tooltips", "Property &Definition", "ShowTooltipPropPageDefs"},
    {"Property Page Tooltips", "&Origin of Property Value", "ShowTooltipPropPageOrigins"},
    {"Explorer Tooltips", "&Show Tooltips", "ShowExpTooltips"},
    {"Explorer Tooltips", "Show &Definition", "ShowExpTooltipDefs"},
    {"Explorer Tooltips", "Show &Comment", "ShowExpTooltipCmt"},
    {"Explorer Tooltips", "Show &Note", "ShowExpTooltipNote"},
    {"Explorer Tooltips", "Show Why &Incomplete", "ShowExpTooltipIncomplete"},
    {"Explorer Tooltips", "Show &Keyboard Options", "ShowExpTooltipKbd"},
});

// The number a field holds; text that is not a number counts as 0.
int numberIn(const QLineEdit* field) {
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

QRadioButton* radioIn(QWidget* parent, QLayout* layout, const char* text, const char* name) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

opf::model* optionsModel() { return nubixSingleton::instance().currentModel(); }

// The help topic each page opens on F1, in the order of the pages; the
// Modeling page has none of its own and opens the default topic.
constexpr std::array<int, 5> kPageHelpTopics = {434, 0, 432, 433, 432};

}  // namespace

OptionsDialog::OptionsDialog(Page start, QWidget* parent) : QDialog(parent) {
    setObjectName("optionsDialog");
    setWindowTitle("Options Dialog");
    tabs_ = new QTabWidget(this);
    tabs_->addTab(makeExplorerPage(), "Model Explorer");
    tabs_->addTab(makeModelingPage(), "Modeling");
    tabs_->addTab(makeTooltipsPage(), "Tooltips");
    tabs_->addTab(makePromptsPage(), "Prompts");
    tabs_->addTab(makeWorkspacePage(), "Workspace");
    for (int page = 0; page < tabs_->count(); ++page)
        setHelpContext(*tabs_->widget(page), kPageHelpTopics[std::size_t(page)]);
    tabs_->setCurrentIndex(start);
    // A modal sheet keeps the frame's F1 from running: the sheet answers it
    // with the topic of the page shown.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] {
        if (!openHelpTopic(helpContextOf(tabs_->currentWidget()))) {
            // The user was told.
        }
    });
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
    applyButton_ = buttons->button(QDialogButtonBox::Apply);
    applyButton_->setObjectName("apply");
    applyButton_->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(applyButton_, &QAbstractButton::clicked, this, [this] {
        apply();
        applyButton_->setEnabled(false);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
}

int OptionsDialog::currentPage() const { return tabs_->currentIndex(); }

void OptionsDialog::enableApply() { applyButton_->setEnabled(true); }

QCheckBox* OptionsDialog::settingBox(QWidget* page, const char* text, const char* section, const char* name,
                                     int checkedValue) {
    auto* box = new QCheckBox(text, page);
    box->setObjectName(name);
    box->setChecked(settings().readInt(section, name) == checkedValue);
    connect(box, &QAbstractButton::clicked, this, &OptionsDialog::enableApply);
    boxes_.push_back({box, section, name});
    return box;
}

QWidget* OptionsDialog::makeExplorerPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* objects = new QGroupBox("Sort Objects", page);
    auto* objectsLayout = new QVBoxLayout(objects);
    // Radio buttons in the order of the values they stand for.
    objectSort_ = {radioIn(objects, objectsLayout, "Alphabetically", "sortObjects0"),
                   radioIn(objects, objectsLayout, "Generation", "sortObjects1")};
    auto* columns = new QGroupBox("Sort Columns", page);
    auto* columnsLayout = new QVBoxLayout(columns);
    columnSort_ = {radioIn(columns, columnsLayout, "Alphabetically", "sortColumns0"),
                   radioIn(columns, columnsLayout, "Generation Order", "sortColumns1"),
                   radioIn(columns, columnsLayout, "Sync with Active Diagram", "sortColumns2"),
                   radioIn(columns, columnsLayout, "Pk/Non-Pk", "sortColumns3")};
    const int objectSort = settings().readInt("Explorer", "SortObjects") == 1 ? 1 : 0;
    objectSort_[std::size_t(objectSort)]->setChecked(true);
    const int columnSort = settings().readInt("Explorer", "SortColumns");
    columnSort_[std::size_t(columnSort >= 0 && columnSort <= 3 ? columnSort : 2)]->setChecked(true);
    for (QRadioButton* button : objectSort_)
        connect(button, &QAbstractButton::clicked, this, &OptionsDialog::enableApply);
    for (QRadioButton* button : columnSort_)
        connect(button, &QAbstractButton::clicked, this, &OptionsDialog::enableApply);
    layout->addWidget(objects);
    layout->addWidget(columns);
    layout->addWidget(
        settingBox(page, "Display &Active Diagram Objects Only", "Explorer", "DisplayOnlyDiagramTables", 1));
    layout->addWidget(settingBox(page, "Display Graphics Objects", "Explorer", "DisplayGraphicObjects", 1));
    layout->addWidget(settingBox(page, "Display &Note Hint", "Explorer", "DisplayNoteHint", 1));
    layout->addWidget(settingBox(page, "Display &Schema Name", "Explorer", "DisplaySchemaPrefix", 1));
    layout->addWidget(settingBox(page, "Sort C&ategories", "Explorer", "SortCategoriesAlpha", 1));
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::makeModelingPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    autoDeleteFKs_ = new QCheckBox("&Auto Delete FK Columns when Parent Key Removed", page);
    autoDeleteFKs_->setObjectName("autoDeleteFKs");
    autoDeleteFKs_->setChecked(nbx::NBXRelationOptions::autoDeleteFKs());
    connect(autoDeleteFKs_, &QAbstractButton::clicked, this, &OptionsDialog::enableApply);
    removeFKsFromPK_ = new QCheckBox("&Remove FK Columns From Child PK When Change to non-Identifying Relation", page);
    removeFKsFromPK_->setObjectName("removeFKsFromPK");
    removeFKsFromPK_->setChecked(nbx::NBXRelationOptions::autoRemoveFKsFromPK());
    setFKsToNull_ = new QCheckBox("&Set FK Column(s) to Nulls Allowed when Rel Changes to Allow Nulls/Optional", page);
    setFKsToNull_->setObjectName("setFKsToNull");
    setFKsToNull_->setChecked(nbx::NBXRelationOptions::autoSetFKsToNull());
    layout->addWidget(autoDeleteFKs_);
    layout->addWidget(removeFKsFromPK_);
    layout->addWidget(setFKsToNull_);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::makeTooltipsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    QGroupBox* group = nullptr;
    QVBoxLayout* groupLayout = nullptr;
    for (const TooltipRow& row : kTooltipRows) {
        if (group == nullptr || group->title() != row.group) {
            group = new QGroupBox(row.group, page);
            groupLayout = new QVBoxLayout(group);
            layout->addWidget(group);
        }
        groupLayout->addWidget(settingBox(group, row.text, "Settings", row.name, 1));
    }
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::makePromptsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Confirmation Messages:", page));
    prompts_ = new QListWidget(page);
    prompts_->setObjectName("prompts");
    for (const PromptRow& row : kPromptRows) {
        auto* item = new QListWidgetItem(row.text, prompts_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool set = settings().readInt("Dialogs", row.value) == 1;
        item->setCheckState(set == row.checkedWhenSet ? Qt::Checked : Qt::Unchecked);
    }
    connect(prompts_, &QListWidget::itemChanged, this, &OptionsDialog::enableApply);
    layout->addWidget(prompts_);
    return page;
}

QWidget* OptionsDialog::makeWorkspacePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    transactionsShown_ = new QLineEdit(page);
    transactionsShown_->setObjectName("transactionsShown");
    transactionsShown_->setText(
        QString::number(settings().readInt("Settings", "NumberOfTransactionDisplayedInTransactionHistory")));
    form->addRow("Number of transactions displayed:", transactionsShown_);
    layout->addLayout(form);
    layout->addWidget(settingBox(page, "Display Highlight on Mouse Rollover", "Settings", "Rollover Highlighting", 1));

    autoBackup_ = new QCheckBox("&Auto Backup", page);
    autoBackup_->setObjectName("autoBackup");
    autoBackup_->setChecked(settings().readInt("Settings", "AutoSave") != 0);
    backupInterval_ = new QLineEdit(QString::number(settings().readInt("Settings", "AutoSaveTime")), page);
    backupInterval_->setObjectName("backupInterval");
    backupInterval_->setValidator(new QIntValidator(0, 99999, backupInterval_));  // digits only
    auto* interval = new QHBoxLayout;
    interval->addWidget(new QLabel("Save Interval:", page));
    interval->addWidget(backupInterval_);
    interval->addWidget(new QLabel("mins", page));
    layout->addWidget(autoBackup_);
    layout->addLayout(interval);
    connect(autoBackup_, &QAbstractButton::clicked, this, [this] {
        updateWorkspaceStates();
        enableApply();
    });
    for (QLineEdit* field : {transactionsShown_, backupInterval_})
        connect(field, &QLineEdit::textEdited, this, [this] {
            workspaceEdited_ = true;
            enableApply();
        });

    // The current model's own options.
    auto* model = new QGroupBox("Model", page);
    auto* modelLayout = new QVBoxLayout(model);
    saveHistory_ = new QCheckBox("&Save Model Change History", model);
    saveHistory_->setObjectName("saveHistory");
    allTransactions_ = radioIn(model, modelLayout, "A&ll Transactions", "allTransactions");
    modelLayout->insertWidget(0, saveHistory_);
    someTransactions_ = radioIn(model, modelLayout, "&Number of Transactions:", "someTransactions");
    transactionCount_ = new QLineEdit(model);
    transactionCount_->setObjectName("transactionCount");
    modelLayout->addWidget(transactionCount_);
    udpsAlphabetical_ = radioIn(model, modelLayout, "&Alphabetical", "udpsAlphabetical");
    udpsAsCreated_ = radioIn(model, modelLayout, "Order C&reated", "udpsAsCreated");
    auto* udpOrder = new QButtonGroup(model);
    udpOrder->addButton(udpsAlphabetical_);
    udpOrder->addButton(udpsAsCreated_);
    udpsWithValueOnly_ = new QCheckBox("&Only display if has value", model);
    udpsWithValueOnly_->setObjectName("udpsWithValueOnly");
    modelLayout->addWidget(udpsWithValueOnly_);
    layout->addWidget(model);
    layout->addStretch();
    if (opf::model* m = optionsModel()) {
        const opf::object& root = *m->as_object();
        saveHistory_->setChecked(opf::value_of<bool>(root, kSaveUndoStack, false));
        const int count = opf::value_of<std::int32_t>(root, kSaveNumTransactions, 0);
        allTransactions_->setChecked(count == 0);
        someTransactions_->setChecked(count > 0);
        if (count > 0) transactionCount_->setText(QString::number(count));
        udpsAlphabetical_->setChecked(opf::value_of<bool>(root, kSortUdpsAlphabetically, false));
        udpsAsCreated_->setChecked(!udpsAlphabetical_->isChecked());
        udpsWithValueOnly_->setChecked(opf::value_of<bool>(root, kDisplayOnlyUdpsWithValue, false));
    }
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             saveHistory_, allTransactions_, someTransactions_, udpsAlphabetical_, udpsAsCreated_, udpsWithValueOnly_})
        connect(button, &QAbstractButton::clicked, this, [this] {
            updateWorkspaceStates();
            enableApply();
        });
    connect(transactionCount_, &QLineEdit::textEdited, this, [this] {
        workspaceEdited_ = true;
        enableApply();
    });
    model->setEnabled(optionsModel() != nullptr);
    updateWorkspaceStates();
    return page;
}

void OptionsDialog::updateWorkspaceStates() {
    backupInterval_->setEnabled(autoBackup_->isChecked());
    allTransactions_->setEnabled(saveHistory_->isChecked());
    someTransactions_->setEnabled(saveHistory_->isChecked());
    transactionCount_->setEnabled(saveHistory_->isChecked() && someTransactions_->isChecked());
}

void OptionsDialog::apply() {
    const int activeDiagramOnly = settings().readInt("Explorer", "DisplayOnlyDiagramTables");
    applyExplorer();
    for (const SettingBox& entry : boxes_) {
        const int value = entry.box->isChecked() ? 1 : 0;
        if (settings().readInt(entry.section, entry.name) != value)
            settings().writeInt(entry.section, entry.name, value);
    }
    applyModeling();
    applyPrompts();
    applyWorkspace();
    applyModelOptions();
    // The model explorer follows its options.
    if (CMainFrame* frame = mainFrame()) {
        ModelExplorer* explorer = frame->modelExplorer();
        explorer->objectsModel()->setSortOptions(explorerSortOptionsFromSettings());
        // The note hint, the schema prefix and the graphic objects show at once.
        explorer->contextMenu()->applyDisplayOptions();
        // Only a changed value refilters: Auto Go To may hold the limit on meanwhile.
        if (const int now = settings().readInt("Explorer", "DisplayOnlyDiagramTables"); now != activeDiagramOnly)
            explorer->contextMenu()->setActiveDiagramObjectsOnly(now == 1);
        explorer->refresh();
    }
}

void OptionsDialog::applyExplorer() {
    SettingsStore& store = settings();
    for (std::size_t i = 0; i < objectSort_.size(); ++i)
        if (objectSort_[i]->isChecked() && store.readInt("Explorer", "SortObjects") != int(i))
            store.writeInt("Explorer", "SortObjects", int(i));
    for (std::size_t i = 0; i < columnSort_.size(); ++i)
        if (columnSort_[i]->isChecked() && store.readInt("Explorer", "SortColumns") != int(i))
            store.writeInt("Explorer", "SortColumns", int(i));
}

void OptionsDialog::applyModeling() {
    const bool autoDelete = autoDeleteFKs_->isChecked();
    if (autoDelete != nbx::NBXRelationOptions::autoDeleteFKs()) {
        nbx::NBXRelationOptions::setAutoDeleteFKs(autoDelete);
        settings().writeInt("Dialogs", "DontAutoDeleteFKs", autoDelete ? 0 : 1);
    }
    // Always written: the store passes both on to the relation rules.
    settings().writeInt("Dialogs", "AutoRemoveFKsFromPK", removeFKsFromPK_->isChecked() ? 1 : 0);
    settings().writeInt("Dialogs", "AutoSetFKsToNull", setFKsToNull_->isChecked() ? 1 : 0);
}

void OptionsDialog::applyPrompts() {
    SettingsStore& store = settings();
    for (int i = 0; i < prompts_->count(); ++i) {
        const PromptRow& row = kPromptRows[std::size_t(i)];
        const bool checked = prompts_->item(i)->checkState() == Qt::Checked;
        const bool set = store.readInt("Dialogs", row.value) == 1;
        if ((set == row.checkedWhenSet) == checked) continue;
        if (row.checkedWhenSet) {
            store.writeInt("Dialogs", row.value, checked ? 1 : 0);
        } else {
            store.writeInt("Dialogs", row.value, checked ? 0 : 1);  // a checked ask row: do ask
        }
    }
}

void OptionsDialog::applyWorkspace() {
    SettingsStore& store = settings();
    const int shown = numberIn(transactionsShown_);
    if (shown != 0 && shown != store.readInt("Settings", "NumberOfTransactionDisplayedInTransactionHistory"))
        store.writeInt("Settings", "NumberOfTransactionDisplayedInTransactionHistory", shown);
    // The autosave timer follows at once: switched off it stops, switched on
    // it starts, and a new interval restarts it.
    CMainFrame* frame = mainFrame();
    const bool backup = autoBackup_->isChecked();
    if (backup != (store.readInt("Settings", "AutoSave") != 0)) {
        store.writeInt("Settings", "AutoSave", backup ? 1 : 0);
        if (frame != nullptr && !backup) frame->autoSaveTimer().stop();
        if (frame != nullptr && backup && !frame->autoSaveTimer().isRunning())
            frame->SetAutoSaveTime(store.readInt("Settings", "AutoSaveTime"));
    }
    if (workspaceEdited_) {
        if (frame != nullptr) {
            frame->SetAutoSaveTime(numberIn(backupInterval_));
        } else {
            store.writeInt("Settings", "AutoSaveTime", autoSaveMinutesFrom(numberIn(backupInterval_)));
        }
    }
    workspaceEdited_ = false;
}

void OptionsDialog::applyModelOptions() {
    opf::model* m = optionsModel();
    if (m == nullptr) return;
    opf::object* root = m->as_object();
    const bool saveHistory = saveHistory_->isChecked();
    const int storedCount = opf::value_of<std::int32_t>(*root, kSaveNumTransactions, 0);
    int count = storedCount;
    if (saveHistory) count = allTransactions_->isChecked() ? 0 : numberIn(transactionCount_);
    const bool historyChanged = saveHistory != opf::value_of<bool>(*root, kSaveUndoStack, false);
    const bool countChanged = saveHistory && count != storedCount;
    const bool alphabeticalChanged =
        udpsAlphabetical_->isChecked() != opf::value_of<bool>(*root, kSortUdpsAlphabetically, false);
    const bool valueOnlyChanged =
        udpsWithValueOnly_->isChecked() != opf::value_of<bool>(*root, kDisplayOnlyUdpsWithValue, false);
    if (!historyChanged && !countChanged && !alphabeticalChanged && !valueOnlyChanged) return;
    opf::transaction_object transaction(m, "Save Workspace Options");
    bool ok = true;
    if (historyChanged) ok = ok && root->set_property(kSaveUndoStack, opf::bool_property(saveHistory));
    if (countChanged) ok = ok && root->set_property(kSaveNumTransactions, opf::int_property(count));
    if (alphabeticalChanged)
        ok = ok && root->set_property(kSortUdpsAlphabetically, opf::bool_property(udpsAlphabetical_->isChecked()));
    if (valueOnlyChanged)
        ok = ok && root->set_property(kDisplayOnlyUdpsWithValue, opf::bool_property(udpsWithValueOnly_->isChecked()));
    if (ok && !transaction.commit()) {
        // Refused at the end: the transaction is rolled back and the model keeps its options.
    }
}

}  // namespace qm::shell
