#include "row_proxies.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <set>

#include "box_content.h"
#include "core/canvas_model.h"
#include "core/controller_hooks.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "display_tree.h"
#include "displayed_items.h"
#include "link_components.h"
#include "nbx/column_keys.h"
#include "nbx/diagram_edits.h"
#include "nbx/index_edits.h"
#include "nbx/key_constraint_members.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_translator.h"
#include "nbx/relation_edits.h"
#include "nbx/selection.h"
#include "on_diagram_rows.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "rows_area.h"
#include "table_symbols.h"

namespace qm::diagram {
namespace {

constexpr std::uint32_t kName = 1;
constexpr std::uint32_t kDefinition = 2;
constexpr std::uint32_t kSchema = 54;
constexpr std::uint32_t kIndex = 11;
constexpr std::uint32_t kKeyConstraint = 65;
constexpr int kRowLeftMargin = 2;
constexpr int kCellGap = 8;
constexpr int kHtmlFormat = 6;
// Datatypes of meta properties.
constexpr std::uint32_t kBoolType = 2;
constexpr std::uint32_t kStringType = 6;
constexpr std::uint32_t kDoubleType = 7;
constexpr std::uint32_t kInt64Type = 1001;

using rows::COnDiagramObject;

// Every row of the category and of the categories inside it, headers included.
void collectRows(const rows::CClientDisplayCategory& category, std::vector<COnDiagramObject*>& out) {
    if (category.header() != nullptr) out.push_back(category.header());
    category.allRows(out);
    for (const auto& child : category.children()) {
        if (child->isCategory())
            collectRows(static_cast<const rows::CClientDisplayCategory&>(*child), out);
        else if (COnDiagramObject* row = child->row())
            out.push_back(row);
    }
}

// The top-level property a row of the box's own properties shows; 0 for none.
std::uint32_t topLevelPropertyOf(const rows::RowsArea& area, const COnDiagramObject& row) {
    if (area.root() == nullptr) return 0;
    for (const auto& child : area.root()->children())
        if (child->isProperty() && child->row() == &row)
            return static_cast<const rows::CClientDisplayProperty&>(*child).propertyId;
    return 0;
}

// Whether the cell is the one edited under the id (a property's, or Barker's key mark's).
bool cellMatches(const rows::COnDiagramDisplayedItem& cell, std::uint32_t id) {
    const auto* definition = cell.definition() != nullptr && cell.definition()->isProperty()
                                 ? static_cast<const rows::CClientDisplayProperty*>(cell.definition())
                                 : nullptr;
    if (definition != nullptr) return definition->matchesProperty(id);
    return id != 0 && cellEditId(cell) == id;
}

std::uint32_t metaDatatype(const opf::object* o, std::uint32_t propertyId) {
    if (o == nullptr || o->model() == nullptr) return 0;
    const opf::meta_object* meta = o->model()->meta_model().meta_object(o->type());
    const opf::meta_property* property = meta != nullptr ? meta->property(propertyId) : nullptr;
    return property != nullptr ? property->datatype() : 0;
}

// The box's own properties edited as typed text: the name, and properties
// held as text, numbers or yes/no.
bool editsAsText(const opf::object* o, std::uint32_t propertyId) {
    if (propertyId == kName) return true;
    const std::uint32_t datatype = metaDatatype(o, propertyId);
    return (datatype >= kBoolType && datatype <= kDoubleType) || datatype == kInt64Type;
}

QString refusalOf(const QString& typed, const opf::object* o) {
    return QStringLiteral("\"%1\" was not accepted; \"%2\" keeps its value.")
        .arg(typed, QString::fromStdString(o != nullptr ? opf::object_name(o) : std::string()));
}

// The help line of one key: the key in bold in HTML, a line break before it
// unless the text is still empty.
void helpLine(const TooltipOptions& options, QString& text, const char* key, const QString& help) {
    const bool html = options.format == kHtmlFormat;
    if (!text.isEmpty()) text += html ? QStringLiteral("<br />") : QStringLiteral("\n");
    const QString k = QString::fromLatin1(key);
    text += (html ? QStringLiteral("<b>") + k + QStringLiteral("</b>") : k) + help;
}

bool anyTooltip(const TooltipOptions& o) {
    return o.showDefinition || o.showKeyboard || o.showNote || o.showComment || o.showIncomplete;
}

// --- the kinds ---------------------------------------------------------------------------------

class HeaderProxy final : public COnDiagramObjectProxy {
public:
    HeaderProxy(CnubixObjectComp& box, std::uint32_t type) : COnDiagramObjectProxy(box, Stands::header, type) {}
    bool canEdit() const override { return false; }
    void prepareAt(int, int) override {}
    void prepareFor(std::uint32_t) override {}
    bool commitText(const QString&, QString*) override { return false; }
    opf::object* shownObject() const override { return nullptr; }
    void appendTooltipText(const TooltipOptions& options, QString& text, const opf::object* o) const override {
        auto* header = dynamic_cast<rows::COnDiagramCatHeader*>(row());
        if (!options.showKeyboard || header == nullptr || header->category() == nullptr) return;
        helpLine(options, text, "Enter: ", QStringLiteral("expand/collapse the category"));
        opf::model* m = o != nullptr ? o->model() : nullptr;
        if (m == nullptr && box().modelObject() != nullptr) m = box().modelObject()->model();
        const std::string type = nbx::NBXModel::metaNameObj(m, header->category()->displayedTypeId, 0);
        helpLine(options, text, "Ctrl+Enter: ", QStringLiteral("create new ") + QString::fromStdString(type));
    }
};

class DrawableRowProxy : public COnDiagramObjectProxy {
public:
    DrawableRowProxy(CnubixObjectComp& box, Stands stands, std::uint32_t drawableId)
        : COnDiagramObjectProxy(box, stands, drawableId) {}

