#include "object_filter/object_filter_editor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <array>

#include "controls/wait_cursor.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/display_definition.h"
#include "nbx/meta_sorting.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/object_filters.h"
#include "nbx/property_translator.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/sorters.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::object_filter {
namespace {

constexpr std::uint32_t filterType = 268;

namespace prop {
inline constexpr std::uint32_t propertyType = 1162;
inline constexpr std::uint32_t propertyValue = 1163;
inline constexpr std::uint32_t combineOp = 1164;
inline constexpr std::uint32_t negate = 1166;
inline constexpr std::uint32_t valueName = 1168;
inline constexpr std::uint32_t valueType = 1170;
inline constexpr std::uint32_t templateReference = 671;
}  // namespace prop

// The one value type that makes objects rather than choosing them.
constexpr std::int16_t createForEachValue = 4;
constexpr std::int16_t valueTypeCount = 5;
// The first id of a property the user defined.
constexpr std::uint32_t firstUserProperty = 50000;

constexpr auto kSqlStringProps = std::to_array<std::uint32_t>(
    {242, 295, 299, 320, 321, 372, 373, 374, 380, 393, 394, 395, 403, 494, 495, 574, 656, 787, 788, 789, 825, 834, 868});

// Properties a filter never tests: identities, positions, internal lists.
constexpr auto kNeverTested = std::to_array<std::uint32_t>(
    {2, 167, 181, 191, 196, 339, 427, 428, 647, 651, 652, 1104, 1109, 1110, 1111, 1112});


std::string valueTypeText(std::int16_t key) {
    std::string text;
    const opf::short_property value(key);
    (void)nbx::NBXPropertyTranslator::instance().getStringValue(filterType, prop::valueType, text, &value, 0);
    return text;
}

// The Value Type key of the text; -1 for none of them.
std::int16_t valueTypeKey(const std::string& text) {
    std::int16_t key = -1;
    if (text.empty() || !nbx::NBXPropertyTranslator::instance().getShortKeyValue(filterType, prop::valueType, text, key, 0))
        return -1;
    return key;
}

// The type the property references (671: the object type's template type); 0 when unknown.
std::uint32_t referencedType(opf::model* m, std::uint32_t objectType, std::uint32_t propertyId) {
    if (propertyId == prop::templateReference) return nbx::NBXModel::domainType(m, objectType);
    return nbx::NBXModel::metaPropRefType(m, objectType, propertyId);
}

// The allowed values of a property the user defined (empty for any other).
std::vector<std::string> userChoices(const opf::meta_property& p) {
    std::vector<std::string> out;
    if (p.id() < firstUserProperty) return out;
    const auto* list = dynamic_cast<const opf::vector_property*>(p.find_attribute(opf::meta_attr::property_default_value_choices));
    if (list == nullptr) return out;
    for (const opf::abstract_property* element : list->elements())
        if (element != nullptr) {
            std::string text;
            element->to_string(text);
            out.push_back(std::move(text));
        }
    return out;
}

bool hasTranslator(std::uint32_t type, std::uint32_t propertyId) {
    return nbx::NBXPropertyTranslator::instance().translator(type, propertyId, 0) != nullptr;
}

std::int16_t currentValueType(const opf::object* f) { return nbx::NBXObject::shortProp(f, prop::valueType, -1); }

void selectText(QComboBox* combo, const std::string& text) {
    combo->setCurrentIndex(combo->findText(QString::fromStdString(text), Qt::MatchExactly));
}

// Helps the editor hear the value text's focus and typing.
class ValueTextWatch : public QObject {
public:
    ValueTextWatch(QObject* parent, std::function<void()> focusIn, std::function<void()> focusOut)
        : QObject(parent), focusIn_(std::move(focusIn)), focusOut_(std::move(focusOut)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) focusIn_();
        if (event->type() == QEvent::FocusOut) focusOut_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> focusIn_;
    std::function<void()> focusOut_;
};

}  // namespace

