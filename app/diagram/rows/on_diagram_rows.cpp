#include "on_diagram_rows.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>

#include "core/device_fill.h"
#include "core/font_cache.h"
#include "display_tree.h"
#include "drawn_digest.h"
#include "laid_out_text.h"
#include "nbx/display_definition.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "row_constants.h"
#include "rows_area.h"
#include "rows_look.h"

namespace qm::diagram::rows {

using Def = nbx::diagrams::NBXDisplayDefinition;

namespace {

constexpr int empty_area_height = 18;
constexpr int text_top_margin = 1;
constexpr int row_left_margin = 2;

std::string nameOf(const opf::object* o) {
    std::string text;
    if (o != nullptr) (void)o->get_property_as_string(prop_name, text);
    return text;
}

// Letters compared upper-cased over the shorter length, then the shorter first.
bool nameLess(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::toupper(static_cast<unsigned char>(a[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

std::string joinCells(const COnDiagramDisplayedItems& cells) {
    std::string text;
    bool first = true;
    for (const auto& cell : cells) {
        if (cell->shownText().empty()) continue;
        if (!first) text += " | ";
        text += cell->shownText();
        first = false;
    }
    return text;
}

}  // namespace

// --- every row -------------------------------------------------------------------------------------

const QFont& COnDiagramObject::font() const { return area_->look().rowFont; }

int COnDiagramObject::markedRows_ = 0;

COnDiagramObject::~COnDiagramObject() { setSelected(false); }

void COnDiagramObject::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    markedRows_ += selected ? 1 : -1;
    forgetDrawnDigest();
}

std::uint64_t COnDiagramObject::drawnDigest() const {
    if (drawnKnown_ && keepsDrawnDigest()) return drawn_;
    DrawnDigest digest;
    addDrawnState(digest);
    drawn_ = digest.value();
    drawnKnown_ = true;
    return drawn_;
}

void COnDiagramObject::requestLayout() {
    needsLayout = true;
    area_->setLayoutInvalid();
}

namespace {
// Colours are stored as 0x00BBGGRR.
QColor storedColour(const opf::object* o, std::uint32_t id, const QColor& fallback) {
    bool found = false;
    const std::int32_t colour = o != nullptr ? nbx::NBXObject::longProp(o, id, &found) : 0;
    return found ? QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF) : fallback;
}
}  // namespace

void COnDiagramObject::refreshColour() {
    textColour_ = storedColour(drawable(), prop_font_color, area_->look().textColour);
}

void COnDiagramObject::draw(const RowsPaint& paint, int x, int y, int width) {
    place(x, y, width);
    QPainter& p = *paint.painter;
    if (selected_ && !paint.printing) p.fillRect(rect_.adjusted(-1, -1, 1, 1), paint.look->selectionFill);
    p.save();
    p.setFont(font());
    p.setPen(selected_ && !paint.printing ? QColor(255, 255, 255) : textColour_);
    drawCells(paint, x + row_left_margin, y + text_top_margin);
    p.restore();
}

void COnDiagramObject::addDrawnState(DrawnDigest& digest) const {
    digest.add(visible_);
    digest.add(height_);
    digest.add(textColour_);
    digest.add(selected_);
    digest.add(font());
}

bool COnDiagramObject::hitTest(int x, int y) const {
    return x >= rect_.left() && x <= rect_.right() && y >= rect_.top() - 1 && y <= rect_.bottom() + 1;
}

// --- containers --------------------------------------------------------------------------------------

int COnDiagramObjectContainer::measureHeight(int gap) {
    if (rows_.empty()) {
        height_ = placeholder_ ? empty_area_height : 0;
        return height_;
    }
    int sum = 0;
    int visible = 0;
    for (const auto& r : rows_) {
        if (!r->visible()) continue;
        sum += r->height();
        ++visible;
    }
    if (visible == 0)
        height_ = placeholder_ ? empty_area_height : gap;
    else
        height_ = sum + gap * (visible + 1);
    return height_;
}

void COnDiagramObjectContainer::layoutRows() {
    for (auto& r : rows_) r->layout();
}

void COnDiagramObjectContainer::paint(const RowsPaint& paint, int x, int y, int width) {
    rect_ = QRect(x, y, width, height_);
    int rowY = y + 2;
    for (auto& r : rows_) {
        if (!r->visible()) continue;
        r->place(x, rowY, width);
        if (meetsRedraw(paint, r->rect())) r->draw(paint, x, rowY, width);
        rowY += r->height() + 2;
    }
}

void COnDiagramObjectContainer::drawRowLines(const RowsPaint& paint) const {
    // The lines between the rows and the separators in them, drawn together.
    std::vector<QLine> lines;
    bool first = true;
    for (const auto& r : rows_) {
        if (!r->visible()) continue;
        const QRect rc = r->rect();
        // The line above the row and the separators two units past either end.
        const bool drawn = meetsRedraw(paint, rc.adjusted(0, -2, 0, 2));
        if (!first && drawn) lines.emplace_back(rc.left(), rc.top() - 2, rc.right(), rc.top() - 2);
        if (r->category() != nullptr && drawn)
            r->category()->addColumnSeparators(lines, rc.left() + 2, rc.top(), rc.right(), rc.bottom());
        first = false;
    }
    drawUnitLinesInDevicePixels(*paint.painter, lines.data(), static_cast<int>(lines.size()), paint.look->gridColour);
}

COnDiagramObject* COnDiagramObjectContainer::rowAt(int x, int y) const {
    for (const auto& r : rows_)
        if (r->visible() && r->hitTest(x, y)) return r.get();
    return nullptr;
}

COnDiagramObject* COnDiagramObjectContainer::rowFor(const opf::object* o) const {
    for (const auto& r : rows_)
        if (r->modelObject() == o) return r.get();
    return nullptr;
}

void COnDiagramObjectContainer::sortByName() {
    std::vector<std::pair<std::string, std::unique_ptr<COnDiagramObject>>> keyed;
    keyed.reserve(rows_.size());
    for (auto& r : rows_) keyed.emplace_back(nameOf(r->modelObject()), std::move(r));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return nameLess(a.first, b.first); });
    for (std::size_t i = 0; i < keyed.size(); ++i) rows_[i] = std::move(keyed[i].second);
}

void COnDiagramObjectContainer::sortByOrder(const std::vector<opf::object*>& order) {
    std::unordered_map<const opf::object*, std::size_t> position;
    position.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) position.emplace(order[i], i);
    std::vector<std::pair<std::size_t, std::unique_ptr<COnDiagramObject>>> keyed;
    keyed.reserve(rows_.size());
    for (auto& r : rows_) {
        const auto at = position.find(r->modelObject());
        keyed.emplace_back(at != position.end() ? at->second : order.size(), std::move(r));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) rows_[i] = std::move(keyed[i].second);
}