    void prepareAt(int x, int /*y*/) override {
        auto* drawable = dynamic_cast<rows::COnDiagramDrawable*>(row());
        if (drawable == nullptr || drawable->category() == nullptr) return;
        // The cells stand on the category's columns, 8 apart; a cell of no width takes none.
        int left = drawable->rect().left() + kRowLeftMargin;
        for (const auto& child : drawable->category()->children()) {
            if (child->isCategory() || child->width <= 0) continue;
            const int right = left + child->width;
            if (x >= left && x <= right) {
                for (const auto& cell : drawable->cells())
                    if (cell->definition() == child.get()) {
                        bindCell(*cell);
                        placeOverCell(left, right);
                    }
                return;
            }
            left = right + kCellGap;
        }
    }

    void prepareFor(std::uint32_t propertyId) override {
        auto* drawable = dynamic_cast<rows::COnDiagramDrawable*>(row());
        if (drawable == nullptr || drawable->category() == nullptr) return;
        for (const auto& cell : drawable->cells()) {
            const rows::CClientDisplayedItem* definition = cell->definition();
            if (definition == nullptr || !cellMatches(*cell, propertyId)) continue;
            bindCell(*cell);
            const int left = drawable->rect().left() + kRowLeftMargin + drawable->category()->cellOffset(definition);
            placeOverCell(left, left + definition->width);
            return;
        }
    }

    bool commitText(const QString& typed, QString* refusal) override {
        COnDiagramObject* r = row();
        opf::object* o = r != nullptr ? r->modelObject() : nullptr;
        if (o == nullptr || editedCell() == nullptr) return false;
        if (editedPropertyId() == kName) return writeObjectName(o, false, typed, refusal);
        return writePropertyText(o, editedPropertyId(), typed, refusal);
    }

    InPlaceEditorSpec editorSpec() const override {
        COnDiagramObject* r = row();
        rows::COnDiagramDisplayedItem* cell = editedCell();
        return cell != nullptr && r != nullptr ? cellEditorSpec(*cell, r->modelObject()) : InPlaceEditorSpec();
    }
    bool commitValue(const InPlaceValue& value, QString* refusal) override {
        COnDiagramObject* r = row();
        rows::COnDiagramDisplayedItem* cell = editedCell();
        if (r == nullptr || cell == nullptr || r->modelObject() == nullptr) return false;
        return commitCell(*cell, r->modelObject(), value, refusal);
    }

    // The row's cells in the order drawn, the properties among them edited in place.
    std::vector<std::uint32_t> editableCells() const {
        std::vector<std::uint32_t> out;
        auto* drawable = dynamic_cast<rows::COnDiagramDrawable*>(row());
        opf::object* o = drawable != nullptr ? drawable->modelObject() : nullptr;
        if (o == nullptr || drawable->category() == nullptr) return out;
        for (const auto& child : drawable->category()->children()) {
            if (child->isCategory() || child->width <= 0) continue;
            for (const auto& cell : drawable->cells())
                if (cell->definition() == child.get() && cellEditsInPlace(*cell, o)) out.push_back(cellEditId(*cell));
        }
        return out;
    }