std::vector<widgets::FormControl> filterFormControls(const char* groupCaption, const char* propertyLabel,
                                                     const char* valueLabel, int group, int row) {
    using widgets::FormKind;
    return {
        {filter_ctl::group, FormKind::group, groupCaption, group, row},
        {filter_ctl::propertyLabel, FormKind::label, propertyLabel, filter_ctl::group, 0},
        {filter_ctl::combineOp, FormKind::combo, "", filter_ctl::group, 0},
        {filter_ctl::property, FormKind::combo, "", filter_ctl::group, 0},
        {filter_ctl::valueLabel, FormKind::label, valueLabel, filter_ctl::group, 1},
        {filter_ctl::valueList, FormKind::combo, "", filter_ctl::group, 1},
        {filter_ctl::valueText, FormKind::editCombo, "", filter_ctl::group, 1},
        {filter_ctl::negate, FormKind::check, "&Not", filter_ctl::group, 2},
        {filter_ctl::groupNote, FormKind::label, "", filter_ctl::group, 3},
    };
}

bool isSQLStringProp(std::uint32_t propertyId) {
    return std::find(kSqlStringProps.begin(), kSqlStringProps.end(), propertyId) != kSqlStringProps.end();
}

CObjectFilterEditor::CObjectFilterEditor(IObjectFilterHandler* handler, QWidget* host, bool showCommandBar,
                                         bool allowCreateForEach)
    : handler_(handler), host_(host), showCommandBar_(showCommandBar), allowCreateForEach_(allowCreateForEach) {}

CObjectFilterEditor::~CObjectFilterEditor() {
    if (observer_ != nullptr && shown_ != nullptr && shown_->is_attached(observer_)) (void)shown_->detach(observer_);
}

QWidget* CObjectFilterEditor::hostControl(int id) const {
    if (host_ == nullptr) return nullptr;
    for (QWidget* w : host_->findChildren<QWidget*>())
        if (w->property("controlId").toInt() == id) return w;
    return nullptr;
}

QAction* CObjectFilterEditor::commandAction(int commandId) const {
    if (commandBar_ == nullptr) return nullptr;
    for (QAction* action : commandBar_->actions())
        if (action->data().toInt() == commandId) return action;
    return nullptr;
}

