#include "perspective_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGraphicsItem>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <algorithm>
#include <array>
#include <utility>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "host/modal_runner.h"
#include "box_content.h"
#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "display_tree.h"
#include "rows_area.h"
#include "display_path.h"
#include "displayed_contents_tree.h"
#include "nbx/model.h"
#include "perspective_options.h"
#include "page_body.h"
#include "nbx/database.h"
#include "nbx/display_choices.h"
#include "nbx/display_definition.h"
#include "nbx/drawables.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/template_choices.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_attribute.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::pages::settings {
namespace {

using widgets::FormControl;
using widgets::FormKind;
using Choices = nbx::diagrams::NBXDisplayChoices;
constexpr int outside = widgets::DialogForm::outside;

namespace ctl {
inline constexpr int name = 1808;
inline constexpr int activeDisplay = 1711;
inline constexpr int autoAdd = 1712;
inline constexpr int tree = 2141;
inline constexpr int optionsHint = 1628;
inline constexpr int templateLink = 1317;
inline constexpr int templateCombo = 1877;
inline constexpr int graphicsLink = 1403;
inline constexpr int expandAll = 2126;
inline constexpr int collapseAll = 1404;
}  // namespace ctl

namespace prop {
inline constexpr std::uint32_t displayedContents = 1180;
inline constexpr std::uint32_t autoAddToDiagrams = 1150;
inline constexpr std::uint32_t displayedChildOrder = 1178;
inline constexpr std::uint32_t displayedTypeKey = 1114;
inline constexpr std::uint32_t displayedPropertyKey = 1115;
inline constexpr std::uint32_t displayOptionKey = 1177;
inline constexpr std::uint32_t display = 1154;
}  // namespace prop

namespace oc = option_control;
constexpr int upButton = 1372;
constexpr int downButton = 1373;

constexpr auto kForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", outside, 0},
    {ctl::name, FormKind::edit, "", outside, 0},
    {ctl::templateLink, FormKind::link, "&Template:", outside, 1},
    {ctl::templateCombo, FormKind::combo, "", outside, 1},
    {ctl::activeDisplay, FormKind::check, "&Active Display", outside, 2},
    {ctl::autoAdd, FormKind::check, "&Auto Add to Diagrams", outside, 3},
    {upButton, FormKind::button, "&Up", outside, 4},
    {downButton, FormKind::button, "&Down", outside, 4},
    {ctl::optionsHint, FormKind::label, "Click on checked items for additional display options", outside, 5},
    {oc::gridLines, FormKind::check, "&Grid Lines", outside, 6},
    {oc::expandIcon, FormKind::check, "Expand/Collapse Icon", outside, 6},
    {oc::headers, FormKind::check, "&Header", outside, 7},
    {oc::labels, FormKind::check, "Header &Labels", outside, 7},
    {oc::displayOrderGroup, FormKind::group, "Display Order", outside, 8},
    {oc::generationOrder, FormKind::radio, "&Generation", oc::displayOrderGroup, 0},
    {oc::alphabeticalOrder, FormKind::radio, "&Alphabetical", oc::displayOrderGroup, 0},
    {oc::columnOrderGroup, FormKind::group, "Column Order", outside, 9},
    {oc::pkFirst, FormKind::radio, "&PK/non-PK", oc::columnOrderGroup, 0},
    {oc::generationColumns, FormKind::radio, "&Generation", oc::columnOrderGroup, 0},
    {oc::columnFilterGroup, FormKind::group, "Column Filter", outside, 10},
    {oc::allColumns, FormKind::radio, "Display All", oc::columnFilterGroup, 0},
    {oc::pksOnly, FormKind::radio, "P&Ks only", oc::columnFilterGroup, 0},
    {oc::fksOnly, FormKind::radio, "F&Ks only", oc::columnFilterGroup, 1},
    {oc::pksAndFks, FormKind::radio, "PKs and FKs only", oc::columnFilterGroup, 1},
    {oc::alphabeticalColumns, FormKind::check, "&Alphabetical", outside, 11},
    {oc::subColumnsGroup, FormKind::group, "Display Sub-Columns", outside, 12},
    {oc::leafLevel, FormKind::radio, "Leaf-Level", oc::subColumnsGroup, 0},
    {oc::topLevel, FormKind::radio, "Top-Level", oc::subColumnsGroup, 0},
    {oc::fkColumns, FormKind::check, "Display &FK Columns", outside, 13},
    {oc::inheritedColumns, FormKind::check, "Display &Inherited Columns", outside, 14},
    {oc::labelCaption, FormKind::label, "Label:", outside, 15},
    {oc::label, FormKind::edit, "", outside, 15},
    {oc::displayLabel, FormKind::check, "&Display Label", outside, 16},
    {oc::minWidthCaption, FormKind::label, "Min Width:", outside, 17},
    {oc::minWidth, FormKind::editCombo, "", outside, 17},
    {oc::wrap, FormKind::check, "Wrap", outside, 17},
    {oc::displayAsGroup, FormKind::group, "Display As", outside, 18},
    {oc::asCheckbox, FormKind::radio, "&Checkbox", oc::displayAsGroup, 0},
    {oc::asText, FormKind::radio, "&Text", oc::displayAsGroup, 0},
    {oc::barker, FormKind::radio, "&Barker-Style", oc::displayAsGroup, 0},
    {oc::maxStmtsCaption, FormKind::label, "Max Stmts:", outside, 19},
    {oc::maxStmts, FormKind::editCombo, "", outside, 19},
    {oc::headerIcon, FormKind::check, "&Display Header Icon", outside, 20},
    {oc::icon, FormKind::check, "&Display Icon", outside, 21},
    {oc::display, FormKind::check, "&Display", outside, 22},
    {ctl::graphicsLink, FormKind::link, "", outside, 23},
    {ctl::expandAll, FormKind::button, "&Expand All", outside, 24},
    {ctl::collapseAll, FormKind::button, "&Collapse All", outside, 24},
});