    std::uint32_t firstEditablePropertyId() const override {
        const std::vector<std::uint32_t> cells = editableCells();
        return cells.empty() ? 0 : cells.front();
    }
    std::uint32_t nextEditablePropertyId(std::uint32_t after) const override {
        const std::vector<std::uint32_t> cells = editableCells();
        if (after == 0) return cells.empty() ? 0 : cells.front();
        const auto at = std::find(cells.begin(), cells.end(), after);
        return at == cells.end() || at + 1 == cells.end() ? 0 : *(at + 1);
    }
    std::uint32_t prevEditablePropertyId(std::uint32_t before) const override {
        const std::vector<std::uint32_t> cells = editableCells();
        if (before == 0) return cells.empty() ? 0 : cells.back();
        const auto at = std::find(cells.begin(), cells.end(), before);
        return at == cells.end() || at == cells.begin() ? 0 : *(at - 1);
    }

    void appendTooltipText(const TooltipOptions& options, QString& text, const opf::object* o) const override {
        CnubixComponent::appendTooltipText(options, text, shownObject() != nullptr ? shownObject() : o);
    }
};

class ColumnRowProxy final : public DrawableRowProxy {
public:
    ColumnRowProxy(CnubixObjectComp& box, std::uint32_t drawableId)
        : DrawableRowProxy(box, Stands::columnRow, drawableId) {}

    void appendTooltipText(const TooltipOptions& options, QString& text, const opf::object* o) const override {
        if (!anyTooltip(options)) return;
        CnubixComponent::appendTooltipText(options, text, shownObject() != nullptr ? shownObject() : o);
        if (!options.showKeyboard) return;
        helpLine(options, text, "Enter: ", QStringLiteral("toggle on-diagram editing mode"));
        helpLine(options, text, "Delete: ", QStringLiteral("delete the selected object(s)"));
        helpLine(options, text, "Ctrl+Enter: ", QStringLiteral("create a new Column"));
        helpLine(options, text, "Up/Down (or Shift+Tab/Tab): ", QStringLiteral("navigate to the previous/next Column"));
        helpLine(options, text, "Ctrl+Up/Down: ", QStringLiteral("move a Column's order up/down"));
        text += options.format == kHtmlFormat ? QStringLiteral("<br />") : QStringLiteral("\n");
        text += QStringLiteral("You can also Drag/Drop Column(s)");
    }

    void collectHighlight(bool on, std::vector<QGraphicsItem*>& redraw, bool recursive) override {
        COnDiagramObjectProxy::collectHighlight(on, redraw, recursive);
        opf::object* column = shownObject();
        if (!recursive || column == nullptr || !nbx::NBXColumnKeys::isTableOrViewColumn(column)) return;
        // The relations the column is a foreign-key column of, and those that
        // migrate it, down the chain of the columns they migrate it into.
        auto* canvas = dynamic_cast<CnubixModel*>(box().scene());
        if (canvas == nullptr) return;
        std::set<const opf::object*> seen;
        std::vector<opf::object*> columns{column};
        while (!columns.empty()) {
            opf::object* c = columns.back();
            columns.pop_back();
            if (!seen.insert(c).second) continue;
            auto* table = dynamic_cast<CnubixObjectComp*>(canvas->componentForModelObject(nbx::NBXObject::ownerTable(c)));
            opf::object* tableDrawable = table != nullptr ? table->drawable() : nullptr;
            if (tableDrawable == nullptr) continue;
            for (links::LinkComponent* link : links::LinkRouting::of(*canvas).linksOn(tableDrawable)) {
                opf::object* relation = link->relation();
                if (relation == nullptr) continue;
                const bool child = c == column && nbx::NBXRelationEdits::isForeignKeyColumnOf(c, relation);
                opf::object* migrated = nbx::NBXRelationEdits::childColumnFromParentColumn(relation, c);
                const bool parent = migrated != nullptr && nbx::NBXRelationEdits::parentTable(relation) ==
                                                              nbx::NBXObject::ownerTable(c);
                if (!child && !parent) continue;
                link->collectHighlight(on, redraw, false);
                if (parent) columns.push_back(migrated);
            }
        }
    }
};

class TopLevelPropertyProxy : public COnDiagramObjectProxy {
public:
    TopLevelPropertyProxy(CnubixObjectComp& box, Stands stands, std::uint32_t propertyId)
        : COnDiagramObjectProxy(box, stands, propertyId) {}
    // The box's own properties give no rollover tip of their own.
    void appendTooltipText(const TooltipOptions&, QString&, const opf::object*) const override {}
    opf::object* shownObject() const override { return box().shownObject(); }