void COnDiagramObjectContainer::sortByOwnerPosition() {
    if (rows_.empty()) return;
    std::vector<opf::object*> order;
    const opf::object* first = rows_.front()->modelObject();
    if (first != nullptr && first->owner() != nullptr) first->owner()->children(order);
    sortByOrder(order);
}

// --- drawable rows -------------------------------------------------------------------------------------

COnDiagramDrawable::COnDiagramDrawable(RowsArea* area, CClientDisplayCategory* category, opf::object* drawable,
                                       opf::object* modelObject)
    : COnDiagramObject(area, category), drawable_(drawable), modelObject_(modelObject) {
    makeCells();
}

const QFont& COnDiagramDrawable::font() const { return hasFont_ ? font_ : area_->look().rowFont; }

void COnDiagramDrawable::makeCells() {
    cells_.clear();
    for (const auto& child : category_->children()) {
        if (child->isCategory()) continue;
        if (auto cell = CreateOnDiagramDisplayedItem(child.get(), this)) cells_.push_back(std::move(cell));
    }
}

void COnDiagramDrawable::markCellsDirty(bool fonts) {
    for (auto& cell : cells_) {
        cell->markDirty();
        if (auto* option = dynamic_cast<COnDiagramDisplayedOption*>(cell.get())) option->markKeysStale();
    }
    if (fonts) needsLayout = true;
    stale_ = true;
    forgetDrawnDigest();
}

