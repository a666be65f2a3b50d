#include "prop_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "create_prop_vis.h"
#include "dialogs/help_topics.h"
#include "dialogs/options_dialog.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "layout/frame_layout.h"
#include "layout/layout_blobs.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/table_relations.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "page_ids.h"
#include "page_text.h"
#include "prop_sheet.h"
#include "settings/settings_store.h"

namespace qm::pages {
namespace {

// 57 Parent Table of a relation.
constexpr std::uint32_t relationParentTable = 57;

// The property a change message is about, 0 for other kinds.
std::uint32_t changedProperty(const opf::message& msg) {
    if (const opf::property_change_message* change = msg.as_property_change()) return change->property_id();
    return 0;
}

bool isUserDefined(const opf::object* o, std::uint32_t propertyId) {
    const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
    const opf::meta_property* property = meta != nullptr ? meta->property(propertyId) : nullptr;
    return property != nullptr && property->is_user_defined();
}

// Writes the text into the control when it differs (a line, a text, or a
// combo's edit field).
void setControlText(QWidget* control, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        if (line->text() != text) line->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        if (edit->toPlainText() != text) edit->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->currentText() != text) combo->setEditText(text);
    }
}

QString controlText(QWidget* control) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) return edit->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    return {};
}

}  // namespace

CnubixPropPage::CnubixPropPage(CnubixPropSheet* sheet, int templateId, const QString& caption)
    : sheet_(sheet), templateId_(templateId), caption_(caption), root_(nullptr, *this, nullptr) {
    setObjectName(QString("page%1").arg(templateId));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Pages taller than the bar scroll; the content keeps the page's width.
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll_);
}

CnubixPropPage::~CnubixPropPage() {
    if (form_ != nullptr) saveExpandState();
    // The handlers let go of their controls' signals before the controls go.
    root_.deleteChildren();
    handlerByControl_.clear();
    clearObjects();
}

// --- objects ------------------------------------------------------------------------

void CnubixPropPage::setObjects(const selection& objects) {
    clearObjects();
    for (opf::object* o : objects)
        if (o != nullptr && accepts(o)) objects_.push_back(o);
    for (opf::object* o : objects_)
        if (!o->is_attached(this) && !o->attach(this)) {
            // Observed already.
        }
}

void CnubixPropPage::clearObjects() {
    observeOwnedRelations({});
    for (opf::object* o : objects_)
        if (o->is_attached(this) && !o->detach(this)) {
            // Not observed any more.
        }
    objects_.clear();
}

void CnubixPropPage::removeObject(opf::object* o) {
    const auto found = std::find(objects_.begin(), objects_.end(), o);
    if (found == objects_.end()) return;
    if (o->is_attached(this) && !o->detach(this)) {
        // Not observed any more.
    }
    objects_.erase(found);
    if (!objects_.empty()) {
        refresh(0);
        return;
    }
    // Whatever else the page follows for its objects (their relations, the
    // table a note shows the text of) may go before the page does.
    clearObjects();
    // The notification that brought us here is still on the stack, and the
    // subject still walks its observers: the page leaves the sheet now and
    // goes once control is back in the event loop.
    if (removalQueued_) return;
    removalQueued_ = true;
    if (sheet_ != nullptr) sheet_->removePage(this);
    deleteLater();
}

bool CnubixPropPage::containsObject(const opf::object* o) const {
    return std::find(objects_.begin(), objects_.end(), o) != objects_.end();
}

std::uint32_t CnubixPropPage::dbmsType() const {
    if (dbmsType_ >= 0) return static_cast<std::uint32_t>(dbmsType_);
    const opf::object* first = firstObject();
    if (first == nullptr || first->model() == nullptr) return 0;  // nothing cached
    dbmsType_ = nbx::NBXModel::databaseType(first->model());
    return static_cast<std::uint32_t>(dbmsType_);
}

// --- building and refreshing ----------------------------------------------------------------

