#include "display_tree.h"

#include <QPainter>
#include <algorithm>
#include <memory>

#include "core/device_fill.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/display_definition.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "on_diagram_rows.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "row_constants.h"
#include "rows_area.h"
#include "rows_look.h"

namespace qm::diagram::rows {

using Def = nbx::diagrams::NBXDisplayDefinition;

namespace {

// A definition value of any integral kind (short, integer, long); its text
// may be a translated one, so the value itself is read.
int intValue(const opf::object* o, std::uint32_t id, int fallback) {
    const std::shared_ptr<opf::abstract_property> value = o != nullptr ? o->get_property(id) : nullptr;
    if (const auto* s = dynamic_cast<const opf::short_property*>(value.get())) return s->value();
    if (const auto* i = dynamic_cast<const opf::int_property*>(value.get())) return i->value();
    if (const auto* l = dynamic_cast<const opf::long_property*>(value.get()))
        return static_cast<std::int32_t>(l->value());
    return fallback;
}

bool boolValue(const opf::object* o, std::uint32_t id) { return nbx::NBXObject::boolProp(o, id, false); }

// The picture of Datatype or Template: the datatype's.
constexpr int datatype_or_template_image = 20;

void drawSeparator(const RowsPaint& paint, int x, int y, int width) {
    const QLine line(x, y, x + width - 1, y);
    drawUnitLinesInDevicePixels(*paint.painter, &line, 1, paint.look->gridColour);
}

}  // namespace

// --- every item --------------------------------------------------------------------------------

CClientDisplayedItem::CClientDisplayedItem(opf::object* info, CClientDisplayCategory* parent)
    : info_(info), parent_(parent) {}

RowsArea* CClientDisplayedItem::area() const {
    const CClientDisplayedItem* item = this;
    while (item->parent_ != nullptr) item = item->parent_;
    return static_cast<const CClientTopLevelDisplayCategory*>(item)->owner();
}

bool CClientDisplayedItem::isTopLevel() const { return parent_ != nullptr && parent_->parent() == nullptr; }

COnDiagramObject* CClientDisplayedItem::hitTest(int, int, double, bool) { return nullptr; }

void CClientDisplayedItem::requestLayout() {
    if (parent_ != nullptr) parent_->requestLayout();
}

// --- properties ----------------------------------------------------------------------------------

CClientDisplayProperty::CClientDisplayProperty(opf::object* info, CClientDisplayCategory* parent)
    : CClientDisplayedItem(info, parent),
      displayedTypeId(parent != nullptr ? parent->displayedTypeId : 0),
      propertyId(Def::displayedPropertyId(info)) {
    CClientDisplayProperty::reloadDefinition();
}

void CClientDisplayProperty::reloadDefinition() {
    labelDirty = true;
    label = Def::entryLabel(info_);
    const bool longText = Def::isLongTextProp(propertyId);
    maxWidth = longText ? intValue(info_, Def::min_width, 0) : -1;
    wrapText = longText && boolValue(info_, Def::wrap_text);
    asCheckbox = boolValue(info_, Def::display_as_checkbox);
    barkerNull = boolValue(info_, Def::barker_null);
    opf::model* model = info_ != nullptr ? info_->model() : nullptr;
    const std::uint32_t referenced =
        model != nullptr ? nbx::NBXModel::metaPropRefType(model, displayedTypeId, propertyId) : 0;
    const int notation = model != nullptr ? static_cast<int>(nbx::NBXModel::notation(info_)) : 0;
    const bool referenceLike = propertyId == prop_name || propertyId == prop_template ||
                               propertyId == prop_datatype_or_template || referenced != 0;
    showIcon = referenceLike && boolValue(info_, Def::display_icon);
    showHeaderIcon = referenceLike && boolValue(info_, Def::display_header_icon);
    const auto imageOf = [notation](std::uint32_t type) {
        return type != 0 ? shell::GetTypeImageIndex(type, shell::kGenericObjectImage, nullptr, notation)
                         : shell::kGenericObjectImage;
    };
    if (!referenceLike)
        headerIconImage = shell::kGenericObjectImage;
    else if (propertyId == prop_name)
        headerIconImage = imageOf(displayedTypeId);
    else if (propertyId == prop_template)
        headerIconImage = imageOf(model != nullptr ? nbx::NBXModel::domainType(model, displayedTypeId) : 0);
    else if (propertyId == prop_datatype_or_template)
        headerIconImage = datatype_or_template_image;
    else
        headerIconImage = imageOf(referenced);
}

bool CClientDisplayProperty::definitionPropertyChanged(std::uint32_t propId) {
    switch (propId) {
    case Def::min_width:
    case Def::wrap_text:
        if (!Def::isLongTextProp(propertyId)) return false;
        break;
    case Def::display_as_checkbox:
    case Def::display_header_icon:
    case Def::display_icon:
    case Def::barker_null:
    case Def::label:
    case Def::display_label:
    case 1148:  // Max Stmts: the cells read it
        break;
    default: return false;
    }
    reloadDefinition();
    // Every row shows the cell again with the new setting.
    if (RowsArea* a = area()) a->setLayoutInvalid();
    return true;
}

void CClientDisplayProperty::measureLabel(const QFontMetrics& fm) {
    if (labelDirty) {
        labelWidth = label.empty() ? 0 : fm.horizontalAdvance(QString::fromStdString(label));
        labelHeight = fm.height();
        labelDirty = false;
    }
    int needed = labelWidth;
    if (parent_ != nullptr && parent_->header() != nullptr && showHeaderIcon) needed += std::min(labelHeight, 16);
    width = std::max(width, needed);
}

CClientDisplayTopLevelProperty::CClientDisplayTopLevelProperty(opf::object* info, CClientDisplayCategory* parent)
    : CClientDisplayProperty(info, parent) {}

CClientDisplayTopLevelProperty::~CClientDisplayTopLevelProperty() = default;

void CClientDisplayTopLevelProperty::setRow(std::unique_ptr<COnDiagramObject> row) { row_ = std::move(row); }

COnDiagramObject* CClientDisplayTopLevelProperty::row() const { return row_.get(); }

int CClientDisplayTopLevelProperty::layout() {
    labelDirty = false;
    if (row_ != nullptr) row_->layout();
    return currentWidth();
}

int CClientDisplayTopLevelProperty::currentWidth() const { return row_ != nullptr ? row_->width() : 0; }

int CClientDisplayTopLevelProperty::height() const { return row_ != nullptr ? row_->height() : 0; }

void CClientDisplayTopLevelProperty::distributeWidth(int width, const QFontMetrics& fm) {
    if (auto* prop = dynamic_cast<COnDiagramTopLevelProp*>(row_.get())) prop->fitWidth(width, fm);
}

void CClientDisplayTopLevelProperty::draw(const RowsPaint& paint, int x, int& y) {
    if (row_ == nullptr) return;
    row_->draw(paint, x, y, area()->size().width());
    y += row_->height();
}

COnDiagramObject* CClientDisplayTopLevelProperty::hitTest(int x, int y, double zoom, bool printing) {
    if (!rowsShownAt(zoom, printing)) return nullptr;
    return row_ != nullptr && row_->visible() && row_->hitTest(x, y) ? row_.get() : nullptr;
}

void CClientDisplayTopLevelProperty::reloadDefinition() {
    CClientDisplayProperty::reloadDefinition();
    if (auto* prop = dynamic_cast<COnDiagramTopLevelProp*>(row_.get())) prop->setCellsDirty();
}

void CClientDisplayTopLevelProperty::fontChanged() {
    labelDirty = true;
    if (row_ != nullptr) row_->needsLayout = true;
}

CClientDisplayTopLevelNameProperty::CClientDisplayTopLevelNameProperty(opf::object* info,
                                                                       CClientDisplayCategory* parent)
    : CClientDisplayTopLevelProperty(info, parent) {}

COnDiagramObjectName* CClientDisplayTopLevelNameProperty::nameRow() const {
    return static_cast<COnDiagramObjectName*>(row_.get());
}

CClientDisplayOption::CClientDisplayOption(opf::object* info, CClientDisplayCategory* parent)
    : CClientDisplayedItem(info, parent), optionKind(Def::displayedOptionKind(info)) {}

// --- categories ----------------------------------------------------------------------------------

CClientDisplayCategory::CClientDisplayCategory(opf::object* info, CClientDisplayCategory* parent)
    : CClientDisplayedItem(info, parent), displayedTypeId(Def::displayedObjectType(info)) {
    CClientDisplayCategory::reloadDefinition();
}

CClientDisplayCategory::~CClientDisplayCategory() = default;

void CClientDisplayCategory::reloadDefinition() {
    columnOrder = static_cast<std::int16_t>(intValue(info_, Def::column_order, 0));
    columnsFilter = static_cast<std::int16_t>(intValue(info_, Def::display_columns_filter, 0));
    sortByName = boolValue(info_, Def::display_order);
    showHeader = boolValue(info_, Def::headers);
    showExpandIcon = boolValue(info_, Def::expand_collapse_icon);
    showLabels = boolValue(info_, Def::labels);
    gridLines = boolValue(info_, Def::grid_lines);
    for (auto& child : children_) child->reloadDefinition();
}

void CClientDisplayCategory::createContainers() {
    rows_ = std::make_unique<COnDiagramObjectContainer>(false);
    needsSort = true;
    if (showHeader) header_ = std::make_unique<COnDiagramCatHeader>(area(), this);
    requestLayout();
}

CClientDisplayedItem* CClientDisplayCategory::CreateDisplayItem(opf::object* info) {
    std::unique_ptr<CClientDisplayedItem> item;
    const bool root = parent_ == nullptr;
    if (Def::isDisplayedType(info)) {
        // An entry the user turned off ("Display") shows nothing.
        if (!Def::displayType(info)) return nullptr;
        std::unique_ptr<CClientDisplayCategory> category;
        if (Def::isTableOrViewColumn(Def::displayedObjectType(info)))
            category = std::make_unique<CClientDisplayColumnCategory>(info, this);
        else
            category = std::make_unique<CClientDisplayCategory>(info, this);
        CClientDisplayCategory* made = category.get();
        children_.push_back(std::move(category));
        made->createContainers();
        made->buildFromInfo(info);
        return made;
    }
    if (Def::isDisplayedProp(info)) {
        const bool name = Def::displayedPropertyId(info) == prop_name;
        if (root) {
            std::unique_ptr<CClientDisplayTopLevelProperty> prop;
            if (name)
                prop = std::make_unique<CClientDisplayTopLevelNameProperty>(info, this);
            else
                prop = std::make_unique<CClientDisplayTopLevelProperty>(info, this);
            CClientDisplayTopLevelProperty* made = prop.get();
            children_.push_back(std::move(prop));
            if (name)
                made->setRow(std::make_unique<COnDiagramObjectName>(area(), made));
            else
                made->setRow(std::make_unique<COnDiagramTopLevelProp>(area(), made));
            return made;
        }
        if (name)
            item = std::make_unique<CClientDisplayNameProperty>(info, this);
        else
            item = std::make_unique<CClientDisplayProperty>(info, this);
    } else if (Def::isDiagramDisplayedOption(info)) {
        item = std::make_unique<CClientDisplayOption>(info, this);
    } else {
        return nullptr;
    }
    children_.push_back(std::move(item));
    return children_.back().get();
}

void CClientDisplayCategory::buildFromInfo(opf::object* info) {
    std::vector<opf::object*> entries;
    Def::displayedItems(info, entries);
    for (opf::object* entry : entries) (void)CreateDisplayItem(entry);
}

void CClientDisplayCategory::addRowsFromDrawables() {
    const RowsArea* a = area();
    opf::object* box = a->drawable();
    if (box == nullptr || rows_ == nullptr) return;
    // Keys, indexes and the other children of the box's object share one
    // drawable type; the type of what each shows picks this category's.
    const std::uint32_t drawableType = Def::drawableTypeFromObjectType(displayedTypeId, nullptr);
    const bool sharedType = drawableType == nbx::meta_type::child_graphics;
    std::vector<opf::object*> children;
    box->children(children);
    for (opf::object* child : children) {
        if (child->type() != drawableType) continue;
        opf::object* shown = Def::modelObject(child);
        if (shown == nullptr || (sharedType && shown->type() != displayedTypeId)) continue;
        rows_->append(std::make_unique<COnDiagramDrawable>(area(), this, child, shown));
    }
}

void CClientDisplayCategory::rebuild() {
    addRowsFromDrawables();
    needsSort = true;
    for (auto& child : children_)
        if (child->isCategory()) child->rebuild();
}

void CClientDisplayCategory::refreshRows() {
    needsSort = true;
    requestLayout();
}

bool CClientDisplayCategory::definitionPropertyChanged(std::uint32_t propId) {
    switch (propId) {
    case Def::column_order:
    case Def::display_columns_filter:
        reloadDefinition();
        refreshRows();
        break;
    case Def::display_order:
        reloadDefinition();
        needsSort = true;
        break;
    case Def::headers:
        reloadDefinition();
        if (parent_ != nullptr) {
            if (showHeader && header_ == nullptr) {
                header_ = std::make_unique<COnDiagramCatHeader>(area(), this);
            } else if (!showHeader && header_ != nullptr) {
                // Without a header nothing could open the category again.
                expanded_ = true;
                header_.reset();
            }
        }
        break;
    case Def::expand_collapse_icon:
    case Def::labels:
    case Def::grid_lines: reloadDefinition(); break;
    default:
        // Anything else (the entry shown or hidden, what it shows) makes
        // the tree again.
        return false;
    }
    requestLayout();
    return true;
}

void CClientDisplayCategory::setExpanded(bool expanded) {
    expanded_ = expanded;
    requestLayout();
}

void CClientDisplayCategory::requestLayout() {
    if (header_ != nullptr) header_->needsLayout = true;
    CClientDisplayedItem::requestLayout();
}

void CClientDisplayCategory::fontChanged() {
    if (header_ != nullptr) header_->needsLayout = true;
    std::vector<COnDiagramObject*> rows;
    allRows(rows);
    for (COnDiagramObject* r : rows) r->needsLayout = true;
    for (auto& child : children_) child->fontChanged();
}

void CClientDisplayCategory::resetWidths() {
    width = 0;
    for (auto& child : children_) child->resetWidths();
}

void CClientDisplayCategory::sortRows() {
    if (rows_ == nullptr) return;
    if (sortByName)
        rows_->sortByName();
    else
        rows_->sortByOwnerPosition();
}

int CClientDisplayCategory::layout() {
    for (auto& child : children_) child->layout();
    if (header_ != nullptr) header_->layout();
    if (needsSort) {
        sortRows();
        needsSort = false;
    }
    std::vector<COnDiagramObject*> rows;
    allRows(rows);
    for (COnDiagramObject* r : rows) r->layout();
    return computeWidth();
}

int CClientDisplayCategory::computeWidth() {
    int sum = 0;
    int widestChild = 0;
    const bool root = parent_ == nullptr;
    for (const auto& child : children_) {
        if (root || child->isCategory()) {
            widestChild = std::max(widestChild, child->currentWidth());
            continue;
        }
        if (sum > 0 && child->width > 0) sum += cell_gap;
        sum += child->currentWidth();
    }
    if (!root && header_ != nullptr && showExpandIcon && showLabels) sum += 24;
    if (header_ != nullptr) sum = std::max(sum, header_->width());
    width = std::max(width, std::max(sum, widestChild));
    return width;
}

int CClientDisplayCategory::cellOffset(const CClientDisplayedItem* child) const {
    int offset = 0;
    bool first = true;
    for (const auto& c : children_) {
        if (c->isCategory() || c->width <= 0) {
            if (c.get() == child) return offset;
            continue;
        }
        if (!first) offset += cell_gap;
        if (c.get() == child) return offset;
        offset += c->width;
        first = false;
    }
    return -1;
}

void CClientDisplayCategory::distributeWidth(int boxWidth, const QFontMetrics& fm) {
    int sum = 0;
    int counted = 0;
    int longText = 0;
    for (auto& child : children_) {
        if (child->width <= 0) continue;
        if (child->isCategory()) {
            child->distributeWidth(boxWidth, fm);
            continue;
        }
        if (child->isProperty() && Def::isLongTextProp(static_cast<CClientDisplayProperty*>(child.get())->propertyId)) {
            ++longText;
            continue;
        }
        if (counted > 0) sum += cell_gap;
        sum += child->width;
        ++counted;
    }
    if (longText == 1) {
        // The one long text takes what the other cells leave and wraps in it.
        const int left = std::max(boxWidth - sum - (counted > 0 ? cell_gap : 0), 1);
        std::vector<COnDiagramObject*> rows;
        allRows(rows);
        for (COnDiagramObject* r : rows)
            if (auto* d = dynamic_cast<COnDiagramDrawable*>(r)) d->fitLongText(left, fm);
    }
    computeHeight(area()->look().areaGap);
}

void CClientDisplayCategory::measureContainers() {
    if (rows_ != nullptr) rows_->measureHeight(2);
}

int CClientDisplayCategory::computeHeight(int gap) {
    measureContainers();
    int h = 0;
    if (header_ != nullptr) h = header_->height() + (expanded_ ? gap : 0);
    h += rowsHeight(gap);
    // Categories nested in this one stand below its rows, each after a gap
    // with a line in it, and are hidden with it.
    if (expanded_)
        for (auto& child : children_)
            if (child->isCategory()) h += gap + static_cast<CClientDisplayCategory*>(child.get())->computeHeight(gap);
    height_ = h;
    return h;
}

int CClientDisplayCategory::rowsHeight(int) const { return expanded_ && rows_ != nullptr ? rows_->height() : 0; }

void CClientDisplayCategory::drawHeader(const RowsPaint& paint, int x, int& y, int boxWidth) {
    if (header_ == nullptr) return;
    // Placed for the hit tests even where a picture is drawn again only in part.
    header_->place(x, y, boxWidth);
    if (meetsRedraw(paint, header_->rect())) header_->draw(paint, x, y, boxWidth);
    y += header_->height();
    if (expanded_) {
        drawSeparator(paint, x, y + paint.look->areaGap / 2, boxWidth);
        y += paint.look->areaGap;
    }
}

void CClientDisplayCategory::drawRows(const RowsPaint& paint, int x, int& y) {
    if (rows_ == nullptr) return;
    const int boxWidth = area()->size().width();
    drawHeader(paint, x, y, boxWidth);
    if (!expanded_) return;
    rows_->paint(paint, x, y, boxWidth);
    y += rows_->height();
}

void CClientDisplayCategory::draw(const RowsPaint& paint, int x, int& y) {
    drawRows(paint, x, y);
    if (gridLines && expanded_ && rows_ != nullptr) rows_->drawRowLines(paint);
    if (!expanded_) return;
    const int gap = paint.look->areaGap;
    for (auto& child : children_) {
        if (!child->isCategory()) continue;
        drawSeparator(paint, x, y + gap / 2, area()->size().width());
        y += gap;
        int childY = y;
        child->draw(paint, x, childY);
        y += child->height();
    }
}

COnDiagramObject* CClientDisplayCategory::hitNestedCategories(int x, int y, double zoom, bool printing) {
    // The root's own properties are rows of their own too.
    for (auto& child : children_)
        if (child->isCategory() || parent_ == nullptr)
            if (COnDiagramObject* hit = child->hitTest(x, y, zoom, printing)) return hit;
    return nullptr;
}

COnDiagramObject* CClientDisplayCategory::hitTest(int x, int y, double zoom, bool printing) {
    if (header_ != nullptr && header_->hitTest(x, y)) return header_.get();
    if (!rowsShownAt(zoom, printing) || !expanded_) return nullptr;
    if (rows_ != nullptr)
        if (COnDiagramObject* hit = rows_->rowAt(x, y)) return hit;
    return hitNestedCategories(x, y, zoom, printing);
}

void CClientDisplayCategory::addColumnSeparators(std::vector<QLine>& lines, int left, int top, int right,
                                                 int bottom) const {
    if (!gridLines || !expanded_) return;
    bool firstProperty = true;
    for (const auto& c : children_) {
        if (c->isCategory() || c->width <= 0) continue;
        const int offset = cellOffset(c.get());
        if (c->isProperty()) {
            if (!firstProperty && left + offset - 3 < right)
                lines.emplace_back(left + offset - 3, top - 2, left + offset - 3, bottom + 2);
            firstProperty = false;
        }
    }
}

COnDiagramObject* CClientDisplayCategory::findRowForObject(const opf::object* o) const {
    if (rows_ != nullptr)
        if (COnDiagramObject* r = rows_->rowFor(o)) return r;
    for (const auto& child : children_)
        if (child->isCategory())
            if (COnDiagramObject* r = static_cast<CClientDisplayCategory*>(child.get())->findRowForObject(o)) return r;
    return nullptr;
}

void CClientDisplayCategory::allRows(std::vector<COnDiagramObject*>& out) const {
    if (rows_ == nullptr) return;
    for (const auto& r : rows_->rows()) out.push_back(r.get());
}

CClientDisplayCategory* CClientDisplayCategory::findCategory(std::uint32_t typeId) {
    if (parent_ != nullptr && displayedTypeId == typeId) return this;
    for (auto& child : children_)
        if (child->isCategory())
            if (auto* found = static_cast<CClientDisplayCategory*>(child.get())->findCategory(typeId)) return found;
    return nullptr;
}

CClientDisplayProperty* CClientDisplayCategory::findProperty(std::uint32_t propId) const {
    for (const auto& child : children_)
        if (child->isProperty() && static_cast<CClientDisplayProperty*>(child.get())->matchesProperty(propId))
            return static_cast<CClientDisplayProperty*>(child.get());
    return nullptr;
}

CClientDisplayOption* CClientDisplayCategory::findOption(std::int32_t kind) const {
    for (const auto& child : children_)
        if (child->isOption() && static_cast<CClientDisplayOption*>(child.get())->optionKind == kind)
            return static_cast<CClientDisplayOption*>(child.get());
    return nullptr;
}

CClientDisplayedItem* CClientDisplayCategory::itemForInfo(const opf::object* info) {
    if (info_ == info) return this;
    for (auto& child : children_) {
        if (child->info() == info) return child.get();
        if (child->isCategory())
            if (auto* found = static_cast<CClientDisplayCategory*>(child.get())->itemForInfo(info)) return found;
    }
    return nullptr;
}

// --- column categories -----------------------------------------------------------------------------

CClientDisplayColumnCategory::CClientDisplayColumnCategory(opf::object* info, CClientDisplayCategory* parent)
    : CClientDisplayCategory(info, parent),
      keyArea_(std::make_unique<COnDiagramObjectContainer>(true)),
      nonKeyArea_(std::make_unique<COnDiagramObjectContainer>(true)) {
    CClientDisplayColumnCategory::reloadDefinition();
}

CClientDisplayColumnCategory::~CClientDisplayColumnCategory() = default;

void CClientDisplayColumnCategory::reloadDefinition() {
    CClientDisplayCategory::reloadDefinition();
    sortByName = boolValue(info_, Def::alphabetically);
    topLevelOnly = boolValue(info_, Def::top_level_only);
    showInheritedColumns = boolValue(info_, Def::display_inherited_columns);
    showFkAttributes = boolValue(info_, Def::display_fk_attributes);
}

void CClientDisplayColumnCategory::createContainers() {
    rows_ = std::make_unique<COnDiagramObjectContainer>(true);
    needsSort = true;
    if (showHeader) header_ = std::make_unique<COnDiagramCatHeader>(area(), this);
    requestLayout();
}

bool CClientDisplayColumnCategory::definitionPropertyChanged(std::uint32_t propId) {
    switch (propId) {
    case Def::display_order: return true;  // column categories sort by Alphabetically
    case Def::alphabetically:
        reloadDefinition();
        needsSort = true;
        requestLayout();
        return true;
    case Def::top_level_only:
    case Def::display_inherited_columns:
    case Def::display_fk_attributes:
        reloadDefinition();
        refreshRows();
        return true;
    default: return CClientDisplayCategory::definitionPropertyChanged(propId);
    }
}

bool CClientDisplayColumnCategory::acceptsObject(const opf::object* column) const {
    if (column == nullptr) return false;
    if (columnsFilter == 1 && !Def::isOrHasPKCol(column)) return false;
    if (!showInheritedColumns && Def::isInheritedColumn(column)) return false;
    if (topLevelOnly) return Def::isTopLevelColumn(column);
    return Def::isGeneratedLeaf(column);
}

void CClientDisplayColumnCategory::addColumnRow(opf::object* drawable, opf::object* column) {
    if (!acceptsObject(column)) return;
    const auto newRow = [&] { return std::make_unique<COnDiagramColumn>(area(), this, drawable, column); };
    if (columnOrder == 1) {
        rows_->append(newRow());
        return;
    }
    if (columnOrder != 0) return;
    // A structured column with key and non-key attributes has a row in each area.
    const bool key = Def::isOrHasPKCol(column);
    if (columnsFilter != 1 && Def::isOrHasNonPKCol(column)) nonKeyArea_->append(newRow());
    if (columnsFilter == 1 || key) keyArea_->append(newRow());
}

void CClientDisplayColumnCategory::rebuild() {
    const RowsArea* a = area();
    const opf::object* table = a->modelObject();
    if (table == nullptr || a->drawable() == nullptr) return;
    if (topLevelOnly) {
        // The figures of the table's own columns, in the box's order.
        const std::uint32_t drawableType = Def::drawableTypeFromObjectType(Def::columnType(table), table);
        std::vector<opf::object*> figures;
        a->drawable()->children(figures);
        for (opf::object* figure : figures) {
            if (figure->type() != drawableType) continue;
            if (opf::object* column = Def::modelObject(figure)) addColumnRow(figure, column);
        }
    } else {
        std::vector<opf::object*> columns;
        Def::leafColumns(table, columnOrder != 0, columns);
        for (opf::object* column : columns)
            if (opf::object* drawable = Def::childDrawable(a->drawable(), column)) addColumnRow(drawable, column);
    }
    needsSort = true;
    for (auto& child : children_)
        if (child->isCategory()) child->rebuild();
}

void CClientDisplayColumnCategory::refreshRows() {
    rows_->clear();
    keyArea_->clear();
    nonKeyArea_->clear();
    rebuild();
    requestLayout();
}

void CClientDisplayColumnCategory::sortRows() {
    const opf::object* table = area()->modelObject();
    std::vector<opf::object*> order;
    if (columnOrder == 0) {
        if (sortByName) {
            keyArea_->sortByName();
            if (columnsFilter != 1) nonKeyArea_->sortByName();
        } else if (topLevelOnly) {
            // Top-level columns keep their place among the table's children.
            keyArea_->sortByOwnerPosition();
            if (columnsFilter != 1) nonKeyArea_->sortByOwnerPosition();
        } else {
            Def::leafColumns(table, false, order);
            keyArea_->sortByOrder(order);
            if (columnsFilter != 1) nonKeyArea_->sortByOrder(order);
        }
    } else if (columnOrder == 1) {
        if (sortByName) {
            rows_->sortByName();
        } else if (topLevelOnly) {
            rows_->sortByOwnerPosition();
        } else {
            Def::leafColumns(table, true, order);
            rows_->sortByOrder(order);
        }
    }
}

void CClientDisplayColumnCategory::allRows(std::vector<COnDiagramObject*>& out) const {
    if (columnOrder == 1) {
        for (const auto& r : rows_->rows()) out.push_back(r.get());
    } else if (columnOrder == 0) {
        for (const auto& r : keyArea_->rows()) out.push_back(r.get());
        if (columnsFilter != 1)
            for (const auto& r : nonKeyArea_->rows()) out.push_back(r.get());
    }
}

void CClientDisplayColumnCategory::measureContainers() {
    rows_->measureHeight(2);
    keyArea_->measureHeight(2);
    nonKeyArea_->measureHeight(2);
}

int CClientDisplayColumnCategory::rowsHeight(int gap) const {
    if (!expanded_) return 0;
    if (columnOrder == 1) return rows_->height();
    if (columnOrder != 0) return 0;
    int h = keyArea_->height();
    if (columnsFilter != 1) h += gap + nonKeyArea_->height();
    return h;
}

void CClientDisplayColumnCategory::drawRows(const RowsPaint& paint, int x, int& y) {
    const int boxWidth = area()->size().width();
    drawHeader(paint, x, y, boxWidth);
    if (!expanded_) return;
    if (columnOrder == 1) {
        rows_->paint(paint, x, y, boxWidth);
        y += rows_->height();
    } else if (columnOrder == 0) {
        keyArea_->paint(paint, x, y, boxWidth);
        y += keyArea_->height();
        if (columnsFilter != 1) {
            // The line between the key area and the rest of the columns.
            drawSeparator(paint, x, y + paint.look->areaGap / 2, boxWidth);
            y += paint.look->areaGap;
            nonKeyArea_->paint(paint, x, y, boxWidth);
            y += nonKeyArea_->height();
        }
    }
    if (gridLines) {
        keyArea_->drawRowLines(paint);
        nonKeyArea_->drawRowLines(paint);
        rows_->drawRowLines(paint);
    }
}

COnDiagramObject* CClientDisplayColumnCategory::hitTest(int x, int y, double zoom, bool printing) {
    if (header_ != nullptr && header_->hitTest(x, y)) return header_.get();
    if (!rowsShownAt(zoom, printing) || !expanded_) return nullptr;
    COnDiagramObject* hit = nullptr;
    if (columnOrder == 1) {
        hit = rows_->rowAt(x, y);
    } else if (columnOrder == 0) {
        hit = keyArea_->rowAt(x, y);
        if (hit == nullptr && columnsFilter != 1) hit = nonKeyArea_->rowAt(x, y);
    }
    return hit != nullptr ? hit : hitNestedCategories(x, y, zoom, printing);
}

COnDiagramObject* CClientDisplayColumnCategory::findRowForObject(const opf::object* o) const {
    std::vector<COnDiagramObject*> rows;
    allRows(rows);
    for (COnDiagramObject* r : rows)
        if (r->modelObject() == o) return r;
    return nullptr;
}

// --- the root ------------------------------------------------------------------------------------------

CClientTopLevelDisplayCategory::CClientTopLevelDisplayCategory(opf::object* info, RowsArea* area)
    : CClientDisplayCategory(info, nullptr), area_(area) {}

void CClientTopLevelDisplayCategory::rebuild() {
    for (auto& child : children_)
        if (child->isCategory()) child->rebuild();
}

void CClientTopLevelDisplayCategory::requestLayout() { area_->setLayoutInvalid(); }

void CClientTopLevelDisplayCategory::resetWidths() {
    CClientDisplayCategory::resetWidths();
    widestLabel = 0;
    widestValue = 0;
}

int CClientTopLevelDisplayCategory::layoutTopRows() {
    width = 0;
    widestLabel = 0;
    widestValue = 0;
    for (auto& child : children_) {
        if (child->isCategory()) continue;
        child->resetWidths();
        child->layout();
    }
    return computeWidth();
}

int CClientTopLevelDisplayCategory::rowsHeight(int gap) const {
    int h = 0;
    bool first = true;
    for (const auto& child : children_) {
        if (!child->occupiesRow()) continue;
        if (!first) h += gap;
        h += child->height();
        first = false;
    }
    return h;
}

int CClientTopLevelDisplayCategory::computeHeight(int gap) {
    height_ = rowsHeight(gap);
    return height_;
}

void CClientTopLevelDisplayCategory::distributeWidth(int width, const QFontMetrics& fm) {
    for (auto& child : children_) child->distributeWidth(width, fm);
    computeHeight(area_->look().areaGap);
}

void CClientTopLevelDisplayCategory::draw(const RowsPaint& paint, int x, int& y) {
    bool first = true;
    for (auto& child : children_) {
        if (!child->occupiesRow()) continue;
        if (!first) {
            drawSeparator(paint, x, y + paint.look->areaGap / 2, area_->size().width());
            y += paint.look->areaGap;
        }
        int childY = y;
        child->draw(paint, x, childY);
        y += child->height();
        first = false;
    }
}

}  // namespace qm::diagram::rows