// The option controls, every one hidden unless the selected entry offers it.
constexpr int kOptionControls[] = {
    oc::gridLines, oc::expandIcon, oc::headers, oc::labels, oc::displayOrderGroup, oc::generationOrder,
    oc::alphabeticalOrder, oc::columnOrderGroup, oc::pkFirst, oc::generationColumns, oc::columnFilterGroup,
    oc::allColumns, oc::pksOnly, oc::fksOnly, oc::pksAndFks, oc::alphabeticalColumns, oc::subColumnsGroup,
    oc::leafLevel, oc::topLevel, oc::fkColumns, oc::inheritedColumns, oc::labelCaption, oc::label, oc::displayLabel,
    oc::minWidthCaption, oc::minWidth, oc::wrap, oc::displayAsGroup, oc::asCheckbox, oc::asText, oc::barker,
    oc::maxStmtsCaption, oc::maxStmts, oc::headerIcon, oc::icon, oc::display};

// A check box that sets one Boolean of the entry, and whether it shows the value inverted.
struct EntryFlag {
    int control;
    std::uint32_t property;
    const char* transaction;  // null: the framework names the change
};
constexpr EntryFlag kEntryFlags[] = {
    {oc::gridLines, 1159, nullptr},  {oc::expandIcon, 1157, nullptr},
    {oc::headers, 1156, nullptr},    {oc::labels, 1158, nullptr},
    {oc::display, 1154, nullptr},    {oc::displayLabel, 1184, nullptr},
    {oc::alphabeticalColumns, 780, nullptr}, {oc::inheritedColumns, 1228, nullptr},
    {oc::fkColumns, 1280, nullptr},  {oc::wrap, 1179, "Change Wrap Text"},
    {oc::headerIcon, 1151, "Change Display Header Icon"}, {oc::icon, 1152, "Change Display Icon"},
};

// A radio button that sets a fixed value of the entry.
struct EntryChoice {
    int control;
    std::uint32_t property;
    int value;
    bool isShort;
};
constexpr EntryChoice kEntryChoices[] = {
    {oc::generationOrder, 1155, 0, false}, {oc::alphabeticalOrder, 1155, 1, false},
    {oc::pkFirst, 201, 0, true},           {oc::generationColumns, 201, 1, true},
    {oc::allColumns, 1381, 0, true},       {oc::pksOnly, 1381, 1, true},
    {oc::fksOnly, 1381, 2, true},          {oc::pksAndFks, 1381, 3, true},
    {oc::leafLevel, 1221, 0, false},       {oc::topLevel, 1221, 1, false},
};

constexpr std::uint32_t kLabel = 1183;
constexpr std::uint32_t kMinWidth = 1116;
constexpr std::uint32_t kMaxStmts = 1148;
constexpr std::uint32_t kAsCheckbox = 1147;
constexpr std::uint32_t kBarkerNull = 1149;
constexpr std::uint32_t kRefreshed[] = {201, 780, 1154, 1155, 1156, 1157, 1158, 1159, 1184, 1221, 1228,
                                        1381, 1116, 1147, 1148, 1149, 1150, 1151, 1152, 1179, 1280};


bool isEntry(const opf::object* o) {
    return o != nullptr && (o->type() == nbx::meta_type::displayed_property ||
                            o->type() == nbx::meta_type::displayed_child_type ||
                            o->type() == nbx::meta_type::displayed_option);
}

bool ownsEntries(const opf::object* o) {
    return o != nullptr && (o->type() == nbx::meta_type::displayed_child_type ||
                            o->type() == nbx::meta_type::perspective ||
                            o->type() == nbx::meta_type::perspective_template);
}

std::int64_t orderPosition(const opf::object* entry) {
    if (entry == nullptr || entry->owner() == nullptr) return -1;
    std::vector<opf::object*> order;
    appendReferencedObjects(entry->owner(), order, prop::displayedChildOrder);
    const auto found = std::find(order.begin(), order.end(), entry);
    return found == order.end() ? -1 : found - order.begin();
}

opf::meta_filter_ptr attributeIs(std::uint32_t attribute) {
    return opf::factor(attribute, opf::bool_property(true));
}

}  // namespace

std::unique_ptr<opf::meta_filter> buildPerspectiveMetaFilter(std::uint32_t databaseKind) {
    opf::meta_filter_ptr offered = opf::both(
        opf::either(attributeIs(nbx::meta_attr::modeling_concept), nbx::NBXDatabase::databaseMetaFilter(databaseKind, true)),
        opf::negate(attributeIs(opf::meta_attr::internal)));
    opf::meta_filter_ptr anyKind = opf::either(std::move(offered), std::make_unique<opf::user_defined_meta_filter>());
    return opf::both(std::move(anyKind), opf::negate(attributeIs(opf::meta_attr::deprecated)));
}

CPPDisplayedContents::CPPDisplayedContents(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 1768, "Perspective") {}