void COnDiagramDrawable::layout() {
    if (modelObject_ == nullptr || modelObject_->state() != 0) {
        needsLayout = false;
        visible_ = false;
        return;
    }
    // A row nothing flagged since its last layout keeps what it read then
    // and its cells their measures: every change of what it shows (its
    // object's values, its figure, its keys, the definition, the box's
    // fonts and colours) flags it.
    const bool reads = stale_ || needsLayout || !hasFont_;
    if (reads) {
        forgetDrawnDigest();
        visible_ = !nbx::NBXObject::boolProp(drawable_, prop_not_displayed, false) && passesFilter();
        refreshColour();
    }
    if (needsLayout || !hasFont_) {
        const RowsLook& look = area_->look();
        font_ = look.figureFont ? look.figureFont(drawable_) : look.rowFont;
        hasFont_ = true;
    }
    std::optional<QFontMetrics> fm;
    if (reads) fm.emplace(font());
    int h = 0;
    int w = 0;
    bool first = true;
    for (auto& cell : cells_) {
        if (fm) cell->measure(*fm, needsLayout);
        CClientDisplayedItem* def = cell->definition();
        // All rows of the category share the widest cell as the column's width.
        if (visible_) def->width = std::max(def->width, cell->width());
        h = std::max(h, cell->height());
        if (cell->width() > 0) {
            if (!first) w += cell_gap;
            w += cell->width();
            first = false;
        }
    }
    if (h > 0) height_ = h + 2 * text_top_margin;
    width_ = w + 2 * row_left_margin;
    needsLayout = false;
    stale_ = false;
}

void COnDiagramDrawable::fitLongText(int width, const QFontMetrics& fm) {
    // Fitted at every layout: what the row draws changes only when the fit
    // does, which is looked at only while the row keeps a digest to forget.
    const bool kept = knowsDrawnDigest();
    bool refitted = false;
    int h = 0;
    for (auto& cell : cells_) {
        const CClientDisplayedItem* def = cell->definition();
        if (def->isProperty() && Def::isLongTextProp(static_cast<const CClientDisplayProperty*>(def)->propertyId)) {
            DrawnDigest before;
            if (kept) cell->addDrawnState(before);
            cell->setWidth(width, fm);
            DrawnDigest after;
            if (kept) cell->addDrawnState(after);
            refitted = refitted || after.value() != before.value();
        }
        h = std::max(h, cell->height());
    }
    if (h > 0 && h + 2 * text_top_margin != height_) {
        height_ = h + 2 * text_top_margin;
        refitted = true;
    }
    if (refitted) forgetDrawnDigest();
}

void COnDiagramDrawable::drawCells(const RowsPaint& paint, int x, int y) {
    bool first = true;
    for (const auto& child : category_->children()) {
        if (child->isCategory() || child->width <= 0) continue;
        if (!first) x += cell_gap;
        first = false;
        // Cells of different heights share the row's middle line.
        for (auto& cell : cells_)
            if (cell->definition() == child.get())
                cell->draw(paint, x, y + std::max((height_ - 2 * text_top_margin - cell->height()) / 2, 0));
        x += child->width;
    }
}

std::string COnDiagramDrawable::shownText() const { return joinCells(cells_); }

void COnDiagramDrawable::addDrawnState(DrawnDigest& digest) const {
    COnDiagramObject::addDrawnState(digest);
    for (const auto& cell : cells_) cell->addDrawnState(digest);
}

