#include "box_content.h"

#include <QPainter>
#include <algorithm>

#include "core/controller_hooks.h"
#include "core/font_cache.h"
#include "display_tree.h"
#include "nbx/column_keys.h"
#include "on_diagram_rows.h"
#include "opf/object.h"
#include "row_constants.h"

namespace qm::diagram::rows {

namespace {

// The figure's font: Font Name, Size, Weight, Italic, Underline, Strikeout.
constexpr FontPropertyIds figure_font{prop_font_name,   prop_font_size,      prop_font_weight,
                                      prop_font_italic, prop_font_underline, prop_font_strikeout};

QFont figureFont(const opf::object* drawable, bool printing) {
    DiagramFontCache& cache = DiagramFontCache::instance();
    DiagramFontEntry* entry = drawable != nullptr ? cache.acquire(drawable, figure_font) : nullptr;
    if (entry == nullptr) entry = printing ? cache.printFont() : cache.defaultFont();
    return entry->font;
}

}  // namespace

RowsBoxContent::RowsBoxContent(CnubixObjectComp& box, opf::object* diagram, opf::object* drawable)
    : box_(box), area_(diagram, drawable) {
    // A note of a row's figure stands beside the box at once, as the box's own do.
    area_.setRowNoteHandler([this](opf::object* note, bool userCreated) {
        CnubixControllerHooks* controller = box_.controller();
        if (controller != nullptr && controller->findOrCreateComponent(note, userCreated, nullptr) == nullptr)
            controller->watchObject(note);
    });
}

void RowsBoxContent::setLayoutRequestHandler(std::function<void()> handler) {
    area_.setLayoutRequestHandler(std::move(handler));
}

RowsLook RowsBoxContent::lookNow() const {
    const DiagramDisplayOptions& o = box_.displayOptions();
    RowsLook look;
    look.rowFont = figureFont(area_.drawable(), false);
    look.figureFont = [](const opf::object* figure) { return figureFont(figure, false); };
    look.nameFont = look.rowFont;
    look.nameFont.setBold(true);
    const CnubixModel* canvas = dynamic_cast<const CnubixModel*>(box_.scene());
    look.headerFont =
        canvas != nullptr && canvas->categoryFont() != nullptr ? canvas->categoryFont()->font : look.rowFont;
    look.categoryFill = o.categoryFillColor;
    look.gridColour = o.categorySeparatorColor;
    look.areaGap = o.display3D ? 2 : std::max(o.categorySeparatorHeight, 1);
    return look;
}

QSizeF RowsBoxContent::layout() {
    look_ = lookNow();
    return QSizeF(area_.layout(look_));
}

void RowsBoxContent::paint(QPainter& painter, QPointF topLeft, qreal zoom, bool printing) {
    if (area_.layoutInvalid()) layout();
    area_.paint({&painter, zoom, printing, &look_}, topLeft.toPoint());
}

void RowsBoxContent::paintPart(QPainter& painter, QPointF topLeft, qreal zoom, const QRegion& redraw) {
    if (area_.layoutInvalid()) layout();
    area_.paint({&painter, zoom, false, &look_, &redraw}, topLeft.toPoint());
}

namespace {

// Folds the places of the selected rows below the item into the stamp.
void stampSelectedRows(const CClientDisplayedItem& item, std::uint64_t& stamp, std::uint64_t& place) {
    const auto fold = [&](const COnDiagramObject* row) {
        ++place;
        if (row != nullptr && row->selected()) stamp = (stamp ^ place) * 1099511628211ULL;
    };
    fold(item.row());
    if (!item.isCategory()) return;
    const auto& category = static_cast<const CClientDisplayCategory&>(item);
    std::vector<COnDiagramObject*> rows;
    category.allRows(rows);
    for (const COnDiagramObject* row : rows) fold(row);
    for (const auto& child : category.children()) stampSelectedRows(*child, stamp, place);
}

}  // namespace

std::uint64_t RowsBoxContent::paintStamp() const {
    // The rows marked as selected are drawn in the selection's colours; the
    // marks are set from outside the rows, without a new layout.
    std::uint64_t stamp = 14695981039346656037ULL;
    // No row marked anywhere: the walk would fold nothing in.
    if (COnDiagramObject::markedRows() == 0) return stamp;
    std::uint64_t place = 0;
    if (area_.root() != nullptr) stampSelectedRows(*area_.root(), stamp, place);
    return stamp;
}

std::optional<QRect> RowsBoxContent::rowRectOf(const opf::object* o) const {
    if (o == nullptr) return std::nullopt;
    if (o == area_.modelObject()) {
        // The name row heads the box: known from the layout, before any paint.
        const COnDiagramObjectName* name = area_.nameRow();
        if (name == nullptr || name->height() <= 0) return std::nullopt;
        return QRect(0, 0, std::max(area_.size().width(), 1), name->height());
    }
    const COnDiagramObject* row = area_.root() != nullptr ? area_.root()->findRowForObject(o) : nullptr;
    if (row == nullptr || !row->visible()) return std::nullopt;
    return row->rect();
}

std::map<std::int32_t, QRect> RowsBoxContent::keyRowRects() const {
    std::map<std::int32_t, QRect> rows;
    if (area_.root() == nullptr) return rows;
    for (const auto& child : area_.root()->children()) {
        const auto* columns = dynamic_cast<const CClientDisplayColumnCategory*>(child.get());
        if (columns == nullptr || columns->columnOrder != 0) continue;
        for (const auto& r : columns->keyArea()->rows())
            if (r->visible() && r->modelObject() != nullptr)
                rows[static_cast<std::int32_t>(r->modelObject()->id())] = r->rect();
        // A foreign-key column outside the primary key stands among the
        // other columns; its relation's line ends at its row all the same.
        if (columns->nonKeyArea() == nullptr) continue;
        for (const auto& r : columns->nonKeyArea()->rows())
            if (r->visible() && r->modelObject() != nullptr && nbx::NBXColumnKeys::isFK(r->modelObject()))
                rows[static_cast<std::int32_t>(r->modelObject()->id())] = r->rect();
    }
    return rows;
}

namespace {

bool strictlyInside(const QRect& r, QPointF at) {
    return !r.isEmpty() && at.x() > r.left() && at.x() < r.left() + r.width() && at.y() > r.top() &&
           at.y() < r.top() + r.height();
}

// The column category that splits its columns into the two areas; null when none does.
const CClientDisplayColumnCategory* splitColumns(const RowsArea& area) {
    if (area.root() == nullptr || !area.rowsShown()) return nullptr;
    for (const auto& child : area.root()->children()) {
        const auto* columns = dynamic_cast<const CClientDisplayColumnCategory*>(child.get());
        if (columns != nullptr && columns->columnOrder == 0 && columns->expanded()) return columns;
    }
    return nullptr;
}

}  // namespace

RowsBoxContent::ColumnArea RowsBoxContent::columnAreaAt(QPointF scenePoint) const {
    const CClientDisplayColumnCategory* columns = splitColumns(area_);
    if (columns == nullptr) return ColumnArea::None;
    // Rows stand in the content's coordinates, which start inside the outline.
    const qreal t = box_.outline().thickness();
    const QPointF local = scenePoint - box_.scenePos() - QPointF(t, t);
    if (strictlyInside(columns->keyArea()->rect(), local)) return ColumnArea::Key;
    if (columns->columnsFilter != 1 && strictlyInside(columns->nonKeyArea()->rect(), local)) return ColumnArea::NonKey;
    return ColumnArea::None;
}

QRectF RowsBoxContent::columnAreaRect(ColumnArea which) const {
    const CClientDisplayColumnCategory* columns = splitColumns(area_);
    if (columns == nullptr || which == ColumnArea::None) return {};
    const QRect r = which == ColumnArea::Key ? columns->keyArea()->rect() : columns->nonKeyArea()->rect();
    const qreal t = box_.outline().thickness();
    return QRectF(r).translated(box_.scenePos() + QPointF(t, t));
}

BoxState RowsBoxContent::state() const {
    BoxState state;
    state.rowsShown = area_.rowsShown();
    for (std::uint32_t type : area_.collapsedCategories())
        state.collapsedCategories.push_back(static_cast<std::int32_t>(type));
    return state;
}

void RowsBoxContent::applyState(const BoxState& state) {
    area_.setRowsShown(state.rowsShown);
    std::vector<std::uint32_t> collapsed;
    for (std::int32_t type : state.collapsedCategories) collapsed.push_back(static_cast<std::uint32_t>(type));
    area_.setCollapsedCategories(collapsed);
}

}  // namespace qm::diagram::rows
