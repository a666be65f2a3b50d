#include "prop_vis_rows.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "hyperlink.h"
#include "images/icon_set.h"
#include "layout/layout_blobs.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"
#include "prop_vis_categories.h"
#include "prop_vis_generic.h"
#include "prop_vis_page.h"
#include "widgets/dialog_form.h"

namespace qm::pages {
namespace {

constexpr int indentWidth = 15;
constexpr int iconSize = 16;

// A window made by a row goes once control is back in the event loop: a
// row may be replaced from inside the click of one of its own links.
void discard(QWidget* widget) {
    if (widget == nullptr) return;
    widget->hide();
    widget->deleteLater();
}

int notation(const opf::object* o) {
    return o != nullptr && o->model() != nullptr ? static_cast<int>(nbx::NBXModel::notation(o->model()->as_object()))
                                                 : 0;
}

// The children of the type that a page lists: those the program does not
// supply, in the type's order.
std::vector<opf::object*> displayedChildren(opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> children;
    if (owner == nullptr || type == 0) return children;
    opf::children_by_type(owner, children, type);
    std::erase_if(children, [](const opf::object* child) { return nbx::NBXObject::builtin(child); });
    const opf::sorter& order = nbx::NBXObject::objectSorter(type);
    std::stable_sort(children.begin(), children.end(),
                     [&order](const opf::object* a, const opf::object* b) { return order.do_it(a, b); });
    return children;
}

opf::object* firstOf(const nbx::selection& objects) { return objects.empty() ? nullptr : objects.front(); }

// Calls back when the watched window loses the focus.
class FocusOutWatcher : public QObject {
public:
    FocusOutWatcher(QObject* watched, std::function<void()> lost) : QObject(watched), lost_(std::move(lost)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) lost_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> lost_;
};

}  // namespace

QVBoxLayout* rowLayoutOf(CPPPropVisHandler& parent) {
    if (auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(&parent)) return row->childLayout();
    if (auto* category = dynamic_cast<CPPPropVisHandler_Category*>(&parent))
        if (widgets::FormCategory* form = category->formCategory()) return form->bodyLayout();
    return nullptr;
}

// --- the row descriptor -----------------------------------------------------------------

void CPPPropVis_Custom::refresh(CPPPropVisHandler& handler, PropVisRefreshContext&) {
    if (auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(&handler); row != nullptr && row->rowWidget() != nullptr)
        row->rowWidget()->show();
}

void CPPPropVis_Custom::hide(CPPPropVisHandler& handler) {
    auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(&handler);
    if (row == nullptr || row->rowWidget() == nullptr) return;
    row->rowWidget()->hide();
    if (QWidget* area = row->childLayout() != nullptr ? row->childLayout()->parentWidget() : nullptr) area->hide();
}

// --- rows ------------------------------------------------------------------------------

CPPPropVisHandler_Custom::CPPPropVisHandler_Custom(CPPPropVisHandler* parent, PropVisPage& page, int indent)
    : CPPPropVisHandler(parent, page, std::make_unique<CPPPropVis_Custom>()), indent_(indent) {
    QVBoxLayout* host = parent != nullptr ? rowLayoutOf(*parent) : nullptr;
    QWidget* owner = host != nullptr ? host->parentWidget() : page.pageWidget();
    row_ = new QWidget(owner);
    line_ = new QHBoxLayout(row_);
    line_->setContentsMargins(indent * indentWidth, 0, 0, 0);
    line_->setSpacing(5);
    line_->addStretch(1);
    children_ = new QWidget(owner);
    childLayout_ = new QVBoxLayout(children_);
    childLayout_->setContentsMargins(0, 0, 0, 0);
    childLayout_->setSpacing(2);
    if (host != nullptr) {
        host->addWidget(row_);
        host->addWidget(children_);
    }
}

CPPPropVisHandler_Custom::~CPPPropVisHandler_Custom() {
    // The child rows' windows sit in this row's child area.
    deleteChildren();
    discard(children_);
    discard(row_);
}

void CPPPropVisHandler_Custom::addButton(bool expanded) {
    button_ = new QToolButton(row_);
    button_->setObjectName("rowExpander");
    button_->setCheckable(true);
    button_->setAutoRaise(true);
    button_->setFixedSize(iconSize, iconSize);
    line_->insertWidget(line_->count() - 1, button_);
    QObject::connect(button_, &QToolButton::toggled, button_, [this](bool on) { buttonToggled(on); });
    restoring_ = true;
    button_->setChecked(expanded);
    button_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    restoring_ = false;
    expanded_ = expanded;
    children_->setVisible(expanded);
}

void CPPPropVisHandler_Custom::addIcon(const QIcon& image) {
    icon_ = new QLabel(row_);
    icon_->setPixmap(image.pixmap(iconSize, iconSize));
    icon_->setFixedSize(iconSize, iconSize);
    line_->insertWidget(line_->count() - 1, icon_);
}

void CPPPropVisHandler_Custom::addLabel(const QString& text) {
    label_ = new QLabel(text, row_);
    label_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line_->insertWidget(line_->count() - 1, label_);
}

CnubixHyperlink* CPPPropVisHandler_Custom::addNameLink(const QString& text) {
    nameLink_ = CnubixHyperlink::make(text, row_);
    nameLink_->label().setObjectName("nameLink");
    line_->insertWidget(line_->count() - 1, &nameLink_->label());
    return nameLink_;
}

CnubixHyperlink* CPPPropVisHandler_Custom::addActionLink(const QString& text) {
    actionLink_ = CnubixHyperlink::make(text, row_);
    actionLink_->label().setObjectName("actionLink");
    line_->insertWidget(line_->count() - 1, &actionLink_->label());
    return actionLink_;
}

namespace {

QString objectText(const opf::object* o, bool fullPath) {
    return QString::fromStdString(fullPath ? opf::object_full_path_name(o) : opf::object_name(o));
}

}  // namespace

CnubixHyperlink* CPPPropVisHandler_Custom::addObjectLink(opf::object* object, const QString& text, bool fullPath) {
    objectLinkNamed_ = text.isEmpty();
    objectLinkFullPath_ = fullPath;
    objectLink_ = CnubixHyperlink::make(objectLinkNamed_ ? objectText(object, fullPath) : text, row_);
    objectLink_->label().setObjectName("objectLink");
    objectLink_->setTargetObject(object);
    line_->insertWidget(line_->count() - 1, &objectLink_->label());
    return objectLink_;
}

bool CPPPropVisHandler_Custom::isExpanded() const { return button_ != nullptr && expanded_; }

void CPPPropVisHandler_Custom::setExpanded(bool expanded) {
    if (button_ != nullptr && (expandable_ || !expanded)) button_->setChecked(expanded);
}

void CPPPropVisHandler_Custom::setExpandable(bool expandable) {
    expandable_ = expandable;
    if (button_ == nullptr) return;
    if (!expandable) setExpanded(false);
    button_->setEnabled(expandable);
    button_->setArrowType(!expandable ? Qt::NoArrow : (expanded_ ? Qt::DownArrow : Qt::RightArrow));
}

void CPPPropVisHandler_Custom::buttonToggled(bool expanded) {
    button_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    if (expanded == expanded_) return;
    expanded_ = expanded;
    if (expanded) wasExpanded_ = true;
    children_->setVisible(expanded);
    if (restoring_) return;
    if (expanded)
        onExpand();
    else
        onCollapse();
}

void CPPPropVisHandler_Custom::onExpand() { relayout(); }

void CPPPropVisHandler_Custom::onCollapse() {
    for (const auto& child : children()) child->hide();
    relayout();
}

void CPPPropVisHandler_Custom::relayout() {
    PropVisRefreshContext context;
    for (const auto& child : children()) child->refresh(context);
}

void CPPPropVisHandler_Custom::refresh(PropVisRefreshContext& context) {
    if (descriptor() != nullptr) descriptor()->refresh(*this, context);
    // A renamed object shows its new name.
    if (objectLinkNamed_ && objectLink_->targetObject() != nullptr) {
        const QString text = objectText(objectLink_->targetObject(), objectLinkFullPath_);
        if (objectLink_->text() != text) objectLink_->setText(text);
    }
    if (firstRefresh_ && button_ != nullptr) {
        const shell::PropertyGroupMemory* store = page().expandedGroups();
        if (store != nullptr && store->isExpanded(page().dialogTemplateId(), path()) && expandable_) {
            // Opened as the user left it: its rows are built first.
            restoring_ = true;
            button_->setChecked(true);
            restoring_ = false;
            onExpand();
            if (children().empty()) setExpanded(false);
        }
    }
    firstRefresh_ = false;
    const bool open = button_ == nullptr || expanded_;
    children_->setVisible(open && !children().empty());
    for (const auto& child : children()) {
        if (open)
            child->refresh(context);
        else
            child->hide();
    }
}

void CPPPropVisHandler_Custom::setObjects(const nbx::selection& objects) {
    opf::object* first = firstOf(objects);
    if (nameLink_ != nullptr) {
        setExpandable(!displayedChildren(first, childType_).empty());
        nameLink_->setTargetObject(first);
    }
    if (actionLink_ != nullptr) {
        if (createLinkRow_) {
            actionLink_->createOwner = first != nullptr ? first->owner() : nullptr;
            actionLink_->objects = objects;
        } else {
            actionLink_->createOwner = first;
        }
        actionLink_->setTargetObject(first);
    }
    CPPPropVisHandler::setObjects(objects);
}

void CPPPropVisHandler_Custom::hide() { CPPPropVisHandler::hide(); }

QWidget* CPPPropVisHandler_Custom::window() const {
    if (nameLink_ != nullptr) return &nameLink_->label();
    if (label_ != nullptr) return label_;
    return objectLink_ != nullptr ? &objectLink_->label() : nullptr;
}

bool CPPPropVisHandler_Custom::hasText(const QString& text) const { return label_ != nullptr && label_->text() == text; }

QString CPPPropVisHandler_Custom::name() const {
    if (label_ != nullptr) return label_->text();
    if (nameLink_ != nullptr) return nameLink_->text();
    return objectLink_ != nullptr ? objectLink_->text() : QString();
}

bool CPPPropVisHandler_Custom::hasActionText(const QString& text) const {
    return actionLink_ != nullptr && actionLink_->createOnClick && actionLink_->text() == text;
}

opf::object* CPPPropVisHandler_Custom::linkedObject() const {
    return objectLink_ != nullptr ? objectLink_->targetObject() : nullptr;
}

void CPPPropVisHandler_Custom::saveExpandState(int dialogTemplateId) {
    if (shell::PropertyGroupMemory* store = page().expandedGroups(); store != nullptr && button_ != nullptr) {
        if (expanded_)
            store->add(dialogTemplateId, path());
        else if (wasExpanded_)
            store->remove(dialogTemplateId, path());
    }
    CPPPropVisHandler::saveExpandState(dialogTemplateId);
}

void CPPPropVisHandler_CustomCategory::setObjects(const nbx::selection& objects) {
    // The object rows belong to the object they were built for.
    if (childrenBuilt_) {
        deleteChildren();
        childrenBuilt_ = false;
    }
    CPPPropVisHandler_Custom::setObjects(objects);
    if (isExpanded()) onExpand();
}

void CPPPropVisHandler_CustomCategory::onExpand() {
    if (!childrenBuilt_) {
        childrenBuilt_ = true;
        for (opf::object* child : displayedChildren(firstOf(page().objects()), childType()))
            pages::addObjectLink(*this, child, indent() + 1, false, {});
    }
    CPPPropVisHandler_Custom::onExpand();
}

void CPPPropVisHandler_CustomCategoryLabel::showFolder() {
    if (icon() == nullptr) return;
    const QStyle* style = QApplication::style();
    icon()->setPixmap(
        style->standardIcon(isExpanded() ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon).pixmap(iconSize));
}

void CPPPropVisHandler_CustomCategoryLabel::onExpand() {
    showFolder();
    CPPPropVisHandler_Custom::onExpand();
}

void CPPPropVisHandler_CustomCategoryLabel::onCollapse() {
    showFolder();
    CPPPropVisHandler_Custom::onCollapse();
}

// --- builders ----------------------------------------------------------------------------

CPPPropVisHandler_CustomCategoryLabel* addCustomCategoryLabel(CPPPropVisHandler& parent, const QString& caption,
                                                              int indent, bool expanded) {
    auto* row = new CPPPropVisHandler_CustomCategoryLabel(&parent, parent.page(), indent);
    row->addButton(expanded);
    row->addIcon(QIcon());
    row->showFolder();
    row->addLabel(caption);
    return row;
}

CPPPropVisHandler_CustomCategory* addCustomCategory(CPPPropVisHandler& parent, const opf::meta_object& childType,
                                                    int indent, bool expanded, bool withCreate) {
    auto* row = new CPPPropVisHandler_CustomCategory(&parent, parent.page(), indent);
    opf::object* first = firstOf(parent.page().objects());
    row->setChildType(childType.id());
    row->addButton(expanded);
    row->addIcon(shell::TypeIcon(childType.id(), nullptr, notation(first)));
    opf::model* model = parent.page().model();
    std::string plural = nbx::NBXModel::metaNameObj(model, &childType, parent.page().databaseType());
    opf::pluralize_name(plural);
    CnubixHyperlink* name = row->addNameLink(QString::fromStdString(plural));
    name->childCategoryType = childType.id();
    name->setTargetObject(first);
    if (withCreate) {
        CnubixHyperlink* create = row->addActionLink("(Create)");
        create->createOnClick = true;
        create->createType = childType.id();
        create->createOwner = first;
        create->setTargetObject(first);
    }
    row->setExpandable(!displayedChildren(first, childType.id()).empty());
    return row;
}

CPPPropVisHandler_Custom* addCreateLink(CPPPropVisHandler& parent, opf::object* owner, std::uint32_t type,
                                        std::function<bool(opf::object*, CnubixHyperlink&)> callback,
                                        const QString& text) {
    auto* row = new CPPPropVisHandler_Custom(&parent, parent.page(), 1);
    opf::object* first = firstOf(parent.page().objects());
    row->addIcon(shell::TypeIcon(type, nullptr, notation(first)));
    CnubixHyperlink* link = row->addActionLink(text);
    link->createOnClick = true;
    link->createType = type;
    link->createOwner = owner;
    link->objects = parent.page().objects();
    link->createdCallback = std::move(callback);
    link->followsOwner = true;
    link->setTargetObject(first);
    row->setCreateLinkRow();
    return row;
}

CPPPropVisHandler_Custom* addObjectLink(CPPPropVisHandler& parent, opf::object* object, int indent, bool fullPath,
                                        const QString& text) {
    auto* row = new CPPPropVisHandler_Custom(&parent, parent.page(), indent);
    row->addIcon(shell::TypeIcon(object->type(), object, notation(object)));
    row->addObjectLink(object, text, fullPath);
    return row;
}

// --- user-defined properties ------------------------------------------------------------

CPPPropVisHandler_UDP::CPPPropVisHandler_UDP(CPPPropVisHandler* parent, PropVisPage& page,
                                             const opf::meta_property& property, int firstControlId)
    : CPPPropVisHandler(parent, page, std::make_unique<CPPPropVis_UDP>(property.id())),
      propertyName_(QString::fromStdString(property.name())) {
    QVBoxLayout* host = parent != nullptr ? rowLayoutOf(*parent) : nullptr;
    row_ = new QWidget(host != nullptr ? host->parentWidget() : page.pageWidget());
    row_->setObjectName(QString("udp%1").arg(property.id()));
    caption_ = new QLabel(propertyName_ + ":", row_);
    caption_->setProperty("controlId", firstControlId);
    const auto* choices = dynamic_cast<const opf::vector_property*>(
        property.find_attribute(opf::meta_attr::property_default_value_choices));
    QWidget* value = nullptr;
    if (choices != nullptr && choices->size() >= 2) {
        combo_ = new QComboBox(row_);
        for (const opf::abstract_property* choice : choices->elements())
            combo_->addItem(QString::fromStdString(choice->as_string()));
        combo_->setCurrentIndex(-1);
        QObject::connect(combo_, &QComboBox::activated, combo_, [this](int) { applyText(); });
        value = combo_;
    } else if (property.find_attribute(opf::meta_attr::multiline_property) != nullptr) {
        text_ = new QPlainTextEdit(row_);
        text_->setFixedHeight(100);
        QObject::connect(text_, &QPlainTextEdit::textChanged, text_, [this] { this->page().setEditing(true); });
        new FocusOutWatcher(text_, [this] { applyText(); });
        value = text_;
    } else {
        line_ = new QLineEdit(row_);
        QObject::connect(line_, &QLineEdit::textEdited, line_, [this] { this->page().setEditing(true); });
        QObject::connect(line_, &QLineEdit::editingFinished, line_, [this] { applyText(); });
        value = line_;
    }
    value->setProperty("controlId", firstControlId + 1);
    value->setObjectName(QString("udpValue%1").arg(property.id()));
    QBoxLayout* layout = text_ != nullptr ? static_cast<QBoxLayout*>(new QVBoxLayout(row_))
                                          : static_cast<QBoxLayout*>(new QHBoxLayout(row_));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption_);
    layout->addWidget(value, 1);
    if (host != nullptr) host->addWidget(row_);
}

