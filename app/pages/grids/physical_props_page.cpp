#include "physical_props_page.h"

#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "grid_apply_rules.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/display_definition.h"
#include "page_body.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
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
constexpr std::uint32_t characterSetProperty = 620;
constexpr std::uint32_t collationProperty = 621;
constexpr std::uint32_t collationType = 173;
constexpr std::uint32_t filegroupType = 192;
constexpr std::uint32_t partitionSchemeType = 187;
constexpr std::uint32_t indexType = 11;

}  // namespace

// --- the grid ------------------------------------------------------------------------------

OraclePhysPropsGrid::OraclePhysPropsGrid(QWidget* parent) : CPropEditGrid2(parent), pane_(new QLabel(this)) {
    pane_->setObjectName("physicalDescription");
    pane_->setWordWrap(true);
    pane_->setTextFormat(Qt::RichText);
    pane_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pane_->setFrameShape(QFrame::StyledPanel);
    pane_->setAutoFillBackground(true);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { showDescription(current); });
}

OraclePhysPropsGrid::~OraclePhysPropsGrid() {
    // The tree's items go after this part of the grid: their last current
    // item change reaches no pane.
    disconnect(this, &QTreeWidget::currentItemChanged, this, nullptr);
}

void OraclePhysPropsGrid::updateGeometries() {
    CPropEditGrid2::updateGeometries();
    const QMargins margins = viewportMargins();
    if (margins.bottom() != paneHeight)
        setViewportMargins(margins.left(), margins.top(), margins.right(), paneHeight);
    const QRect rows = viewport()->geometry();
    pane_->setGeometry(rows.left(), rows.bottom() + 1, rows.width(), paneHeight);
}

void OraclePhysPropsGrid::showDescription(const QTreeWidgetItem* item) {
    if (item == nullptr) {
        pane_->clear();
        return;
    }
    // Model texts, shown as text.
    const QString caption = item->text(captionColumn).toHtmlEscaped();
    const QString text = item->data(captionColumn, descriptionRole).toString().toHtmlEscaped();
    pane_->setText("<b>" + caption + "</b><br>" + text);
}

PhysicalRowEditor OraclePhysPropsGrid::editorFor(const selection& objects, std::uint32_t propertyId) {
    if (objects.empty() || objects.front() == nullptr) return {};
    const opf::object* first = objects.front();
    const PhysicalRowFacts facts{first->type(), objects.size(),
                                 nbx::NBXDatabaseDB2zOS::isDB2zOSDatabase(nbx::NBXObject::databaseType(first))};
    return physicalRowEditor(propertyId, facts);
}

namespace {

// The model's objects of the type: the root's children of it, by name
// without regard to case.
selection modelObjectsOf(const opf::object* first, std::uint32_t type) {
    selection out;
    opf::model* model = first->model();
    if (model == nullptr || model->as_object() == nullptr) return out;
    nbx::NBXObject::childObjs(model->as_object(), out, type);
    return out;
}

bool nameLess(const opf::object* a, const opf::object* b) {
    return QString::fromStdString(opf::object_name(a)).compare(QString::fromStdString(opf::object_name(b)),
                                                                Qt::CaseInsensitive) < 0;
}

}  // namespace

selection OraclePhysPropsGrid::referenceCandidates(const selection& objects, std::uint32_t propertyId) {
    selection out;
    const PhysicalRowEditor editor = editorFor(objects, propertyId);
    if (editor.kind != editorKind::reference) return out;
    const opf::object* first = objects.front();
    switch (editor.source) {
    case ChoiceSource::modelObjects: return modelObjectsOf(first, editor.objectType);
    case ChoiceSource::collations: {
        // A collation belongs to its character set; none when the objects
        // have no character set in common.
        bool differs = false;
        const opf::object* charset = nbx::NBXObjects::referenceProp(objects, characterSetProperty, &differs);
        if (charset != nullptr && !differs) opf::children_by_type(charset, out, collationType);
        return out;
    }
    case ChoiceSource::dataspaces: {
        out = modelObjectsOf(first, filegroupType);
        const selection schemes = modelObjectsOf(first, partitionSchemeType);
        out.insert(out.end(), schemes.begin(), schemes.end());
        std::stable_sort(out.begin(), out.end(), nameLess);
        return out;
    }
    case ChoiceSource::indexes: nbx::NBXObject::childObjs(first, out, indexType); return out;
    case ChoiceSource::tableColumns: {
        const opf::object* table = nbx::NBXObject::ownerTable(first);
        if (table != nullptr) nbx::diagrams::NBXDisplayDefinition::leafColumns(table, false, out);
        return out;
    }
    default: return out;
    }
}