void CObjectFilterEditor::createControls() {
    filterModel_ = handler_->filterModel();
    propertyFilter_ = nbx::NBXModel::inModelNotInternalDBFilter(filterModel_);
    if (showCommandBar_ && host_ != nullptr) {
        commandBar_ = new QToolBar(host_);
        commandBar_->setIconSize(QSize(16, 16));
        commandBar_->setObjectName("filterCommandBar");
        // Short texts where a command has no picture; the tip names it in full.
        const struct {
            int id;
            const char* text;
            const char* tip;
        } buttons[] = {{filter_cmd::create, "New", "Create Filter"},
                       {filter_cmd::remove, "Delete", "Delete Filter"},
                       {0, nullptr, nullptr},
                       {filter_cmd::moveUp, "Up", "Move Filter Up"},
                       {filter_cmd::moveDown, "Down", "Move Filter Down"},
                       {0, nullptr, nullptr},
                       {filter_cmd::endEdit, "Done", "End Edit"}};
        for (const auto& b : buttons) {
            if (b.id == 0) {
                commandBar_->addSeparator();
                continue;
            }
            QAction* action = commandBar_->addAction(shell::CommandIcon(b.id), b.text);
            action->setToolTip(b.tip);
            action->setData(b.id);
            action->setEnabled(false);
        }
        QObject::connect(commandAction(filter_cmd::moveUp), &QAction::triggered, commandBar_, [this] { moveFilterUp(); });
        QObject::connect(commandAction(filter_cmd::moveDown), &QAction::triggered, commandBar_,
                         [this] { moveFilterDown(); });
    }
    combineCombo_ = qobject_cast<QComboBox*>(hostControl(filter_ctl::combineOp));
    if (combineCombo_ != nullptr) {
        combineCombo_->clear();
        for (const std::string& text :
             nbx::NBXPropertyTranslator::instance().choices(filterType, prop::combineOp, handler_->filterDatabaseType()))
            combineCombo_->addItem(QString::fromStdString(text));
        QObject::connect(combineCombo_, &QComboBox::activated, combineCombo_, [this] {
            onCombineOpSelChange();
            afterEdit();
        });
    }
    propertyCombo_ = qobject_cast<QComboBox*>(hostControl(filter_ctl::property));
    if (propertyCombo_ != nullptr)
        QObject::connect(propertyCombo_, &QComboBox::activated, propertyCombo_, [this] {
            onPropertySelChange();
            afterEdit();
        });
    valueList_ = qobject_cast<QComboBox*>(hostControl(filter_ctl::valueList));
    if (valueList_ != nullptr) {
        valueList_->setIconSize(QSize(16, 16));
        valueList_->setMaxVisibleItems(20);
        QObject::connect(valueList_, &QComboBox::activated, valueList_, [this] {
            applyFilterValue(true);
            afterEdit();
        });
    }
    valueText_ = qobject_cast<QComboBox*>(hostControl(filter_ctl::valueText));
    if (valueText_ != nullptr) {
        valueText_->setEditable(true);
        valueText_->setInsertPolicy(QComboBox::NoInsert);
        // Typing ends in one edit, whatever the typed text completes to.
        valueText_->setCompleter(nullptr);
        QObject::connect(valueText_, &QComboBox::activated, valueText_, [this] {
            setTyped(false);
            applyFilterValue(true);
            afterEdit();
        });
        if (QLineEdit* edit = valueText_->lineEdit()) {
            QObject::connect(edit, &QLineEdit::textEdited, valueText_, [this] { setTyped(true); });
            // Return ends the typing as leaving the box does.
            QObject::connect(edit, &QLineEdit::returnPressed, valueText_, [this] {
                if (!typed_) return;
                setTyped(false);
                applyFilterValue(false);
                afterEdit();
            });
            const auto leave = [this] {
                if (!typed_) return;
                setTyped(false);
                applyFilterValue(false);
                afterEdit();
            };
            // The combo box hands its focus events to its line edit directly: both are heard.
            for (QWidget* w : {static_cast<QWidget*>(valueText_), static_cast<QWidget*>(edit)})
                w->installEventFilter(new ValueTextWatch(w, [this] { setTyped(false); }, leave));
        }
    }
    notBox_ = qobject_cast<QCheckBox*>(hostControl(filter_ctl::negate));
    if (notBox_ != nullptr)
        QObject::connect(notBox_, &QCheckBox::clicked, notBox_, [this] {
            onNotClicked();
            afterEdit();
        });
}

void CObjectFilterEditor::setTyped(bool typed) {
    if (typed_ == typed) return;
    typed_ = typed;
    if (onEditingChanged) onEditingChanged(typed);
}

void CObjectFilterEditor::afterEdit() { handler_->filterChanged(); }

void CObjectFilterEditor::showControl(int id, bool on) const {
    if (QWidget* w = hostControl(id)) {
        w->setVisible(on);
        w->setEnabled(on);
    }
}

void CObjectFilterEditor::refreshFromFilter(opf::object* f) {
    bool isFilter = false;
    bool editable = false;
    bool shown = false;
    int last = 0;
    refreshFromFilter(f, isFilter, editable, shown, last);
}