CPPPropVisHandler_UDP::~CPPPropVisHandler_UDP() { discard(row_); }

QWidget* CPPPropVisHandler_UDP::window() const { return caption_; }

QString CPPPropVisHandler_UDP::name() const { return propertyName_; }

QString CPPPropVisHandler_UDP::valueText() const {
    if (line_ != nullptr) return line_->text();
    if (text_ != nullptr) return text_->toPlainText();
    return combo_ != nullptr ? combo_->currentText() : QString();
}

void CPPPropVisHandler_UDP::showText(const QString& text) {
    row_->show();
    if (line_ != nullptr) {
        const QSignalBlocker quiet(line_);
        if (line_->text() != text) line_->setText(text);
    } else if (text_ != nullptr) {
        const QSignalBlocker quiet(text_);
        if (text_->toPlainText() != text) text_->setPlainText(text);
    } else if (combo_ != nullptr) {
        const QSignalBlocker quiet(combo_);
        combo_->setCurrentIndex(combo_->findText(text));
    }
    row_->setProperty("shownText", text);
}

bool CPPPropVisHandler_UDP::applyText() {
    const QString text = valueText();
    page().setEditing(false);
    // What the row shows is not typed: "<multiple>", or the value unchanged.
    if (text == kMultipleText || text == row_->property("shownText").toString()) return true;
    if (combo_ != nullptr && combo_->currentIndex() < 0) return true;
    // Named after the model's own property (the application's meta model
    // does not know it).
    opf::transaction_object change(page().model(), "Change " + propertyName_.toStdString());
    const bool applied = nbx::NBXObjects::setStringProp(page().objects(), descriptor()->propertyId,
                                                        text.toStdString(), true, false) &&
                         change.commit();
    if (applied) row_->setProperty("shownText", text);
    return applied;
}

