#include "physical_props_page.h"

#include <QVBoxLayout>
#include <array>

#include "grid_apply_rules.h"
#include "page_body.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_translator.h"
#include "nbx/selection.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::pages::grids {
namespace {

constexpr int physicalDialog = 601;
constexpr const char* physicalCategory = "Physical Properties";
// The meta attribute that names the type a reference points at.
constexpr std::uint32_t referencedTypeAttribute = 1044;
constexpr std::uint32_t characterSetProperty = 620;
constexpr std::uint32_t collationProperty = 621;
constexpr std::uint32_t collationType = 173;

}  // namespace

// --- the grid ------------------------------------------------------------------------------

selection OraclePhysPropsGrid::referenceCandidates(const opf::object* first, std::uint32_t propertyId) {
    selection out;
    if (propertyId == collationProperty) {
        // A collation belongs to its character set.
        if (const opf::object* charset = nbx::NBXObject::referenceProp(first, characterSetProperty))
            opf::children_by_type(charset, out, collationType);
        return out;
    }
    const opf::meta_object* meta = nbx::NBXObject::metaObject(first);
    const opf::meta_property* property = meta != nullptr ? meta->property(propertyId) : nullptr;
    const auto type = property != nullptr ? property->attribute_value(referencedTypeAttribute) : nullptr;
    if (type == nullptr || first->model() == nullptr) return out;
    const std::uint32_t typeId = static_cast<std::uint32_t>(std::stoul("0" + type->as_string()));
    std::vector<opf::object*> all;
    first->model()->all_objects(all);
    for (opf::object* o : all)
        if (o->type() == typeId) out.push_back(o);
    return out;
}

int OraclePhysPropsGrid::kindFor(const opf::object* first, std::uint32_t propertyId) {
    const opf::meta_object* meta = nbx::NBXObject::metaObject(first);
    const opf::meta_property* property = meta != nullptr ? meta->property(propertyId) : nullptr;
    const std::uint32_t datatype = property != nullptr ? property->datatype() : opf::datatype::none;
    if (datatype == opf::datatype::boolean) return editorKind::check;
    if (datatype == opf::datatype::object_reference) return editorKind::reference;
    if (nbx::NBXPropertyTranslator::instance().translatesAny(first->type(), propertyId)) return editorKind::dropList;
    switch (datatype) {
    case opf::datatype::short_int:
    case opf::datatype::integer:
    case opf::datatype::long_int:
    case opf::datatype::long_long: return editorKind::numEdit;
    default: return editorKind::edit;
    }
}

void OraclePhysPropsGrid::rowAdded(const GridPropRow& row) {
    QTreeWidgetItem* item = nullptr;
    if (row.kind == GridPropRow::category) {
        item = addCategory(row.typeId, QString::fromStdString(row.caption), {});
    } else if (row.kind == GridPropRow::property && !row.objects.empty()) {
        const opf::object* first = row.objects.front();
        const int kind = kindFor(first, row.propertyId);
        if (kind == editorKind::reference) {
            item = addPropertyItem(row.propertyId, row.objects, referenceCandidates(first, row.propertyId), 0, true,
                                   nullptr, "<None>");
        } else if (kind == editorKind::dropList) {
            QStringList texts{QString()};
            for (const std::string& text :
                 nbx::NBXPropertyTranslator::instance().choices(first->type(), row.propertyId,
                                                                nbx::NBXObject::databaseType(first)))
                texts << QString::fromStdString(text);
            item = addChoiceItem(row.propertyId, kind, row.objects, true, &texts, {});
        } else {
            item = addItem(row.propertyId, kind, row.objects, true, {});
        }
        if (item != nullptr) refreshItem(row.propertyId);
    }
    if (item != nullptr) items_[&row] = item;
}

void OraclePhysPropsGrid::rowRemoved(const GridPropRow& row) {
    const auto found = items_.find(&row);
    if (found == items_.end()) return;
    // A category's items go with it; forget every row whose item is below.
    QTreeWidgetItem* item = found->second;
    for (auto it = items_.begin(); it != items_.end();) {
        QTreeWidgetItem* parent = it->second;
        while (parent != nullptr && parent != item) parent = parent->parent();
        it = parent == item && it->first != &row ? items_.erase(it) : std::next(it);
    }
    items_.erase(&row);
    removeItem(item);
}

void OraclePhysPropsGrid::rowObjectsChanged(const GridPropRow& row, const selection& previous) {
    (void)previous;
    const auto found = items_.find(&row);
    if (found == items_.end()) return;
    if (CPropGridPropertyRow* record = propertyRow(found->second)) {
        record->objects = row.objects;
        refreshItem(row.propertyId);
    }
}

void OraclePhysPropsGrid::onItemValueChanged(QTreeWidgetItem* item) {
    // Every edit of a physical row is stored at once.
    if (editor() != nullptr && propertyRow(item) != nullptr) editor()->applyItem(*this, item);
}