void CObjectFilterEditor::refreshFromFilter(opf::object* f, bool& isFilter, bool& propertyEditable, bool& shown,
                                            int& lastControlId) {
    canCreate_ = canDelete_ = canMoveUp_ = canMoveDown_ = false;
    isFilter = nbx::NBXObjectFilter::isObjectFilter(f);
    propertyEditable = false;
    std::int32_t position = -1;
    if (isFilter) {
        propertyEditable = nbx::NBXObjectFilter::allowsPropToBeSet(f, prop::propertyType);
        canCreate_ = canDelete_ = true;
        const opf::object* owner = f->owner();
        position = owner != nullptr ? owner->child_position(f) : -1;
        const auto siblings =
            owner != nullptr ? static_cast<std::int32_t>(owner->num_children_of_type(filterType)) : 0;
        // The built-in filter stays first: it never moves, and nothing moves above it.
        canMoveUp_ = position > 1;
        canMoveDown_ = position > 0 && position < siblings - 1;
    }
    lastControlId = 0;
    showControl(filter_ctl::group, isFilter);
    showControl(filter_ctl::groupNote, false);
    if (commandBar_ != nullptr) {
        commandBar_->setVisible(isFilter);
        commandBar_->setEnabled(isFilter);
        const std::pair<int, bool> states[] = {{filter_cmd::create, canCreate_},
                                               {filter_cmd::remove, canDelete_},
                                               {filter_cmd::moveUp, canMoveUp_},
                                               {filter_cmd::moveDown, canMoveDown_}};
        for (const auto& [id, on] : states)
            if (QAction* action = commandAction(id)) action->setEnabled(on);
    }
    for (int id : {filter_ctl::property, filter_ctl::propertyLabel}) showControl(id, propertyEditable);
    // The first filter joins nothing before it.
    showControl(filter_ctl::combineOp, propertyEditable && isFilter && position > 0);
    if (propertyEditable) lastControlId = filter_ctl::property;
    const bool valueShown = isFilter && nbx::NBXObjectFilter::allowsPropToBeSet(f, prop::propertyValue);
    for (int id : {filter_ctl::valueList, filter_ctl::valueText, filter_ctl::valueLabel, filter_ctl::negate})
        showControl(id, valueShown);
    if (valueShown) {
        fillValueList(f);
        lastControlId = filter_ctl::negate;
    }
    if (observer_ != nullptr && f != shown_) {
        if (shown_ != nullptr && shown_->is_attached(observer_)) (void)shown_->detach(observer_);
        if (isFilter && !f->is_attached(observer_)) (void)f->attach(observer_);
    }
    shown_ = isFilter ? f : nullptr;
    if (!isFilter) listedFor_ = nullptr;
    if (propertyEditable) {
        if (notBox_ != nullptr) notBox_->setChecked(nbx::NBXObject::boolProp(f, prop::negate, false));
        fillPropertyList(f);
        if (propertyCombo_ != nullptr) {
            const int data = f->has_property(prop::propertyType)
                                 ? static_cast<int>(nbx::NBXObjectFilter::propType(f))
                                 : -1;
            propertyCombo_->setCurrentIndex(propertyCombo_->findData(data));
        }
        if (combineCombo_ != nullptr) {
            std::string text;
            if (const opf::value_ref op = f->read_property(prop::combineOp))
                (void)nbx::NBXPropertyTranslator::instance().getStringValue(filterType, prop::combineOp, text, op.get(),
                                                                            handler_->filterDatabaseType());
            selectText(combineCombo_, text);
        }
    }
    shown = isFilter;
}

void CObjectFilterEditor::forgetFilter(const opf::object* f) {
    if (f == nullptr || f != shown_) return;
    shown_ = nullptr;
    listedFor_ = nullptr;
}

