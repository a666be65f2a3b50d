#include "reset_page.h"

#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/page_ids.h"
#include "nbx/database.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "grid_prop_holder.h"
#include "page_body.h"

namespace qm::pages::grids {
namespace {

constexpr int resetButtonWidth = 17;
constexpr int resetRowHeight = 18;
constexpr std::uint32_t internalAttribute = 4;
constexpr const char* notInheritedText = "<not inherited>";
const QColor readOnlyBackground(200, 200, 200);

bool isInternal(const opf::meta_property& property) {
    const auto value = property.attribute_value(internalAttribute);
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    return flag != nullptr && flag->value();
}

bool isGraphicsTemplate(const opf::object* o) { return nbx::diagrams::NBXDrawableDomainTypes::isDrawableDomain(o, true); }

}  // namespace

// --- the grid ------------------------------------------------------------------------------

PropertyValuesGridWnd::PropertyValuesGridWnd(ResetPropertiesPP& page, QWidget* parent)
    : QTableWidget(0, 3, parent), page_(page) {
    setHorizontalHeaderLabels({QString(), "Property", "Value"});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(resetRowHeight);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (isEnabled() && column == resetColumn) resetRow(row);
    });
    // A double click on a row resets it as its button does.
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (isEnabled() && column != resetColumn) resetRow(row);
    });
    layoutColumns();
}

void PropertyValuesGridWnd::layoutColumns() {
    const int rest = std::max(0, viewport()->width() - resetButtonWidth);
    setColumnWidth(resetColumn, resetButtonWidth);
    setColumnWidth(propertyColumn, rest * 2 / 5);
    setColumnWidth(valueColumn, rest - rest * 2 / 5);
}

void PropertyValuesGridWnd::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    layoutColumns();
}

void PropertyValuesGridWnd::removeAllRows() {
    setRowCount(0);
    rows_.clear();
}

const PropertyValuesGridRow* PropertyValuesGridWnd::rowData(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? &rows_[static_cast<std::size_t>(row)]
                                                                      : nullptr;
}

int PropertyValuesGridWnd::rowOfProperty(std::uint32_t propertyId) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].propertyId == propertyId) return static_cast<int>(i);
    return -1;
}

QString PropertyValuesGridWnd::propertyName(const opf::object* o, std::uint32_t propertyId) const {
    const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
    const opf::meta_property* property = meta != nullptr ? meta->property(propertyId) : nullptr;
    return property != nullptr ? QString::fromStdString(nbx::NBXDatabase::metaName(databaseKind_, *property))
                               : QString();
}

QString PropertyValuesGridWnd::valueText(const selection& objects, std::uint32_t propertyId) const {
    // Only a value set here can be taken back: an inherited or default one
    // has nothing to reset.
    const bool marked = nbx::NBXObjects::propertyNotInheritable(objects, propertyId);
    if (!marked && !nbx::NBXObjects::hasLocalProperty(objects, propertyId)) return {};
    bool differ = false;
    const std::string text = nbx::NBXObjects::propertyAsString(objects, propertyId, &differ);
    if (differ) return QString::fromLatin1(multipleText);
    if (!text.empty()) return QString::fromStdString(text);
    return marked ? QString::fromLatin1(notInheritedText) : QString();
}

int PropertyValuesGridWnd::sortedPosition(const QString& name) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (QString::compare(rows_[i].name, name, Qt::CaseInsensitive) >= 0) return static_cast<int>(i);
    return static_cast<int>(rows_.size());
}