CPPDisplayedContents::~CPPDisplayedContents() {
    unwatchAll();
    ownerMetaTypeList().clear();
}

bool CPPDisplayedContents::accepts(const opf::object* o) const {
    return o != nullptr &&
           (o->type() == nbx::meta_type::perspective || o->type() == nbx::meta_type::perspective_template);
}

std::span<const FormControl> CPPDisplayedContents::formTemplate() const { return kForm; }

void CPPDisplayedContents::bindControls() {
    CnubixPropPage::bindControls();
    tree_ = new CnubixDiagramDisplayTree(this);
    tree_->setProperty("controlId", ctl::tree);
    tree_->setMinimumHeight(260);
    // The tree sits above its Up and Down buttons and the options of its selected row.
    if (!insertIntoPageBody(*this, tree_, control(upButton), false)) return;
    connect(tree_, &CheckBoxTree::populateRequested, this, [this](TreeRow* row) { onRowExpanding(row); });
    connect(tree_, &CheckBoxTree::checkBoxClicked, this, [this](TreeRow* row) { onCheckBoxClicked(row); });
    connect(tree_, &CheckBoxTree::rowClicked, this, [this](TreeRow*) { enableControls(); });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!isRefreshing()) refresh(0);
    });
    bindOptionControls();
    templateLink_ = CnubixHyperlink::attachTo(control(ctl::templateLink));
    for (const auto& [id, expand] : {std::pair{ctl::expandAll, true}, std::pair{ctl::collapseAll, false}})
        if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
            connect(button, &QAbstractButton::clicked, this, [this, open = expand] { expandCollapseAll(open); });
    if (auto* templates = qobject_cast<QComboBox*>(control(ctl::templateCombo)))
        connect(templates, &QComboBox::activated, this, [this](int) { chooseTemplate(); });
    rebuildTree();
    tree_->selectOwnerMetaTypePath(ownerMetaTypeList());
    ownerMetaTypeList().clear();
}

void CPPDisplayedContents::rebuildTree() {
    if (tree_ == nullptr) return;
    opf::object* first = firstObject();
    const std::uint32_t kind = first != nullptr ? nbx::NBXObject::databaseType(first) : 0;
    filter_ = buildPerspectiveMetaFilter(kind);
    watchEntries();
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    tree_->setRoot(first, kind);
    tree_->rebuild(filter_.get());
    setRefreshing(wasRefreshing);
}

void CPPDisplayedContents::clearObjects() {
    unwatchAll();
    CnubixPropPage::clearObjects();
}

void CPPDisplayedContents::rebind() {
    CnubixPropPage::rebind();
    rebuildTree();
    if (tree_ != nullptr) tree_->clearSelection();
}

bool CPPDisplayedContents::showsProperty(std::uint32_t propertyId) const {
    return propertyId == prop::displayedContents || propertyId == prop::autoAddToDiagrams ||
           CnubixPropPage::showsProperty(propertyId);
}

void CPPDisplayedContents::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == prop::displayedContents)
        if (auto* box = qobject_cast<QCheckBox*>(control(ctl::activeDisplay));
            box != nullptr && first->type() == nbx::meta_type::perspective)
            box->setChecked(first->owner() != nullptr &&
                            opf::value_of<opf::object*>(*first->owner(), prop::displayedContents, nullptr) == first);
    if (propertyId == 0 || propertyId == prop::autoAddToDiagrams)
        if (auto* box = qobject_cast<QCheckBox*>(control(ctl::autoAdd));
            box != nullptr && first->type() == nbx::meta_type::perspective_template)
            box->setChecked(opf::value_of<bool>(*first, prop::autoAddToDiagrams, false));
    if (propertyId == 0) showTemplate();
    showEntryOptions(propertyId);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPDisplayedContents::showTemplate() {
    opf::object* first = firstObject();
    auto* templates = qobject_cast<QComboBox*>(control(ctl::templateCombo));
    if (first == nullptr || templates == nullptr) return;
    fillComboObjects(*templates, nbx::NBXTemplateChoices::templatesFor(objects()), false, true, false);
    opf::object* inherited = nbx::NBXObject::inheritsFromFirst(first);
    // A template the list does not offer is still shown, by its full name.
    if (inherited != nullptr && findComboItemByData(*templates, inherited) < 0)
        templates->addItem(QString::fromStdString(opf::object_full_path_name(inherited)),
                           QVariant::fromValue(static_cast<void*>(inherited)));
    selectComboObject(*templates, inherited);
    if (templateLink_ == nullptr) return;
    // A click on the link without a template makes a Perspective Template the
    // edited perspectives inherit from.
    templateLink_->createType = nbx::meta_type::perspective_template;
    templateLink_->createOwner = first->model() != nullptr ? first->model()->as_object() : nullptr;
    templateLink_->objects.assign(objects().begin(), objects().end());
    templateLink_->inheritMode = true;
    templateLink_->setTargetObject(inherited);
    templateLink_->refreshTipText();
}

diagram::CnubixView* CPPDisplayedContents::diagramController(const opf::object* entry) const {
    const opf::object* shown = entry != nullptr ? Choices::modelView(entry) : nullptr;
    if (shown == nullptr) return nullptr;
    for (diagram::CnubixView* view : diagram::CnubixView::openViews())
        if (view->modelView() == shown) return view;
    return nullptr;
}