    // The row shows one property of the box's object: the whole row edits it.
    void prepareAt(int, int) override { prepareFor(key()); }
    void prepareFor(std::uint32_t propertyId) override {
        COnDiagramObject* r = row();
        rows::COnDiagramDisplayedItem* shown = cell();
        if (r == nullptr || shown == nullptr || propertyId != key() || !cellEditsInPlace(*shown, box().shownObject()))
            return;
        setEditedProperty(propertyId);
        setText(cellEditorSpec(*shown, box().shownObject()).text);
        placeOverCell(r->rect().left(), r->rect().right());
    }
    bool commitText(const QString& typed, QString* refusal) override {
        InPlaceValue value;
        value.text = typed;
        return commitValue(value, refusal);
    }
    InPlaceEditorSpec editorSpec() const override {
        rows::COnDiagramDisplayedItem* shown = cell();
        return shown != nullptr ? cellEditorSpec(*shown, box().shownObject()) : InPlaceEditorSpec();
    }
    bool commitValue(const InPlaceValue& value, QString* refusal) override {
        opf::object* o = box().shownObject();
        rows::COnDiagramDisplayedItem* shown = cell();
        if (o == nullptr || shown == nullptr || editedPropertyId() != key()) return false;
        return commitCell(*shown, o, value, refusal);
    }
    std::uint32_t firstEditablePropertyId() const override {
        rows::COnDiagramDisplayedItem* shown = cell();
        return shown != nullptr && cellEditsInPlace(*shown, box().shownObject()) ? key() : 0;
    }
    std::uint32_t nextEditablePropertyId(std::uint32_t after) const override {
        return after == 0 ? firstEditablePropertyId() : 0;
    }
    std::uint32_t prevEditablePropertyId(std::uint32_t before) const override {
        return before == 0 ? firstEditablePropertyId() : 0;
    }

private:
    rows::COnDiagramDisplayedItem* cell() const {
        auto* r = dynamic_cast<rows::COnDiagramTopLevelProp*>(row());
        return r != nullptr ? r->cell() : nullptr;
    }
};

// The box's name row: the owner schema before a dot when the diagram shows
// owners, then the name. A click on the owner part edits the owner (a list
// of the model's schemas), anywhere else the name.
class NameRowProxy final : public TopLevelPropertyProxy {
public:
    explicit NameRowProxy(CnubixObjectComp& box) : TopLevelPropertyProxy(box, Stands::name, kName) {}

    void prepareAt(int x, int /*y*/) override {
        COnDiagramObject* r = row();
        if (r == nullptr) return;
        const int prefix = ownerPrefixWidth();
        const bool onOwner = prefix > 0 && x <= r->rect().left() + nameStart() + prefix;
        prepareFor(onOwner ? kSchema : kName);
    }

    void prepareFor(std::uint32_t mode) override {
        COnDiagramObject* r = row();
        opf::object* o = box().shownObject();
        if (r == nullptr || o == nullptr || (mode != kName && mode != kSchema)) return;
        const int prefix = ownerPrefixWidth();
        if (mode == kSchema && prefix == 0) return;
        setEditedProperty(mode);
        const int start = r->rect().left() + nameStart();
        if (mode == kSchema) {
            const opf::object* owner = nbx::NBXObject::referenceProp(o, kSchema);
            setText(QString::fromStdString(owner != nullptr ? opf::object_name(owner) : std::string()));
            placeOverCell(start, start + prefix);
        } else {
            setText(QString::fromStdString(opf::object_name(o)));
            const int nameLeft = start + (prefix > 0 ? prefix + dotWidth() : 0);
            placeOverCell(nameLeft, std::max(nameLeft + 1, r->rect().right()));
        }
    }

