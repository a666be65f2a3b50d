#include "used_by_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "explorer/used_by_tree.h"
#include "framework/page_ids.h"
#include "hyperlink.h"
#include "framework/prop_edit_bar.h"
#include "host/ask_ok_cancel_dialog.h"
#include "nbx/column_keys.h"
#include "nbx/display_choices.h"
#include "nbx/display_settings.h"
#include "nbx/drawables.h"
#include "nbx/grants.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_subsets.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/table_relations.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "opf/framework.h"
#include "page_body.h"
#include "settings/settings_store.h"

namespace qm::pages::grids {

namespace {
constexpr int usedByTreeControl = 1600;
constexpr int linkControl = 1621;
constexpr int maxItemsControl = 1584;
constexpr int showOnlySelectedCommand = 32890;
constexpr int expandAllCommand = 32888;
constexpr int checkSelectedCommand = 33287;
constexpr int uncheckAllCommand = 33288;
constexpr const char* kShowOnlySelectedSetting = "UsedBySelOnly";
// 75 Attached Objects: how a model subset holds a table or a view.
constexpr std::uint32_t kAttachedObjects = 75;
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kDialogsSection = "Dialogs";
constexpr const char* kMaxItemsSetting = "UsedByMax";
constexpr const char* kDontWarnSetting = "DontWarnUsedByItems";
constexpr int kDefaultMaxItems = 2000;
// 1286 "Object": what a user's or a role's object privilege is granted on.
constexpr std::uint32_t kPrivilegeObject = 1286;
// A user-defined property's definition, and 49998 "Object Types", the
// meta-class ids of the objects it is added to.
constexpr std::uint32_t kUdpDefinition = 49999;
constexpr std::uint32_t kUdpObjectTypes = 49998;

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

bool isModelSubset(const opf::object* o) { return o != nullptr && o->type() == nbx::meta_type::model_subset; }

// A model subset's use of a table or a view: holding it.
bool subsetUse(const opf::object* target, const opf::object* user) {
    return isModelSubset(user) && nbx::NBXTableRelations::isTableOrView(target);
}

// A user or a role (or their template) holding privileges on a table or a view.
bool grantUse(const opf::object* target, const opf::object* user) {
    return nbx::NBXGrants::isUserOrRole(user) && nbx::NBXTableRelations::isTableOrView(target);
}

bool isUdpDefinition(const opf::object* o) { return o != nullptr && o->type() == kUdpDefinition; }

std::vector<std::uint32_t> udpObjectTypes(const opf::object* definition) {
    std::vector<std::uint32_t> out;
    const opf::value_ref held = definition->read_property(kUdpObjectTypes);
    if (const opf::vector_property* list = held.as_vector())
        for (const opf::abstract_property* element : list->elements())
            if (const auto* id = opf::value_as<opf::uint_property>(element)) out.push_back(id->value());
    return out;
}

// The property the definition adds to objects like `user`: the one of its
// name; 0 when the type has none.
std::uint32_t udpPropertyOf(const opf::object* definition, const opf::object* user) {
    const opf::meta_object* meta = nbx::NBXObject::metaObject(user);
    if (meta == nullptr) return 0;
    const std::string name = opf::object_name(definition);
    for (const opf::meta_property* p : meta->all_properties())
        if (p != nullptr && p->is_user_defined() && p->name() == name) return p->id();
    return 0;
}

bool isDrawableTemplate(const opf::object* o) {
    return o != nullptr && nbx::diagrams::NBXDrawableDomainTypes::isDrawableDomain(o, true);
}

// The figures of every diagram of the model's subsets, and the figures they
// hold (a table figure's column figures). Stops early when `visit` answers false.
void walkFigures(const opf::object* root, const std::function<bool(opf::object*)>& visit) {
    namespace type = nbx::meta_type;
    for (opf::object* subset : root->children()) {
        if (subset->type() != type::model_subset) continue;
        for (opf::object* diagram : subset->children()) {
            if (diagram->type() != type::diagram) continue;
            for (opf::object* figure : diagram->children()) {
                if (!nbx::diagrams::NBXDrawableTypes::isDrawable(figure)) continue;
                if (!visit(figure)) return;
                for (opf::object* inner : figure->children())
                    if (nbx::diagrams::NBXDrawableTypes::isDrawable(inner) && !visit(inner)) return;
            }
        }
    }
}

// The objects that may use another: the model's own objects, those of its
// tables and views, and those of their columns (check constraints, LOB
// storages). Stops early when `visit` answers false.
void walkCandidates(const opf::object* root, const std::function<bool(opf::object*)>& visit) {
    for (opf::object* o : root->children()) {
        if (!visit(o)) return;
        if (!nbx::NBXTableRelations::isTableOrView(o)) continue;
        for (opf::object* child : o->children()) {
            if (!visit(child)) return;
            if (!nbx::NBXColumnKeys::isTableOrViewColumn(child)) continue;
            for (opf::object* below : child->children())
                if (!visit(below)) return;
        }
    }
}

}  // namespace

std::vector<shell::CUsedByTree::CandidateGroup> usedByCandidates(opf::object* target, int limit) {
    std::vector<shell::CUsedByTree::CandidateGroup> out;
    if (target == nullptr || target->model() == nullptr || limit <= 0) return out;
    const opf::object* root = target->model()->as_object();
    std::map<std::uint32_t, std::size_t> groupOfType;
    const auto add = [&](opf::object* o, std::uint32_t propertyId) {
        auto [at, made] = groupOfType.emplace(o->type(), out.size());
        if (made) out.push_back({propertyId, {}, false});
        shell::CUsedByTree::CandidateGroup& group = out[at->second];
        if (group.objects.size() >= static_cast<std::size_t>(limit)) {
            group.cut = true;
            return;
        }
        group.objects.push_back(o);
    };
    // A candidate: in the model as it stands, not built in unless a template.
    const auto eligible = [target](const opf::object* o) {
        return o != target && o->state() == opf::state_normal &&
               (!nbx::NBXObject::builtin(o) || nbx::diagrams::NBXDisplayChoices::isTemplateType(o->type()));
    };
    if (nbx::NBXTableRelations::isTableOrView(target)) {
        // The model subsets, holding it or not; the users and roles and
        // their templates, with privileges on it or not.
        for (opf::object* o : root->children()) {
            if (!eligible(o)) continue;
            if (isModelSubset(o)) add(o, kAttachedObjects);
            else if (nbx::NBXGrants::isUserOrRole(o)) add(o, kPrivilegeObject);
        }
        return out;
    }
    if (isUdpDefinition(target)) {
        // The objects of the types the property is added to, with a value
        // of their own or not.
        const std::vector<std::uint32_t> types = udpObjectTypes(target);
        walkCandidates(root, [&](opf::object* o) {
            if (eligible(o) && std::find(types.begin(), types.end(), o->type()) != types.end())
                add(o, udpPropertyOf(target, o));
            return true;
        });
        return out;
    }
    const bool drawableTemplate = isDrawableTemplate(target);
    if (drawableTemplate) {
        // The figures on the diagrams whose objects a template of its kind draws.
        walkFigures(root, [&](opf::object* o) {
            const opf::object* shown = nbx::diagrams::NBXDiagramFigures::modelObject(o);
            const bool ofItsKind =
                o->inherits_from(target, false) ||
                (shown != nullptr && nbx::diagrams::NBXDisplaySettings::graphicsTemplateType(shown) == target->type());
            if (eligible(o) && ofItsKind && nbx::NBXObject::canInheritFrom(o, target)) add(o, 0);
            return true;
        });
    }
    const bool isTemplate = drawableTemplate || nbx::diagrams::NBXDisplayChoices::isTemplateType(target->type());
    walkCandidates(root, [&](opf::object* o) {
        if (!eligible(o)) return true;
        if (isTemplate) {
            // Another template of its type, or an object its type serves.
            const bool ofItsKind = o->type() == target->type() ||
                                   nbx::NBXModel::domainType(target->model(), o->type()) == target->type();
            if (ofItsKind && nbx::NBXObject::canInheritFrom(o, target)) add(o, 0);
            return true;
        }
        const std::optional<std::uint32_t> use = usedByUseProperty(target, o);
        const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
        if (use && *use != 0 && meta != nullptr && meta->has_property(*use) &&
            nbx::NBXObject::allowsPropToBeSet(o, *use))
            add(o, *use);
        return true;
    });
    return out;
}

std::vector<shell::CUsedByTree::CandidateGroup> usedByHiddenUsers(opf::object* target, int limit) {
    std::vector<shell::CUsedByTree::CandidateGroup> out;
    if (target == nullptr || target->model() == nullptr || limit <= 0) return out;
    if (nbx::NBXTableRelations::isTableOrView(target)) {
        // The holders of the privileges granted on it, each once.
        std::vector<opf::object*> holders;
        for (const opf::object* o : target->referencing_objects()) {
            opf::object* holder = o->type() == nbx::meta_type::object_privilege ? o->owner() : nullptr;
            if (holder != nullptr && holder->state() == opf::state_normal && nbx::NBXGrants::isUserOrRole(holder) &&
                std::find(holders.begin(), holders.end(), holder) == holders.end())
                holders.push_back(holder);
        }
        std::map<std::uint32_t, std::size_t> groupOfType;
        for (opf::object* holder : holders) {
            auto [at, made] = groupOfType.emplace(holder->type(), out.size());
            if (made) out.push_back({kPrivilegeObject, {}, false});
            shell::CUsedByTree::CandidateGroup& group = out[at->second];
            if (group.objects.size() >= static_cast<std::size_t>(limit)) {
                group.cut = true;
                continue;
            }
            group.objects.push_back(holder);
        }
        return out;
    }
    if (!isUdpDefinition(target)) return out;
    // The candidates that have a value of their own; the walk is the
    // candidates' (only a definition's page makes it).
    out = usedByCandidates(target, std::numeric_limits<int>::max());
    for (shell::CUsedByTree::CandidateGroup& group : out) {
        std::erase_if(group.objects,
                      [&](const opf::object* o) { return !usedByUses(target, o, udpPropertyOf(target, o)); });
        if (group.objects.size() > static_cast<std::size_t>(limit)) {
            group.objects.resize(static_cast<std::size_t>(limit));
            group.cut = true;
        }
    }
    std::erase_if(out, [](const shell::CUsedByTree::CandidateGroup& group) { return group.objects.empty(); });
    return out;
}

std::optional<std::uint32_t> usedByUseProperty(const opf::object* target, const opf::object* user) {
    if (target == nullptr || user == nullptr) return std::nullopt;
    if (subsetUse(target, user)) return kAttachedObjects;
    if (grantUse(target, user)) return kPrivilegeObject;
    if (isUdpDefinition(target)) return udpPropertyOf(target, user);
    if (nbx::diagrams::NBXDisplayChoices::isTemplateType(target->type()) || isDrawableTemplate(target)) return 0;
    for (const UseProperty& use : kUseProperties)
        if (use.targetType == target->type() && (use.userType == 0 || use.userType == user->type()))
            return use.propertyId;
    return std::nullopt;
}

shell::CUsedByTree::Locked usedByLock(const opf::object* target, const opf::object* user) {
    using Locked = shell::CUsedByTree::Locked;
    if (target == nullptr || user == nullptr) return Locked::no;
    // The page shows where a user-defined property has values, and changes none.
    if (isUdpDefinition(target)) return Locked::shownAsIs;
    // A figure that takes the model's default template of its type first
    // keeps it: its look is not the page's to give or take.
    if (isDrawableTemplate(target) && nbx::diagrams::NBXDrawableTypes::isDrawable(user)) {
        const opf::object* first = user->inherits_from_at(0);
        if (first != nullptr && first == nbx::NBXModel::defaultDomain(user->model(), user->type()))
            return Locked::inheritsDefault;
    }
    return Locked::no;
}

bool usedByUses(const opf::object* target, const opf::object* user, std::uint32_t propertyId) {
    if (target == nullptr || user == nullptr) return false;
    if (subsetUse(target, user)) return nbx::NBXModelSubsets::containsObject(user, target);
    if (grantUse(target, user)) return !nbx::NBXGrants::objPrivsOn(user, target).empty();
    // A user-defined property is used where an object has a value of its own.
    if (isUdpDefinition(target)) return propertyId != 0 && user->has_local_property(propertyId);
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
    QAction* onlySelected =
        toolBar_->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), "Show Only Selected");
    onlySelected->setData(showOnlySelectedCommand);
    onlySelected->setCheckable(true);
    onlySelected->setChecked(shell::settings().readInt(kSettingsSection, kShowOnlySelectedSetting, 0) > 0);
    toolBar_->addSeparator();
    QAction* expandAll = toolBar_->addAction(style()->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton),
                                             "Expand All Tree Items");
    expandAll->setData(expandAllCommand);
    toolBar_->addSeparator();
    QAction* check = toolBar_->addAction(style()->standardIcon(QStyle::SP_DialogApplyButton), QString());
    check->setData(checkSelectedCommand);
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
    tree_->setCandidateSource(&usedByCandidates);
    tree_->setUserSource(&usedByHiddenUsers);
    tree_->setLockRule(&usedByLock);
    tree_->setShowOnlySelected(onlySelected->isChecked());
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
    connect(check, &QAction::triggered, this, [this] { (void)checkSelected(); });
    connect(onlySelected, &QAction::toggled, this, [this](bool on) {
        shell::settings().writeInt(kSettingsSection, kShowOnlySelectedSetting, on ? 1 : 0);
        if (tree_ != nullptr) tree_->setShowOnlySelected(on);
        enableControls();
    });
    connect(tree_, &shell::CUsedByTree::groupCheckToggled, this, &CPPUsedBy::groupToggled);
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
                                    (item->flags() & Qt::ItemIsEnabled) != 0 &&
                                    item->checkState(0) == Qt::Checked &&
                                    dynamic_cast<const shell::CUsedByTreeItem*>(item) != nullptr);
    command(showOnlySelectedCommand)->setEnabled(firstObject() != nullptr);
    command(expandAllCommand)->setEnabled(firstObject() != nullptr);
    // A user-defined property's users are shown, not changed.
    const bool changes = firstObject() != nullptr && !isUdpDefinition(firstObject());
    command(checkSelectedCommand)->setEnabled(changes && !selectedObjects(false).empty());
    command(uncheckAllCommand)->setEnabled(changes && anyChecked);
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
    // Nothing on a user-defined property's page is the page's to change.
    if (isUdpDefinition(target)) return false;
    if (grantUse(target, users.front())) {
        // Every privilege the database offers on it to each user or role
        // that lacks them, or every one taken back; all of them or none.
        opf::transaction_object change(target->model(), use ? "Grant All Privileges to Object"
                                                            : "Revoke All Privileges to Object");
        for (opf::object* user : users) {
            if (!nbx::NBXGrants::isUserOrRole(user) || usedByUses(target, user, propertyId) == use) continue;
            if (use) {
                if (!nbx::NBXGrants::grantAllObjPrivs(user, target)) return false;
                continue;
            }
            for (opf::object* privilege : nbx::NBXGrants::objPrivsOn(user, target))
                if (!opf::framework::instance().delete_object(privilege)) return false;
        }
        return change.commit();
    }
    if (subsetUse(target, users.front())) {
        // Every subset holds the table, or lets it go, or none changes.
        opf::transaction_object change(target->model(),
                                       use ? "Add Table to Model Subset(s)" : "Remove Table to Model Subset(s)");
        for (opf::object* subset : users) {
            if (!isModelSubset(subset) || nbx::NBXModelSubsets::containsObject(subset, target) == use) continue;
            if (use ? !nbx::NBXModelSubsets::addObject(subset, target)
                    : !nbx::NBXModelSubsets::removeObject(subset, target))
                return false;
        }
        return change.commit();
    }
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