void CnubixPropPage::initialize() {
    if (form_ != nullptr) return;
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    content_ = new QWidget;
    form_ = std::make_unique<widgets::DialogForm>(*content_, formTemplate());
    // The sections the page makes while it runs follow the template's
    // controls, above the stretch that keeps them at the top.
    sections_ = new QWidget(content_);
    sections_->setObjectName("pageSections");
    sectionsLayout_ = new QVBoxLayout(sections_);
    sectionsLayout_->setContentsMargins(0, 0, 0, 0);
    if (auto* top = qobject_cast<QVBoxLayout*>(content_->layout())) top->insertWidget(top->count() - 1, sections_);
    if (const int minWidth = layoutMinWidth(); minWidth > 0) {
        content_->setMinimumWidth(minWidth);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    scroll_->setWidget(content_);
    // What's This? Help finds the topic on the page or any of its controls.
    if (helpContextId() != 0) shell::setHelpContext(*this, helpContextId());
    for (widgets::FormCategory* category : form_->categories())
        connect(category, &widgets::FormCategory::expandedChanged, this, [this] { saveExpandState(); });
    restoreExpandState();
    bindControls();
    refreshing_ = wasRefreshing;
    refresh(0);
    enableControls();
}

void CnubixPropPage::selectionChanging(const selection&) {
    // A typed edit still open belongs to the outgoing objects: the control
    // is left as a click elsewhere leaves it, so that it applies the way
    // every other leave does (through the page's own handler where it has one).
    if (!editing_) return;
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || !isAncestorOf(focused)) return;
    const QPointer<CnubixPropPage> alive(this);
    QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(focused, &left);
    if (alive.isNull() || !editing_) return;
    // A control outside the template (a section's row) or one without a
    // focus handler of its own.
    for (QWidget* w = focused; w != nullptr && w != this; w = w->parentWidget())
        if (w->property("controlId").isValid()) {
            applyAfterEdit(w->property("controlId").toInt());
            return;
        }
}

void CnubixPropPage::rebind() {
    saveExpandState();
    if (buildsSections()) {
        root_.setObjects(objects_);
        buildSeeAlso();
    }
    refresh(0);
}

void CnubixPropPage::refresh(std::uint32_t propertyId) {
    if (objects_.empty() || form_ == nullptr) return;
    if (usesPropVis()) {
        refreshBoundControls(propertyId);
        return;
    }
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    if (propertyId == 0 || propertyId == property::name) showStringProp(control::name, property::name);
    if ((propertyId == 0 || propertyId == property::generate) && control(control::generate) != nullptr) {
        // Checked, unchecked or mixed over the objects whose type has the
        // property; hidden and disabled when one object's type lacks it.
        int state = -1;
        bool lacking = false;
        for (const opf::object* o : objects_) {
            const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
            if (meta == nullptr || !meta->has_property(property::generate)) {
                lacking = true;
                continue;
            }
            const int value = nbx::NBXObject::generateToDb(o) ? 2 : 0;
            state = state == -1 ? value : (state == value ? state : 1);
        }
        if (auto* box = qobject_cast<QCheckBox*>(control(control::generate))) {
            box->setVisible(!lacking);
            box->setEnabled(!lacking);
            if (!lacking && state >= 0) box->setCheckState(static_cast<Qt::CheckState>(state));
        }
    }
    refreshing_ = wasRefreshing;
    if (buildsSections()) refreshBoundControls(propertyId);
}

QWidget* CnubixPropPage::control(int id) const {
    if (QWidget* made = form_ != nullptr ? form_->control(id) : nullptr) return made;
    const auto found = runtimeControls_.find(id);
    return found != runtimeControls_.end() ? found->second : nullptr;
}

void CnubixPropPage::setEditing(bool editing) {
    if (refreshing_) return;
    editing_ = editing;
    if (sheet_ != nullptr) emit sheet_->editingChanged(editing);
}

CPPPropVisHandler* CnubixPropPage::bindControl(int controlId, CPPPropVisHandler* parent) {
    // The one place a page reaches the engine's factories.
    if (!bindsThroughEngine(controlId)) return nullptr;
    CPPPropVisHandler* handler = CreatePropVisHandler(controlId, parent, *this, CreatePropVis(controlId, dbmsType()));
    if (handler != nullptr) handlerByControl_[controlId] = handler;
    return handler;
}

CPPPropVisHandler* CnubixPropPage::handlerOf(int controlId) const {
    const auto found = handlerByControl_.find(controlId);
    return found != handlerByControl_.end() ? found->second : nullptr;
}

void CnubixPropPage::refreshBoundControls(std::uint32_t changedPropertyId) {
    if (root_.children().empty()) return;
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    int firstMovedTop = -1;
    PropVisRefreshContext context;
    context.changedPropertyId = changedPropertyId;
    context.firstMovedTop = &firstMovedTop;
    root_.refresh(context);
    refreshing_ = wasRefreshing;
}

opf::model* CnubixPropPage::model() const { return objects_.empty() ? nullptr : objects_.front()->model(); }