void CObjectFilterEditor::fillPropertyList(opf::object* f) {
    if (propertyCombo_ == nullptr) return;
    const std::uint32_t type = nbx::NBXObjectFilter::objectType(f);
    if (type == 0) return;
    if (f == listedFor_ && propertyCombo_->count() != 0) return;
    propertyCombo_->clear();
    listedFor_ = f;
    opf::model* m = handler_->filterModel();
    // A page may come to show the filters of another model (another database).
    if (m != filterModel_) {
        propertyFilter_ = nbx::NBXModel::inModelNotInternalDBFilter(m);
        filterModel_ = m;
    }
    if (nbx::NBXObject::builtin(f)) {
        std::string plural = nbx::NBXModel::metaNameObj(m, type, 0);
        opf::pluralize_name(plural);
        propertyCombo_->addItem(QString::fromStdString("<No " + plural + ">"), -1);
        propertyCombo_->addItem(QString::fromStdString("<All " + plural + ">"), 0);
    }
    const opf::meta_object* meta = nbx::NBXObjectFilter::metaObj(f);
    if (meta == nullptr) return;
    std::vector<const opf::meta_property*> offered(meta->all_properties().begin(), meta->all_properties().end());
    std::stable_sort(offered.begin(), offered.end(),
                     nbx::NBXFiltersSorters::MetaPropertyNameSorter(handler_->filterDatabaseType(), true));
    for (const opf::meta_property* p : offered) {
        const std::uint32_t id = p->id();
        if (propertyFilter_ != nullptr && !propertyFilter_->evaluate(*p)) continue;
        if (isSQLStringProp(id) || p->datatype() == opf::datatype::vector) continue;
        if (p->datatype() == opf::datatype::object_reference && referencedType(m, type, id) == 0) continue;
        if (std::find(kNeverTested.begin(), kNeverTested.end(), id) != kNeverTested.end()) continue;
        if (nbx::diagrams::NBXDisplayDefinition::isLongTextProp(id)) continue;
        std::string name = nbx::NBXModel::metaNameProp(m, type, id, 0);
        opf::mixed_case(name);
        propertyCombo_->addItem(QString::fromStdString(name), static_cast<int>(id));
    }
}

void CObjectFilterEditor::fillValueList(opf::object* f) {
    if (valueList_ == nullptr || valueText_ == nullptr) return;
    valueList_->clear();
    valueText_->clear();
    valueHasList_ = false;
    valueIsText_ = false;
    for (std::int16_t key = 0; key < valueTypeCount; ++key) {
        const QString text = QString::fromStdString(valueTypeText(key));
        valueList_->addItem(text);
        valueText_->addItem(text);
    }
    const opf::meta_property* p = nbx::NBXObjectFilter::metaProp(f);
    if (p == nullptr) return;
    opf::model* m = handler_->filterModel();
    const std::uint32_t type = nbx::NBXObjectFilter::objectType(f);
    const std::uint32_t id = p->id();
    const bool special = nbx::NBXObjectFilter::isSpecialCaseValue(f);
    const std::string specialText = special ? valueTypeText(currentValueType(f)) : std::string();
    const std::string valueName = nbx::NBXObject::stringProp(f, prop::valueName);
    const std::vector<std::string> choices = userChoices(*p);
    const std::uint32_t datatype = p->datatype();
    const auto selectNamed = [&] { selectText(valueList_, special ? specialText : valueName); };
    if (datatype == opf::datatype::string && choices.size() < 2) {
        valueIsText_ = true;
    } else if (const std::uint32_t target = datatype == opf::datatype::object_reference ? referencedType(m, type, id) : 0;
               target != 0) {
        valueHasList_ = true;
        std::vector<opf::object*> objects;
        if (m != nullptr && m->as_object() != nullptr) opf::children_by_type(m->as_object(), objects, target);
        const opf::obj_sort_name_no_case byName;
        std::stable_sort(objects.begin(), objects.end(), [&](const opf::object* a, const opf::object* b) {
            return byName.do_it(a, b);
        });
        const FilterImageList images = handler_->filterImageList();
        const QIcon icon = images ? images(shell::GetTypeImageIndex(target, shell::kGenericObjectImage, nullptr, 0)) : QIcon();
        for (opf::object* o : objects)
            valueList_->addItem(icon, QString::fromStdString(opf::object_name(o)), QVariant::fromValue(static_cast<void*>(o)));
        if (special) {
            selectText(valueList_, specialText);
        } else {
            const std::unique_ptr<opf::abstract_property> first = nbx::NBXObjectFilter::filterFirstValue(f);
            const auto* reference = first != nullptr ? first->as_reference() : nullptr;
            valueList_->setCurrentIndex(
                reference != nullptr ? valueList_->findData(QVariant::fromValue(static_cast<void*>(reference->value())))
                                     : -1);
        }
    } else if (choices.size() >= 2) {
        valueHasList_ = true;
        for (const std::string& c : choices) valueList_->addItem(QString::fromStdString(c));
        selectNamed();
    } else if (hasTranslator(type, id)) {
        valueHasList_ = true;
        for (const std::string& c : nbx::NBXPropertyTranslator::instance().choices(type, id, handler_->filterDatabaseType()))
            valueList_->addItem(QString::fromStdString(c));
        selectNamed();
    } else if (datatype == opf::datatype::boolean) {
        valueHasList_ = true;
        valueList_->addItem("True");
        valueList_->addItem("False");
        selectNamed();
    } else {
        valueIsText_ = true;
    }
    if (!valueHasList_ || !allowCreateForEach_) {
        const QString each = QString::fromStdString(valueTypeText(createForEachValue));
        for (QComboBox* combo : {valueList_, valueText_})
            if (const int at = combo->findText(each, Qt::MatchExactly); at >= 0) combo->removeItem(at);
    }
    valueList_->setVisible(valueHasList_);
    valueList_->setEnabled(valueHasList_);
    valueText_->setVisible(!valueHasList_);
    valueText_->setEnabled(!valueHasList_);
    if (!valueHasList_) {
        valueText_->setCurrentIndex(-1);
        valueText_->setEditText(QString::fromStdString(special ? specialText : valueName));
    }
}

