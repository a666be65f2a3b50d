#include "frame/customize_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "frame/bar_customization.h"
#include "frame/command_bars.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "host/modal_runner.h"

namespace qm::shell {
namespace {

// What the sheet shows for a command: its menu text without mnemonic marks.
QString commandLabel(int id) {
    if (id == command::separator) return QStringLiteral("----");
    if (id == command::undoListPlaceholder) return QStringLiteral("[Undo]");
    if (id == command::redoListPlaceholder) return QStringLiteral("[Redo]");
    if (id == command::zoomCombo) return QStringLiteral("Zoom");
    if (id == command::zoomSlider) return QStringLiteral("Zoom Slider");
    const CommandSpec* spec = findCommand(id);
    return spec != nullptr ? QString::fromUtf8(spec->text).remove('&') : QString::number(id);
}

QString categoryTitle(const BarSpec& menu) { return QString::fromUtf8(menu.title).remove('&'); }

QListWidgetItem* addCommandItem(QListWidget& list, int id) {
    auto* item = new QListWidgetItem(commandLabel(id), &list);
    item->setData(Qt::UserRole, id);
    return item;
}

void runCustomizeSheet(BarCustomization& bars, CustomizeSheet::Page page) {
    CustomizeSheet sheet(bars, dialogParent());
    sheet.setPage(page);
    setCustomizeMode(true);
    runModal(sheet);
    setCustomizeMode(false);
}

}  // namespace

void installCustomizeCommands(CommandRegistry& registry, BarCustomization& bars) {
    registry.setHandler(command::customize, [&bars] { runCustomizeSheet(bars, CustomizeSheet::toolBarsPage); });
    registry.setHandler(command::customizeKeyboard, [&bars] { runCustomizeSheet(bars, CustomizeSheet::keyboardPage); });
}

CustomizeSheet::CustomizeSheet(BarCustomization& bars, QWidget* parent) : QDialog(parent), bars_(bars) {
    setObjectName("customizeSheet");
    setWindowTitle("Customize");
    pages_ = new QTabWidget(this);
    pages_->setObjectName("customizePages");
    pages_->addTab(makeToolBarsPage(), "Toolbars");
    pages_->addTab(makeCommandsPage(), "Commands");
    pages_->addTab(makeKeyboardPage(), "Keyboard");
    pages_->addTab(makeOptionsPage(), "Options");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    resize(560, 420);
}

void CustomizeSheet::setPage(Page page) { pages_->setCurrentIndex(page); }

QWidget* CustomizeSheet::makeToolBarsPage() {
    auto* page = new QWidget;
    barList_ = new QListWidget(page);
    barList_->setObjectName("toolBarList");
    for (const QString& name : bars_.barNames()) {
        auto* item = new QListWidgetItem(name, barList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const QToolBar* bar = bars_.bar(name);
        item->setCheckState(bar != nullptr && !bar->isHidden() ? Qt::Checked : Qt::Unchecked);
    }
    connect(barList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (QToolBar* bar = bars_.bar(item->text())) bar->setVisible(item->checkState() == Qt::Checked);
    });
    auto* reset = new QPushButton("&Reset", page);
    reset->setObjectName("resetBarButton");
    connect(reset, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = barList_->currentItem(); item != nullptr && bars_.resetBar(item->text()))
            fillBarCommands();
    });
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(barList_);
    auto* side = new QVBoxLayout;
    side->addWidget(reset);
    side->addStretch();
    layout->addLayout(side);
    return page;
}