std::uint32_t CnubixPropPage::domainType() const {
    const opf::object* first = firstObject();
    return first != nullptr ? nbx::NBXModel::domainType(first->model(), first->type()) : 0;
}

void CnubixPropPage::bindControls() {
    if (usesPropVis()) {
        // Template order is tab order: a category's controls lie between its
        // opener and its closer, and categories nest.
        CPPPropVisHandler* parent = &root_;
        for (int id : form_->ids()) {
            if (widgets::closesCategory(id)) {
                bindControl(id, parent);
                if (parent->parent() != nullptr) parent = parent->parent();
                continue;
            }
            CPPPropVisHandler* made = bindControl(id, parent);
            if (made != nullptr && widgets::opensCategory(id)) parent = made;
        }
        root_.setObjects(objects_);
        for (int id : form_->ids())
            if (QWidget* widget = form_->control(id)) widget->installEventFilter(this);
        buildSeeAlso();
        return;
    }
    for (int id : form_->ids()) {
        QWidget* widget = form_->control(id);
        if (widget == nullptr || widgets::isCategoryMarker(id)) continue;
        // Focus changes (an edit ends) and tooltips (the property explained).
        widget->installEventFilter(this);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->viewport()->installEventFilter(this);
        if (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QPlainTextEdit*>(widget) != nullptr)
            watchEdits(widget, id);
        if (auto* box = qobject_cast<QCheckBox*>(widget))
            connect(box, &QCheckBox::clicked, this, [this, id] {
                if (!refreshing_) applyAfterEdit(id);
            });
    }
    // The sections' rows are bound, whatever the template's controls are (a page
    // handling its own controls binds nothing else).
    if (buildsSections()) {
        root_.setObjects(objects_);
        buildSeeAlso();
    }
}

// The edit state of a text control: typing starts an edit, leaving the
// control (or the editor bar's Commit) applies it once.
void CnubixPropPage::watchEdits(QWidget* widget, int controlId) {
    auto started = [this] {
        if (!refreshing_ && !editing_) setEditing(true);
    };
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        connect(line, &QLineEdit::textEdited, this, started);
        connect(line, &QLineEdit::returnPressed, this, [this, controlId] { applyAfterEdit(controlId); });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(edit, &QPlainTextEdit::textChanged, this, started);
    }
}