// --- column rows -----------------------------------------------------------------------------------------

COnDiagramColumn::COnDiagramColumn(RowsArea* area, CClientDisplayColumnCategory* category, opf::object* drawable,
                                   opf::object* column)
    : COnDiagramDrawable(area, category, drawable, column) {}

bool COnDiagramColumn::passesFilter() const {
    const auto* columns = static_cast<const CClientDisplayColumnCategory*>(category_);
    const bool fk = Def::isFK(modelObject_);
    switch (columns->columnsFilter) {
    case 2:
        if (!fk) return false;
        break;
    case 3:
        if (!fk && !Def::isPK(modelObject_)) return false;
        break;
    default: break;
    }
    return columns->showFkAttributes || !fk;
}

void COnDiagramColumn::refreshKeyMarks() {
    stale_ = true;
    forgetDrawnDigest();
    for (auto& cell : cells_)
        if (auto* option = dynamic_cast<COnDiagramDisplayedOption*>(cell.get())) option->markKeysStale();
    requestLayout();
}

// --- category headers ------------------------------------------------------------------------------------

COnDiagramCatHeader::COnDiagramCatHeader(RowsArea* area, CClientDisplayCategory* category)
    : COnDiagramObject(area, category) {}

const QFont& COnDiagramCatHeader::font() const { return area_->look().headerFont; }

void COnDiagramCatHeader::layout() {
    textColour_ = area_->look().textColour;
    const QFontMetrics fm(font());
    title_ = nameOf(category_->info());
    int sum = 0;
    int textHeight = fm.height();
    if (category_->showLabels) {
        for (const auto& child : category_->children()) {
            if (child->isCategory()) continue;
            if (child->isProperty()) {
                auto* prop = static_cast<CClientDisplayProperty*>(child.get());
                prop->measureLabel(fm);
                textHeight = std::max(textHeight, prop->labelHeight);
            }
            if (sum > 0 && child->width > 0) sum += cell_gap;
            sum += child->width;
        }
    } else {
        sum = fm.horizontalAdvance(QString::fromStdString(title_));
    }
    if (category_->showExpandIcon) sum += 24;
    width_ = sum + 2 * row_left_margin;
    height_ = textHeight + 4;
    needsLayout = false;
}

void COnDiagramCatHeader::drawCells(const RowsPaint& paint, int x, int y) {
    QPainter& p = *paint.painter;
    p.fillRect(rect_, paint.look->categoryFill);
    const int right = rect_.right();
    if (category_->showExpandIcon && rowsShownAt(paint.zoom, paint.printing)) {
        // A triangle: up while expanded, down while collapsed.
        const int s = std::min(height_ / 2, 10);
        const int top = rect_.top() + (height_ - s) / 2;
        const int left = right - 17;
        QPolygon triangle;
        if (category_->expanded())
            triangle << QPoint(left + s / 2, top) << QPoint(left, top + s) << QPoint(left + s, top + s);
        else
            triangle << QPoint(left, top) << QPoint(left + s, top) << QPoint(left + s / 2, top + s);
        p.save();
        p.setBrush(paint.look->textColour);
        p.drawPolygon(triangle);
        p.restore();
        expandIconRect_ = QRect(left, top, s + 1, s + 1);
    }
    if (!rowsShownAt(paint.zoom, paint.printing)) return;
    if (!category_->showLabels) {
        LaidOutTexts::instance().drawAt(p, QPoint(x, y + p.fontMetrics().ascent() + 1), QString::fromStdString(title_));
        return;
    }
    bool first = true;
    for (const auto& child : category_->children()) {
        if (child->isCategory() || child->width <= 0) continue;
        if (!first) x += cell_gap;
        first = false;
        if (child->isProperty()) {
            const auto* prop = static_cast<const CClientDisplayProperty*>(child.get());
            LaidOutTexts::instance().drawAt(p, QPoint(x, y + p.fontMetrics().ascent() + 1), QString::fromStdString(prop->label));
        }
        x += child->width;
    }
}

