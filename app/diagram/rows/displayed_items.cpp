#include "displayed_items.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "application/nubix_singleton.h"
#include "core/device_fill.h"
#include "display_tree.h"
#include "drawn_digest.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "laid_out_text.h"
#include "nbx/display_definition.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/script_evaluation.h"
#include "nbx/script_properties.h"
#include "on_diagram_rows.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "row_constants.h"
#include "rows_area.h"
#include "rows_look.h"
#include "rtf/rtf_text_document.h"
#include "sql_render.h"

namespace qm::diagram::rows {

using nbx::diagrams::NBXDisplayDefinition;

namespace {

constexpr int unlimited_width = 2000;
constexpr int key_mark_step = 6;
constexpr int key_icon_height = 16;
constexpr int check_box_size = 16;
constexpr int icon_size = 16;
// A type picture and the gap after it.
constexpr int icon_advance = 18;
// The meta datatypes that choose a kind.
constexpr std::uint32_t datatype_boolean = 2;
constexpr std::uint32_t datatype_object_reference = 8;
constexpr std::uint32_t prop_rtf_note = 651;
constexpr std::uint32_t prop_rtf_definition = 652;
// A view's SQL and the drop script, as their scripts made them.
constexpr std::uint32_t prop_evaluated_create_script = 427;
constexpr std::uint32_t prop_evaluated_drop_script = 428;
constexpr std::uint32_t prop_column_template = 466;
// A key constraint's "Type": 1 for the primary key, else an alternate key.
constexpr std::uint32_t prop_key_constraint_kind = 311;
constexpr std::int16_t key_kind_primary = 1;
// The key pictures are centred as if 15 high: a pixel above the type pictures.
constexpr int key_icon_top = 15;
// Printed, the key pictures are narrower.
constexpr int key_icon_printed_width = 10;

QString qs(const std::string& s) { return QString::fromStdString(s); }

int emptyTextHeight(const QFontMetrics& fm) { return fm.height() + fm.leading(); }

constexpr int user_icon_gap = 2;

// The picture of the row figure's User Defined Icon, as the program keeps
// the model's icons decoded; none for a figure without one, or an icon
// whose data no image format reads.
QImage userIconOf(const COnDiagramObject* row) {
    const opf::object* figure = row != nullptr ? row->drawable() : nullptr;
    const opf::object* icon = figure != nullptr ? nbx::NBXObject::referenceProp(figure, prop_user_defined_icon) : nullptr;
    if (icon == nullptr) return {};
    const QImage* picture = shell::nubixSingleton::instance().userIcon(icon);
    return picture != nullptr ? *picture : QImage();
}

// Only the first statement of a script's output shows, without Wrap Text
// only its first line, without the white space around it.
std::string firstStatement(std::string text, bool wrap) {
    if (!wrap) {
        if (const auto eol = text.find_first_of("\r\n"); eol != std::string::npos) text.erase(eol);
    }
    if (const auto semi = text.find(';'); semi != std::string::npos) text.erase(semi);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A cell's laid-out text for what it read: none for an empty text, else
// the one it keeps (made once, without margin). Answers whether there is one.
bool keepDocumentFor(const std::string& text, std::unique_ptr<QTextDocument>& document) {
    if (text.empty()) {
        document.reset();
        return false;
    }
    if (document == nullptr) {
        document = std::make_unique<QTextDocument>();
        document->setDocumentMargin(0);
    }
    return true;
}

// Draws a laid-out text with its top-left corner at (x, y), cut to `clip`
// (from that corner); the runs without a colour take the painter's pen.
void drawDocumentAt(QPainter& p, const QTextDocument& document, int x, int y, const QRectF& clip) {
    p.save();
    p.translate(x, y);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, p.pen().color());
    context.clip = clip;
    p.setClipRect(context.clip, Qt::IntersectClip);
    document.documentLayout()->draw(&p, context);
    p.restore();
}

}  // namespace

opf::object* COnDiagramDisplayedItem::rowObject() const { return row_ != nullptr ? row_->modelObject() : nullptr; }

void COnDiagramDisplayedItem::setWidth(int width, const QFontMetrics&) { width_ = width; }

void COnDiagramDisplayedItem::addDrawnState(DrawnDigest& digest) const {
    digest.add(width());
    digest.add(width_);
    digest.add(height_);
    digest.add(naturalWidth_);
    digest.add(shownText());
}

// --- the string kind -----------------------------------------------------------------------

COnDiagramDisplayedStringProperty::COnDiagramDisplayedStringProperty(CClientDisplayProperty* definition,
                                                                     COnDiagramObject* row)
    : COnDiagramDisplayedItem(definition, row) {}

const CClientDisplayProperty* COnDiagramDisplayedStringProperty::property() const {
    return static_cast<const CClientDisplayProperty*>(definition_);
}

std::uint32_t COnDiagramDisplayedStringProperty::propertyId() const { return property()->propertyId; }

std::string COnDiagramDisplayedStringProperty::readText() const {
    std::string text;
    if (const opf::object* o = rowObject(); o != nullptr) (void)o->get_property_as_string(propertyId(), text);
    return text;
}

void COnDiagramDisplayedStringProperty::measure(const QFontMetrics& fm, bool force) {
    if (!dirty_ && !force) return;
    text_ = readText();
    if (text_.empty()) {
        // An empty value still leaves a clickable cell.
        width_ = 1;
        height_ = emptyTextHeight(fm);
    } else {
        if (!measuredWith_ || !(*measuredWith_ == fm) || measuredText_ != text_) {
            measuredWidth_ = fm.horizontalAdvance(qs(text_));
            measuredWith_.emplace(fm);
            measuredText_ = text_;
        }
        width_ = measuredWidth_;
        height_ = fm.height();
    }
    textHeight_ = height_;
    userIcon_ = property()->showIcon ? userIconOf(row_) : QImage();
    if (!userIcon_.isNull()) {
        width_ += userIcon_.width() + user_icon_gap;
        height_ = std::max(height_, userIcon_.height());
    } else if (property()->showIcon) {
        width_ += icon_advance;
        height_ = std::max(height_, icon_size);
    }
    shownIcon_ = property()->showIcon && userIcon_.isNull() ? iconIndex() : -1;
    naturalWidth_ = width_;
    dirty_ = false;
}

void COnDiagramDisplayedStringProperty::addDrawnState(DrawnDigest& digest) const {
    COnDiagramDisplayedItem::addDrawnState(digest);
    digest.add(textHeight_);
    digest.add(property()->wrapText);
    digest.add(property()->showIcon);
    digest.add(shownIcon_);
    digest.add(static_cast<std::uint64_t>(userIcon_.cacheKey()));
}

int COnDiagramDisplayedStringProperty::iconIndex() const { return property()->headerIconImage; }

int COnDiagramDisplayedStringProperty::drawIcon(const RowsPaint& paint, int x, int y) const {
    if (!property()->showIcon) return 0;
    if (!userIcon_.isNull()) {
        paint.painter->drawImage(QRect(QPoint(x, y), userIcon_.size()), userIcon_);
        return userIcon_.width() + user_icon_gap;
    }
    const QRect icon(x, y + (height_ - icon_size) / 2, icon_size, icon_size);
    // A cell not measured since Display Icon came on finds its picture now.
    if (const int index = shownIcon_ >= 0 ? shownIcon_ : iconIndex(); index != typeIconIndex_) {
        typeIcon_ = shell::TypeImage(index);
        typeIconIndex_ = index;
    }
    typeIcon_.paint(paint.painter, icon);
    return icon_advance;
}

int COnDiagramDisplayedNameProperty::iconIndex() const {
    const opf::object* o = rowObject();
    if (o == nullptr || o->type() != key_constraint_type) return COnDiagramDisplayedStringProperty::iconIndex();
    return nbx::NBXObject::shortProp(o, prop_key_constraint_kind, 0) == key_kind_primary ? shell::kPrimaryKeyImage
                                                                                          : shell::kAlternateKeyImage;
}

int COnDiagramDisplayedStringProperty::width() const {
    const int cap = property()->maxWidth > 0 ? property()->maxWidth : unlimited_width;
    return std::min(naturalWidth_, cap);
}

void COnDiagramDisplayedStringProperty::setWidth(int width, const QFontMetrics& fm) {
    width_ = width;
    if (!text_.empty() && property()->wrapText) {
        const QRect bounds = fm.boundingRect(QRect(0, 0, std::max(width, 1), 2000), Qt::TextWordWrap, qs(text_));
        height_ = bounds.bottom() + 1;
    }
}

void COnDiagramDisplayedStringProperty::draw(const RowsPaint& paint, int x, int y) {
    QPainter& p = *paint.painter;
    const int left = x;
    x += drawIcon(paint, x, y);
    const int cellWidth = std::max(width() - (x - left), 0);
    const QRect textRect(x, y, cellWidth, height_);
    // Laid out once: a zoom the row was never drawn at draws the glyphs again, no more.
    LaidOutTexts& texts = LaidOutTexts::instance();
    if (property()->wrapText) {
        texts.draw(p, textRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, qs(text_));
    } else if (property()->width < naturalWidth_ && property()->width > 0) {
        texts.draw(p, textRect, Qt::AlignLeft | Qt::AlignVCenter, qs(text_), true);
    } else {
        texts.draw(p, QRect(x, y + (height_ - textHeight_) / 2, cellWidth + 1, textHeight_),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, qs(text_));
    }
    drawnRect_ = QRect(left, y, width(), height_);
}

// --- datatypes -----------------------------------------------------------------------------

std::string COnDiagramDatatypeProperty::readText() const {
    const opf::object* o = rowObject();
    if (o == nullptr) return {};
    if (!NBXDisplayDefinition::isTableOrViewColumn(o->type())) return COnDiagramDisplayedStringProperty::readText();
    return NBXDisplayDefinition::datatypeText(o);
}

// --- check boxes and null options ----------------------------------------------------------

bool COnDiagramCheckboxProperty::asCheckbox() const { return property()->asCheckbox; }

void COnDiagramCheckboxProperty::measure(const QFontMetrics& fm, bool force) {
    if (!asCheckbox()) {
        COnDiagramDisplayedStringProperty::measure(fm, force);
        return;
    }
    if (!dirty_ && !force) return;
    checked_ = nbx::NBXObject::boolProp(rowObject(), propertyId(), false);
    width_ = naturalWidth_ = check_box_size;
    height_ = check_box_size;
    lineHeight_ = emptyTextHeight(fm);
    dirty_ = false;
}

int COnDiagramCheckboxProperty::width() const {
    return asCheckbox() ? check_box_size : COnDiagramDisplayedStringProperty::width();
}

void COnDiagramCheckboxProperty::draw(const RowsPaint& paint, int x, int y) {
    if (!asCheckbox()) {
        COnDiagramDisplayedStringProperty::draw(paint, x, y);
        return;
    }
    QPainter& p = *paint.painter;
    const QRect box(x + 2, y + (lineHeight_ - check_box_size) / 2 + 2, check_box_size - 4, check_box_size - 4);
    drawUnitRectInDevicePixels(p, box, paint.look->textColour, Qt::white);
    if (checked_) {
        p.save();
        p.setPen(paint.look->textColour);
        p.drawLine(box.left() + 2, box.center().y(), box.center().x(), box.bottom() - 2);
        p.drawLine(box.center().x(), box.bottom() - 2, box.right() - 2, box.top() + 2);
        p.restore();
    }
    drawnRect_ = QRect(x, y + (lineHeight_ - check_box_size) / 2, check_box_size, check_box_size);
}

void COnDiagramCheckboxProperty::addDrawnState(DrawnDigest& digest) const {
    COnDiagramDisplayedStringProperty::addDrawnState(digest);
    digest.add(asCheckbox());
    digest.add(lineHeight_);
}

std::string COnDiagramCheckboxProperty::shownText() const {
    if (!asCheckbox()) return text_;
    return checked_ ? "[x]" : "[ ]";
}

void COnDiagramNotNullProperty::measure(const QFontMetrics& fm, bool force) {
    if (!dirty_ && !force) {
        return;
    }
    barker_ = property()->barkerNull;
    if (!barker_) {
        COnDiagramCheckboxProperty::measure(fm, force);
        return;
    }
    text_ = readText() == "NOT NULL" ? "*" : "o";
    width_ = naturalWidth_ = fm.horizontalAdvance(qs(text_));
    height_ = textHeight_ = fm.height();
    dirty_ = false;
}

int COnDiagramNotNullProperty::width() const { return barker_ ? naturalWidth_ : COnDiagramCheckboxProperty::width(); }

void COnDiagramNotNullProperty::draw(const RowsPaint& paint, int x, int y) {
    if (!barker_) {
        COnDiagramCheckboxProperty::draw(paint, x, y);
        return;
    }
    LaidOutTexts::instance().draw(*paint.painter, QRect(x, y, naturalWidth_ + 1, height_),
                                  Qt::AlignLeft | Qt::TextDontClip, qs(text_));
    drawnRect_ = QRect(x, y, naturalWidth_, height_);
}

std::string COnDiagramNotNullProperty::shownText() const {
    return barker_ ? text_ : COnDiagramCheckboxProperty::shownText();
}

// --- script-valued properties ----------------------------------------------------------------

std::string COnDiagramDisplayedSQLStringProperty::readText() const {
    opf::object* o = rowObject();
    if (o == nullptr) return {};
    std::string text = COnDiagramDisplayedStringProperty::readText();
    if (nbx::isTypeScriptProperty(propertyId()) && !text.empty()) {
        // The template comes from the model file: it runs only in the
        // sandboxed evaluator, which writes nothing into the model.
        std::string result;
        std::string error;
        ++evaluations_;
        switch (nbx::evaluatePropertyTemplate(o, propertyId(), text, result, error)) {
        case nbx::NBXEvaluation::evaluated: text = std::move(result); break;
        case nbx::NBXEvaluation::no_engine: break;  // nothing evaluates: the stored text shows
        case nbx::NBXEvaluation::failed:
        case nbx::NBXEvaluation::refused: text.clear(); break;
        }
    }
    return firstStatement(std::move(text), property()->wrapText);
}

// --- rich texts ---------------------------------------------------------------------------------

void COnDiagramDisplayedRTFStringProperty::layoutAt(int width) {
    if (document_ == nullptr) return;
    document_->setTextWidth(std::max(width, 1));
    height_ = static_cast<int>(std::ceil(document_->size().height()));
}

void COnDiagramDisplayedRTFStringProperty::measure(const QFontMetrics& fm, bool force) {
    if (!dirty_ && !force) return;
    text_ = readText();
    dirty_ = false;
    if (!keepDocumentFor(text_, document_)) {
        width_ = naturalWidth_ = 0;
        height_ = textHeight_ = fm.height();
        return;
    }
    document_->setDefaultFont(row_ != nullptr ? row_->font() : QFont());
    rtf::fillTextDocumentFromStored(*document_, text_);
    const int cap = property()->maxWidth > 0 ? property()->maxWidth : unlimited_width;
    layoutAt(cap);
    // As wide as its longest line needs, up to the cap it wraps at.
    naturalWidth_ = std::min(static_cast<int>(std::ceil(document_->idealWidth())), cap);
    width_ = naturalWidth_;
    layoutAt(width_);
    textHeight_ = height_;
}

int COnDiagramDisplayedRTFStringProperty::width() const { return document_ != nullptr ? naturalWidth_ : 0; }

void COnDiagramDisplayedRTFStringProperty::setWidth(int width, const QFontMetrics&) {
    width_ = width;
    layoutAt(width);
}

void COnDiagramDisplayedRTFStringProperty::draw(const RowsPaint& paint, int x, int y) {
    drawnRect_ = QRect(x, y, width(), height_);
    if (document_ != nullptr)
        drawDocumentAt(*paint.painter, *document_, x, y, QRectF(0, 0, std::max(width_, width()), height_));
}

void COnDiagramDisplayedRTFStringProperty::addDrawnState(DrawnDigest& digest) const {
    // The stored text the document is made of, rather than the words it shows.
    digest.add(width());
    digest.add(width_);
    digest.add(height_);
    digest.add(text_);
    digest.add(document_ != nullptr);
}

std::string COnDiagramDisplayedRTFStringProperty::shownText() const {
    return document_ != nullptr ? document_->toPlainText().trimmed().toStdString() : std::string{};
}

// --- SQL text --------------------------------------------------------------------------------

namespace {
// The room the SQL editor leaves after the longest line.
constexpr int sql_right_gap = 5;
}  // namespace

void COnDiagramDisplayedSQLStringProperty::measure(const QFontMetrics& fm, bool force) {
    if (!dirty_ && !force) return;
    text_ = readText();
    dirty_ = false;
    if (!keepDocumentFor(text_, document_)) {
        width_ = naturalWidth_ = 1;
        height_ = textHeight_ = emptyTextHeight(fm);
        return;
    }
    CnubixSqlRenderControl::sqlRenderControl().render(*document_, qs(text_),
                                                      row_ != nullptr ? row_->font() : QFont());
    naturalWidth_ = static_cast<int>(std::ceil(document_->size().width())) + sql_right_gap;
    if (property()->maxWidth > 0) naturalWidth_ = std::min(naturalWidth_, property()->maxWidth);
    width_ = naturalWidth_;
    height_ = textHeight_ = static_cast<int>(std::ceil(document_->size().height()));
}

int COnDiagramDisplayedSQLStringProperty::width() const { return naturalWidth_; }

// The text is not laid out again: a narrower column cuts it.
void COnDiagramDisplayedSQLStringProperty::setWidth(int width, const QFontMetrics&) { width_ = width; }

void COnDiagramDisplayedSQLStringProperty::draw(const RowsPaint& paint, int x, int y) {
    drawnRect_ = QRect(x, y, width_, height_);
    if (document_ != nullptr)
        drawDocumentAt(*paint.painter, *document_, x, y, QRectF(0, 0, width_, std::max(height_ - 1, 0)));
}

// --- templates and references ----------------------------------------------------------------------

namespace {
// The rows watch an object a cell shows something of from the cell's next measure on.
void watchFromRow(const COnDiagramObject* row, opf::object* shown) {
    if (shown != nullptr && row != nullptr && row->area() != nullptr) row->area()->watch(shown);
}
}  // namespace

std::string COnDiagramDomainProperty::readText() const {
    if (const opf::object* o = rowObject()) watchFromRow(row_, nbx::NBXObject::inheritsFromFirst(o));
    return COnDiagramDisplayedStringProperty::readText();
}

int COnDiagramDomainProperty::iconIndex() const {
    const opf::object* o = rowObject();
    if (o == nullptr) return COnDiagramDisplayedStringProperty::iconIndex();
    const opf::object* shown = nbx::NBXObject::inheritsFromFirst(o);
    if (shown == nullptr) shown = o;
    return shell::GetTypeImageIndex(shown->type(), shell::kGenericObjectImage, shown,
                                    static_cast<int>(nbx::NBXModel::notation(o)));
}

opf::object* COnDiagramReferenceProperty::referenced() const {
    const opf::object* o = rowObject();
    return o != nullptr ? nbx::NBXObject::referenceProp(o, propertyId()) : nullptr;
}

std::string COnDiagramReferenceProperty::readText() const {
    opf::object* target = referenced();
    if (target == nullptr) return COnDiagramDisplayedStringProperty::readText();
    // Its rename and its deletion reach the rows from now on.
    watchFromRow(row_, target);
    return nbx::NBXObject::stringProp(target, prop_name);
}

int COnDiagramReferenceProperty::iconIndex() const {
    const opf::object* target = referenced();
    if (target == nullptr) return COnDiagramDisplayedStringProperty::iconIndex();
    return shell::GetTypeImageIndex(target->type(), shell::kGenericObjectImage, target,
                                    static_cast<int>(nbx::NBXModel::notation(target)));
}

// --- key options -------------------------------------------------------------------------------

COnDiagramDisplayedOption::COnDiagramDisplayedOption(CClientDisplayOption* definition, COnDiagramObject* row)
    : COnDiagramDisplayedItem(definition, row) {}

void COnDiagramDisplayedOption::readKeys() {
    const opf::object* column = rowObject();
    const bool isColumn = column != nullptr && NBXDisplayDefinition::isTableOrViewColumn(column->type());
    inPK_ = isColumn && NBXDisplayDefinition::isPK(column);
    inAK_ = isColumn && NBXDisplayDefinition::isAK(column);
    inFK_ = isColumn && NBXDisplayDefinition::isFK(column);
    keysStale_ = false;
}

void COnDiagramKeyIconOption::measure(const QFontMetrics&, bool force) {
    if (!dirty_ && !keysStale_ && !force) return;
    readKeys();
    width_ = naturalWidth_ = key_mark_step * (int(inPK_) + int(inAK_) + int(inFK_));
    height_ = key_icon_height;
    dirty_ = false;
}

void COnDiagramKeyIconOption::draw(const RowsPaint& paint, int x, int y) {
    struct Mark {
        bool present;
        int image;
    };
    const Mark marks[] = {
        {inPK_, shell::kPrimaryKeyImage}, {inAK_, shell::kAlternateKeyImage}, {inFK_, shell::kForeignKeyImage}};
    std::vector<std::pair<int, int>> placed;
    int at = x;
    for (const Mark& m : marks) {
        if (!m.present) continue;
        placed.emplace_back(at, m.image);
        at += key_mark_step;
    }
    const int top = y + (height_ - key_icon_top) / 2;
    const int iconWidth = paint.printing ? key_icon_printed_width : icon_size;
    // From the last to the first, so that the primary key's lies on top.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        paint.painter->drawPixmap(QRect(it->first, top, iconWidth, icon_size),
                                  shell::TypeImage(it->second).pixmap(icon_size, icon_size));
    drawnRect_ = QRect(x, y, width_, height_);
}