bool CnubixPropPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && !widget->property("controlId").isValid()) widget = widget->parentWidget();
        if (widget != nullptr) {
            const QString tip = tooltipOf(widget->property("controlId").toInt());
            if (!tip.isEmpty()) {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, widget);
                return true;
            }
        }
    }
    // Escape alone discards what was typed: the controls show the model's
    // values again, and leaving the field then applies nothing (a bound
    // control shown again holds no edit of its own to apply).
    if (event->type() == QEvent::KeyPress && editing_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            setEditing(false);
            refresh(0);
            return true;
        }
    }
    // Bound controls apply through their handlers, which follow their own edits.
    if (event->type() == QEvent::FocusOut && !usesPropVis() && !deliveringFocusOut_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && editing_) {
            const QPointer<CnubixPropPage> alive(this);
            const QPointer<QWidget> left(widget);
            const int controlId = widget->property("controlId").toInt();
            // The control ends its own edit first: a page that applies a
            // control from its edit-finished signal (an editable combo's
            // typed text among them) has applied it when the control is
            // done. Applying here first would show the model's value back
            // over the text still unapplied, and the typing would be lost.
            deliveringFocusOut_ = true;
            QCoreApplication::sendEvent(widget, event);
            if (alive.isNull()) return true;
            deliveringFocusOut_ = false;
            // Still typed (the page leaves the control to this base): applied now.
            if (editing_ && !left.isNull()) applyAfterEdit(controlId);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CnubixPropPage::applyAfterEdit(int controlId) {
    if (refreshing_) return;
    const bool typed = editing_;
    editing_ = false;
    if (typed && sheet_ != nullptr) emit sheet_->editingChanged(false);
    QWidget* widget = control(controlId);
    if (widget == nullptr) return;
    if (qobject_cast<QCheckBox*>(widget) == nullptr && !typed) return;
    const QPointer<CnubixPropPage> alive(this);
    if (!applyControl(controlId) && !alive.isNull()) {
        // Refused: the model kept its value, and the control shows it again.
        refresh(0);
    }
}

bool CnubixPropPage::applyControl(int controlId) {
    if (controlId == control::name) {
        const QString text = controlText(control(control::name));
        if (text.isEmpty()) return false;  // an empty name is never applied
        // A name names one object: typed over several, it would be copied onto
        // each, so the edit is refused and the page shows their names again.
        if (objects_.size() != 1) return false;
        return nbx::NBXObjects::changeProp(objects_, property::name, opf::string_property(text.toStdString()));
    }
    if (controlId == control::generate) {
        auto* box = qobject_cast<QCheckBox*>(control(control::generate));
        if (box == nullptr) return false;
        return nbx::NBXObjects::setBoolProp(objects_, property::generate, box->checkState() != Qt::Unchecked, true,
                                            true);
    }
    return false;
}

bool CnubixPropPage::showsProperty(std::uint32_t propertyId) const {
    return (propertyId == property::name && control(control::name) != nullptr) ||
           (propertyId == property::generate && control(control::generate) != nullptr);
}

std::uint32_t CnubixPropPage::propertyOfControl(int controlId) const {
    if (usesPropVis()) {
        const CPPPropVisHandler* handler = handlerOf(controlId);
        return handler != nullptr && handler->descriptor() != nullptr ? handler->descriptor()->propertyId : 0;
    }
    if (controlId == control::name) return property::name;
    if (controlId == control::generate) return property::generate;
    return 0;
}

namespace {

constexpr const char* kSettings = "Settings";

bool settingOn(const char* name) { return shell::settings().readInt(kSettings, name) != 0; }

}  // namespace

QString CnubixPropPage::tooltipOf(int controlId) {
    if (!settingOn("ShowPropPageTooltips") || firstObject() == nullptr) return {};
    return propertyTooltip(firstObject(), propertyOfControl(controlId), dbmsType(),
                           settingOn("ShowTooltipPropPageDefs"), settingOn("ShowTooltipPropPageOrigins"));
}

void CnubixPropPage::setTabImageOfFirstType() {
    const opf::object* first = firstObject();
    setTabImage(first != nullptr ? shell::GetTypeImageIndex(first->type(), shell::kGenericObjectImage, first, 0) : -1);
}

// F1 on a page with a topic of its own opens that topic: the page claims
// the key before the window's Help Topics shortcut sees it, and the key
// then reaches the page from whichever of its controls has the focus.
bool CnubixPropPage::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && helpContextId() != 0) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void CnubixPropPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && helpContextId() != 0) {
        if (!shell::openHelpTopic(helpContextId())) {
            // The user was told.
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CnubixPropPage::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* show = menu.addAction("Show &Tooltips");
    show->setCheckable(true);
    show->setChecked(shell::settings().readInt(kSettings, "ShowPropPageTooltips") == 1);
    connect(show, &QAction::triggered, this, [] {
        const bool off = shell::settings().readInt(kSettings, "ShowPropPageTooltips") == 0;
        shell::settings().writeInt(kSettings, "ShowPropPageTooltips", off ? 1 : 0);
    });
    QAction* options = menu.addAction("Tooltip Options...");
    connect(options, &QAction::triggered, this, [this] {
        shell::OptionsDialog dialog(shell::OptionsDialog::TooltipsPage, this);
        shell::runModal(dialog);
    });
    menu.exec(event->globalPos());
}

// --- helpers --------------------------------------------------------------------------

void CnubixPropPage::showStringProp(int controlId, std::uint32_t propertyId) {
    QWidget* widget = control(controlId);
    if (widget == nullptr) return;
    bool differ = false;
    const std::string value = nbx::NBXObjects::stringProp(objects_, propertyId, &differ);
    setControlText(widget, differ ? QString(multipleText) : QString::fromStdString(value));
}

bool CnubixPropPage::applyStringProp(int controlId, std::uint32_t propertyId) {
    QWidget* widget = control(controlId);
    if (widget == nullptr) return false;
    const QString text = controlText(widget);
    // "<multiple>" is what the page shows, never a value.
    if (text == multipleText) return true;
    return nbx::NBXObjects::setStringProp(objects_, propertyId, text.toStdString(), true, false);
}

void CnubixPropPage::showBoolProp(int controlId, std::uint32_t propertyId, bool invert) {
    auto* box = qobject_cast<QCheckBox*>(control(controlId));
    if (box == nullptr) return;
    bool differ = false;
    const bool value = nbx::NBXObjects::boolProp(objects_, propertyId, differ, nullptr);
    const Qt::CheckState state = differ ? Qt::PartiallyChecked : ((value != invert) ? Qt::Checked : Qt::Unchecked);
    if (box->checkState() != state) box->setCheckState(state);
}

// --- change messages -------------------------------------------------------------------

void CnubixPropPage::observeOwnedRelations(const selection& relations) {
    for (opf::object* r : ownedRelations_)
        if (std::find(relations.begin(), relations.end(), r) == relations.end() && !containsObject(r) &&
            r->is_attached(this) && !r->detach(this)) {
            // Not observed any more.
        }
    for (opf::object* r : relations)
        if (!r->is_attached(this) && !r->attach(this)) {
            // Observed already.
        }
    ownedRelations_ = relations;
}

bool CnubixPropPage::notify(opf::subject&, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (const auto owned = std::find(ownedRelations_.begin(), ownedRelations_.end(), o);
        owned != ownedRelations_.end() && !containsObject(o)) {
        if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
            ownedRelations_.erase(owned);
            if (o->is_attached(this) && !o->detach(this)) {
                // Not observed any more.
            }
            return true;
        }
        // The relation took another parent table (or none): the parent
        // groups follow once the change, migration included, is over.
        if ((kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) &&
            changedProperty(msg) == relationParentTable && form_ != nullptr)
            rebuildSeeAlsoSoon();
        return true;
    }
    if (!containsObject(o)) return true;
    if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
        removeObject(o);
        return true;
    }
    if (form_ == nullptr) return true;
    if (kind == opf::message_kind::inherits_replace) {
        refresh(0);
        return true;
    }
    // A child came or went: the Children group of See Also follows.
    if ((kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove) && buildsSections() &&
        o == firstObject()) {
        buildSeeAlso();
        refreshBoundControls(0);
        // A relation owned by the table is made whole (its parent set) after
        // it was added: the relation groups follow once the change is over.
        if (listsRelations_) rebuildSeeAlsoSoon();
        return true;
    }
    // A relation came or went at the table's parent end.
    if (listsRelations_ && o == firstObject() && changedProperty(msg) == nbx::NBXTableRelations::parentToRelations &&
        (kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_delete_vec_prop ||
         kind == opf::message_kind::property_set_vec_prop || kind == opf::message_kind::property_set ||
         kind == opf::message_kind::property_delete)) {
        rebuildSeeAlsoSoon();
        return true;
    }
    if (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) {
        const std::uint32_t id = changedProperty(msg);
        if (id == property::name) emit pathChanged();
        if (isUserDefined(o, id) || id == property::defaultGraphicsTemplate || showsProperty(id) ||
            (usesPropVis() && root_.findByPropertyId(id) != nullptr))
            refresh(id);
        return true;
    }
    if (usesPropVis() &&
        (kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_delete_vec_prop ||
         kind == opf::message_kind::element_position_vec_prop)) {
        const std::uint32_t id = changedProperty(msg);
        if (root_.findByPropertyId(id) != nullptr) refresh(id);
    }
    return true;
}