void COnDiagramCatHeader::addDrawnState(DrawnDigest& digest) const {
    COnDiagramObject::addDrawnState(digest);
    digest.add(title_);
    digest.add(shownText());
    digest.add(category_->expanded());
    digest.add(category_->showExpandIcon);
}

bool COnDiagramCatHeader::hitExpandIcon(int x, int y) const {
    return !expandIconRect_.isEmpty() && expandIconRect_.contains(x, y);
}

std::string COnDiagramCatHeader::shownText() const {
    if (!category_->showLabels) return title_;
    std::string text;
    for (const auto& child : category_->children()) {
        if (!child->isProperty()) continue;
        if (!text.empty()) text += " | ";
        text += static_cast<const CClientDisplayProperty*>(child.get())->label;
    }
    return text;
}

// --- top-level property rows -------------------------------------------------------------------------------

COnDiagramTopLevelProp::COnDiagramTopLevelProp(RowsArea* area, CClientDisplayTopLevelProperty* property)
    : COnDiagramObject(area, nullptr), property_(property) {}

opf::object* COnDiagramTopLevelProp::modelObject() const { return area_->modelObject(); }

opf::object* COnDiagramTopLevelProp::drawable() const { return area_->drawable(); }

void COnDiagramTopLevelProp::setCellsDirty() {
    if (cell_ != nullptr) cell_->markDirty();
    needsLayout = true;
}

const QFont& COnDiagramTopLevelProp::font() const { return ownFont_ ? font_ : COnDiagramObject::font(); }

namespace {

// The font of the run of six properties from `first` (name, size, colour,
// weight, italic, underline, strike-out); null while the figure names none.
const DiagramFontEntry* figureRunFont(const opf::object* figure, std::uint32_t first) {
    if (figure == nullptr || nbx::NBXObject::stringProp(figure, first).empty()) return nullptr;
    const FontPropertyIds ids{first, first + 1, first + 3, first + 4, first + 5, first + 6};
    return DiagramFontCache::instance().acquire(figure, ids);
}

}  // namespace

void COnDiagramTopLevelProp::layout() {
    if (cell_ == nullptr) cell_ = CreateOnDiagramDisplayedItem(property_, this);
    const bool comment = property_->propertyId == prop_comment;
    const opf::object* figure = drawable();
    textColour_ = storedColour(figure, comment ? prop_comment_font_color : prop_property_color, area_->look().textColour);
    const DiagramFontEntry* own = figureRunFont(figure, comment ? prop_comment_font_name : prop_property_font_name);
    ownFont_ = own != nullptr;
    if (own != nullptr) font_ = own->font;
    const DiagramFontEntry* label = figureRunFont(figure, prop_label_font_name);
    labelFont_ = label != nullptr ? label->font : font();
    labelColour_ = storedColour(figure, prop_label_color, area_->look().textColour);
    const QFontMetrics fm(font());
    showLabel_ = nbx::NBXObject::boolProp(property_->info(), Def::display_label, false);
    label_ = showLabel_ ? property_->label : std::string{};
    const QFontMetrics labelMetrics(labelFont_);
    labelWidth_ = label_.empty() ? 0 : labelMetrics.horizontalAdvance(QString::fromStdString(label_ + ":")) + cell_gap;
    int h = std::max(fm.height(), label_.empty() ? 0 : labelMetrics.height());
    int w = labelWidth_;
    if (cell_ != nullptr) {
        cell_->measure(fm, needsLayout);
        h = std::max(h, cell_->height());
        w += cell_->width();
    }
    // A property without a value takes no row.
    visible_ = cell_ != nullptr && !cell_->shownText().empty();
    height_ = visible_ ? h + 2 * text_top_margin : 0;
    width_ = visible_ ? w + 2 * row_left_margin : 0;
    property_->width = width_;
    needsLayout = false;
}