void CPPDisplayedContents::expandCollapseAll(bool expand) {
    const opf::object* entry = selectedEntry();
    diagram::CnubixView* view = diagramController(entry);
    if (view == nullptr) return;
    // What the window shows, not the model: no change is recorded.
    for (QGraphicsItem* item : view->canvas().components()) {
        auto* box = dynamic_cast<diagram::CnubixObjectComp*>(item);
        auto* rows = box != nullptr ? dynamic_cast<diagram::rows::RowsBoxContent*>(box->content()) : nullptr;
        diagram::rows::CClientTopLevelDisplayCategory* root = rows != nullptr ? rows->area().root() : nullptr;
        auto* category = root != nullptr ? dynamic_cast<diagram::rows::CClientDisplayCategory*>(root->itemForInfo(entry)) : nullptr;
        if (category != nullptr && category->header() != nullptr && category->expanded() != expand)
            category->setExpanded(expand);
    }
    view->canvas().layoutPendingBoxes();
    view->viewport()->update();
}

void CPPDisplayedContents::showGraphicsLink(const opf::object* entry) {
    CnubixHyperlink* link = CnubixHyperlink::attachTo(control(ctl::graphicsLink));
    if (link == nullptr) return;
    opf::model* m = entry != nullptr ? entry->model() : nullptr;
    // The diagram the entry belongs to, else the model's default diagram template.
    const opf::object* diagram = entry != nullptr ? Choices::modelView(entry) : nullptr;
    if (diagram == nullptr && m != nullptr) diagram = nbx::NBXModel::defaultDomain(m, nbx::meta_type::diagram);
    const bool shown = entry != nullptr && entry->type() == nbx::meta_type::displayed_child_type && diagram != nullptr;
    link->label().setVisible(shown);
    link->label().setEnabled(shown);
    if (!shown) return;
    using Figures = nbx::diagrams::NBXDiagramFigures;
    const auto type = static_cast<std::uint32_t>(intProperty(entry, prop::displayedTypeKey));
    opf::object* graphics = Figures::templateForObjectType(m->as_object(), type);
    QString text = graphics != nullptr ? QString::fromStdString(nbx::NBXObject::stringProp(graphics, 1)) : QString();
    // A theme without a template of its own for the type draws it with the built-in look.
    if (Figures::templateForObjectType(Figures::theme(diagram), type) == nullptr)
        text = QString::fromStdString("Default " + nbx::NBXModel::metaNameObj(m, type, 0) + " Graphics");
    if (link->targetObject() != graphics) link->setTargetObject(graphics);
    if (link->text() != text) link->setText(text);
    link->refreshTipText();
}

void CPPDisplayedContents::chooseTemplate() {
    auto* templates = qobject_cast<QComboBox*>(control(ctl::templateCombo));
    opf::object* chosen = templates != nullptr ? comboSelectedData(*templates) : nullptr;
    if (chosen == nullptr || chosen == nbx::NBXObject::inheritsFromFirst(firstObject())) return;
    if (!nbx::NBXObjects::setInheritsFrom(objects(), chosen, false)) refresh(0);
}

void CPPDisplayedContents::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    const bool perspective = first->type() == nbx::meta_type::perspective;
    if (QWidget* active = control(ctl::activeDisplay)) {
        active->setVisible(perspective);
        const bool shown = perspective && first->owner() != nullptr &&
                           opf::value_of<opf::object*>(*first->owner(), prop::displayedContents, nullptr) == first;
        active->setEnabled(perspective && !shown);
    }
    // The model's default template of its type inherits from nothing and is never added on request.
    const bool modelDefault = first->model() != nullptr && nbx::NBXModel::defaultDomain(first->model(), first->type()) == first;
    if (QWidget* autoAdd = control(ctl::autoAdd)) {
        autoAdd->setVisible(!perspective);
        autoAdd->setEnabled(!perspective && !modelDefault);
    }
    for (int id : {ctl::templateCombo, ctl::templateLink})
        if (QWidget* w = control(id)) w->setEnabled(!modelDefault);
    const opf::object* entry = selectedEntry();
    const std::set<int> shown = optionControlsShown(entry);
    for (int id : kOptionControls)
        if (QWidget* w = control(id)) w->setVisible(shown.contains(id));
    // Over the model's own attributes rather than the columns of a database.
    const bool logical = nbx::NBXObject::isLogical(first);
    const auto caption = [this](int id, const char* text) {
        if (auto* w = qobject_cast<QAbstractButton*>(control(id))) w->setText(QString::fromUtf8(text));
        else if (auto* g = qobject_cast<QGroupBox*>(control(id))) g->setTitle(QString::fromUtf8(text));
    };
    caption(oc::fkColumns, logical ? "Display &FK Attributes" : "Display &FK Columns");
    caption(oc::subColumnsGroup, logical ? "Display Sub-Attributes" : "Display Sub-Columns");
    caption(oc::inheritedColumns, logical ? "Display &Inherited Attributes" : "Display &Inherited Columns");
    showGraphicsLink(entry);
    const bool typeOnOpenDiagram = entry != nullptr && entry->type() == nbx::meta_type::displayed_child_type &&
                                   diagramController(entry) != nullptr;
    for (int id : {ctl::expandAll, ctl::collapseAll})
        if (QWidget* w = control(id)) {
            w->setVisible(typeOnOpenDiagram);
            w->setEnabled(typeOnOpenDiagram);
        }
    if (QWidget* up = control(upButton)) up->setEnabled(canMoveUp(entry));
    if (QWidget* down = control(downButton)) down->setEnabled(canMoveDown(entry));
}