void PropertyValuesGridWnd::setRow(int row, const QString& name, const QString& text, std::uint32_t propertyId,
                                   const selection& objects) {
    PropertyValuesGridRow& data = rows_[static_cast<std::size_t>(row)];
    data.objects = nbx::NBXObjects::onlyResettableObjs(objects, propertyId);
    data.name = name;
    data.propertyId = propertyId;
    if (resetIcon_.isNull()) resetIcon_ = style()->standardIcon(QStyle::SP_BrowserReload);
    auto* button = new QTableWidgetItem(resetIcon_, QString());
    button->setToolTip("Reset " + name);
    button->setFlags(Qt::ItemIsEnabled);
    setItem(row, resetColumn, button);
    for (const auto& [column, cellText] : {std::pair{propertyColumn, name}, std::pair{valueColumn, text}}) {
        auto* cell = new QTableWidgetItem(cellText);
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setBackground(readOnlyBackground);
        setItem(row, column, cell);
    }
}

void PropertyValuesGridWnd::fillRows(const selection& objects) {
    const opf::object* first = nbx::NBXObjects::firstObj(objects);
    const opf::meta_object* type = first != nullptr ? nbx::NBXObject::metaObject(first) : nullptr;
    if (type == nullptr) return;
    for (const opf::meta_property* property : type->properties()) {
        if (isInternal(*property)) continue;
        const std::uint32_t id = property->id();
        if (!nbx::NBXObjects::propertyIsResettable(objects, id)) continue;
        const QString text = valueText(objects, id);
        if (text.isEmpty()) continue;
        const QString name = QString::fromStdString(nbx::NBXDatabase::metaName(databaseKind_, *property));
        const int row = sortedPosition(name);
        insertRow(row);
        rows_.insert(rows_.begin() + row, PropertyValuesGridRow{});
        setRow(row, name, text, id, objects);
    }
}

void PropertyValuesGridWnd::updateRow(std::uint32_t propertyId, opf::object* object, const selection& level) {
    if (!nbx::NBXObject::propertyIsResettable(object, propertyId) || level.empty()) return;
    const QString text = valueText(level, propertyId);
    const QString name = propertyName(object, propertyId);
    if (name.isEmpty()) return;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        PropertyValuesGridRow& data = rows_[i];
        if (data.propertyId != propertyId || data.name != name) continue;
        const bool holds = std::find(data.objects.begin(), data.objects.end(), object) != data.objects.end();
        if (holds && text.isEmpty()) return;
        if (!holds) data.objects.push_back(object);
        item(static_cast<int>(i), valueColumn)->setText(text);
        return;
    }
    if (text.isEmpty()) return;
    const int row = sortedPosition(name);
    insertRow(row);
    rows_.insert(rows_.begin() + row, PropertyValuesGridRow{});
    setRow(row, name, text, propertyId, level);
}

void PropertyValuesGridWnd::removeObjectFromRow(std::uint32_t propertyId, opf::object* object) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        PropertyValuesGridRow& data = rows_[i];
        if (data.propertyId != propertyId) continue;
        const auto found = std::find(data.objects.begin(), data.objects.end(), object);
        if (found == data.objects.end()) continue;
        data.objects.erase(found);
        if (data.objects.empty()) {
            removeRow(static_cast<int>(i));
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // The value left is that of the objects still holding one.
            const QString text = valueText(data.objects, propertyId);
            item(static_cast<int>(i), valueColumn)->setText(text);
        }
        return;
    }
}

void PropertyValuesGridWnd::resetRow(int row) {
    const PropertyValuesGridRow* data = rowData(row);
    if (data == nullptr || data->objects.empty()) return;
    // A copy: the reset's messages reshape the rows while it runs.
    const selection objects = data->objects;
    const std::uint32_t propertyId = data->propertyId;
    if (!nbx::NBXObjects::resetProp(objects, propertyId)) page_.refresh(0);
}

// --- the page ------------------------------------------------------------------------------

ResetPropertiesPP::ResetPropertiesPP(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog::reset, "Reset") {}

ResetPropertiesPP::~ResetPropertiesPP() { stopObservingAll(); }