std::vector<opf::object*> CPPUsedBy::selectedObjects(bool checked) const {
    std::vector<opf::object*> users;
    if (tree_ == nullptr) return users;
    const Qt::CheckState wanted = checked ? Qt::Checked : Qt::Unchecked;
    for (QTreeWidgetItem* selected : tree_->selectedItems()) {
        const auto* item = dynamic_cast<const shell::CUsedByTreeItem*>(selected);
        if (item == nullptr || item->kind() != shell::CUsedByTreeItem::objectItem || item->object() == nullptr ||
            (item->flags() & Qt::ItemIsUserCheckable) == 0 || (item->flags() & Qt::ItemIsEnabled) == 0 ||
            item->checkState(0) != wanted)
            continue;
        if (std::find(users.begin(), users.end(), item->object()) == users.end()) users.push_back(item->object());
    }
    return users;
}

bool CPPUsedBy::uncheckSelected() {
    const bool changed = applyUse(selectedObjects(true), false);
    enableControls();
    return changed;
}

bool CPPUsedBy::checkSelected() {
    const bool changed = applyUse(selectedObjects(false), true);
    enableControls();
    return changed;
}

void CPPUsedBy::groupToggled(shell::CUsedByTreeItem* group, bool checked) {
    opf::object* target = firstObject();
    if (target == nullptr || group == nullptr) return;
    // The group's objects whose use is not yet as asked, in the order shown.
    std::vector<opf::object*> users;
    for (int i = 0; i < group->childCount(); ++i) {
        const auto* item = dynamic_cast<const shell::CUsedByTreeItem*>(group->child(i));
        if (item == nullptr || item->kind() != shell::CUsedByTreeItem::objectItem || item->object() == nullptr ||
            (item->flags() & Qt::ItemIsUserCheckable) == 0 || (item->flags() & Qt::ItemIsEnabled) == 0 ||
            (item->checkState(0) == Qt::Checked) == checked)
            continue;
        users.push_back(item->object());
    }
    if (!users.empty()) (void)applyUse(users, checked);
    enableControls();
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
