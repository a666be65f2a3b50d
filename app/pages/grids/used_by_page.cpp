#include "used_by_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "explorer/used_by_tree.h"
#include "framework/page_ids.h"
#include "hyperlink.h"
#include "framework/prop_edit_bar.h"
#include "host/ask_ok_cancel_dialog.h"
#include "nbx/display_choices.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "page_body.h"
#include "settings/settings_store.h"

namespace qm::pages::grids {

namespace {
constexpr int usedByTreeControl = 1600;
constexpr int linkControl = 1621;
constexpr int maxItemsControl = 1584;
constexpr int expandAllCommand = 32888;
constexpr int uncheckAllCommand = 33288;
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kDialogsSection = "Dialogs";
constexpr const char* kMaxItemsSetting = "UsedByMax";
constexpr const char* kDontWarnSetting = "DontWarnUsedByItems";
constexpr int kDefaultMaxItems = 2000;

// The property that makes objects use an object of each type.
struct UseProperty {
    std::uint32_t targetType;
    std::uint32_t userType;  // 0: a user of any type
    std::uint32_t propertyId;
};
constexpr UseProperty kUseProperties[] = {
    {9, 0, 54},       // Schema: "Schema"
    {37, 0, 131},     // Tablespace: "Default Tablespace"
    {44, 0, 573},     // Valid Values List: "Valid Values"
    {55, 0, 236},     // Type: "Datatype"
    {73, 0, 814},     // Default Template: "Column Default"
    {187, 0, 737},    // Partition Scheme: "Dataspace"
    {192, 0, 737},    // Filegroup: "Dataspace"
    {344, 37, 748},   // Tablespace Group of a tablespace: "GROUP"
    {344, 26, 748},   // ... of a tablespace template
    {344, 193, 1303}, // ... of a user: "Temporary Tablespace"
    {344, 335, 1303}, // ... of a user template
    {345, 0, 1375},   // Profile: "Profile"
};

// A number as typed, read whole: digits with a sign and blanks around.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> usedByUseProperty(const opf::object* target, const opf::object* user) {
    if (target == nullptr || user == nullptr) return std::nullopt;
    if (nbx::diagrams::NBXDisplayChoices::isTemplateType(target->type())) return 0;
    for (const UseProperty& use : kUseProperties)
        if (use.targetType == target->type() && (use.userType == 0 || use.userType == user->type()))
            return use.propertyId;
    return std::nullopt;
}

bool usedByUses(const opf::object* target, const opf::object* user, std::uint32_t propertyId) {
    if (target == nullptr || user == nullptr) return false;
    return propertyId == 0 ? user->inherits_from(target, false)
                           : nbx::NBXObject::referenceProp(user, propertyId) == target;
}

CPPUsedBy::CPPUsedBy(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog::usedBy, "Used By") {}

CPPUsedBy::~CPPUsedBy() {
    // The tree empties as it goes, after this page's own part is gone: it tells nothing here.
    if (tree_ != nullptr) disconnect(tree_, nullptr, this, nullptr);
}

bool CPPUsedBy::accepts(const opf::object* o) const {
    return o != nullptr && !nbx::diagrams::NBXDrawableTypes::isDrawable(o);
}

int CPPUsedBy::dialogId() const { return dialog::usedBy; }

std::span<const widgets::FormControl> CPPUsedBy::formTemplate() const { return {}; }

void CPPUsedBy::bindControls() {
    CnubixPropPage::bindControls();
    QVBoxLayout* top = pageBodyLayout(*this);
    if (top == nullptr) return;
    QWidget* content = top->parentWidget();

    toolBar_ = new QToolBar(content);
    toolBar_->setObjectName("usedByToolBar");
    toolBar_->setIconSize(QSize(16, 16));
    QAction* expandAll = toolBar_->addAction(style()->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton),
                                             "Expand All Tree Items");
    expandAll->setData(expandAllCommand);
    toolBar_->addSeparator();
    QAction* uncheck = toolBar_->addAction(style()->standardIcon(QStyle::SP_DialogDiscardButton), "Uncheck All");
    uncheck->setData(uncheckAllCommand);