QWidget* CustomizeSheet::makeCommandsPage() {
    auto* page = new QWidget;
    categories_ = new QListWidget(page);
    categories_->setObjectName("categoryList");
    for (const BarSpec& menu : menuTable()) categories_->addItem(categoryTitle(menu));
    commands_ = new QListWidget(page);
    commands_->setObjectName("commandList");
    targetBar_ = new QComboBox(page);
    targetBar_->setObjectName("targetBarBox");
    targetBar_->addItems(bars_.barNames());
    barCommands_ = new QListWidget(page);
    barCommands_->setObjectName("barCommandList");
    add_ = new QPushButton("&Add", page);
    add_->setObjectName("addCommandButton");
    remove_ = new QPushButton("Re&move", page);
    remove_->setObjectName("removeCommandButton");

    connect(categories_, &QListWidget::currentRowChanged, this, [this](int row) { fillCommands(*commands_, row); });
    connect(commands_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The lists' placeholders stand only in menus.
        add_->setEnabled(item != nullptr && BarCustomization::canStandOnToolBar(item->data(Qt::UserRole).toInt()));
    });
    connect(targetBar_, &QComboBox::currentTextChanged, this, [this] { fillBarCommands(); });
    connect(barCommands_, &QListWidget::currentRowChanged, this, [this](int row) { remove_->setEnabled(row >= 0); });
    connect(add_, &QPushButton::clicked, this, [this] {
        const QListWidgetItem* item = commands_->currentItem();
        if (item == nullptr) return;
        const QString bar = targetBar_->currentText();
        std::vector<int> commands = bars_.barCommands(bar);
        // After the command chosen on the bar, else at the end.
        const int at = barCommands_->currentRow();
        commands.insert(at >= 0 ? commands.begin() + at + 1 : commands.end(), item->data(Qt::UserRole).toInt());
        if (bars_.setBarCommands(bar, commands)) fillBarCommands();
        barCommands_->setCurrentRow(at >= 0 ? at + 1 : barCommands_->count() - 1);
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        const int at = barCommands_->currentRow();
        const QString bar = targetBar_->currentText();
        std::vector<int> commands = bars_.barCommands(bar);
        if (at < 0 || at >= static_cast<int>(commands.size())) return;
        commands.erase(commands.begin() + at);
        if (bars_.setBarCommands(bar, commands)) fillBarCommands();
    });

    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel("Categories:", page), 0, 0);
    layout->addWidget(new QLabel("Commands:", page), 0, 1);
    layout->addWidget(targetBar_, 0, 2);
    layout->addWidget(categories_, 1, 0);
    layout->addWidget(commands_, 1, 1);
    layout->addWidget(barCommands_, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    layout->addLayout(buttons, 2, 0, 1, 3);
    add_->setEnabled(false);
    remove_->setEnabled(false);
    categories_->setCurrentRow(0);
    fillBarCommands();
    return page;
}