// --- the edits ----------------------------------------------------------------------------

void CObjectFilterEditor::onPropertySelChange() {
    opf::object* f = handler_->currentFilter();
    if (f == nullptr || propertyCombo_ == nullptr) return;
    const int index = propertyCombo_->currentIndex();
    int data = index >= 0 ? propertyCombo_->itemData(index).toInt() : 0;
    // "All objects" and "no objects" are the built-in filter's alone.
    if (index < 0 || nbx::NBXObjectFilter::metaObj(f) == nullptr || data == 0) {
        if (!nbx::NBXObject::builtin(f)) return;
        if (index < 0 || nbx::NBXObjectFilter::metaObj(f) == nullptr) data = 0;
    }
    shell::WaitCursor wait;
    opf::transaction_object change(handler_->filterModel(), "Change Filter Prop");
    const bool done = data == -1 ? f->delete_property(prop::propertyType)
                                 : f->set_property(prop::propertyType, opf::int_property(data));
    if (done) (void)change.commit();
}

void CObjectFilterEditor::onCombineOpSelChange() {
    opf::object* f = handler_->currentFilter();
    if (f == nullptr || combineCombo_ == nullptr || combineCombo_->currentIndex() < 0) return;
    std::int16_t key = 0;
    if (!nbx::NBXPropertyTranslator::instance().getShortKeyValue(filterType, prop::combineOp,
                                                                 combineCombo_->currentText().toStdString(), key,
                                                                 handler_->filterDatabaseType()))
        return;
    shell::WaitCursor wait;
    opf::transaction_object change(handler_->filterModel(), "Change Combine Op");
    if (f->set_property(prop::combineOp, opf::short_property(key))) (void)change.commit();
}

void CObjectFilterEditor::onNotClicked() {
    opf::object* f = handler_->currentFilter();
    if (f == nullptr || notBox_ == nullptr) return;
    shell::WaitCursor wait;
    (void)nbx::NBXObjects::setBoolProp({f}, prop::negate, notBox_->isChecked(), false, false);
}