std::string COnDiagramKeyIconOption::shownText() const {
    std::string text;
    const auto add = [&text](bool present, const char* mark) {
        if (!present) return;
        if (!text.empty()) text += ',';
        text += mark;
    };
    add(inPK_, "PK");
    add(inAK_, "AK");
    add(inFK_, "FK");
    return text.empty() ? std::string{} : "<" + text + ">";
}

void COnDiagramKeyDesigOption::measure(const QFontMetrics& fm, bool force) {
    if (!dirty_ && !keysStale_ && !force) return;
    readKeys();
    text_.clear();
    if (inPK_) text_ += 'P';
    if (inAK_) text_ += 'U';
    if (inFK_) text_ += 'F';
    width_ = naturalWidth_ = text_.empty() ? 0 : fm.horizontalAdvance(qs(text_));
    height_ = fm.height();
    dirty_ = false;
}

void COnDiagramKeyDesigOption::draw(const RowsPaint& paint, int x, int y) {
    if (!text_.empty())
        LaidOutTexts::instance().draw(*paint.painter, QRect(x, y, width_ + 1, height_),
                                      Qt::AlignLeft | Qt::TextDontClip, qs(text_));
    drawnRect_ = QRect(x, y, width_, height_);
}

void COnDiagramBarkerPKColumnOption::measure(const QFontMetrics& fm, bool force) {
    if (!dirty_ && !keysStale_ && !force) return;
    readKeys();
    text_ = inPK_ ? "#" : "";
    width_ = naturalWidth_ = text_.empty() ? 0 : fm.horizontalAdvance(qs(text_));
    height_ = fm.height();
    dirty_ = false;
}