    bool commitText(const QString& typed, QString* refusal) override {
        opf::object* o = box().shownObject();
        if (typed.isEmpty() || o == nullptr || o->state() != 0) return true;
        if (editedPropertyId() == kName) return writeObjectName(o, true, typed, refusal);
        if (editedPropertyId() != kSchema) return true;
        const opf::object* current = nbx::NBXObject::referenceProp(o, kSchema);
        const std::string name = typed.toStdString();
        if (current != nullptr && opf::object_name(current) == name) return true;
        opf::object* schema = opf::child_by_name(o->model()->as_object(), name, nbx::meta_type::schema);
        // A name that matches no schema changes nothing.
        if (schema == nullptr || schema == current) return true;
        opf::transaction_object transaction(o->model(), "Change Table Owner");
        if (o->set_property(kSchema, opf::reference_property(schema)) && transaction.commit()) return true;
        if (refusal != nullptr)
            *refusal = QStringLiteral("The owner \"%1\" was not accepted; \"%2\" keeps its owner.")
                           .arg(typed, QString::fromStdString(opf::object_name(o)));
        return false;
    }

    bool commitValue(const InPlaceValue& value, QString* refusal) override { return commitText(value.text, refusal); }

    // The owner is picked from the model's schemas by name.
    InPlaceEditorSpec editorSpec() const override {
        InPlaceEditorSpec spec = COnDiagramObjectProxy::editorSpec();
        const opf::object* o = box().shownObject();
        if (editedPropertyId() != kSchema || o == nullptr || o->model() == nullptr) return spec;
        spec.kind = InPlaceEditorSpec::Kind::list;
        QStringList names;
        for (const opf::object* child : o->model()->as_object()->children())
            if (child->type() == nbx::meta_type::schema && child->state() == 0)
                names << QString::fromStdString(opf::object_name(child));
        names.sort(Qt::CaseInsensitive);
        for (const QString& name : names) {
            if (name == text()) spec.current = static_cast<int>(spec.choices.size());
            spec.choices.push_back({name});
        }
        return spec;
    }

    // The owner (while shown) before the name.
    std::uint32_t firstEditablePropertyId() const override { return ownerPrefixWidth() > 0 ? kSchema : kName; }
    std::uint32_t nextEditablePropertyId(std::uint32_t after) const override {
        if (after == 0) return firstEditablePropertyId();
        return after == kSchema ? kName : 0;
    }
    std::uint32_t prevEditablePropertyId(std::uint32_t before) const override {
        if (before == 0) return kName;
        return before == kName && ownerPrefixWidth() > 0 ? kSchema : 0;
    }