    tree_ = new shell::CUsedByTree(content);
    tree_->setObjectName("usedByTree");
    tree_->setProperty("controlId", usedByTreeControl);
    tree_->setMinimumHeight(250);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setCheckRule([](const opf::object* target, const opf::object* user, std::uint32_t propertyId) {
        const std::optional<std::uint32_t> use = usedByUseProperty(target, user);
        return use && *use == propertyId && usedByUses(target, user, propertyId);
    });
    const int maxItems = shell::settings().readInt(kSettingsSection, kMaxItemsSetting, kDefaultMaxItems);
    tree_->setMaxItems(maxItems > 0 ? maxItems : kDefaultMaxItems);

    auto* linkRow = new QHBoxLayout;
    auto* linkLabel = new QLabel("&Link:", content);
    link_ = CnubixHyperlink::make(QString(), content);
    linkLabel->setBuddy(&link_->label());
    linkRow->addWidget(linkLabel);
    link_->label().setProperty("controlId", linkControl);
    linkRow->addWidget(&link_->label(), 1);

    auto* maxRow = new QHBoxLayout;
    auto* maxLabel = new QLabel("Max Items Displayed:", content);
    maxItems_ = new QLineEdit(QString::asprintf("%d", tree_->maxItems()), content);
    maxItems_->setObjectName("usedByMaxItems");
    maxItems_->setProperty("controlId", maxItemsControl);
    maxItems_->setMaximumWidth(80);
    maxLabel->setBuddy(maxItems_);
    maxItemsMessage_ = new QLabel(content);
    maxItemsMessage_->setObjectName("usedByMaxItemsMessage");
    maxItemsMessage_->setStyleSheet("color: #b00000");
    maxRow->addWidget(maxLabel);
    maxRow->addWidget(maxItems_);
    maxRow->addWidget(maxItemsMessage_, 1);

    top->insertWidget(0, toolBar_);
    top->insertWidget(1, tree_, 1);
    top->insertLayout(2, linkRow);
    top->insertLayout(3, maxRow);

    connect(expandAll, &QAction::triggered, this, [this] {
        if (tree_ != nullptr) tree_->expandAllGroups();
    });
    connect(uncheck, &QAction::triggered, this, [this] { (void)uncheckSelected(); });
    // A double click selects the object, as the model and its id: the
    // selection runs once the click is over.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* clicked) {
        const auto* item = dynamic_cast<shell::CUsedByTreeItem*>(clicked);
        if (item == nullptr || item->kind() != shell::CUsedByTreeItem::objectItem || item->object() == nullptr) return;
        postSelectObject(item->object()->model(), item->object()->id());
    });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
        showSelectedName();
        enableControls();
    });
    connect(tree_, &shell::CUsedByTree::userCheckToggled, this, &CPPUsedBy::userToggled);
    connect(tree_, &shell::CUsedByTree::limitReached, this, &CPPUsedBy::warnLimitReached);
    connect(maxItems_, &QLineEdit::textEdited, this, [this] {
        if (!isRefreshing()) maxItemsEdited_ = true;
    });
    connect(maxItems_, &QLineEdit::editingFinished, this, &CPPUsedBy::applyMaxItems);
}

QAction* CPPUsedBy::command(int id) const {
    if (toolBar_ == nullptr) return nullptr;
    for (QAction* act : toolBar_->actions())
        if (act->data().toInt() == id) return act;
    return nullptr;
}

void CPPUsedBy::showObject() {
    if (tree_ == nullptr) return;
    opf::object* first = objects().size() == 1 ? firstObject() : nullptr;
    if (first == shown_ && tree_->topLevelItemCount() != 0) return;
    shown_ = first;
    tree_->setObject(first);
    if (QTreeWidgetItem* top = tree_->topLevelItem(0)) top->setExpanded(true);
    showSelectedName();
}

void CPPUsedBy::rebind() {
    CnubixPropPage::rebind();
    // A new selection: the tree is built anew, even for the same object.
    shown_ = nullptr;
    showObject();
}

void CPPUsedBy::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (isInitialized() && propertyId == 0) showObject();
    enableControls();
}

void CPPUsedBy::enableControls() {
    if (toolBar_ == nullptr) return;
    bool anyChecked = false;
    for (const QTreeWidgetItem* item : tree_->selectedItems())
        anyChecked = anyChecked || ((item->flags() & Qt::ItemIsUserCheckable) != 0 &&
                                    item->checkState(0) == Qt::Checked &&
                                    dynamic_cast<const shell::CUsedByTreeItem*>(item) != nullptr);
    command(expandAllCommand)->setEnabled(firstObject() != nullptr);
    command(uncheckAllCommand)->setEnabled(firstObject() != nullptr && anyChecked);
}

