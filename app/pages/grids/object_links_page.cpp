#include "object_links_page.h"

#include <QComboBox>
#include <QShowEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QMetaObject>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_map>

#include "application/nubix_singleton.h"
#include "controls/wait_cursor.h"
#include "framework/link_target.h"
#include "framework/page_ids.h"
#include "hyperlink.h"
#include "framework/prop_sheet.h"
#include "images/icon_set.h"
#include "nbx/column_keys.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/relation_edits.h"
#include "nbx/table_relations.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_body.h"

namespace qm::pages::grids {
namespace {

namespace link {
constexpr std::uint32_t name = 1;
constexpr std::uint32_t type = 800;
constexpr std::uint32_t path = 801;
constexpr std::uint32_t reference = 802;
constexpr std::uint32_t templateProperty = 671;
}  // namespace link

namespace command {
constexpr int createLink = 33299;
constexpr int deleteLink = 33300;
constexpr int moveUp = 33301;
constexpr int moveDown = 33302;
constexpr int createLinkToObject = 33303;
}  // namespace command

constexpr int treeControl = 1288;

struct CategoryInfo {
    LinkCategory category;
    const char* caption;
};

// In the order the categories of one object are shown.
constexpr CategoryInfo kCategories[] = {
    {LinkCategory::shortcutLinks, "Shortcut Links"},
    {LinkCategory::parentColumns, "Parent Columns to FK"},
    {LinkCategory::childColumns, "FK Columns Migrated to Other Tables"},
    {LinkCategory::parentTables, "Parent Tables"},
    {LinkCategory::childTables, "Child Tables"},       {LinkCategory::parentRelations, "Parent Relations"},
    {LinkCategory::childRelations, "Child Relations"}, {LinkCategory::children, "Children"},
    {LinkCategory::references, "References"},          {LinkCategory::referencedBy, "Referenced By"},
    {LinkCategory::inheritFrom, "Inherit From"},       {LinkCategory::inheritedBy, "Inherited By"},
};

bool isShortcutLink(const opf::object* o) { return o != nullptr && o->type() == nbx::meta_type::shortcut_link; }

bool isTable(const opf::object* o) { return o != nullptr && o->type() == nbx::meta_type::table; }

bool isTableOrView(const opf::object* o) { return nbx::NBXTableRelations::isTableOrView(o); }

bool isTableOrViewColumn(const opf::object* o) { return nbx::NBXColumnKeys::isTableOrViewColumn(o); }

std::string typeName(const opf::object* o) {
    opf::model* m = o->model();
    return nbx::NBXModel::metaNameObj(m, o->type(), nbx::NBXModel::databaseType(m));
}

std::vector<opf::object*> shortcutLinksOf(const opf::object* o) {
    std::vector<opf::object*> out;
    for (opf::object* child : o->children())
        if (isShortcutLink(child)) out.push_back(child);
    return out;
}

// The relations whose child (parent: false) or parent (true) table is the table.
std::vector<opf::object*> relationsOf(const opf::object* table, bool asParent) {
    std::vector<opf::object*> out;
    for (opf::object* o : table->referencing_objects()) {
        if (o->state() != opf::state_normal || !nbx::NBXRelationEdits::isRelationKind(o)) continue;
        const opf::object* end = asParent ? nbx::NBXRelationEdits::parentTable(o)
                                          : nbx::NBXRelationEdits::childTable(o);
        if (end == table && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
}

std::vector<opf::object*> tablesAcross(const std::vector<opf::object*>& relations, bool parents) {
    std::vector<opf::object*> out;
    for (const opf::object* r : relations) {
        opf::object* t = parents ? nbx::NBXRelationEdits::parentTable(r)
                                 : nbx::NBXRelationEdits::childTable(r);
        if (t != nullptr && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
    return out;
}

// The category's objects for O; nullopt when O is not of a kind that has it.
std::optional<std::vector<opf::object*>> collect(LinkCategory category, opf::object* o) {
    const bool relation = nbx::NBXRelationEdits::isRelationKind(o);
    switch (category) {
    case LinkCategory::shortcutLinks: return shortcutLinksOf(o);
    case LinkCategory::children: {
        std::vector<opf::object*> out;
        for (opf::object* child : o->children())
            if (!isShortcutLink(child)) out.push_back(child);
        std::stable_sort(out.begin(), out.end(),
                         [](const opf::object* a, const opf::object* b) { return typeName(a) < typeName(b); });
        return out;
    }
    case LinkCategory::inheritFrom: {
        std::vector<opf::object*> out;
        o->inherits_from_list(out);
        return out;
    }
    case LinkCategory::inheritedBy: return o->inheriting_objects();
    case LinkCategory::referencedBy: return o->referencing_objects();
    case LinkCategory::references: return o->referenced_objects();
    case LinkCategory::parentRelations:
        // A column's: the relations migrating into it, when it is a foreign key.
        if (isTableOrViewColumn(o))
            return nbx::NBXColumnKeys::isFK(o) ? nbx::NBXTableRelations::columnParentRelations(o)
                                               : std::vector<opf::object*>{};
        if (!isTable(o)) return std::nullopt;
        return relationsOf(o, false);
    case LinkCategory::childRelations:
        if (isTableOrViewColumn(o)) return nbx::NBXTableRelations::columnChildRelations(o);
        if (!isTableOrView(o)) return std::nullopt;
        return relationsOf(o, true);
    case LinkCategory::parentColumns:
        if (isTableOrViewColumn(o)) return nbx::NBXTableRelations::columnParentColumns(o);
        if (!isTableOrView(o)) return std::nullopt;
        return nbx::NBXTableRelations::parentColumnsOfTable(o);
    case LinkCategory::childColumns:
        if (isTableOrViewColumn(o)) return nbx::NBXTableRelations::columnChildColumns(o);
        if (!isTableOrView(o)) return std::nullopt;
        return nbx::NBXTableRelations::childColumnsOfTable(o);
    case LinkCategory::parentTables:
    case LinkCategory::childTables: {
        const bool parents = category == LinkCategory::parentTables;
        if (relation) {
            opf::object* t = parents ? nbx::NBXRelationEdits::parentTable(o)
                                     : nbx::NBXRelationEdits::childTable(o);
            // A relation without its child table has neither category.
            if (nbx::NBXRelationEdits::childTable(o) == nullptr) return std::nullopt;
            return t != nullptr ? std::vector<opf::object*>{t} : std::vector<opf::object*>{};
        }
        if (!isTableOrView(o)) return std::nullopt;
        return tablesAcross(relationsOf(o, !parents), parents);
    }
    }
    return std::nullopt;
}

QString captionOf(LinkCategory category, const opf::object* o) {
    const bool relation = nbx::NBXRelationEdits::isRelationKind(o);
    if (category == LinkCategory::parentTables && relation) return "Parent Table";
    if (category == LinkCategory::childTables && relation) return "Child Table";
    if (category == LinkCategory::parentColumns && isTableOrViewColumn(o)) return "Parent Columns to Table FKs";
    for (const CategoryInfo& info : kCategories)
        if (info.category == category) return info.caption;
    return {};
}

// The names of the properties through which `from` refers to `to`, joined
// by ","; the template reference is never named. Empty: nothing to name.
QString referencingProperties(const opf::object* from, const opf::object* to) {
    opf::model* m = from->model();
    QStringList names;
    for (std::uint32_t id : from->properties_referencing(to))
        if (id != link::templateProperty)
            names << QString::fromStdString(
                nbx::NBXModel::metaNameProp(m, from->type(), id, nbx::NBXModel::databaseType(m)));
    return names.join(',');
}

QString objectItemText(const opf::object* o, const QString& extra) {
    // A link shows only a name of its own: a new one has none.
    const std::string base = !isShortcutLink(o)                 ? opf::object_full_path_name(o)
                             : o->has_local_property(link::name) ? opf::object_name(o)
                                                                 : std::string();
    QString text;
    if (!base.empty() && isShortcutLink(o)) {
        text = QString::fromStdString(base);
    } else {
        text = QString::fromStdString(typeName(o)) + " : " +
               (base.empty() ? QString("<no name>") : QString::fromStdString(base));
    }
    if (!extra.isEmpty()) text += " (" + extra + ")";
    return text;
}

bool isListed(const opf::object* o) {
    if (o == nullptr || o->state() != opf::state_normal) return false;
    // Internal types are never shown.
    const opf::meta_object* meta = o->model()->meta_model().meta_object(o->type());
    const auto* internal =
        meta != nullptr ? dynamic_cast<const opf::bool_property*>(meta->find_attribute(opf::meta_attr::internal))
                        : nullptr;
    return internal == nullptr || !internal->value();
}

}  // namespace

// --- items -----------------------------------------------------------------------------------

CPPModelObjectLinksTreeItem::CPPModelObjectLinksTreeItem(LinkCategory category, const opf::object* object)
    : category_(category), objectId_(object != nullptr ? object->id() : 0), filled_(object == nullptr) {}

opf::object* CPPModelObjectLinksTreeItem::object(const opf::model* model) const {
    if (objectId_ == 0 || model == nullptr) return nullptr;
    opf::object* o = model->find_object(objectId_);
    return o != nullptr && o->state() == opf::state_normal ? o : nullptr;
}

// --- the tree --------------------------------------------------------------------------------

CPPModelObjectLinksTree::CPPModelObjectLinksTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    connect(this, &QTreeWidget::itemExpanded, this, &CPPModelObjectLinksTree::expanding);
    // Every change that ended, was undone or redone, or rolled back.
    connect(&shell::nubixSingleton::instance(), &shell::nubixSingleton::modelEdited, this,
            &CPPModelObjectLinksTree::scheduleUpdate);
    connect(&shell::nubixSingleton::instance(), &shell::nubixSingleton::currentModelChanged, this, [this] {
        clear();
        model_ = nullptr;
        rootId_ = 0;
    });
}

opf::object* CPPModelObjectLinksTree::rootObject() const {
    opf::object* o = model_ != nullptr && rootId_ != 0 ? model_->find_object(rootId_) : nullptr;
    return o != nullptr && o->state() == opf::state_normal ? o : nullptr;
}

void CPPModelObjectLinksTree::setRootObject(opf::object* object) {
    if (object == nullptr || (object->model() == model_ && object->id() == rootId_)) return;
    qm::shell::WaitCursor waiting;
    model_ = object->model();
    rootId_ = object->id();
    fillLinks(nullptr, object, false);
}

void CPPModelObjectLinksTree::showEvent(QShowEvent* event) {
    QTreeWidget::showEvent(event);
    if (updateWhenShown_) scheduleUpdate();
}

void CPPModelObjectLinksTree::scheduleUpdate() {
    if (updateQueued_ || rootId_ == 0) return;
    // Changes made while the page is behind another are caught up at once when it shows.
    updateWhenShown_ = !isVisible();
    if (updateWhenShown_) return;
    updateQueued_ = true;
    // Once the change is over: its messages may still be on their way.
    QMetaObject::invokeMethod(
        this,
        [this] {
            updateQueued_ = false;
            updateTopLevel();
        },
        Qt::QueuedConnection);
}

void CPPModelObjectLinksTree::updateTopLevel() {
    opf::object* root = rootObject();
    if (root == nullptr) {
        clear();
    } else {
        fillLinks(nullptr, root, true);
    }
    emit topLevelUpdated();
}

void CPPModelObjectLinksTree::fillLinks(QTreeWidgetItem* parent, opf::object* object, bool update) {
    setUpdatesEnabled(false);
    if (!update) clear();
    if (reorderPending_ && parent == nullptr) {
        if (QTreeWidgetItem* links = findCategoryItem(LinkCategory::shortcutLinks))
            qDeleteAll(links->takeChildren());
        reorderPending_ = false;
    }
    QTreeWidgetItem* last = nullptr;
    for (const CategoryInfo& info : kCategories) last = addCategory(info.category, parent, update, last, object);
    filling_ = true;
    if (parent != nullptr) {
        parent->setExpanded(true);
    } else {
        for (int i = 0; i < topLevelItemCount(); ++i) topLevelItem(i)->setExpanded(true);
    }
    filling_ = false;
    setUpdatesEnabled(true);
}

QTreeWidgetItem* CPPModelObjectLinksTree::addCategory(LinkCategory category, QTreeWidgetItem* parent, bool update,
                                                      QTreeWidgetItem* lastCategory, opf::object* object) {
    // The category's item among the items of this level.
    CPPModelObjectLinksTreeItem* item = nullptr;
    const int count = parent != nullptr ? parent->childCount() : topLevelItemCount();
    for (int i = 0; i < count && item == nullptr; ++i) {
        auto* at = static_cast<CPPModelObjectLinksTreeItem*>(parent != nullptr ? parent->child(i) : topLevelItem(i));
        if (at->isCategory() && at->category() == category) item = at;
    }
    const std::optional<std::vector<opf::object*>> found = collect(category, object);
    if (!found) return lastCategory;
    const opf::object* root = rootObject();
    // The items the category shows now, by object: kept when their object
    // still belongs, moved to its place in the order.
    std::unordered_map<std::uint32_t, CPPModelObjectLinksTreeItem*> shown;
    if (update && item != nullptr)
        for (int i = 0; i < item->childCount(); ++i) {
            auto* child = static_cast<CPPModelObjectLinksTreeItem*>(item->child(i));
            shown.emplace(child->objectId(), child);
        }
    int position = 0;
    const int notation = static_cast<int>(nbx::NBXModel::notation(object->model()->as_object()));
    for (opf::object* o : *found) {
        if (o == object || o == root || !isListed(o)) continue;
        if (category == LinkCategory::children && isShortcutLink(o)) continue;
        QString extra;
        if (category == LinkCategory::referencedBy || category == LinkCategory::references) {
            extra = category == LinkCategory::referencedBy ? referencingProperties(o, object)
                                                           : referencingProperties(object, o);
            // Referring only as its template: not a reference to list.
            if (extra.isEmpty()) continue;
        }
        if (item == nullptr) {
            item = new CPPModelObjectLinksTreeItem(category, nullptr);
            item->setText(0, captionOf(category, object));
            item->setIcon(0, shell::TypeImage(shell::kFolderImage));
            QTreeWidgetItem* after = lastCategory;
            if (parent != nullptr) {
                parent->insertChild(after != nullptr ? parent->indexOfChild(after) + 1 : 0, item);
            } else {
                insertTopLevelItem(after != nullptr ? indexOfTopLevelItem(after) + 1 : 0, item);
            }
        }
        const auto existing = shown.find(o->id());
        if (existing != shown.end() && existing->second != nullptr) {
            CPPModelObjectLinksTreeItem* kept = existing->second;
            existing->second = nullptr;  // an object listed twice gets a second item
            // A kept item shows the object's name as it is now, at its place.
            kept->setText(0, objectItemText(o, extra));
            if (item->child(position) != kept) item->insertChild(position, item->takeChild(item->indexOfChild(kept)));
            ++position;
            continue;
        }
        auto* child = new CPPModelObjectLinksTreeItem(category, o);
        child->setText(0, objectItemText(o, extra));
        child->setIcon(0, shell::TypeIcon(o->type(), o, notation));
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        item->insertChild(position++, child);
    }
    if (update && item != nullptr) {
        // What is left after the listed objects no longer belongs.
        while (item->childCount() > position) delete item->takeChild(position);
        if (item->childCount() == 0) {
            delete item;
            item = nullptr;
        }
    }
    return item != nullptr ? item : lastCategory;
}

void CPPModelObjectLinksTree::expanding(QTreeWidgetItem* expanded) {
    auto* item = static_cast<CPPModelObjectLinksTreeItem*>(expanded);
    if (filling_ || item->isCategory() || item->filled()) return;
    item->setFilled();
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    if (opf::object* o = item->object(model_)) {
        qm::shell::WaitCursor waiting;
        fillLinks(item, o, true);
    }
}

CPPModelObjectLinksTreeItem* CPPModelObjectLinksTree::findCategoryItem(LinkCategory category) const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        auto* item = static_cast<CPPModelObjectLinksTreeItem*>(topLevelItem(i));
        if (item->isCategory() && item->category() == category) return item;
    }
    return nullptr;
}

CPPModelObjectLinksTreeItem* CPPModelObjectLinksTree::findObjectItem(const opf::object* object) const {
    if (object == nullptr) return nullptr;
    std::function<CPPModelObjectLinksTreeItem*(QTreeWidgetItem*)> search =
        [&](QTreeWidgetItem* item) -> CPPModelObjectLinksTreeItem* {
        auto* links = static_cast<CPPModelObjectLinksTreeItem*>(item);
        if (links->objectId() == object->id()) return links;
        for (int i = 0; i < item->childCount(); ++i)
            if (CPPModelObjectLinksTreeItem* found = search(item->child(i))) return found;
        return nullptr;
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (CPPModelObjectLinksTreeItem* found = search(topLevelItem(i))) return found;
    return nullptr;
}

// --- the page --------------------------------------------------------------------------------

void registerObjectLinksPage() {
    registerPageClass("CPPModelObjectLinks",
                      [](CnubixPropSheet* sheet, const PageSpec&) { return new CPPModelObjectLinks(sheet); });
}

CPPModelObjectLinks::CPPModelObjectLinks(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog::links, "Links") {}

CPPModelObjectLinks::~CPPModelObjectLinks() {
    // The controls go after this page's own part: what they signal then reaches nothing here.
    for (QObject* control : std::initializer_list<QObject*>{tree_, linkType_, path_})
        if (control != nullptr) disconnect(control, nullptr, this, nullptr);
}

bool CPPModelObjectLinks::accepts(const opf::object* o) const {
    return o != nullptr && (firstObject() == nullptr || o->type() == firstObject()->type());
}

int CPPModelObjectLinks::dialogId() const { return dialog::links; }

std::span<const widgets::FormControl> CPPModelObjectLinks::formTemplate() const { return {}; }

void CPPModelObjectLinks::bindControls() {
    CnubixPropPage::bindControls();
    QVBoxLayout* top = pageBodyLayout(*this);
    if (top == nullptr) return;
    QWidget* content = top->parentWidget();

    toolBar_ = new QToolBar(content);
    toolBar_->setObjectName("linksToolBar");
    toolBar_->setIconSize(QSize(16, 16));
    const struct {
        int id;
        QStyle::StandardPixmap icon;
        const char* tip;
        const char* prompt;
        bool separatorAfter;
    } buttons[] = {
        {command::createLink, QStyle::SP_FileDialogNewFolder, "Create New Link", "Create New Shortcut Link", false},
        {command::createLinkToObject, QStyle::SP_FileLinkIcon, "Add New Link To Selected Object",
         "Create Shortcut Link To Object", true},
        {command::deleteLink, QStyle::SP_DialogDiscardButton, "Delete Link", "Delete Shortcut Link", true},
        {command::moveUp, QStyle::SP_ArrowUp, "Move Link Up", "Move Shortcut Link Up", false},
        {command::moveDown, QStyle::SP_ArrowDown, "Move Link Down", "Move Shortcut Link Down", false},
    };
    for (const auto& button : buttons) {
        QAction* act = toolBar_->addAction(style()->standardIcon(button.icon), button.tip);
        act->setData(button.id);
        act->setObjectName(QString("command%1").arg(button.id));
        act->setStatusTip(button.prompt);
        if (button.separatorAfter) toolBar_->addSeparator();
    }
    connect(command(command::createLink), &QAction::triggered, this, [this] { (void)createNewLink(); });
    connect(command(command::createLinkToObject), &QAction::triggered, this,
            [this] { (void)createNewLinkToObject(); });
    connect(command(command::deleteLink), &QAction::triggered, this, [this] { (void)deleteLink(); });
    connect(command(command::moveUp), &QAction::triggered, this, [this] { (void)moveLink(-1); });
    connect(command(command::moveDown), &QAction::triggered, this, [this] { (void)moveLink(1); });

    auto* info = new QGroupBox("Link Info", content);
    auto* fields = new QFormLayout(info);
    name_ = new QLineEdit(info);
    name_->setObjectName("linkName");
    name_->setProperty("controlId", 1584);
    name_->setReadOnly(true);
    fields->addRow("Name:", name_);
    linkType_ = new QComboBox(info);
    linkType_->setObjectName("linkType");
    linkType_->setProperty("controlId", 1623);
    linkType_->addItems({"<None>", "Model Object", "File", "URL"});
    fields->addRow("&Type:", linkType_);
    auto* targetRow = new QWidget(info);
    auto* targetLayout = new QHBoxLayout(targetRow);
    targetLayout->setContentsMargins(0, 0, 0, 0);
    target_ = CnubixHyperlink::make(QString(), targetRow);
    target_->label().setObjectName("linkTarget");
    target_->label().setProperty("controlId", 1621);
    path_ = new QLineEdit(targetRow);
    path_->setObjectName("linkPath");
    path_->setProperty("controlId", 1006);
    browse_ = new QPushButton("&Browse...", targetRow);
    browse_->setObjectName("linkBrowse");
    browse_->setProperty("controlId", 1622);
    targetLayout->addWidget(&target_->label(), 1);
    targetLayout->addWidget(path_, 1);
    targetLayout->addWidget(browse_);
    fields->addRow("&Link:", targetRow);

    tree_ = new CPPModelObjectLinksTree(content);
    tree_->setObjectName("linksTree");
    tree_->setProperty("controlId", treeControl);
    tree_->setMinimumHeight(220);
    top->insertWidget(0, toolBar_);
    top->insertWidget(1, info);
    top->insertWidget(2, tree_, 1);

    // The fields show what the model holds now (a link's target may have gone).
    const auto refreshFields = [this] {
        refreshLinkFields();
        enableControls();
    };
    connect(tree_, &QTreeWidget::currentItemChanged, this, refreshFields);
    connect(tree_, &CPPModelObjectLinksTree::topLevelUpdated, this, refreshFields);
    connect(linkType_, &QComboBox::activated, this, [this](int index) { linkTypeChosen(index); });
    connect(path_, &QLineEdit::textEdited, this, [this] {
        if (isRefreshing()) return;
        pathEdited_ = true;
        setEditing(true);
    });
    connect(path_, &QLineEdit::editingFinished, this, [this] { applyLinkPath(); });
    connect(browse_, &QPushButton::clicked, this, [this] { browseTarget(); });
}

QAction* CPPModelObjectLinks::command(int id) const {
    if (toolBar_ == nullptr) return nullptr;
    for (QAction* act : toolBar_->actions())
        if (act->data().toInt() == id) return act;
    return nullptr;
}

opf::object* CPPModelObjectLinks::selectedObject() const {
    const auto* item = tree_ != nullptr ? static_cast<CPPModelObjectLinksTreeItem*>(tree_->currentItem()) : nullptr;
    return item != nullptr ? item->object(tree_->model()) : nullptr;
}

opf::object* CPPModelObjectLinks::selectedLink() const {
    opf::object* o = selectedObject();
    return isShortcutLink(o) && o->owner() == firstObject() ? o : nullptr;
}

void CPPModelObjectLinks::rebind() {
    CnubixPropPage::rebind();
    if (tree_ != nullptr) tree_->setRootObject(firstObject());
    refreshLinkFields();
    enableControls();
}

void CPPModelObjectLinks::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (!isInitialized() || tree_ == nullptr || firstObject() == nullptr) return;
    if (propertyId == 0) tree_->setRootObject(firstObject());
    refreshLinkFields();
    enableControls();
}

void CPPModelObjectLinks::refreshLinkFields() {
    if (name_ == nullptr) return;
    const bool was = isRefreshing();
    setRefreshing(true);
    opf::object* s = selectedObject();
    const auto* item = tree_ != nullptr ? tree_->currentItem() : nullptr;
    const bool isLink = isShortcutLink(s);
    name_->setText(s == nullptr ? QString()
                   : isLink     ? QString::fromStdString(s->has_local_property(link::name) ? opf::object_name(s) : "")
                                : item->text(0));
    linkType_->clear();
    if (isLink) {
        linkType_->addItems({"<None>", "Model Object", "File", "URL"});
        linkType_->setCurrentIndex(s->has_local_property(link::type) ? nbx::NBXObject::shortProp(s, link::type, 0) : -1);
        opf::object* target = nbx::NBXObject::referenceProp(s, link::reference);
        target_->setText(target == nullptr ? QString()
                                           : QString::fromStdString(nbx::NBXObject::metaName(target) + ": " +
                                                                    opf::object_full_path_name(target)));
        // The link's target, followed by a click.
        target_->setTargetObject(target);
        path_->setText(QString::fromStdString(nbx::NBXObject::stringProp(s, link::path)));
    } else {
        if (s != nullptr) linkType_->addItem("Automatic");
        linkType_->setCurrentIndex(s != nullptr ? 0 : -1);
        target_->setText(s != nullptr ? item->text(0) : QString());
        target_->setTargetObject(s);
        path_->clear();
    }
    target_->refreshTipText();
    setRefreshing(was);
}

void CPPModelObjectLinks::enableControls() {
    if (toolBar_ == nullptr) return;
    opf::object* s = selectedObject();
    opf::object* l = selectedLink();
    const std::vector<opf::object*> links = firstObject() != nullptr ? shortcutLinksOf(firstObject())
                                                                     : std::vector<opf::object*>{};
    const auto at = std::find(links.begin(), links.end(), l);
    const std::ptrdiff_t position = l != nullptr && at != links.end() ? at - links.begin() : -1;
    command(command::createLink)->setEnabled(firstObject() != nullptr);
    command(command::createLinkToObject)->setEnabled(s != nullptr && !isShortcutLink(s));
    command(command::deleteLink)->setEnabled(l != nullptr);
    command(command::moveUp)->setEnabled(position > 0);
    command(command::moveDown)->setEnabled(position >= 0 && position + 1 < static_cast<std::ptrdiff_t>(links.size()));
    const std::int16_t type = l != nullptr ? nbx::NBXObject::shortProp(l, link::type, 0) : 0;
    linkType_->setEnabled(l != nullptr);
    name_->setEnabled(l != nullptr);
    target_->label().setVisible(l == nullptr || type == 1 || type == 0);
    target_->label().setEnabled(s != nullptr && (!isShortcutLink(s) || type == 1));
    path_->setVisible(l != nullptr && (type == 2 || type == 3));
    browse_->setVisible(l != nullptr && type != 0);
    browse_->setEnabled(l != nullptr && (type == 1 || type == 2));
}

opf::object* CPPModelObjectLinks::createLinkUnder(opf::object* owner, const char* transactionName,
                                                  opf::object* target) {
    opf::object* made = nullptr;
    {
        // The guard rolls back whatever was begun unless every step was taken.
        opf::transaction_object transaction(owner->model(), transactionName);
        made = opf::framework::instance().create_object(nbx::meta_type::shortcut_link, owner);
        bool taken = made != nullptr && (!made->has_local_property(link::name) || made->delete_property(link::name));
        if (taken && target != nullptr)
            taken = made->set_property(link::type, opf::short_property(1)) &&
                    made->set_property(link::reference, opf::reference_property(target));
        if (!taken || !transaction.commit()) made = nullptr;
    }
    return made;
}

void CPPModelObjectLinks::selectObject(const opf::object* o) {
    if (tree_ == nullptr) return;
    tree_->updateTopLevel();
    if (CPPModelObjectLinksTreeItem* item = tree_->findObjectItem(o)) {
        tree_->setCurrentItem(item);
        tree_->scrollToItem(item);
    }
}

bool CPPModelObjectLinks::createNewLink() {
    opf::object* first = firstObject();
    if (first == nullptr) return false;
    const opf::object* made = createLinkUnder(first, "Create New Link", nullptr);
    if (made != nullptr) selectObject(made);
    enableControls();
    return made != nullptr;
}

bool CPPModelObjectLinks::createNewLinkToObject() {
    opf::object* first = firstObject();
    opf::object* target = selectedObject();
    if (first == nullptr || target == nullptr || isShortcutLink(target)) return false;
    const opf::object* made = createLinkUnder(first, "Create New Link to Object", target);
    if (made != nullptr) selectObject(made);
    enableControls();
    return made != nullptr;
}

bool CPPModelObjectLinks::deleteLink() {
    opf::object* l = selectedLink();
    if (l == nullptr) return false;
    bool deleted = false;
    {
        opf::transaction_object transaction(l->model(), "Delete Link");
        deleted = opf::framework::instance().delete_object(l) && transaction.commit();
    }
    if (deleted && tree_ != nullptr) tree_->updateTopLevel();
    refreshLinkFields();
    enableControls();
    return deleted;
}

bool CPPModelObjectLinks::moveLink(int step) {
    opf::object* first = firstObject();
    opf::object* l = selectedLink();
    if (first == nullptr || l == nullptr) return false;
    const std::vector<opf::object*> links = shortcutLinksOf(first);
    const auto at = std::find(links.begin(), links.end(), l);
    const std::ptrdiff_t index = (at - links.begin()) + step;
    if (at == links.end() || index < 0 || index >= static_cast<std::ptrdiff_t>(links.size())) return false;
    // Positions count every child of the object: the neighbour's is where it goes.
    const std::int32_t position = first->child_position(links[static_cast<std::size_t>(index)]);
    if (position < 0) return false;
    bool moved = false;
    {
        opf::transaction_object transaction(first->model(), step < 0 ? "Move Link Up" : "Move Link Down");
        moved = first->set_child_order(l, static_cast<std::uint32_t>(position)) && transaction.commit();
    }
    if (moved && tree_ != nullptr) {
        tree_->setReorderPending();
        selectObject(l);
    }
    enableControls();
    return moved;
}

void CPPModelObjectLinks::linkTypeChosen(int index) {
    opf::object* l = selectedLink();
    if (isRefreshing() || l == nullptr || index < 0) return;
    if (!nbx::NBXObject::changeProp(l, link::type, opf::short_property(static_cast<std::int16_t>(index)))) {
        // Refused: the field shows the model's value again.
    }
    refreshLinkFields();
    enableControls();
    const std::int16_t now = nbx::NBXObject::shortProp(l, link::type, 0);
    if (now == 1 || now == 2) browseTarget();
}

void CPPModelObjectLinks::browseTarget() {
    opf::object* l = selectedLink();
    if (l == nullptr) return;
    const QPointer<CPPModelObjectLinks> alive(this);
    (void)browseLinkTarget(nullptr, {l});
    if (alive.isNull()) return;
    refreshLinkFields();
    enableControls();
}

void CPPModelObjectLinks::applyLinkPath() {
    opf::object* l = selectedLink();
    if (!pathEdited_ || l == nullptr) return;
    pathEdited_ = false;
    const std::string text = path_->text().toStdString();
    const bool taken = text.empty() ? nbx::NBXObject::deleteProp(l, link::path)
                                    : nbx::NBXObject::changeProp(l, link::path, opf::string_property(text));
    if (!taken) refreshLinkFields();
    setEditing(false);
}

}  // namespace qm::pages::grids