    // The width of the owner's name before the dot; 0 while owners are not shown.
    int ownerPrefixWidth() const {
        const opf::object* o = box().shownObject();
        COnDiagramObject* r = row();
        if (o == nullptr || r == nullptr || !box().displayOptions().displayTableOwner) return 0;
        const opf::object* owner = nbx::NBXObject::referenceProp(o, kSchema);
        if (owner == nullptr) return 0;
        return QFontMetrics(r->font()).horizontalAdvance(QString::fromStdString(opf::object_name(owner)));
    }

private:
    // The name row draws its text 2 in from the row's margin.
    static int nameStart() { return kRowLeftMargin + 2; }
    int dotWidth() const {
        COnDiagramObject* r = row();
        return r != nullptr ? QFontMetrics(r->font()).horizontalAdvance(QLatin1Char('.')) : 0;
    }
};

}  // namespace

rows::RowsArea* rowsAreaOf(const CnubixObjectComp& box) {
    auto* content = dynamic_cast<rows::RowsBoxContent*>(box.content());
    return content != nullptr ? &content->area() : nullptr;
}

// --- the proxy -----------------------------------------------------------------------------------

COnDiagramObjectProxy::COnDiagramObjectProxy(CnubixObjectComp& box, Stands stands, std::uint32_t key)
    : QGraphicsItem(&box), box_(box), controller_(box.controller()), stands_(stands), key_(key) {
    // The proxy only stands in: the pointer's presses and moves reach the box.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setZValue(0.5);
}

COnDiagramObjectProxy::~COnDiagramObjectProxy() {
    // Whoever kept the proxy (the lit row, a gesture) lets go of it.
    if (auto* withRows = dynamic_cast<CnubixTableBaseComp*>(&box_)) withRows->forgetProxy(this);
    if (controller_ != nullptr) controller_->forgetComponent(this);
}

COnDiagramObjectProxy* COnDiagramObjectProxy::of(CnubixObjectComp& box, rows::COnDiagramObject& row) {
    rows::RowsArea* area = rowsAreaOf(box);
    if (area == nullptr) return nullptr;
    Stands stands;
    std::uint32_t key = 0;
    if (dynamic_cast<rows::COnDiagramObjectName*>(&row) != nullptr) {
        stands = Stands::name;
        key = kName;
    } else if (auto* header = dynamic_cast<rows::COnDiagramCatHeader*>(&row)) {
        if (header->category() == nullptr) return nullptr;
        stands = Stands::header;
        key = header->category()->displayedTypeId;
    } else if (dynamic_cast<rows::COnDiagramTopLevelProp*>(&row) != nullptr) {
        stands = Stands::topLevelProperty;
        key = topLevelPropertyOf(*area, row);
    } else if (row.drawable() != nullptr) {
        stands = dynamic_cast<rows::COnDiagramColumn*>(&row) != nullptr ? Stands::columnRow : Stands::drawableRow;
        key = row.drawable()->id();
    } else {
        return nullptr;
    }
    if (COnDiagramObjectProxy* proxy = find(box, stands, key)) return proxy;
    COnDiagramObjectProxy* made = nullptr;
    switch (stands) {
    case Stands::header: made = new HeaderProxy(box, key); break;
    case Stands::drawableRow: made = new DrawableRowProxy(box, Stands::drawableRow, key); break;
    case Stands::columnRow: made = new ColumnRowProxy(box, key); break;
    case Stands::topLevelProperty: made = new TopLevelPropertyProxy(box, Stands::topLevelProperty, key); break;
    case Stands::name: made = new NameRowProxy(box); break;
    }
    made->positionOverRow();
    return made;
}

COnDiagramObject* COnDiagramObjectProxy::row() const {
    rows::RowsArea* area = rowsAreaOf(box_);
    if (area == nullptr || area->root() == nullptr) return nullptr;
    switch (stands_) {
    case Stands::name: return area->nameRow();
    case Stands::header: {
        rows::CClientDisplayCategory* category = area->root()->findCategory(key_);
        return category != nullptr ? category->header() : nullptr;
    }
    case Stands::topLevelProperty:
        for (const auto& child : area->root()->children())
            if (child->isProperty() && static_cast<const rows::CClientDisplayProperty&>(*child).propertyId == key_)
                return child->row();
        return nullptr;
    case Stands::drawableRow:
    case Stands::columnRow: {
        std::vector<COnDiagramObject*> all;
        collectRows(*area->root(), all);
        for (COnDiagramObject* r : all)
            if (r->drawable() != nullptr && r->drawable()->id() == key_) return r;
        return nullptr;
    }
    }
    return nullptr;
}

QFont COnDiagramObjectProxy::font() const {
    COnDiagramObject* r = row();
    return r != nullptr ? r->font() : QFont();
}

void COnDiagramObjectProxy::prepareAt(int, int) {}
void COnDiagramObjectProxy::prepareFor(std::uint32_t) {}

bool COnDiagramObjectProxy::commitText(const QString&, QString*) { return true; }

InPlaceEditorSpec COnDiagramObjectProxy::editorSpec() const {
    InPlaceEditorSpec spec;
    spec.kind = InPlaceEditorSpec::Kind::line;
    spec.text = text_;
    return spec;
}

std::uint32_t COnDiagramObjectProxy::nextEditablePropertyId(std::uint32_t) const { return 0; }
std::uint32_t COnDiagramObjectProxy::prevEditablePropertyId(std::uint32_t) const { return 0; }

COnDiagramObjectProxy* COnDiagramObjectProxy::find(const CnubixObjectComp& box, Stands stands, std::uint32_t key) {
    for (QGraphicsItem* child : box.childItems())
        if (auto* proxy = qgraphicsitem_cast<COnDiagramObjectProxy*>(child);
            proxy != nullptr && proxy->stands_ == stands && proxy->key_ == key)
            return proxy;
    return nullptr;
}

rows::COnDiagramDisplayedItem* COnDiagramObjectProxy::editedCell() const {
    auto* drawable = dynamic_cast<rows::COnDiagramDrawable*>(row());
    if (drawable == nullptr || editedPropertyId_ == 0) return nullptr;
    for (const auto& cell : drawable->cells())
        if (cellMatches(*cell, editedPropertyId_)) return cell.get();
    return nullptr;
}

void COnDiagramObjectProxy::bindCell(rows::COnDiagramDisplayedItem& cell) {
    COnDiagramObject* r = row();
    opf::object* o = r != nullptr ? r->modelObject() : nullptr;
    if (!cellEditsInPlace(cell, o)) return;
    editedPropertyId_ = cellEditId(cell);
    text_ = cellEditorSpec(cell, o).text;
}

void COnDiagramObjectProxy::setRect(const QRectF& rect) {
    if (rect == rect_) return;
    // Within its box, where a row or cell puts it, the proxy changes nothing
    // the scene keeps of the box or of itself (the box's reach is the box's
    // own), so the change repaints straight (see repaintOnViews); anywhere
    // else the scene is told as usual.
    const QRectF box = box_.boundingRect();
    const bool inBox = parentItem() == &box_ && pos().isNull() && box.contains(rect_) && box.contains(rect);
    if (inBox)
        repaintOnViews(*this);
    else
        prepareGeometryChange();
    rect_ = rect;
    if (inBox) repaintOnViews(*this);
}

void COnDiagramObjectProxy::positionOverRow() {
    COnDiagramObject* r = row();
    if (r == nullptr || !r->visible()) {
        setVisible(false);
        return;
    }
    QRectF at = QRectF(box_.mapFromScene(box_.contentToScene(r->rect().topLeft())), QSizeF(r->rect().size()));
    if (r->selected()) at.adjust(-2, -2, 3, 3);
    setRect(at);
    setVisible(true);
}

void COnDiagramObjectProxy::placeOverCell(int left, int right) {
    COnDiagramObject* r = row();
    if (r == nullptr) return;
    const QPointF topLeft = box_.mapFromScene(box_.contentToScene(QPointF(left, r->rect().top())));
    setRect(QRectF(topLeft, QSizeF(std::max(right - left, 1), r->rect().height())));
}

void COnDiagramObjectProxy::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!rollover() || !box_.rolloverHighlighting()) return;
    bool found = false;
    const std::int32_t colour =
        nbx::NBXObject::intProp(box_.drawable(), drawable_prop::rollover_border_color, &found);
    painter->save();
    painter->setPen(QPen(colorFromRef(found ? static_cast<std::uint32_t>(colour) : 0), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect_.adjusted(0, 0, -1, -1));
    painter->restore();
}