void CPPPropVis_UDP::refresh(CPPPropVisHandler& handler, PropVisRefreshContext&) {
    auto* row = dynamic_cast<CPPPropVisHandler_UDP*>(&handler);
    if (row == nullptr) return;
    bool differ = false;
    std::string value = nbx::NBXObjects::propertyAsString(handler.page().objects(), propertyId, &differ);
    if (differ) {
        row->showText(kMultipleText);
        return;
    }
    if (value.empty()) {
        const opf::object* first = firstOf(handler.page().objects());
        const opf::meta_object* meta = first != nullptr ? nbx::NBXObject::metaObject(first) : nullptr;
        const opf::meta_property* property = meta != nullptr ? meta->property(propertyId) : nullptr;
        if (const auto* fallback = property != nullptr ? dynamic_cast<const opf::string_property*>(property->find_attribute(
                                                             opf::meta_attr::property_default_value))
                                                       : nullptr)
            value = fallback->value();
    }
    row->showText(QString::fromStdString(value));
}

void CPPPropVis_UDP::hide(CPPPropVisHandler& handler) {
    if (auto* row = dynamic_cast<CPPPropVisHandler_UDP*>(&handler); row != nullptr && row->caption() != nullptr)
        row->caption()->parentWidget()->hide();
}

}  // namespace qm::pages