void OraclePhysPropsGrid::rowAdded(const GridPropRow& row) {
    QTreeWidgetItem* item = nullptr;
    if (row.kind == GridPropRow::category) {
        item = addCategory(row.typeId, QString::fromStdString(row.caption), {});
    } else if (row.kind == GridPropRow::property && !row.objects.empty()) {
        const PhysicalRowEditor editor = editorFor(row.objects, row.propertyId);
        const opf::object* first = row.objects.front();
        QStringList texts;
        for (const std::string& text : editor.choices) texts << QString::fromStdString(text);
        if (editor.kind == editorKind::reference) {
            // The model-level lists name none with "<None>"; the data-space
            // lists with their leading entry.
            const QString firstEntry = editor.source == ChoiceSource::dataspaces ? texts.value(0) : QString("<None>");
            item = addPropertyItem(row.propertyId, row.objects, referenceCandidates(row.objects, row.propertyId), 0,
                                   true, nullptr, firstEntry);
        } else if (editor.source == ChoiceSource::translated) {
            texts = QStringList{QString()};
            for (const std::string& text :
                 nbx::NBXPropertyTranslator::instance().choices(first->type(), row.propertyId,
                                                                nbx::NBXObject::databaseType(first)))
                texts << QString::fromStdString(text);
            item = addChoiceItem(row.propertyId, editor.kind, row.objects, true, &texts, {});
        } else if (editor.source == ChoiceSource::fixed) {
            item = addChoiceItem(row.propertyId, editor.kind, row.objects, true, &texts, {});
        } else if (editor.kind != 0) {
            item = addItem(row.propertyId, editor.kind, row.objects, true, {});
        }
        if (item != nullptr) refreshItem(row.propertyId);
    }
    if (item != nullptr) {
        const QString description = QString::fromStdString(descriptionOf(row));
        item->setData(captionColumn, descriptionRole, description);
        if (!description.isEmpty()) item->setToolTip(captionColumn, description.toHtmlEscaped());
        items_[&row] = item;
    }
}

std::string OraclePhysPropsGrid::descriptionOf(const GridPropRow& row) {
    if (row.objects.empty() || row.objects.front() == nullptr) return row.description;
    const opf::object* first = row.objects.front();
    const std::uint32_t database = nbx::NBXObject::databaseType(first);
    if (row.kind == GridPropRow::category) {
        if (!row.description.empty() || row.typeId == 0) return row.description;
        const opf::meta_object* type = nbx::NBXModel::metaObject(first->model(), row.typeId);
        return type != nullptr ? nbx::NBXDatabase::metaDefinition(database, *type) : std::string();
    }
    if (row.kind != GridPropRow::property) return {};
    const opf::meta_object* meta = nbx::NBXObject::metaObject(first);
    const opf::meta_property* property = meta != nullptr ? meta->property(row.propertyId) : nullptr;
    return property != nullptr ? nbx::NBXDatabase::metaDefinition(database, *property) : std::string();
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
    const PhysicalRowEditor editor = editorFor(row->objects, row->propertyId);
    const QString firstEntry = editor.source == ChoiceSource::dataspaces && !editor.choices.empty()
                                   ? QString::fromStdString(editor.choices.front())
                                   : QString("<None>");
    fillReferenceChoices(item, referenceCandidates(row->objects, row->propertyId), firstEntry);
}

bool OraclePhysPropsGrid::applyPhysicalValue(QTreeWidgetItem* item) {
    const CPropGridPropertyRow* row = propertyRow(item);
    if (row == nullptr || row->objects.empty()) return true;
    const std::uint32_t flag = useDefaultFlagOf(row->propertyId);
    if (flag == 0) return applyItemValue(item);
    // A data space is the database's default, or a filegroup or partition
    // scheme of the model found by name.
    const std::string text = item->text(valueColumn).toStdString();
    if (meansDefaultDataspace(text)) return nbx::NBXObjects::setBoolProp(row->objects, flag, true, false, false);
    const opf::object* first = row->objects.front();
    for (const std::uint32_t type : {filegroupType, partitionSchemeType})
        for (opf::object* candidate : modelObjectsOf(first, type))
            if (QString::fromStdString(opf::object_name(candidate))
                    .compare(QString::fromStdString(text), Qt::CaseInsensitive) == 0)
                return nbx::NBXObjects::setReferenceProp(row->objects, row->propertyId, candidate);
    return false;
}

void OraclePhysPropsGrid::showPropertyRow(bool show, std::uint32_t propertyId, bool editable) {
    QTreeWidgetItem* item = findItemByPropId(propertyId);
    if (item == nullptr) return;
    item->setHidden(!show);
    setItemEditable(item, editable);
    if (editable) refreshItem(propertyId);
}

void OraclePhysPropsGrid::showCategory(const std::string& caption, bool show, bool editable) {
    for (const auto& [row, item] : items_) {
        if (row->kind != GridPropRow::category || row->caption != caption) continue;
        item->setHidden(!show);
        for (int i = 0; i < item->childCount(); ++i) {
            QTreeWidgetItem* child = item->child(i);
            setItemEditable(child, editable);
            if (const CPropGridPropertyRow* record = propertyRow(child); record != nullptr && editable)
                refreshItem(record->propertyId);
        }
    }
}

// --- the page base ---------------------------------------------------------------------------

COraclePhysPropsPP::COraclePhysPropsPP(CnubixPropSheet* sheet, int dialogId, const QString& caption)
    : CnubixPropPage(sheet, dialogId, caption) {
    // Every physical page has the one picture.
    setTabImage(60);
}

COraclePhysPropsPP::~COraclePhysPropsPP() {
    holder_.setObserver(nullptr);
    holder_.clear();
}

void COraclePhysPropsPP::bindControls() {
    CnubixPropPage::bindControls();
    QVBoxLayout* top = pageBodyLayout(*this);
    if (top == nullptr || !hasGrid()) return;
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
    if (objects().empty() || (grid_ == nullptr && hasGrid())) {
        enableControls();
        return;
    }
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    CnubixPropPage::refresh(propertyId);
    if (grid_ != nullptr && propertyId == 0)
        grid_->refreshAllItems();
    else if (grid_ != nullptr)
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
    if (&grid == grid_)
        grid_->applyPhysicalValue(item);
    else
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
