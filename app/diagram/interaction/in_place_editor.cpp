#include "in_place_editor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include "core/canvas_model.h"
#include "diagram_controller.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "on_diagram_rows.h"
#include "row_hits.h"
#include "row_proxies.h"

namespace qm::diagram::interaction {
namespace {

constexpr std::uint32_t kName = 1;
constexpr std::uint32_t kSchema = 54;
constexpr std::int32_t kNormalState = 0;

// The schemas of the model by name, as the owner list offers them.
QStringList schemaNames(const opf::model* m) {
    QStringList names;
    if (m == nullptr) return names;
    for (const opf::object* child : const_cast<opf::model*>(m)->as_object()->children())
        if (child->type() == nbx::meta_type::schema && child->state() == kNormalState)
            names << QString::fromStdString(opf::object_name(child));
    names.sort(Qt::CaseInsensitive);
    return names;
}

}  // namespace

InPlaceEditor::InPlaceEditor(CnubixView& view, RefusalHandler refused) : view_(view), refused_(std::move(refused)) {
    // A change of the model (undo and redo too) may take the edited row
    // away: its column deleted, its box hidden or deleted.
    connect(&view_.controller(), &CnubixController::changeEnded, this, &InPlaceEditor::endIfRowGone);
}

void InPlaceEditor::endIfRowGone() {
    if (editor_ == nullptr || ending_) return;
    view_.canvas().layoutPendingBoxes();
    // With its row gone the editor has nothing left to write to: it ends
    // without writing, as a cancel does.
    if (editedProxy() == nullptr) close(false, false, false);
}

InPlaceEditor::~InPlaceEditor() {
    if (editor_ != nullptr) {
        ending_ = true;
        delete editor_;
    }
}

bool InPlaceEditor::start(CnubixObjectComp& box, opf::object* o, std::optional<QPointF> scenePoint,
                          std::uint32_t propertyId, bool fromEnd) {
    if (editor_ != nullptr) commit();
    view_.canvas().layoutPendingBoxes();
    // The row clicked when it shows the object (a property row of the box
    // shows the box's object too), else the row that shows it.
    rows::COnDiagramObject* row = nullptr;
    if (scenePoint)
        if (rows::COnDiagramObject* hit = rowAt(box, *scenePoint, view_.magnification() / 100.0);
            hit != nullptr && o != nullptr && (isNameRow(hit) ? box.shownObject() == o : hit->modelObject() == o))
            row = hit;
    if (row == nullptr) row = rowShowing(box, o);
    opf::object* drawable = view_.canvas().drawableForComponent(&box);
    if (row == nullptr || o == nullptr || o->model() == nullptr || drawable == nullptr) return false;
    COnDiagramObjectProxy* proxy = COnDiagramObjectProxy::of(box, *row);
    if (proxy == nullptr || !proxy->canEdit()) return false;
    // The cell: the one clicked, the one asked for, else the row's first (or last).
    proxy->setEditedProperty(0);
    if (scenePoint) {
        const QPointF at = box.sceneToContent(*scenePoint);
        proxy->prepareAt(qRound(at.x()), qRound(at.y()));
    } else {
        proxy->prepareFor(propertyId != 0 ? propertyId
                          : fromEnd       ? proxy->prevEditablePropertyId(0)
                                          : proxy->firstEditablePropertyId());
    }
    if (proxy->editedPropertyId() == 0) return false;
    boxObject_ = isNameRow(row);
    model_ = o->model();
    objectId_ = o->id();
    boxDrawableId_ = drawable->id();
    propertyId_ = proxy->editedPropertyId();
    proxyStands_ = static_cast<int>(proxy->stands());
    proxyKey_ = proxy->key();
    QWidget* editor = makeEditor(*proxy, o);
    editor->installEventFilter(this);
    editor_ = editor;
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

QWidget* InPlaceEditor::makeEditor(COnDiagramObjectProxy& proxy, opf::object* o) {
    // The row's font at the view's zoom, as the row is drawn.
    QFont font = proxy.font();
    const qreal zoom = view_.magnification() / 100.0;
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * zoom)));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max<qreal>(1, font.pointSizeF() * zoom));
    QRect at = view_.mapFromScene(proxy.mapToScene(proxy.boundingRect())).boundingRect();
    if (propertyId_ == kSchema && boxObject_) {
        auto* combo = new QComboBox(view_.viewport());
        combo->setObjectName(QStringLiteral("inPlaceOwnerList"));
        combo->setFont(font);
        combo->addItems(schemaNames(o->model()));
        combo->setCurrentIndex(combo->findText(proxy.text()));
        combo->setMaxVisibleItems(10);
        // As wide as its widest schema and its arrow, over the owner before the dot.
        int widest = 0;
        const QFontMetrics metrics(font);
        for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
        at.translate(-2, -4);
        at.setWidth(widest + 30);
        at.setHeight(std::max(at.height() + 4, combo->sizeHint().height()));
        combo->setGeometry(at);
        return combo;
    }
    auto* edit = new QLineEdit(view_.viewport());
    edit->setObjectName(QStringLiteral("inPlaceEditor"));
    edit->setFont(font);
    edit->setFrame(true);
    edit->setText(proxy.text());
    edit->selectAll();
    at.setWidth(std::max(at.width() + 24, 80));
    at.setHeight(std::max(at.height() + 4, edit->sizeHint().height()));
    edit->setGeometry(at.translated(-2, -2));
    return edit;
}