bool CObjectFilterEditor::setValue(opf::object* f, const opf::abstract_property& value) {
    // A concrete value takes the place of a kind of value.
    if (f->has_property(prop::valueType) && !f->delete_property(prop::valueType)) return false;
    return nbx::NBXObjectFilter::setFilterPropertyValue(f, value);
}

void CObjectFilterEditor::applyFilterValue(bool fromList) {
    opf::object* f = handler_->currentFilter();
    const opf::meta_property* p = nbx::NBXObjectFilter::metaProp(f);
    if (f == nullptr || p == nullptr) return;
    shell::WaitCursor wait;
    opf::transaction_object change(handler_->filterModel(), "Change Filter Value");
    const std::uint32_t type = nbx::NBXObjectFilter::objectType(f);
    const std::uint32_t id = p->id();
    const std::uint32_t datatype = p->datatype();
    const std::uint32_t dbType = handler_->filterDatabaseType();
    const auto setValueType = [f](std::int16_t key) { return f->set_property(prop::valueType, opf::short_property(key)); };
    bool done = false;
    if (valueHasList_ && valueList_ != nullptr) {
        const int index = valueList_->currentIndex();
        if (index < 0) return;  // nothing chosen: nothing changes
        const std::string text = valueList_->itemText(index).toStdString();
        auto& tr = nbx::NBXPropertyTranslator::instance();
        if (const std::int16_t key = valueTypeKey(text); key >= 0) {
            done = setValueType(key);
        } else if (userChoices(*p).size() >= 2) {
            done = setValue(f, opf::string_property(text));
        } else if (datatype == opf::datatype::object_reference) {
            auto* o = static_cast<opf::object*>(valueList_->itemData(index).value<void*>());
            if (o == nullptr) return;
            done = setValue(f, opf::reference_property(o));
        } else if (hasTranslator(type, id)) {
            if (datatype == opf::datatype::boolean) {
                bool v = false;
                done = tr.getBoolKeyValue(type, id, text, v, dbType) && setValue(f, opf::bool_property(v));
            } else if (datatype == opf::datatype::short_int) {
                std::int16_t v = 0;
                done = tr.getShortKeyValue(type, id, text, v, dbType) && setValue(f, opf::short_property(v));
            } else if (datatype == opf::datatype::integer) {
                std::int32_t v = 0;
                done = tr.getIntKeyValue(type, id, text, v, dbType) && setValue(f, opf::int_property(v));
            }
        } else if (datatype == opf::datatype::boolean) {
            done = setValue(f, opf::bool_property(text == "True"));
        }
    } else if (valueText_ != nullptr) {
        std::string text = fromList ? valueText_->currentText().toStdString()
                                    : (valueText_->lineEdit() != nullptr ? valueText_->lineEdit()->text()
                                                                         : valueText_->currentText())
                                          .toStdString();
        // The box already shows the filter's value (a Return the box itself
        // reports as a choice too): nothing to change.
        const std::string shown = nbx::NBXObjectFilter::isSpecialCaseValue(f)
                                      ? valueTypeText(currentValueType(f))
                                      : nbx::NBXObject::stringProp(f, prop::valueName);
        if (text == shown) return;
        if (text.empty()) {
            // An emptied value is no value, never an empty text.
            done = !f->has_property(prop::propertyValue) || f->delete_property(prop::propertyValue);
        } else if (const std::int16_t key = valueTypeKey(text); key >= 0) {
            done = setValueType(key);
        } else if (datatype == opf::datatype::string) {
            done = setValue(f, opf::string_property(text));
        } else {
            std::unique_ptr<opf::abstract_property> parsed;
            (void)nbx::NBXObjects::setNumericPropFromString({f}, id, text, true, nbx::NBXObjects::no_limit,
                                                            nbx::NBXObjects::no_limit, nullptr, 0, type, &parsed);
            done = parsed != nullptr && setValue(f, *parsed);
        }
    }
    if (done) (void)change.commit();
}