void COnDiagramTopLevelProp::fitWidth(int width, const QFontMetrics& fm) {
    if (cell_ == nullptr || !visible_) return;
    const int left = std::max(width - labelWidth_ - 2 * row_left_margin, 1);
    if (cell_->width() > left || property_->wrapText) {
        cell_->setWidth(left, fm);
        height_ = std::max(fm.height(), cell_->height()) + 2 * text_top_margin;
    }
}

void COnDiagramTopLevelProp::drawCells(const RowsPaint& paint, int x, int y) {
    if (!visible_ || cell_ == nullptr) return;
    if (!label_.empty()) {
        QPainter& p = *paint.painter;
        p.save();
        p.setFont(labelFont_);
        // White on a selected row, as its value.
        if (!selected() || paint.printing) p.setPen(labelColour_);
        LaidOutTexts::instance().drawAt(p, QPoint(x, y + p.fontMetrics().ascent()), QString::fromStdString(label_ + ":"));
        p.restore();
        x += labelWidth_;
    }
    cell_->draw(paint, x, y);
}

void COnDiagramTopLevelProp::addDrawnState(DrawnDigest& digest) const {
    COnDiagramObject::addDrawnState(digest);
    digest.add(label_);
    digest.add(labelWidth_);
    digest.add(labelFont_);
    digest.add(labelColour_);
    digest.add(cell_ != nullptr);
    if (cell_ != nullptr) cell_->addDrawnState(digest);
}

std::string COnDiagramTopLevelProp::shownText() const {
    if (cell_ == nullptr) return {};
    return label_.empty() ? cell_->shownText() : label_ + ": " + cell_->shownText();
}

// --- the name row ---------------------------------------------------------------------------------------------

const QFont& COnDiagramObjectName::font() const { return area_->look().nameFont; }

void COnDiagramObjectName::layout() {
    refreshColour();
    background_ = storedColour(drawable(), prop_name_background_color, QColor(255, 255, 255));
    solid_ = nbx::NBXObject::boolProp(drawable(), prop_name_background_is_solid, false);
    drawBackground_ = nbx::NBXObject::boolProp(area_->diagram(), prop_draw_name_background, false);
    centred_ = nbx::NBXObject::boolProp(area_->diagram(), prop_center_object_names, false);
    const opf::object* o = area_->modelObject();
    // "Display Table Owner" puts the schema before the name.
    const bool owner = nbx::NBXObject::boolProp(area_->diagram(), prop_display_table_owner, false);
    text_ = o != nullptr ? nbx::NBXObject::qualifiedName(o, owner, false) : std::string{};
    const QFontMetrics fm(font());
    height_ = fm.height() + 4;
    width_ = fm.horizontalAdvance(QString::fromStdString(text_)) + 2 * row_left_margin + 8;
    property_->width = width_;
    visible_ = true;
    needsLayout = false;
}

void COnDiagramObjectName::addDrawnState(DrawnDigest& digest) const {
    COnDiagramObject::addDrawnState(digest);
    digest.add(text_);
    digest.add(background_);
    digest.add(solid_);
    digest.add(drawBackground_);
    digest.add(centred_);
}

void COnDiagramObjectName::drawCells(const RowsPaint& paint, int x, int y) {
    QPainter& p = *paint.painter;
    if (drawBackground_) {
        // A print always takes the solid colour.
        if (solid_ || paint.printing) {
            p.fillRect(rect_, background_);
        } else {
            QLinearGradient shade(rect_.topLeft(), rect_.bottomLeft());
            shade.setColorAt(0, QColor(255, 255, 255));
            shade.setColorAt(1, background_);
            p.fillRect(rect_, shade);
        }
    }
    LaidOutTexts::instance().draw(p, QRect(x + 2, y, rect_.width() - 4, height_ - 2),
                                  (centred_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                                  QString::fromStdString(text_));
}

}  // namespace qm::diagram::rows