void OraclePhysPropsGrid::updateChoices(QTreeWidgetItem* item) {
    const CPropGridPropertyRow* row = propertyRow(item);
    if (row == nullptr || row->kind != editorKind::reference || row->objects.empty()) return;
    fillReferenceChoices(item, referenceCandidates(row->objects.front(), row->propertyId), "<None>");
}

void OraclePhysPropsGrid::showPropertyRow(bool show, std::uint32_t propertyId, bool editable) {
    QTreeWidgetItem* item = findItemByPropId(propertyId);
    if (item == nullptr) return;
    item->setHidden(!show);
    setItemEditable(item, editable);
    if (editable) refreshItem(propertyId);
}

// --- the page base ---------------------------------------------------------------------------

COraclePhysPropsPP::COraclePhysPropsPP(CnubixPropSheet* sheet, int dialogId, const QString& caption)
    : CnubixPropPage(sheet, dialogId, caption) {}

COraclePhysPropsPP::~COraclePhysPropsPP() {
    holder_.setObserver(nullptr);
    holder_.clear();
}

void COraclePhysPropsPP::bindControls() {
    CnubixPropPage::bindControls();
    QVBoxLayout* top = pageBodyLayout(*this);
    if (top == nullptr) return;
    QWidget* content = top->parentWidget();
    grid_ = new OraclePhysPropsGrid(content);
    grid_->setObjectName("physicalGrid");
    grid_->setProperty("controlId", gridControl);
    grid_->setMinimumHeight(320);
    grid_->setEditor(this);
    top->insertWidget(0, grid_, 1);
    holder_.setObserver(grid_);
    buildRows();
}

void COraclePhysPropsPP::rebind() {
    if (grid_ != nullptr) buildRows();
    CnubixPropPage::rebind();
}

void COraclePhysPropsPP::refresh(std::uint32_t propertyId) {
    if (objects().empty() || grid_ == nullptr) {
        enableControls();
        return;
    }
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    CnubixPropPage::refresh(propertyId);
    if (propertyId == 0)
        grid_->refreshAllItems();
    else
        grid_->refreshItem(propertyId);
    setRefreshing(wasRefreshing);
    enableControls();
}

void COraclePhysPropsPP::enableControls() {
    if (grid_ == nullptr) return;
    for (const auto& row : holder_.rows())
        if (row->kind == GridPropRow::property)
            if (QTreeWidgetItem* item = grid_->findItemByPropId(row->propertyId)) {
                const bool editable = nbx::NBXObjects::allowsPropToBeSet(row->objects, row->propertyId, nullptr);
                if (editable != grid_->isItemEditable(item)) {
                    grid_->setItemEditable(item, editable);
                    if (editable) grid_->refreshItem(row->propertyId);
                }
            }
}

bool COraclePhysPropsPP::showsProperty(std::uint32_t propertyId) const { return holder_.hasPropertyRow(propertyId); }

void COraclePhysPropsPP::applyItem(CPropEditGrid2& grid, QTreeWidgetItem* item) {
    if (isRefreshing()) return;
    setRefreshing(true);
    grid.applyItemValue(item);
    // The model's value is shown again, whether it took the edit or not.
    if (const CPropGridPropertyRow* row = grid.propertyRow(item)) grid.refreshItem(row->propertyId);
    setRefreshing(false);
    setEditing(false);
}

// --- the MySQL table page ------------------------------------------------------------------

namespace {

constexpr auto kMySqlTableRows = std::to_array<std::uint32_t>(
    {131, 597, 623, 624, 620, 625, 621, 641, 638, 642, 639, 640, 644, 645, 626, 643, 622});
// Rows shown only where the tables may have the option.
constexpr auto kMySqlOptionalRows =
    std::to_array<std::uint32_t>({131, 623, 624, 625, 641, 638, 639, 642, 640, 643, 622});

}  // namespace

CPPMySQLTablePhysical::CPPMySQLTablePhysical(CnubixPropSheet* sheet)
    : COraclePhysPropsPP(sheet, physicalDialog, "Physical") {}

bool CPPMySQLTablePhysical::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == nbx::meta_type::table || o->type() == nbx::meta_type::table_template);
}

void CPPMySQLTablePhysical::buildRows() {
    GridPropHolder& rows = holder();
    if (const int existing = rows.findCategory(physicalCategory); existing != -1) {
        rows.assignObjects(existing, objects());
        return;
    }
    rows.beginCategory(physicalCategory, objects(), 0);
    for (const std::uint32_t id : kMySqlTableRows) rows.addProperty(id, objects());
    rows.endCategory();
}

void CPPMySQLTablePhysical::enableControls() {
    COraclePhysPropsPP::enableControls();
    if (grid() == nullptr) return;
    for (const std::uint32_t id : kMySqlOptionalRows) {
        const bool allowed = nbx::NBXObjects::allowsPropToBeSet(objects(), id, nullptr);
        grid()->showPropertyRow(allowed, id, allowed);
    }
}

}  // namespace qm::pages::grids