QWidget* CustomizeSheet::makeKeyboardPage() {
    auto* page = new QWidget;
    keyCategory_ = new QComboBox(page);
    keyCategory_->setObjectName("keyboardCategoryBox");
    for (const BarSpec& menu : menuTable()) keyCategory_->addItem(categoryTitle(menu));
    keyCommands_ = new QListWidget(page);
    keyCommands_->setObjectName("keyboardCommandList");
    currentKeys_ = new QListWidget(page);
    currentKeys_->setObjectName("currentKeysList");
    newKey_ = new QKeySequenceEdit(page);
    newKey_->setObjectName("newKeyEdit");
    assignedTo_ = new QLabel(page);
    assignedTo_->setObjectName("assignedToLabel");
    auto* assign = new QPushButton("&Assign", page);
    assign->setObjectName("assignKeyButton");
    auto* removeKey = new QPushButton("&Remove", page);
    removeKey->setObjectName("removeKeyButton");
    auto* resetAll = new QPushButton("Reset A&ll", page);
    resetAll->setObjectName("resetKeysButton");

    connect(keyCategory_, &QComboBox::currentIndexChanged, this, [this](int index) {
        fillCommands(*keyCommands_, index);
        // Placeholders take no keys: they are no commands.
        for (int row = keyCommands_->count() - 1; row >= 0; --row)
            if (!BarCustomization::canStandOnToolBar(keyCommands_->item(row)->data(Qt::UserRole).toInt()))
                delete keyCommands_->takeItem(row);
        keyCommands_->setCurrentRow(0);
    });
    connect(keyCommands_, &QListWidget::currentRowChanged, this, [this] { fillCurrentKeys(); });
    connect(newKey_, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence& key) {
        const int holder = bars_.commandWithKey(key);
        assignedTo_->setText(holder != 0 ? "Currently assigned to: " + commandLabel(holder) : QString());
    });
    connect(assign, &QPushButton::clicked, this, [this] {
        const int id = chosenKeyboardCommand();
        const QKeySequence key = newKey_->keySequence();
        if (id == 0 || key.isEmpty()) return;
        QList<QKeySequence> keys = bars_.shortcuts(id);
        if (!keys.contains(key)) keys << key;
        bars_.setShortcuts(id, keys);
        newKey_->clear();
        assignedTo_->clear();
        fillCurrentKeys();
    });
    connect(removeKey, &QPushButton::clicked, this, [this] {
        const int id = chosenKeyboardCommand();
        const int row = currentKeys_->currentRow();
        QList<QKeySequence> keys = bars_.shortcuts(id);
        if (id == 0 || row < 0 || row >= keys.size()) return;
        keys.removeAt(row);
        bars_.setShortcuts(id, keys);
        fillCurrentKeys();
    });
    connect(resetAll, &QPushButton::clicked, this, [this] {
        bars_.resetShortcuts();
        fillCurrentKeys();
    });

    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel("Category:", page), 0, 0);
    layout->addWidget(keyCategory_, 1, 0);
    layout->addWidget(new QLabel("Commands:", page), 2, 0);
    layout->addWidget(keyCommands_, 3, 0, 4, 1);
    layout->addWidget(new QLabel("Current Keys:", page), 0, 1);
    layout->addWidget(currentKeys_, 1, 1, 2, 1);
    layout->addWidget(new QLabel("Press New Shortcut Key:", page), 3, 1);
    layout->addWidget(newKey_, 4, 1);
    layout->addWidget(assignedTo_, 5, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(assign);
    buttons->addWidget(removeKey);
    buttons->addWidget(resetAll);
    buttons->addStretch();
    layout->addLayout(buttons, 1, 2, 5, 1);
    keyCategory_->setCurrentIndex(-1);
    keyCategory_->setCurrentIndex(0);
    return page;
}

QWidget* CustomizeSheet::makeOptionsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const struct {
        const char* text;
        const char* name;
        bool CommandBarOptions::*flag;
    } rows[] = {
        {"&Large icons", "largeIconsBox", &CommandBarOptions::largeIcons},
        {"Show Screen&Tips on toolbars", "screenTipsBox", &CommandBarOptions::screenTips},
        {"Show s&hortcut keys in ScreenTips", "shortcutsInTipsBox", &CommandBarOptions::shortcutsInScreenTips},
        {"&Menu animations", "menuAnimationsBox", &CommandBarOptions::menuAnimations},
    };
    for (const auto& row : rows) {
        auto* box = new QCheckBox(row.text, page);
        box->setObjectName(row.name);
        box->setChecked(bars_.options().*row.flag);
        connect(box, &QCheckBox::toggled, this, [this, flag = row.flag](bool on) {
            CommandBarOptions options = bars_.options();
            options.*flag = on;
            bars_.setOptions(options);
        });
        layout->addWidget(box);
    }
    layout->addStretch();
    return page;
}

void CustomizeSheet::fillCommands(QListWidget& list, int category) const {
    list.clear();
    const auto menus = menuTable();
    if (category < 0 || category >= static_cast<int>(menus.size())) return;
    for (int id : menuCommands(menus[static_cast<size_t>(category)])) addCommandItem(list, id);
}

void CustomizeSheet::fillBarCommands() {
    const int row = barCommands_->currentRow();
    barCommands_->clear();
    for (int id : bars_.barCommands(targetBar_->currentText())) addCommandItem(*barCommands_, id);
    barCommands_->setCurrentRow(std::min(row, barCommands_->count() - 1));
}

int CustomizeSheet::chosenKeyboardCommand() const {
    const QListWidgetItem* item = keyCommands_->currentItem();
    return item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
}

void CustomizeSheet::fillCurrentKeys() {
    currentKeys_->clear();
    for (const QKeySequence& key : bars_.shortcuts(chosenKeyboardCommand()))
        currentKeys_->addItem(key.toString(QKeySequence::NativeText));
}

}  // namespace qm::shell