QWidget* CPPDisplayedContents::control(int id) const {
    if (id == ctl::tree) return tree_;
    return CnubixPropPage::control(id);
}

opf::object* CPPDisplayedContents::selectedEntry() const {
    TreeRow* row = tree_ != nullptr ? tree_->selectedRow() : nullptr;
    if (row == nullptr || !CnubixDiagramDisplayTree::isOwnEntry(row)) return nullptr;
    opf::object* entry = CnubixDiagramDisplayTree::itemObject(row);
    return isEntry(entry) ? entry : nullptr;
}

void CPPDisplayedContents::bindOptionControls() {
    for (const EntryChoice& choice : kEntryChoices)
        if (auto* radio = qobject_cast<QRadioButton*>(control(choice.control)))
            connect(radio, &QRadioButton::clicked, this, [this, id = choice.control] {
                if (!isRefreshing()) applyChoice(id);
            });
    for (int id : {oc::asCheckbox, oc::asText, oc::barker})
        if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
            connect(radio, &QRadioButton::clicked, this, [this, id] {
                if (!isRefreshing()) applyDisplayAs(id);
            });
    for (int id : {oc::minWidth, oc::maxStmts})
        if (auto* combo = qobject_cast<QComboBox*>(control(id))) {
            combo->addItem("unlimited");
            // What is typed is a value, never a new choice of the list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCurrentIndex(-1);
            connect(combo, &QComboBox::activated, this, [this, id](int) {
                if (!isRefreshing()) applyLimit(id, true);
            });
            if (QLineEdit* edit = combo->lineEdit())
                connect(edit, &QLineEdit::editingFinished, this, [this, id] {
                    if (!isRefreshing()) applyLimit(id, false);
                });
        }
    if (auto* up = qobject_cast<QAbstractButton*>(control(upButton)))
        connect(up, &QAbstractButton::clicked, this, [this] { moveEntry(true); });
    if (auto* down = qobject_cast<QAbstractButton*>(control(downButton)))
        connect(down, &QAbstractButton::clicked, this, [this] { moveEntry(false); });
}

void CPPDisplayedContents::showEntryOptions(std::uint32_t propertyId) {
    const opf::object* entry = selectedEntry();
    if (entry == nullptr) return;
    const auto wants = [propertyId](std::uint32_t id) { return propertyId == 0 || propertyId == id; };
    const auto boolOf = [entry](std::uint32_t id) { return opf::value_of<bool>(*entry, id, false); };
    for (const EntryFlag& f : kEntryFlags)
        if (auto* box = qobject_cast<QCheckBox*>(control(f.control)); box != nullptr && wants(f.property))
            box->setChecked(f.property == prop::display ? opf::value_of<bool>(*entry, f.property, true) : boolOf(f.property));
    for (const EntryChoice& c : kEntryChoices)
        if (auto* radio = qobject_cast<QRadioButton*>(control(c.control)); radio != nullptr && wants(c.property)) {
            const int value = c.isShort ? opf::value_of<std::int16_t>(*entry, c.property, 0) : (boolOf(c.property) ? 1 : 0);
            radio->setChecked(value == c.value);
        }
    if (wants(kLabel))
        if (auto* edit = qobject_cast<QLineEdit*>(control(oc::label)))
            edit->setText(QString::fromStdString(nbx::diagrams::NBXDisplayDefinition::entryLabel(entry)));
    for (const auto& [id, property] : {std::pair{oc::minWidth, kMinWidth}, std::pair{oc::maxStmts, kMaxStmts}})
        if (auto* combo = qobject_cast<QComboBox*>(control(id)); combo != nullptr && wants(property)) {
            const std::int32_t value = intProperty(entry, property);
            combo->setCurrentIndex(value == -1 ? 0 : -1);
            if (value != -1) combo->setEditText(QString::number(value));
        }
    if (wants(kAsCheckbox) || wants(kBarkerNull)) {
        const bool checkbox = boolOf(kAsCheckbox);
        const bool barker = boolOf(kBarkerNull) && !checkbox;
        const auto set = [this](int id, bool on) {
            if (auto* radio = qobject_cast<QRadioButton*>(control(id))) radio->setChecked(on);
        };
        set(oc::asCheckbox, checkbox);
        set(oc::asText, !checkbox && !barker);
        set(oc::barker, barker);
    }
}

void CPPDisplayedContents::applyChoice(int controlId) {
    opf::object* entry = selectedEntry();
    if (entry == nullptr) return;
    for (const EntryChoice& c : kEntryChoices) {
        if (c.control != controlId) continue;
        const bool done = c.isShort ? opf::framework::instance().set_property_in_transaction(
                                          entry, c.property, opf::short_property(static_cast<std::int16_t>(c.value)))
                                    : opf::framework::instance().set_property_in_transaction(
                                          entry, c.property, opf::bool_property(c.value != 0));
        if (!done) refresh(c.property);
        return;
    }
}