void CPPUsedBy::showSelectedName() {
    if (link_ == nullptr) return;
    const QList<QTreeWidgetItem*> selected = tree_ != nullptr ? tree_->selectedItems() : QList<QTreeWidgetItem*>{};
    const auto* item = selected.isEmpty() ? nullptr : dynamic_cast<const shell::CUsedByTreeItem*>(selected.front());
    opf::object* o = item != nullptr && item->kind() == shell::CUsedByTreeItem::objectItem ? item->object() : nullptr;
    link_->setText(o != nullptr ? QString::fromStdString(opf::object_name(o)) : QString());
    link_->label().setEnabled(o != nullptr);
    link_->setTargetObject(o);
    link_->refreshTipText();
}

bool CPPUsedBy::applyUse(const std::vector<opf::object*>& users, bool use) {
    opf::object* target = firstObject();
    if (target == nullptr || users.empty()) return false;
    const std::optional<std::uint32_t> property = usedByUseProperty(target, users.front());
    if (!property) return false;
    const std::uint32_t propertyId = *property;
    // One change for every user, or none: the model rolls a refusal back.
    if (propertyId == 0)
        return use ? nbx::NBXObjects::setInheritsFrom(users, target, false) : nbx::NBXObjects::deleteInheritsFrom(users);
    return use ? nbx::NBXObjects::setReferenceProp(users, propertyId, target)
               : nbx::NBXObjects::deleteProp(users, propertyId);
}

void CPPUsedBy::userToggled(shell::CUsedByTreeItem* item, bool checked) {
    opf::object* user = item->object();
    if (user == nullptr) return;
    // The item is gone once the tree follows the change: keep nothing of it.
    if (!applyUse({user}, checked)) tree_->setItemChecked(item, !checked);
    enableControls();
}

bool CPPUsedBy::uncheckSelected() {
    if (tree_ == nullptr) return false;
    std::vector<opf::object*> users;
    for (QTreeWidgetItem* selected : tree_->selectedItems()) {
        const auto* item = dynamic_cast<const shell::CUsedByTreeItem*>(selected);
        if (item == nullptr || item->kind() != shell::CUsedByTreeItem::objectItem || item->object() == nullptr ||
            (item->flags() & Qt::ItemIsUserCheckable) == 0 || item->checkState(0) != Qt::Checked)
            continue;
        if (std::find(users.begin(), users.end(), item->object()) == users.end()) users.push_back(item->object());
    }
    const bool changed = applyUse(users, false);
    enableControls();
    return changed;
}

void CPPUsedBy::applyMaxItems() {
    if (maxItems_ == nullptr || !maxItemsEdited_ || maxItems_->text().isEmpty()) return;
    maxItemsEdited_ = false;
    const std::optional<int> value = wholeNumber(maxItems_->text());
    if (!value || *value <= 0) {
        // Refused: the limit stays, and the field says so.
        maxItemsMessage_->setText("Max Items Displayed takes a whole number above 0.");
        const bool was = isRefreshing();
        setRefreshing(true);
        maxItems_->setText(QString::asprintf("%d", tree_->maxItems()));
        setRefreshing(was);
        return;
    }
    maxItemsMessage_->clear();
    if (*value == tree_->maxItems()) return;
    tree_->setMaxItems(*value);
    shell::settings().writeInt(kSettingsSection, kMaxItemsSetting, *value);
    tree_->rebuild();
}

void CPPUsedBy::warnLimitReached() {
    if (warningQueued_ || shell::settings().readInt(kDialogsSection, kDontWarnSetting, 0) != 0) return;
    // Once the branch is filled: not from inside the tree's expansion.
    warningQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            warningQueued_ = false;
            shell::AskOkCancelDialog warning(kDontWarnSetting, QString(), QString(),
                                             shell::AskOkCancelDialog::Buttons::Close, model(), this);
            warning.setObjectName("usedByLimitWarning");
            warning.exec();
        },
        Qt::QueuedConnection);
}

}  // namespace qm::pages::grids