// --- choosing the kind -------------------------------------------------------------------------

namespace {

// The meta datatype of the displayed property for the row's object type; 0
// when the type has no such property (a plain text cell shows it).
std::uint32_t metaDatatype(const CClientDisplayProperty& property, const COnDiagramObject* row) {
    const opf::object* o = row != nullptr ? row->modelObject() : nullptr;
    opf::model* model = o != nullptr ? o->model() : nullptr;
    if (model == nullptr) return 0;
    const opf::meta_object* meta = model->meta_model().meta_object(o->type());
    const opf::meta_property* prop = meta != nullptr ? meta->property(property.propertyId) : nullptr;
    return prop != nullptr ? prop->datatype() : 0;
}

}  // namespace

std::unique_ptr<COnDiagramDisplayedItem> CreateOnDiagramDisplayedItem(CClientDisplayedItem* definition,
                                                                      COnDiagramObject* row) {
    if (definition == nullptr) return nullptr;
    if (definition->isOption()) {
        auto* option = static_cast<CClientDisplayOption*>(definition);
        switch (option->optionKind) {
        case 1: return std::make_unique<COnDiagramKeyIconOption>(option, row);
        case 2: return std::make_unique<COnDiagramKeyDesigOption>(option, row);
        case 3: return std::make_unique<COnDiagramBarkerPKColumnOption>(option, row);
        default: return nullptr;
        }
    }
    if (!definition->isProperty()) return nullptr;
    auto* property = static_cast<CClientDisplayProperty*>(definition);
    switch (property->propertyId) {
    case prop_name: return std::make_unique<COnDiagramDisplayedNameProperty>(property, row);
    case prop_not_null: return std::make_unique<COnDiagramNotNullProperty>(property, row);
    case prop_datatype: return std::make_unique<COnDiagramDatatypeProperty>(property, row);
    case prop_column_template:
    case prop_template: return std::make_unique<COnDiagramDomainProperty>(property, row);
    case prop_rtf_note:
    case prop_rtf_definition: return std::make_unique<COnDiagramDisplayedRTFStringProperty>(property, row);
    case prop_evaluated_create_script:
    case prop_evaluated_drop_script: return std::make_unique<COnDiagramDisplayedSQLStringProperty>(property, row);
    case prop_datatype_or_template: return std::make_unique<COnDiagramDatatypeOrDomainProperty>(property, row);
    default: break;
    }
    switch (metaDatatype(*property, row)) {
    case datatype_object_reference: return std::make_unique<COnDiagramReferenceProperty>(property, row);
    case datatype_boolean: return std::make_unique<COnDiagramCheckboxProperty>(property, row);
    default: break;
    }
    if (nbx::isTypeScriptProperty(property->propertyId))
        return std::make_unique<COnDiagramDisplayedSQLStringProperty>(property, row);
    if (property->asCheckbox) return std::make_unique<COnDiagramCheckboxProperty>(property, row);
    return std::make_unique<COnDiagramDisplayedStringProperty>(property, row);
}

}  // namespace qm::diagram::rows