opf::object* COnDiagramObjectProxy::shownObject() const {
    COnDiagramObject* r = row();
    opf::object* o = r != nullptr ? r->modelObject() : nullptr;
    return o != nullptr && o->state() == 0 ? o : nullptr;
}

void COnDiagramObjectProxy::appendTooltipText(const TooltipOptions& options, QString& text,
                                              const opf::object* o) const {
    CnubixComponent::appendTooltipText(options, text, o);
}

void COnDiagramObjectProxy::collectHighlight(bool on, std::vector<QGraphicsItem*>& redraw, bool recursive) {
    CnubixComponent::collectHighlight(on, redraw, recursive);
    opf::object* o = shownObject();
    if (!recursive || o == nullptr || (o->type() != kIndex && o->type() != kKeyConstraint)) return;
    // An index or a key lights the rows of its columns, in the boxes of their tables.
    auto* canvas = dynamic_cast<CnubixModel*>(box_.scene());
    if (canvas == nullptr) return;
    std::vector<opf::object*> columns;
    if (o->type() == kIndex) {
        for (const opf::object* member : nbx::NBXIndexEdits::members(o))
            if (opf::object* column = nbx::NBXIndexEdits::memberColumn(member)) columns.push_back(column);
    } else {
        columns = nbx::NBXKeyConstraintMembers::members(o);
    }
    for (opf::object* column : columns) {
        auto* table = dynamic_cast<CnubixObjectComp*>(canvas->componentForModelObject(nbx::NBXObject::ownerTable(column)));
        rows::RowsArea* area = table != nullptr ? rowsAreaOf(*table) : nullptr;
        if (area == nullptr || area->root() == nullptr) continue;
        std::vector<COnDiagramObject*> all;
        collectRows(*area->root(), all);
        for (COnDiagramObject* r : all)
            if (r->modelObject() == column && r->drawable() != nullptr)
                if (COnDiagramObjectProxy* proxy = of(*table, *r)) {
                    proxy->positionOverRow();
                    proxy->collectHighlight(on, redraw, false);
                }
    }
}

// --- where the rows are --------------------------------------------------------------------------

