#include "in_place_editor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "nbx/diagram_edits.h"
#include "nbx/model.h"
#include "on_diagram_rows.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/transaction_object.h"
#include "row_hits.h"

namespace qm::diagram::interaction {
namespace {

constexpr std::uint32_t kName = 1;
constexpr std::int32_t kNormalState = 0;

}  // namespace

InPlaceEditor::InPlaceEditor(CnubixView& view, RefusalHandler refused) : view_(view), refused_(std::move(refused)) {}

InPlaceEditor::~InPlaceEditor() {
    if (editor_ != nullptr) {
        ending_ = true;
        delete editor_;
    }
}

QString InPlaceEditor::transactionName(const opf::object* o, bool boxObject) {
    if (boxObject) return QStringLiteral("Change Table Name");
    const std::string property =
        nbx::NBXModel::metaNameProp(o != nullptr ? o->model() : nullptr, o != nullptr ? o->type() : 0, kName, 0);
    return QStringLiteral("Change ") + QString::fromStdString(property.empty() ? std::string("Name") : property);
}

bool InPlaceEditor::writeName(opf::object* o, bool boxObject, const QString& text, QString* refusal) {
    const std::string name = text.toStdString();
    if (o == nullptr || o->model() == nullptr || o->state() != kNormalState || name.empty() ||
        name == opf::object_name(o))
        return true;
    opf::transaction_object transaction(o->model(), transactionName(o, boxObject).toStdString());
    const bool written = boxObject ? o->set_property(kName, opf::string_property(name))
                                   : nbx::diagrams::NBXDiagramEdits::rename(o, name);
    if (written && transaction.commit()) return true;
    if (refusal != nullptr)
        *refusal = QStringLiteral("The name \"%1\" was not accepted; \"%2\" keeps its name.")
                       .arg(text, QString::fromStdString(opf::object_name(o)));
    return false;
}

bool InPlaceEditor::start(CnubixObjectComp& box, opf::object* o) {
    if (editor_ != nullptr) commit();
    view_.canvas().layoutPendingBoxes();
    rows::COnDiagramObject* row = rowShowing(box, o);
    opf::object* drawable = view_.canvas().drawableForComponent(&box);
    if (row == nullptr || o == nullptr || o->model() == nullptr || drawable == nullptr) return false;
    boxObject_ = isNameRow(row);
    model_ = o->model();
    objectId_ = o->id();
    boxDrawableId_ = drawable->id();
    const QRectF cell = boxObject_ ? rowSceneRect(box, *row) : nameCellSceneRect(box, *row);
    auto* editor = new QLineEdit(view_.viewport());
    editor->setObjectName(QStringLiteral("inPlaceEditor"));
    // The row's font at the view's zoom, as the row is drawn.
    QFont font = row->font();
    const qreal zoom = view_.magnification() / 100.0;
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * zoom)));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max<qreal>(1, font.pointSizeF() * zoom));
    editor->setFont(font);
    editor->setFrame(true);
    editor->setText(QString::fromStdString(opf::object_name(o)));
    editor->selectAll();
    QRect at = view_.mapFromScene(cell).boundingRect();
    at.setWidth(std::max(at.width() + 24, 80));
    at.setHeight(std::max(at.height() + 4, editor->sizeHint().height()));
    editor->setGeometry(at.translated(-2, -2));
    editor->installEventFilter(this);
    editor_ = editor;
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

opf::object* InPlaceEditor::editedObject() const {
    if (editor_ == nullptr || model_ == nullptr) return nullptr;
    opf::object* o = model_->find_object(objectId_);
    return o != nullptr && o->state() == kNormalState ? o : nullptr;
}

void InPlaceEditor::commit() { close(true, false, false); }
void InPlaceEditor::cancel() { close(false, false, false); }

void InPlaceEditor::close(bool write, bool moveOn, bool backwards) {
    if (editor_ == nullptr || ending_) return;
    ending_ = true;
    const QString text = editor_->text();
    opf::object* o = editedObject();
    QLineEdit* editor = editor_;
    editor_ = nullptr;
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    view_.setFocus(Qt::OtherFocusReason);
    QString refusal;
    const bool written = !write || writeName(o, boxObject_, text, &refusal);
    ending_ = false;
    if (!written && refused_) refused_(refusal);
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