opf::object* InPlaceEditor::editedObject() const {
    if (editor_ == nullptr || model_ == nullptr) return nullptr;
    opf::object* o = model_->find_object(objectId_);
    return o != nullptr && o->state() == kNormalState ? o : nullptr;
}

CnubixObjectComp* InPlaceEditor::editedBox() const {
    const opf::object* drawable = model_ != nullptr ? model_->find_object(boxDrawableId_) : nullptr;
    return dynamic_cast<CnubixObjectComp*>(view_.canvas().componentForDrawable(drawable));
}

COnDiagramObjectProxy* InPlaceEditor::editedProxy() const {
    CnubixObjectComp* box = editedObject() != nullptr ? editedBox() : nullptr;
    COnDiagramObjectProxy* proxy =
        box != nullptr
            ? COnDiagramObjectProxy::find(*box, static_cast<COnDiagramObjectProxy::Stands>(proxyStands_), proxyKey_)
            : nullptr;
    // The row may have gone meanwhile: its proxy stays, standing for nothing.
    if (proxy == nullptr || proxy->row() == nullptr) return nullptr;
    proxy->setEditedProperty(propertyId_);
    return proxy;
}

void InPlaceEditor::commit() { close(true, false, false); }
void InPlaceEditor::cancel() { close(false, false, false); }

void InPlaceEditor::close(bool write, bool moveOn, bool backwards) {
    if (editor_ == nullptr || ending_) return;
    ending_ = true;
    QWidget* editor = editor_;
    const QString text = lineEdit() != nullptr ? lineEdit()->text() : comboBox()->currentText();
    COnDiagramObjectProxy* proxy = write ? editedProxy() : nullptr;
    const std::uint32_t property = propertyId_;
    editor_ = nullptr;
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    view_.setFocus(Qt::OtherFocusReason);
    QString refusal;
    // A box or row gone meanwhile takes nothing: there is nothing left to write to.
    const bool written = proxy == nullptr || proxy->commitText(text, &refusal);
    ending_ = false;
    if (!written && refused_) refused_(refusal);
    if (moveOn && written) {
        // The row's next (or previous) editable cell, before the next row.
        opf::object* o = model_ != nullptr ? model_->find_object(objectId_) : nullptr;
        CnubixObjectComp* box = o != nullptr && o->state() == kNormalState ? editedBox() : nullptr;
        COnDiagramObjectProxy* again =
            box != nullptr
                ? COnDiagramObjectProxy::find(*box, static_cast<COnDiagramObjectProxy::Stands>(proxyStands_), proxyKey_)
                : nullptr;
        const std::uint32_t next = again == nullptr ? 0
                                   : backwards      ? again->prevEditablePropertyId(property)
                                                    : again->nextEditablePropertyId(property);
        if (next != 0 && start(*box, o, std::nullopt, next)) return;
    }
    emit finished(moveOn && written, backwards);
}

bool InPlaceEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: close(true, false, false); return true;
        case Qt::Key_Escape: close(false, false, false); return true;
        case Qt::Key_Tab: close(true, true, (key->modifiers() & Qt::ShiftModifier) != 0); return true;
        case Qt::Key_Backtab: close(true, true, true); return true;
        default: break;
        }
    } else if (event->type() == QEvent::ShortcutOverride) {
        // The frame's shortcuts (Delete, Ctrl+Z) stay out of the typing.
        event->accept();
        return false;
    } else if (event->type() == QEvent::FocusOut) {
        // Losing the focus to a popup of the editor itself is no end.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) close(true, false, false);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qm::diagram::interaction