// --- categories ---------------------------------------------------------------------------

namespace {

shell::PropertyGroupMemory* expandMemory() {
    shell::CMainFrame* frame = shell::mainFrame();
    return frame != nullptr ? &frame->frameLayout().propertyGroups() : nullptr;
}

}  // namespace

shell::PropertyGroupMemory* CnubixPropPage::expandedGroups() const { return expandMemory(); }

void CnubixPropPage::restoreExpandState() {
    shell::PropertyGroupMemory* memory = expandMemory();
    // The engine's categories drive the sections of a bound page themselves.
    if (memory == nullptr || form_ == nullptr || usesPropVis()) return;
    // A template never seen keeps its categories as the template has them.
    if (memory->groups().count(templateId_) == 0) return;
    for (widgets::FormCategory* category : form_->categories()) {
        const QSignalBlocker quiet(category);
        category->setExpanded(memory->isExpanded(templateId_, category->caption()));
    }
}

void CnubixPropPage::saveExpandState() const {
    if (usesPropVis()) {
        const_cast<CPPPropVisHandler&>(root_).saveExpandState(templateId_);
        return;
    }
    shell::PropertyGroupMemory* memory = expandMemory();
    if (memory == nullptr || form_ == nullptr || form_->categories().empty()) return;
    for (const widgets::FormCategory* category : form_->categories()) {
        // Added first in every case: the template's key stays, so that a
        // template whose categories are all collapsed counts as seen.
        memory->add(templateId_, category->caption());
        if (!category->isExpanded()) memory->remove(templateId_, category->caption());
    }
}

}  // namespace qm::pages