bool ResetPropertiesPP::accepts(const opf::object* o) const {
    if (o == nullptr) return false;
    // Graphics templates and ordinary objects are never reset together: the
    // page keeps the kind it met first.
    const bool heldTemplates = !objects().empty() && isGraphicsTemplate(objects().front());
    return objects().empty() || isGraphicsTemplate(o) == heldTemplates;
}

void ResetPropertiesPP::bindControls() {
    CnubixPropPage::bindControls();
    QVBoxLayout* top = pageBodyLayout(*this);
    if (top == nullptr) return;
    grid_ = new PropertyValuesGridWnd(*this, top->parentWidget());
    grid_->setObjectName("resetGrid");
    grid_->setProperty("controlId", gridControl);
    grid_->setMinimumHeight(320);
    top->insertWidget(0, grid_, 1);
}

bool ResetPropertiesPP::showsProperty(std::uint32_t) const { return false; }

void ResetPropertiesPP::refresh(std::uint32_t propertyId) {
    (void)propertyId;
    if (objects().empty() || grid_ == nullptr) return;
    grid_->setDatabaseKind(nbx::NBXObject::databaseType(firstObject()));
    grid_->removeAllRows();
    stopObservingAll();
    grid_->fillRows(objects());
    observeHolderChildren(objects());
}

void ResetPropertiesPP::observeHolderChildren(const selection& objects) {
    observedModel_ = model();
    walkHolderLevels(objects, [this](const selection& children) {
        grid_->fillRows(children);
        for (opf::object* child : children)
            if (!isObserved(child)) {
                observed_.push_back(child);
                if (!child->is_attached(this) && !child->attach(this)) {
                    // Observed already.
                }
            }
        return false;
    });
}

bool ResetPropertiesPP::isObserved(const opf::object* object) const {
    return std::find(observed_.begin(), observed_.end(), object) != observed_.end();
}

void ResetPropertiesPP::stopObserving(opf::object* object) {
    const auto found = std::find(observed_.begin(), observed_.end(), object);
    if (found == observed_.end()) return;
    observed_.erase(found);
    if (object->is_attached(this) && !containsObject(object) && !object->detach(this)) {
        // Not observed any more.
    }
}

void ResetPropertiesPP::stopObservingAll() {
    // The sub-objects of a model that was closed went with it.
    const std::vector<opf::model*> open = opf::framework::instance().models();
    if (std::find(open.begin(), open.end(), observedModel_) == open.end()) observed_.clear();
    while (!observed_.empty()) stopObserving(observed_.back());
}

selection ResetPropertiesPP::levelContaining(const opf::object* object) const {
    if (containsObject(object)) return objects();
    selection level;
    walkHolderLevels(objects(), [&](const selection& children) {
        if (std::find(children.begin(), children.end(), object) == children.end()) return false;
        level = children;
        return true;
    });
    return level;
}

bool ResetPropertiesPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const bool concerns = o != nullptr && (containsObject(o) || isObserved(o) ||
                                           nbx::NBXObjects::isAncestorOfSingleton(objects(), o) != nullptr);
    if (!concerns || grid_ == nullptr) return CnubixPropPage::notify(sender, msg);
    switch (msg.kind()) {
    case opf::message_kind::obj_pre_delete:
    case opf::message_kind::obj_delete:
        stopObserving(o);
        return CnubixPropPage::notify(sender, msg);
    case opf::message_kind::property_set:
        if (const auto* set = msg.as_property_set()) grid_->updateRow(set->property_id(), o, levelContaining(o));
        break;
    case opf::message_kind::property_delete:
        if (const auto* deleted = msg.as_property_delete()) grid_->removeObjectFromRow(deleted->property_id(), o);
        break;
    case opf::message_kind::property_set_not_inheritable:
        if (const auto* mark = msg.as_property_set_not_inheritable()) {
            if (mark->not_inheritable())
                grid_->updateRow(mark->property_id(), o, levelContaining(o));
            else
                grid_->removeObjectFromRow(mark->property_id(), o);
        }
        break;
    default: break;
    }
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages::grids