void CPPDisplayedContents::applyDisplayAs(int controlId) {
    opf::object* entry = selectedEntry();
    if (entry == nullptr) return;
    bool done = false;
    if (controlId == oc::barker) {
        opf::transaction_object change(entry->model(), "Change Display As Barker");
        done = entry->set_property(kAsCheckbox, opf::bool_property(false)) &&
               entry->set_property(kBarkerNull, opf::bool_property(true)) && change.commit();
    } else {
        opf::transaction_object change(entry->model(), "Change Display As Checkbox");
        const bool cleared = !entry->has_local_property(kBarkerNull) || entry->delete_property(kBarkerNull);
        done = cleared && entry->set_property(kAsCheckbox, opf::bool_property(controlId == oc::asCheckbox)) &&
               change.commit();
    }
    if (!done) refresh(kAsCheckbox);
}

void CPPDisplayedContents::applyLimit(int controlId, bool unlimited) {
    opf::object* entry = selectedEntry();
    auto* combo = qobject_cast<QComboBox*>(control(controlId));
    if (entry == nullptr || combo == nullptr) return;
    const bool width = controlId == oc::minWidth;
    const std::uint32_t property = width ? kMinWidth : kMaxStmts;
    std::int32_t value = -1;
    if (unlimited) {
        if (combo->currentText() != "unlimited") return;
        const std::uint32_t shownProperty = nbx::diagrams::NBXDisplayDefinition::displayedPropertyId(entry);
        if (width && (shownProperty == 651 || shownProperty == 652)) {
            shell::showMessage(QMessageBox::Information, "Unlimited text length is not supported for this type of property");
            refresh(property);
            return;
        }
    } else {
        // A number, or nothing at all: other text is refused and the value shown again.
        bool number = false;
        value = combo->currentText().trimmed().toInt(&number);
        if (combo->currentText() == "unlimited") return;
        if (!number || value < 0) {
            shell::showMessage(QMessageBox::Warning, "Please enter a positive whole number.");
            refresh(property);
            return;
        }
    }
    if (intProperty(entry, property) == value && entry->has_property(property)) return;
    opf::transaction_object change(entry->model(), width ? "Change Min Width" : "Change Max Stmts");
    if (!(entry->set_property(property, opf::int_property(value)) && change.commit())) refresh(property);
}

void CPPDisplayedContents::moveEntry(bool up) {
    opf::object* entry = selectedEntry();
    if (entry == nullptr || (up ? !canMoveUp(entry) : !canMoveDown(entry))) return;
    opf::object* owner = entry->owner();
    std::vector<opf::object*> order;
    appendReferencedObjects(owner, order, prop::displayedChildOrder);
    const auto at = static_cast<std::uint32_t>(std::find(order.begin(), order.end(), entry) - order.begin());
    opf::transaction_object change(entry->model(), up ? "Move Displayed Item Up" : "Move Displayed Item Down");
    if (owner->move_vecprop_element(prop::displayedChildOrder, at, up ? at - 1 : at + 1)) (void)change.commit();
    enableControls();
}

void CPPDisplayedContents::resortAfterMove(opf::object* owner) {
    TreeRow* ownerRow = tree_ != nullptr ? findTreeItemOfObject(*tree_, owner) : nullptr;
    if (ownerRow == nullptr) return;
    TreeRow* selected = tree_->selectedRow();
    QList<QTreeWidgetItem*> rows = ownerRow->takeChildren();
    std::stable_sort(rows.begin(), rows.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return CnubixDiagramDisplayTree::compareItems(static_cast<TreeRow*>(a), static_cast<TreeRow*>(b)) < 0;
    });
    ownerRow->addChildren(rows);
    if (selected != nullptr) tree_->selectOnly(selected);
}

bool CPPDisplayedContents::applyControl(int controlId) {
    opf::object* first = firstObject();
    if (first == nullptr) return CnubixPropPage::applyControl(controlId);
    if (controlId == ctl::activeDisplay) {
        // Only making it active is a change: a diagram always shows one.
        if (first->owner() == nullptr) return false;
        return opf::framework::instance().set_property_in_transaction(first->owner(), prop::displayedContents,
                                                                     opf::reference_property(first));
    }
    if (controlId == ctl::autoAdd) {
        auto* box = qobject_cast<QCheckBox*>(control(ctl::autoAdd));
        return box != nullptr &&
               nbx::NBXObjects::setBoolProp(objects(), prop::autoAddToDiagrams, box->isChecked(), false, false);
    }
    if (controlId == oc::label) {
        opf::object* entry = selectedEntry();
        auto* edit = qobject_cast<QLineEdit*>(control(oc::label));
        // An empty label is a label too: the column shows no header text.
        return entry != nullptr && edit != nullptr &&
               nbx::NBXObjects::setStringProp({entry}, kLabel, edit->text().toStdString(), true, true);
    }
    for (const EntryFlag& f : kEntryFlags) {
        if (f.control != controlId) continue;
        opf::object* entry = selectedEntry();
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        if (entry == nullptr || box == nullptr) return false;
        if (f.transaction == nullptr)
            return opf::framework::instance().set_property_in_transaction(entry, f.property,
                                                                         opf::bool_property(box->isChecked()));
        opf::transaction_object change(entry->model(), f.transaction);
        return entry->set_property(f.property, opf::bool_property(box->isChecked())) && change.commit();
    }
    return CnubixPropPage::applyControl(controlId);
}

// --- observation -----------------------------------------------------------------------------

bool CPPDisplayedContents::isWatched(const opf::object* o) const {
    return std::find(watched_.begin(), watched_.end(), o) != watched_.end();
}