COnDiagramObjectProxy* rowProxyAt(CnubixObjectComp& box, QPointF scenePoint, qreal zoom) {
    rows::RowsArea* area = rowsAreaOf(box);
    if (area == nullptr || zoom <= CnubixObjectComp::kRowsZoomLimit) return nullptr;
    const QPointF local = box.sceneToContent(scenePoint);
    COnDiagramObject* row = area->hitTest(local.toPoint(), zoom, false);
    if (row == nullptr) {
        // The bands of category headers are not rows to the hit test.
        std::vector<COnDiagramObject*> all;
        if (area->root() != nullptr) collectRows(*area->root(), all);
        for (COnDiagramObject* r : all)
            if (dynamic_cast<rows::COnDiagramCatHeader*>(r) != nullptr && r->visible() &&
                r->hitTest(local.toPoint().x(), local.toPoint().y()))
                row = r;
    }
    if (row == nullptr) return nullptr;
    COnDiagramObjectProxy* proxy = COnDiagramObjectProxy::of(box, *row);
    if (proxy != nullptr) proxy->positionOverRow();
    return proxy;
}

void placeRowProxies(CnubixObjectComp& box) {
    for (QGraphicsItem* child : box.childItems())
        if (auto* proxy = qgraphicsitem_cast<COnDiagramObjectProxy*>(child)) proxy->positionOverRow();
}

void rolloverRowAt(CnubixObjectComp& box, QPointF scenePoint, qreal zoom, COnDiagramObjectProxy*& lit) {
    COnDiagramObjectProxy* now = rowProxyAt(box, scenePoint, zoom);
    if (now == lit) return;
    std::vector<QGraphicsItem*> redraw;
    if (lit != nullptr) lit->collectHighlight(false, redraw, true);
    lit = now;
    if (now != nullptr) now->collectHighlight(true, redraw, true);
    for (QGraphicsItem* item : redraw) item->update();
}

// --- names and values ----------------------------------------------------------------------------

bool writePropertyText(opf::object* o, std::uint32_t property, const QString& text, QString* refusal) {
    const std::string value = text.toStdString();
    if (o == nullptr || o->model() == nullptr || o->state() != 0 || value == nbx::NBXObject::stringProp(o, property))
        return true;
    const std::uint32_t datatype = metaDatatype(o, property);
    opf::transaction_object transaction(o->model(),
                                        "Change " + nbx::NBXModel::metaNameProp(o->model(), o->type(), property, 0));
    const nbx::selection alone{o};
    bool written = false;
    if (datatype == kStringType) {
        written = property == kDefinition ? nbx::NBXObject::setRTFDefinition(o, value)
                                          : nbx::NBXObjects::setStringProp(alone, property, value, true, false);
    } else if (editsAsText(o, property) && nbx::NBXPropertyTranslator::instance().translatesAny(o->type(), property)) {
        // A value shown by its text ("NOT NULL") is stored by the value that text stands for.
        written = nbx::NBXObjects::setPropFromTranslatedString(alone, property, value);
    } else if (datatype == kBoolType) {
        written = nbx::NBXObjects::setBoolPropFromString(alone, property, value);
    } else if (editsAsText(o, property)) {
        std::string number = value;
        written = nbx::NBXObjects::setNumericPropFromString(alone, property, number, datatype == kInt64Type,
                                                           nbx::NBXObjects::no_limit, nbx::NBXObjects::no_limit,
                                                           nullptr, 0, 0, nullptr);
    }
    if (written && transaction.commit()) return true;
    if (refusal != nullptr) *refusal = refusalOf(text, o);
    return false;
}

QString nameTransactionName(const opf::object* o, bool boxObject) {
    if (boxObject) return QStringLiteral("Change Table Name");
    const std::string property =
        nbx::NBXModel::metaNameProp(o != nullptr ? o->model() : nullptr, o != nullptr ? o->type() : 0, kName, 0);
    return QStringLiteral("Change ") + QString::fromStdString(property.empty() ? std::string("Name") : property);
}

bool writeObjectName(opf::object* o, bool boxObject, const QString& text, QString* refusal) {
    const std::string name = text.toStdString();
    if (o == nullptr || o->model() == nullptr || o->state() != 0 || name.empty() || name == opf::object_name(o))
        return true;
    opf::transaction_object transaction(o->model(), nameTransactionName(o, boxObject).toStdString());
    const bool written = boxObject ? o->set_property(kName, opf::string_property(name))
                                   : nbx::diagrams::NBXDiagramEdits::rename(o, name);
    if (written && transaction.commit()) return true;
    if (refusal != nullptr)
        *refusal = QStringLiteral("The name \"%1\" was not accepted; \"%2\" keeps its name.")
                       .arg(text, QString::fromStdString(opf::object_name(o)));
    return false;
}

}  // namespace qm::diagram
