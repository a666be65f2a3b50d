#include "rows_area.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <map>

#include "core/device_fill.h"
#include "display_tree.h"
#include "drawn_rows.h"
#include "nbx/display_definition.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "on_diagram_rows.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/value_read.h"
#include "row_constants.h"

namespace qm::diagram::rows {

using Def = nbx::diagrams::NBXDisplayDefinition;

namespace {

// Marks of layouts, counted across every area there is.
std::uint64_t nextLayoutMark() {
    static std::uint64_t last = 0;
    return ++last;
}

void addRows(const COnDiagramObjectContainer& rows, const char* area, std::vector<std::string>& out) {
    for (const auto& r : rows.rows())
        if (r->visible()) out.push_back(std::string(area) + ": " + r->shownText());
}

void shownRowsOf(const CClientDisplayCategory& category, std::vector<std::string>& out) {
    if (category.header() != nullptr) out.push_back("header: " + category.header()->shownText());
    if (!category.expanded()) return;
    if (const auto* columns = dynamic_cast<const CClientDisplayColumnCategory*>(&category)) {
        if (columns->columnOrder == 0) {
            addRows(*columns->keyArea(), "key", out);
            if (columns->columnsFilter != 1) addRows(*columns->nonKeyArea(), "nonkey", out);
        } else if (columns->columnOrder == 1) {
            std::vector<COnDiagramObject*> rows;
            columns->allRows(rows);
            for (COnDiagramObject* r : rows)
                if (r->visible()) out.push_back("rows: " + r->shownText());
        }
    } else {
        std::vector<COnDiagramObject*> rows;
        category.allRows(rows);
        for (COnDiagramObject* r : rows)
            if (r->visible()) out.push_back("rows: " + r->shownText());
    }
    for (const auto& child : category.children())
        if (child->isCategory()) shownRowsOf(static_cast<const CClientDisplayCategory&>(*child), out);
}

void collectCollapsed(const CClientDisplayCategory& category, std::vector<std::uint32_t>& out) {
    for (const auto& child : category.children()) {
        if (!child->isCategory()) continue;
        const auto& c = static_cast<const CClientDisplayCategory&>(*child);
        if (!c.expanded()) out.push_back(c.displayedTypeId);
        collectCollapsed(c, out);
    }
}

void collectExpanded(const CClientDisplayCategory& category, std::map<std::uint32_t, bool>& out) {
    for (const auto& child : category.children()) {
        if (!child->isCategory()) continue;
        const auto& c = static_cast<const CClientDisplayCategory&>(*child);
        out[c.displayedTypeId] = c.expanded();
        collectExpanded(c, out);
    }
}

}  // namespace

RowsArea::RowsArea(opf::object* diagram, opf::object* drawable)
    : diagram_(diagram), drawable_(drawable), layoutMark_(nextLayoutMark()), wholeChangeMark_(layoutMark_) {
    observe(diagram_);
    observe(drawable_);
}

RowsArea::~RowsArea() {
    root_.reset();
    unobserveAll();
}

opf::object* RowsArea::modelObject() const {
    opf::object* o = Def::modelObject(drawable_);
    return o != nullptr && o->state() == 0 ? o : nullptr;
}

const RowsLook& RowsArea::look() const { return look_; }

void RowsArea::setLayoutInvalid() { requestLayout(false); }

void RowsArea::requestLayout(bool rowsOnly) {
    if (!rowsOnly) onlyRowsAsked_ = false;
    const bool was = layoutInvalid_;
    layoutInvalid_ = true;
    if (!was && layoutRequest_) layoutRequest_();
}

std::uint64_t RowsArea::drawnDigest(std::uint64_t mark) const {
    if (layoutInvalid_ || mark == 0) return 0;
    if (mark == layoutMark_) return drawnDigest_;
    return mark == previousMark_ ? previousDigest_ : 0;
}

std::optional<std::vector<QRect>> RowsArea::changedSince(std::uint64_t mark) const {
    // A mark of another area is older than this one's first layout or
    // newer than its last.
    if (layoutInvalid_ || root_ == nullptr || mark < wholeChangeMark_ || mark > layoutMark_) return std::nullopt;
    std::vector<QRect> rects;
    for (const auto& [at, changed] : rowChanges_)
        if (at > mark) rects.insert(rects.end(), changed.begin(), changed.end());
    return rects;
}

void RowsArea::noteChangedRows(const std::optional<std::vector<const COnDiagramObject*>>& changed) {
    // Enough for the changes of a few edits between two paints; a picture
    // older than these is drawn whole.
    constexpr std::size_t kLayoutsKept = 16;
    std::vector<QRect> rects;
    bool placed = changed.has_value();
    for (const COnDiagramObject* row : changed.value_or(std::vector<const COnDiagramObject*>())) {
        if (!row->visible()) continue;  // draws nothing
        // A row never drawn yet has no place to tell.
        placed = placed && !row->rect().isEmpty();
        rects.push_back(row->rect());
    }
    if (!placed) {
        wholeChangeMark_ = layoutMark_;
        rowChanges_.clear();
        return;
    }
    rowChanges_.emplace_back(layoutMark_, std::move(rects));
    if (rowChanges_.size() > kLayoutsKept) {
        wholeChangeMark_ = rowChanges_.front().first;
        rowChanges_.erase(rowChanges_.begin());
    }
}

COnDiagramObjectName* RowsArea::nameRow() const {
    if (root_ == nullptr) return nullptr;
    auto* name = dynamic_cast<CClientDisplayTopLevelNameProperty*>(root_->findProperty(prop_name));
    return name != nullptr ? name->nameRow() : nullptr;
}

void RowsArea::setRowsShown(bool shown) {
    if (rowsShown_ == shown) return;
    rowsShown_ = shown;
    setLayoutInvalid();
}

std::vector<std::uint32_t> RowsArea::collapsedCategories() const {
    std::vector<std::uint32_t> out;
    if (root_ != nullptr) collectCollapsed(*root_, out);
    if (treeDirty_ || root_ == nullptr) out.insert(out.end(), collapsed_.begin(), collapsed_.end());
    return out;
}

void RowsArea::setCollapsedCategories(const std::vector<std::uint32_t>& types) {
    collapsed_ = types;
    treeDirty_ = true;
    setLayoutInvalid();
}

// --- what the area observes ----------------------------------------------------------------------------

void RowsArea::observe(opf::object* o) {
    if (o == nullptr || observedSet_.count(o) != 0) return;
    if (o->attach(this)) {
        observed_.push_back(o);
        observedSet_.insert(o);
    }
}

void RowsArea::observeTree(opf::object* o) {
    if (o == nullptr) return;
    observe(o);
    std::vector<opf::object*> children;
    o->children(children);
    for (opf::object* c : children) observeTree(c);
}

void RowsArea::forget(const opf::object* o) {
    watchedByCells_.erase(o);
    if (observedSet_.erase(o) == 0) return;
    const auto at = std::find(observed_.begin(), observed_.end(), o);
    if (at == observed_.end()) return;
    (void)(*at)->detach(this);
    observed_.erase(at);
}

void RowsArea::unobserveAll() {
    for (opf::object* o : observed_) (void)o->detach(this);
    observed_.clear();
    observedSet_.clear();
    watchedByCells_.clear();
}

void RowsArea::observeDefinition(opf::object* entry) {
    // Entries that keep nothing of their own show their template's.
    for (int depth = 0; entry != nullptr && depth < 16; ++depth) {
        observeTree(entry);
        entry = entry->inherits_from_at(0);
    }
}

// --- building -----------------------------------------------------------------------------------------------

void RowsArea::buildTree() {
    std::map<std::uint32_t, bool> expanded;
    if (root_ != nullptr) collectExpanded(*root_, expanded);
    root_.reset();
    unobserveAll();
    observe(diagram_);
    observe(drawable_);

    opf::object* shown = modelObject();
    opf::object* perspective = Def::currentPerspective(diagram_);
    // The figure names the entry it shows its object through; the
    // perspective's entry for its type serves a figure that names none.
    definition_ = Def::figureDisplayedType(drawable_);
    if (definition_ == nullptr && shown != nullptr) definition_ = Def::displayedType(perspective, shown->type());
    observe(perspective);
    if (definition_ == nullptr || shown == nullptr) return;

    observeDefinition(definition_);
    observeTree(drawable_);
    observeTree(shown);
    // The name row may put the owner's name before the object's: a rename
    // of the schema shows at once.
    observe(opf::value_of<opf::object*>(*shown, prop_schema, nullptr));
    std::vector<opf::object*> columns;
    Def::leafColumns(shown, false, columns);
    for (opf::object* c : columns) observe(Def::datatype(c));

    root_ = std::make_unique<CClientTopLevelDisplayCategory>(definition_, this);
    root_->buildFromInfo(definition_);
    root_->rebuild();
    for (std::uint32_t type : collapsed_) expanded[type] = false;
    collapsed_.clear();
    for (const auto& [type, open] : expanded)
        if (CClientDisplayCategory* c = root_->findCategory(type); c != nullptr && c->header() != nullptr)
            c->setExpanded(open);
    ++rebuilds_;
}

std::vector<COnDiagramObject*> RowsArea::everyRow() const {
    std::vector<COnDiagramObject*> rows;
    std::vector<CClientDisplayCategory*> pending{root_.get()};
    while (!pending.empty()) {
        CClientDisplayCategory* c = pending.back();
        pending.pop_back();
        c->allRows(rows);
        for (const auto& child : c->children())
            if (child->isCategory()) pending.push_back(static_cast<CClientDisplayCategory*>(child.get()));
    }
    return rows;
}

void RowsArea::rebuildRows() {
    std::vector<CClientDisplayCategory*> pending{root_.get()};
    while (!pending.empty()) {
        CClientDisplayCategory* c = pending.back();
        pending.pop_back();
        // A renamed row may belong elsewhere in its category's order.
        c->needsSort = true;
        for (const auto& child : c->children()) {
            if (child->isCategory()) pending.push_back(static_cast<CClientDisplayCategory*>(child.get()));
            if (auto* prop = dynamic_cast<COnDiagramTopLevelProp*>(child->row())) prop->setCellsDirty();
        }
    }
    for (COnDiagramObject* r : everyRow())
        if (auto* d = dynamic_cast<COnDiagramDrawable*>(r)) d->markCellsDirty(fontsDirty_);
    fontsDirty_ = false;
}

std::optional<std::vector<COnDiagramDrawable*>> RowsArea::rowsOfColumn(const opf::object* column) {
    // Each answer walks every row: a change of many columns before one
    // layout has them all read again, once, rather than walked for each.
    constexpr int kMostWalksPerLayout = 8;
    if (root_ == nullptr || ++rowWalks_ > kMostWalksPerLayout) return std::nullopt;
    std::vector<COnDiagramDrawable*> own;
    for (COnDiagramObject* r : everyRow()) {
        const opf::object* shown = r->modelObject();
        if (shown == nullptr) continue;  // a category's header
        auto* d = dynamic_cast<COnDiagramDrawable*>(r);
        // A row of another object (an index, a key) may list a column's values.
        if (shown->type() != nbx::meta_type::column || d == nullptr) return std::nullopt;
        if (shown == column) own.push_back(d);
    }
    return own;
}

bool RowsArea::noRowShows(const opf::object* o, std::uint32_t property) {
    // A relation's copy of its parent's name, and the name of one of its
    // column pairs: a column's row shows who is a member of a key or a
    // relation (its key marks), never these.
    const bool copied = (o->type() == nbx::meta_type::relation && property == prop_parent_table_name) ||
                        (o->type() == nbx::meta_type::member && property == prop_name);
    return copied && watchedByCells_.count(o) == 0 && rowsOfColumn(nullptr).has_value();
}

bool RowsArea::flagRowsOfColumn(const opf::object* column) {
    if (column == nullptr || column->type() != nbx::meta_type::column || watchedByCells_.count(column) != 0)
        return false;
    const std::optional<std::vector<COnDiagramDrawable*>> rows = rowsOfColumn(column);
    if (!rows) return false;
    const std::vector<COnDiagramDrawable*>& own = *rows;
    if (own.empty()) return false;
    for (COnDiagramDrawable* d : own) {
        d->markCellsDirty(false);
        // A renamed row may belong elsewhere in its category's order.
        if (d->category() != nullptr) d->category()->needsSort = true;
    }
    // What the box's own rows show may follow from its columns (its keys' members, say).
    topRowsDirty_ = true;
    columnRowsDirty_ = true;
    return true;
}

// --- changes --------------------------------------------------------------------------------------------------

bool RowsArea::rowNoteChange(const opf::message& msg) {
    // A note, or a note's line, joining or leaving a figure: no row comes or goes.
    const std::uint32_t k = msg.kind();
    if (k < opf::message_kind::child_add || k > opf::message_kind::owner_set) return false;
    const auto* add = msg.as_child_add();
    opf::object* child = add != nullptr ? add->child() : nullptr;
    if (child == nullptr) return false;
    if (child->type() != nbx::meta_type::diagram_note && child->type() != nbx::meta_type::diagram_note_relation) {
        // A new row's figure is heard from now on: its notes may follow it
        // in the same change (an undone deletion brings back both).
        if (msg.object() != diagram_ && nbx::diagrams::NBXDrawableTypes::isDrawable(msg.object()) &&
            nbx::diagrams::NBXDrawableTypes::isDrawable(child))
            observe(child);
        return false;
    }
    if (child->type() == nbx::meta_type::diagram_note && msg.object() != drawable_ && rowNoteAdded_)
        rowNoteAdded_(child, msg.flag_a());
    return true;
}

bool RowsArea::notify(opf::subject&, const opf::message& msg) {
    namespace kind = opf::message_kind;
    opf::object* o = msg.object();
    switch (msg.kind()) {
    case kind::obj_pre_delete:
    case kind::obj_delete:
        // Never hold on to an object on its way out: the next layout
        // observes what is left.
        forget(o);
        if (o == drawable_) drawable_ = nullptr;
        if (o == diagram_) diagram_ = nullptr;
        treeDirty_ = true;
        break;
    case kind::tran_begin:
    case kind::tran_end:
    case kind::tran_rollback:
    case kind::observer_add:
    case kind::observer_remove:
    case kind::model_close: return true;
    default: break;
    }
    if (rowNoteChange(msg)) return true;
    if (treeDirty_) {
        setLayoutInvalid();
        return true;
    }
    const auto* change = msg.as_property_change();
    const bool entry = o != nullptr && (Def::isDisplayedType(o) || Def::isDisplayedProp(o) ||
                                        Def::isDiagramDisplayedOption(o) || o == Def::currentPerspective(diagram_));
    if (o == diagram_) {
        // Of the diagram's own settings the rows read only these; the rest
        // (its paint order, which every new figure changes, above all) leave
        // every box as it is.
        switch (change != nullptr ? change->property_id() : 0) {
        case prop_displayed_contents:
            treeDirty_ = true;  // another perspective
            break;
        case prop_display_table_owner:
        case prop_draw_name_background:
        case prop_center_object_names: cellsDirty_ = true; break;
        default: return true;
        }
    } else if (entry) {
        CClientDisplayedItem* item = root_ != nullptr ? root_->itemForInfo(o) : nullptr;
        if (change != nullptr && item != nullptr && item->definitionPropertyChanged(change->property_id()))
            cellsDirty_ = true;
        else
            treeDirty_ = true;  // entries added, removed, moved, shown or hidden
    } else if (change != nullptr && nbx::diagrams::NBXDrawableTypes::isDrawable(o)) {
        // Of a figure (the box's or a row's) the rows show only these.
        switch (change->property_id()) {
        case prop_figure_displayed_type: treeDirty_ = true; break;
        case prop_not_displayed:
        case prop_font_name:
        case prop_font_size:
        case prop_font_color:
        case prop_font_weight:
        case prop_font_italic:
        case prop_font_underline:
        case prop_font_strikeout:
        case prop_name_background_color:
        case prop_name_background_is_solid:
        case prop_pk_font_and_color_option:
        case prop_user_defined_icon: cellsDirty_ = true; break;
        default: {
            // The fonts and colours of its top-level rows and their labels.
            const std::uint32_t id = change->property_id();
            const bool rowFonts = (id >= prop_comment_font_name && id <= prop_comment_font_strikeout) ||
                                  (id >= prop_property_font_name && id <= prop_label_font_strikeout);
            if (!rowFonts) return true;  // its place, size and the rest
            cellsDirty_ = true;
        }
        }
    } else if (change != nullptr) {
        const std::uint32_t id = change->property_id();
        const bool keyChange = o != nullptr && o->type() == key_constraint_type;
        const bool tableChange = o != nullptr && o == modelObject() && id != prop_name;
        // A key's members, the table's keys and orders, a column's datatype:
        // the rows and what they observe are made again.
        if (keyChange || tableChange || id == prop_datatype || msg.as_property_set_vec_prop() != nullptr ||
            msg.as_property_insert_vec_prop() != nullptr || msg.as_property_delete_vec_prop() != nullptr ||
            msg.as_element_position_vec_prop() != nullptr)
            treeDirty_ = true;
        else if (o != nullptr && o == modelObject()) {
            topRowsDirty_ = true;  // its name: read by the rows above the columns, never by a column's row
            requestLayout(true);
            return true;
        } else if (o != nullptr && !cellsDirty_ && noRowShows(o, id)) {
            topRowsDirty_ = true;  // the rows above the columns may show what the table's relations are
            requestLayout(true);
            return true;
        } else {
            // A value of an object the rows show (a column's name): no
            // figure changed, and the rows keep their fonts. A column's
            // value is read again by its own rows alone where no other shows it.
            if (cellsDirty_ || !flagRowsOfColumn(o)) cellsDirty_ = true;
            requestLayout(true);
            return true;
        }
    } else if (msg.kind() >= kind::child_add && msg.kind() <= kind::owner_set) {
        treeDirty_ = true;  // a column or figure joined or left
    } else {
        cellsDirty_ = true;  // templates and other inherited values
    }
    // A figure, an entry of the definition, the diagram: the rows read their
    // fonts again too.
    fontsDirty_ = true;
    // What the rows show changed, or (a row's figure shown or hidden, a
    // column's datatype) which rows there are.
    requestLayout(!treeDirty_);
    return true;
}

bool meetsRedraw(const RowsPaint& paint, const QRect& rect) {
    if (paint.redraw == nullptr) return true;
    const QRect reach = paint.painter->worldTransform().mapRect(QRectF(rect.adjusted(-2, -2, 2, 2))).toAlignedRect();
    return paint.redraw->intersects(reach.adjusted(-2, -2, 2, 2));
}

// --- layout, paint, hit tests ------------------------------------------------------------------------------------

QSize RowsArea::layout(const RowsLook& look) {
    // Other fonts or gaps measure every row again.
    const bool newLook = look.nameFont != look_.nameFont || look.rowFont != look_.rowFont ||
                         look.headerFont != look_.headerFont || look.areaGap != look_.areaGap;
    const bool newColours = look.textColour != look_.textColour || look.categoryFill != look_.categoryFill ||
                            look.gridColour != look_.gridColour || look.selectionFill != look_.selectionFill;
    // Whether this layout can change no more than what rows show: what
    // each row draws is then taken before and after, and with every row
    // where it stood and as high, only the rows drawn otherwise changed.
    const bool rowsAlone = onlyRowsAsked_ && !treeDirty_ && root_ != nullptr && !newLook && !newColours;
    // A rename and nothing else: the rows below the name keep their
    // measures, and only the rows above them are laid out again.
    const bool topRowsAlone = rowsAlone && topRowsDirty_ && !cellsDirty_ && !columnRowsDirty_;
    const QSize sizeBefore = size_;
    std::optional<DrawnRows> before;
    if (rowsAlone) before = drawnRowsOf(*root_, nameRow());
    look_ = look;
    if (newLook) {
        cellsDirty_ = true;
        if (root_ != nullptr) root_->fontChanged();
    }
    // The rows' text colour falls back on the look's.
    if (newColours) cellsDirty_ = true;
    ++layouts_;
    if (treeDirty_ || root_ == nullptr) {
        buildTree();
        treeDirty_ = false;
        cellsDirty_ = false;
        fontsDirty_ = false;
    } else if (cellsDirty_) {
        rebuildRows();
        cellsDirty_ = false;
    } else if (topRowsDirty_) {
        // A rename measures the name row again, not the box's every column.
        for (const auto& child : root_->children())
            if (auto* prop = dynamic_cast<COnDiagramTopLevelProp*>(child->row())) prop->setCellsDirty();
    }
    topRowsDirty_ = false;
    columnRowsDirty_ = false;
    rowWalks_ = 0;
    layoutInvalid_ = false;
    if (root_ == nullptr) {
        size_ = QSize();
        previousMark_ = previousDigest_ = drawnDigest_ = 0;
        layoutMark_ = wholeChangeMark_ = nextLayoutMark();
        rowChanges_.clear();
        return size_;
    }
    int rowsWidth = 0;
    if (topRowsAlone) {
        rowsWidth = root_->layoutTopRows();
    } else {
        root_->resetWidths();
        rowsWidth = root_->layout();
    }
    // The rows draw their cells 2 units in from either side.
    const int width = std::max({rowsWidth + 4, 40, leastWidth_});
    root_->distributeWidth(width - 4, QFontMetrics(look_.rowFont));
    const COnDiagramObjectName* name = nameRow();
    int height = name != nullptr ? name->height() : 0;
    const int rows = rowsShown_ ? root_->height() : 0;
    if (rows > 0) height += (height > 0 ? look_.areaGap : 0) + rows;
    size_ = QSize(width, height);
    const std::uint64_t markBefore = layoutMark_;
    layoutMark_ = nextLayoutMark();
    std::optional<std::vector<const COnDiagramObject*>> changed;
    previousMark_ = previousDigest_ = drawnDigest_ = 0;
    if (before) {
        const DrawnRows after = drawnRowsOf(*root_, nameRow());
        if (size_ == sizeBefore) changed = rowsDrawnOtherwise(*before, after);
        // The same rows before and after, each drawing as its digest says:
        // what the layout before drew is known too (look_ is as it was).
        previousMark_ = markBefore;
        previousDigest_ = digestOfDrawing(*before, sizeBefore, look_);
        drawnDigest_ = digestOfDrawing(after, size_, look_);
    }
    noteChangedRows(changed);
    onlyRowsAsked_ = true;
    return size_;
}

void RowsArea::paint(const RowsPaint& paint, QPoint topLeft) {
    if (root_ == nullptr || paint.painter == nullptr) return;
    QPainter& p = *paint.painter;
    p.save();
    p.translate(topLeft);
    int y = 0;
    if (COnDiagramObjectName* name = nameRow()) {
        name->place(0, 0, size_.width());
        if (meetsRedraw(paint, name->rect())) name->draw(paint, 0, 0, size_.width());
        y = name->height();
    }
    if (rowsShown_ && rowsShownAt(paint.zoom, paint.printing) && root_->height() > 0) {
        if (y > 0) {
            const QLine below(0, y + paint.look->areaGap / 2, size_.width() - 1, y + paint.look->areaGap / 2);
            drawUnitLinesInDevicePixels(p, &below, 1, paint.look->gridColour);
            y += paint.look->areaGap;
        }
        root_->draw(paint, 0, y);
    }
    p.restore();
}

COnDiagramObject* RowsArea::hitTest(QPoint point, double zoom, bool printing) const {
    if (root_ == nullptr) return nullptr;
    if (COnDiagramObjectName* name = nameRow(); name != nullptr && name->hitTest(point.x(), point.y())) return name;
    if (!rowsShown_ || !rowsShownAt(zoom, printing)) return nullptr;
    for (const auto& child : root_->children())
        if (child->occupiesRow())
            if (COnDiagramObject* hit = child->hitTest(point.x(), point.y(), zoom, printing)) return hit;
    return nullptr;
}

bool RowsArea::toggleAt(QPoint point, double zoom, bool printing) {
    auto* header = dynamic_cast<COnDiagramCatHeader*>(hitTest(point, zoom, printing));
    if (header == nullptr || !header->hitExpandIcon(point.x(), point.y())) return false;
    header->category()->setExpanded(!header->category()->expanded());
    return true;
}

std::vector<std::string> RowsArea::shownRows() const {
    std::vector<std::string> out;
    if (root_ == nullptr) return out;
    if (const COnDiagramObjectName* name = nameRow()) out.push_back(name->shownText());
    if (!rowsShown_) return out;
    for (const auto& child : root_->children()) {
        if (!child->occupiesRow()) continue;
        if (child->isCategory()) {
            shownRowsOf(static_cast<const CClientDisplayCategory&>(*child), out);
        } else if (COnDiagramObject* r = child->row(); r != nullptr && r->visible()) {
            out.push_back("prop: " + r->shownText());
        }
    }
    return out;
}

}  // namespace qm::diagram::rows