bool CObjectFilterEditor::moveFilter(int step) {
    opf::object* f = handler_->currentFilter();
    opf::object* owner = f != nullptr ? f->owner() : nullptr;
    if (owner == nullptr) return false;
    shell::WaitCursor wait;
    opf::transaction_object change(handler_->filterModel(), step < 0 ? "Move Filter Up" : "Move Filter Down");
    const std::int32_t position = owner->child_position(f);
    if (position + step < 0 || !owner->set_child_order(f, static_cast<std::uint32_t>(position + step)) ||
        !change.commit())
        return false;
    if (QTreeWidgetItem* item = handler_->treeItemFor(f)) {
        if (QTreeWidget* tree = handler_->filterTree()) tree->clearSelection();
        item->setSelected(true);
        handler_->filterChanged();
    }
    return true;
}

void CObjectFilterEditor::moveFilterUp() { (void)moveFilter(-1); }
void CObjectFilterEditor::moveFilterDown() { (void)moveFilter(1); }

bool CObjectFilterEditor::createOneForEachValue(std::vector<opf::object*>* created) {
    opf::object* f = handler_->currentFilter();
    const opf::meta_property* p = nbx::NBXObjectFilter::metaProp(f);
    if (f == nullptr || p == nullptr) return true;
    opf::model* m = handler_->filterModel();
    const std::uint32_t type = nbx::NBXObjectFilter::objectType(f);
    const std::uint32_t id = p->id();
    const auto make = [&](const opf::abstract_property& value) {
        opf::object* o = handler_->createForValue(value);
        if (o != nullptr && created != nullptr) created->push_back(o);
        return o != nullptr;
    };
    const std::uint32_t target = id == prop::templateReference ? nbx::NBXModel::domainType(m, type)
                                 : p->datatype() == opf::datatype::object_reference
                                     ? nbx::NBXModel::metaPropRefType(m, type, id)
                                     : 0;
    if (target != 0) {
        std::vector<opf::object*> objects;
        if (m != nullptr && m->as_object() != nullptr) opf::children_by_type(m->as_object(), objects, target);
        const opf::obj_sort_name_no_case byName;
        std::stable_sort(objects.begin(), objects.end(),
                         [&](const opf::object* a, const opf::object* b) { return byName.do_it(a, b); });
        for (opf::object* o : objects)
            if (!make(opf::reference_property(o))) return false;
        return true;
    }
    if (id < firstUserProperty && hasTranslator(type, id)) {
        auto& tr = nbx::NBXPropertyTranslator::instance();
        const std::uint32_t dbType = handler_->filterDatabaseType();
        for (const std::string& text : tr.choices(type, id, dbType)) {
            bool made = true;
            if (std::int16_t s = 0; p->datatype() == opf::datatype::short_int) {
                if (tr.getShortKeyValue(type, id, text, s, dbType)) made = make(opf::short_property(s));
            } else if (std::int32_t i = 0; p->datatype() == opf::datatype::integer) {
                if (tr.getIntKeyValue(type, id, text, i, dbType)) made = make(opf::int_property(i));
            } else if (p->datatype() == opf::datatype::long_int) {
                if (tr.getLongKeyValue(type, id, text, i, dbType)) made = make(opf::long_property(opf::long_int(i)));
            }
            if (!made) return false;
        }
        return true;
    }
    if (id < firstUserProperty && p->datatype() == opf::datatype::boolean)
        return make(opf::bool_property(true)) && make(opf::bool_property(false));
    if (const std::vector<std::string> choices = userChoices(*p); choices.size() >= 2)
        for (const std::string& choice : choices)
            if (!make(opf::string_property(choice))) return false;
    return true;
}

}  // namespace qm::object_filter