void CPPDisplayedContents::watch(opf::object* o) {
    if (o == nullptr || isWatched(o)) return;
    // The page already observes its edited objects.
    if (!containsObject(o) && !o->is_attached(this)) (void)o->attach(this);
    watched_.push_back(o);
    if (!ownsEntries(o)) return;
    for (opf::object* child : o->children())
        if (isEntry(child)) watch(child);
}

void CPPDisplayedContents::unwatchAll() {
    for (opf::object* o : watched_)
        if (!containsObject(o) && o->is_attached(this)) (void)o->detach(this);
    watched_.clear();
}

void CPPDisplayedContents::watchEntries() {
    unwatchAll();
    opf::object* first = firstObject();
    if (first == nullptr) return;
    for (opf::object* child : first->children())
        if (isEntry(child)) watch(child);
    // Its diagram says which perspective is active.
    if (first->owner() != nullptr && !nbx::NBXModel::isModel(first->owner())) watch(first->owner());
}

// --- the tree follows the model ---------------------------------------------------------------

void CPPDisplayedContents::onRowExpanding(TreeRow* row) {
    if (row == nullptr || row->kind != display_row::type || row->populated || tree_ == nullptr) return;
    opf::object* first = firstObject();
    const opf::meta_object* meta = metaObjectOfType(first != nullptr ? first->model() : nullptr, row->type);
    if (meta == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    tree_->fillLevel(row, *meta, false, filter_.get(), false);
    setRefreshing(wasRefreshing);
}

void CPPDisplayedContents::onCheckBoxClicked(TreeRow* row) {
    if (tree_ != nullptr) (void)tree_->toggle(row);
}

void CPPDisplayedContents::placeEntryItem(opf::object* entry, std::int64_t position) {
    if (tree_ == nullptr || !Choices::hasKey(entry) || findTreeItemOfObject(*tree_, entry) != nullptr) return;
    opf::object* owner = entry->owner();
    opf::object* first = firstObject();
    if (owner == nullptr || first == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const auto done = [&] { setRefreshing(wasRefreshing); };
    const bool topLevelType = entry->type() == nbx::meta_type::displayed_child_type &&
                              (owner->type() == nbx::meta_type::perspective ||
                               owner->type() == nbx::meta_type::perspective_template);
    if (topLevelType) {
        // A root candidate becomes the entry's row.
        TreeRow* candidate =
            tree_->findTypeItem(tree_->rowAt(0), owner, static_cast<std::uint32_t>(intProperty(entry, prop::displayedTypeKey)));
        if (candidate != nullptr) {
            candidate->object = entry;
            candidate->populated = false;
            candidate->setHasChildren(true);
            candidate->setState(box::checked);
        }
        return done();
    }
    TreeRow* ownerRow = findTreeItemOfObject(*tree_, owner);
    if (ownerRow == nullptr || !ownerRow->populated) return done();
    TreeRow* anchor = nullptr;
    for (int i = 0; i < ownerRow->childCount(); ++i) {
        TreeRow* child = ownerRow->childRow(i);
        if (child->kind == display_row::header || (position >= 0 && i >= position)) break;
        anchor = child;
    }
    const CnubixDiagramDisplayTree::Place place{anchor != nullptr ? CnubixDiagramDisplayTree::At::last
                                                                  : CnubixDiagramDisplayTree::At::first,
                                                anchor};
    TreeRow* made = nullptr;
    switch (entry->type()) {
    case nbx::meta_type::displayed_child_type: {
        const auto type = static_cast<std::uint32_t>(intProperty(entry, prop::displayedTypeKey));
        delete tree_->findTypeItem(ownerRow->childCount() != 0 ? ownerRow->childRow(0) : nullptr, owner, type);
        if (const opf::meta_object* meta = metaObjectOfType(first->model(), type))
            made = tree_->addTypeItem(ownerRow, *meta, entry, place, true);
        break;
    }
    case nbx::meta_type::displayed_property: {
        const auto property = static_cast<std::uint32_t>(intProperty(entry, prop::displayedPropertyKey));
        const opf::meta_object* ownerMeta = metaObjectOfType(first->model(), ownerRow->type);
        const opf::meta_property* meta = ownerMeta != nullptr ? ownerMeta->property(property) : nullptr;
        delete tree_->findPropertyItem(ownerRow->childCount() != 0 ? ownerRow->childRow(0) : nullptr, owner, property);
        made = meta != nullptr ? tree_->addPropertyItem(ownerRow, *meta, entry, place)
                               : tree_->addPropertyItem(ownerRow, property,
                                                        QString::fromStdString(nbx::diagrams::NBXDisplayDefinition::entryLabel(entry)),
                                                        entry, place);
        break;
    }
    case nbx::meta_type::displayed_option: {
        const std::int32_t option = intProperty(entry, prop::displayOptionKey);
        delete tree_->findOptionItem(ownerRow->childCount() != 0 ? ownerRow->childRow(0) : nullptr, owner, option);
        made = tree_->addOptionItem(ownerRow, option, entry, place);
        break;
    }
    default: break;
    }
    if (made != nullptr) made->setState(box::checked);
    done();
}

void CPPDisplayedContents::removeEntryItem(opf::object* entry, bool removeItem) {
    const auto found = std::find(watched_.begin(), watched_.end(), entry);
    if (found == watched_.end()) return;
    watched_.erase(found);
    if (!containsObject(entry) && entry->is_attached(this)) (void)entry->detach(this);
    if (ownsEntries(entry)) {
        std::vector<opf::object*> nested;
        for (opf::object* child : entry->children())
            if (isEntry(child)) nested.push_back(child);
        for (opf::object* child : nested) removeEntryItem(child, false);
    }
    if (!removeItem || tree_ == nullptr) return;
    TreeRow* row = findTreeItemOfObject(*tree_, entry);
    if (row == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    // The entry may be gone from its owner already: the rows say where it stood.
    TreeRow* ownerRow = row->parentRow();
    opf::object* owner = ownerRow != nullptr ? CnubixDiagramDisplayTree::itemObject(ownerRow) : tree_->root();
    opf::object* first = firstObject();
    opf::model* model = first != nullptr ? first->model() : nullptr;
    TreeRow* siblings = ownerRow != nullptr ? ownerRow->childRow(0) : tree_->rowAt(0);
    TreeRow* candidate = nullptr;
    if (owner != nullptr) {
        switch (row->kind) {
        case display_row::type:
            if (row->type != 0)
                if (const opf::meta_object* meta = metaObjectOfType(model, row->type))
                    candidate = tree_->addTypeItem(CnubixDiagramDisplayTree::findOtherHeader(siblings, " Children"),
                                                   *meta, owner, {CnubixDiagramDisplayTree::At::sorted}, false);
            break;
        case display_row::property: {
            const opf::meta_object* ownerMeta = ownerRow != nullptr ? metaObjectOfType(model, ownerRow->type) : nullptr;
            const opf::meta_property* meta = ownerMeta != nullptr ? ownerMeta->property(row->property) : nullptr;
            TreeRow* header = CnubixDiagramDisplayTree::findOtherHeader(siblings, " Properties");
            if (meta != nullptr && header != nullptr)
                candidate = tree_->addPropertyItem(header, *meta, owner, {CnubixDiagramDisplayTree::At::sorted});
            break;
        }
        case display_row::option:
            if (row->option != 0)
                candidate = tree_->addOptionItem(CnubixDiagramDisplayTree::findOtherHeader(siblings, " Properties"),
                                                 row->option, owner, {CnubixDiagramDisplayTree::At::sorted});
            break;
        default: break;
        }
    }
    delete row;
    if (candidate != nullptr) tree_->selectOnly(candidate);
    setRefreshing(wasRefreshing);
}

bool CPPDisplayedContents::notify(opf::subject& sender, const opf::message& msg) {
    namespace kind = opf::message_kind;
    opf::object* o = msg.object();
    const bool edited = containsObject(o);
    switch (msg.kind()) {
    case kind::obj_delete:
        // Not on the announcement of a deletion: the model may still refuse it.
        if (isEntry(o)) removeEntryItem(o, true);
        break;
    case kind::property_set:
    case kind::property_delete:
    case kind::property_set_not_inheritable: {
        const opf::property_change_message* change = msg.as_property_change();
        const std::uint32_t id = change != nullptr ? change->property_id() : 0;
        if (msg.kind() == kind::property_set &&
            (id == prop::displayedTypeKey || id == prop::displayedPropertyKey || id == prop::displayOptionKey)) {
            if (isEntry(o)) placeEntryItem(o, orderPosition(o));
            return true;
        }
        if (id == prop::display && tree_ != nullptr)
            if (TreeRow* row = findTreeItemOfObject(*tree_, o); row != nullptr && !box::isFixed(row->state()))
                row->setState(opf::value_of<bool>(*o, prop::display, true) ? box::checked : box::empty);
        if (id == prop::displayedContents) refresh(id);
        if (std::find(std::begin(kRefreshed), std::end(kRefreshed), id) != std::end(kRefreshed) && isEntry(o) &&
            o == selectedEntry())
            refresh(id);
        if (id == kLabel && isEntry(o) && tree_ != nullptr)
            if (TreeRow* row = findTreeItemOfObject(*tree_, o)) {
                row->setText(0, QString::fromStdString(nbx::diagrams::NBXDisplayDefinition::entryLabel(o)));
                if (o == selectedEntry()) refresh(kLabel);
            }
        break;
    }
    case kind::element_position_vec_prop: {
        const opf::property_change_message* change = msg.as_property_change();
        if (change != nullptr && change->property_id() == prop::displayedChildOrder) resortAfterMove(o);
        break;
    }
    case kind::property_insert_vec_prop:
        if (const auto* insert = dynamic_cast<const opf::property_insert_vec_prop_message*>(&msg);
            insert != nullptr && insert->property_id() == prop::displayedChildOrder) {
            const auto* reference = dynamic_cast<const opf::reference_property*>(insert->element_ptr());
            if (reference != nullptr && isEntry(reference->value())) {
                watch(reference->value());
                placeEntryItem(reference->value(), insert->position());
            }
        }
        break;
    case kind::child_add:
        if (const auto* add = dynamic_cast<const opf::child_add_message*>(&msg); add != nullptr && isEntry(add->child()))
            watch(add->child());
        break;
    case kind::child_remove:
        if (const auto* remove = dynamic_cast<const opf::child_remove_message*>(&msg);
            remove != nullptr && isEntry(remove->child()))
            removeEntryItem(remove->child(), true);
        break;
    case kind::inherits_add:
    case kind::inherits_cancel:
    case kind::inherits_replace:
        if (edited && isInitialized()) {
            rebuildTree();
            refresh(0);
        }
        return true;
    default: break;
    }
    return edited ? CnubixPropPage::notify(sender, msg) : true;
}

}  // namespace qm::pages::settings
