#include "in_place_editor.h"

#include <QAbstractItemView>
#include <QDockWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "core/canvas_model.h"
#include "diagram_controller.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "on_diagram_rows.h"
#include "row_hits.h"
#include "row_proxies.h"
#include "images/icon_set.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_text_document.h"

namespace qm::diagram::interaction {
namespace {

constexpr std::uint32_t kSchema = 54;
constexpr std::int32_t kNormalState = 0;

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
    spec_ = proxy->editorSpec();
    richEdited_ = false;
    if (spec_.kind == InPlaceEditorSpec::Kind::none) return false;
    QWidget* editor = makeEditor(*proxy);
    // The keys reach the editor's inner parts (an editable list's line) first.
    editor->installEventFilter(this);
    for (QWidget* part : editor->findChildren<QWidget*>()) part->installEventFilter(this);
    editor_ = editor;
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    // A check box reached by the pointer flips at once, as a click on it does.
    if (QCheckBox* box = checkBox(); box != nullptr && scenePoint && box->isEnabled()) {
        box->setChecked(!box->isChecked());
        writeCheckState();
    }
    return true;
}

void InPlaceEditor::writeCheckState() {
    COnDiagramObjectProxy* proxy = checkBox() != nullptr ? editedProxy() : nullptr;
    if (proxy == nullptr) return;
    QString refusal;
    ending_ = true;
    const bool written = proxy->commitValue(editedValue(), &refusal);
    ending_ = false;
    if (written) return;
    // Refused: the box shows the model's state again.
    const QSignalBlocker quiet(checkBox());
    checkBox()->setChecked(spec_.checked);
    if (refused_) refused_(refusal);
}

InPlaceValue InPlaceEditor::editedValue() const {
    InPlaceValue value;
    if (QLineEdit* line = lineEdit()) {
        value.text = line->text();
    } else if (QComboBox* combo = comboBox()) {
        value.text = combo->currentText();
        // The entry selected, or else one typed exactly as it reads.
        int at = combo->currentIndex();
        if (at < 0 || combo->itemText(at) != value.text) at = combo->findText(value.text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0 && at < static_cast<int>(spec_.choices.size()))
            value.chosen = spec_.choices[static_cast<std::size_t>(at)];
    } else if (QCheckBox* box = checkBox()) {
        value.checked = box->isChecked();
    } else if (QTextEdit* rich = richEdit()) {
        const rtf::RtfDocument document = rtf::rtfDocumentOf(*rich->document());
        value.rtf = rtf::writeRtf(document);
        value.plain = document.plainText();
        value.richEdited = richEdited_;
    }
    return value;
}

QWidget* InPlaceEditor::makeEditor(COnDiagramObjectProxy& proxy) {
    using Kind = InPlaceEditorSpec::Kind;
    // The row's font at the view's zoom, as the row is drawn.
    QFont font = proxy.font();
    const qreal zoom = view_.magnification() / 100.0;
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * zoom)));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max<qreal>(1, font.pointSizeF() * zoom));
    QRect at = view_.mapFromScene(proxy.mapToScene(proxy.boundingRect())).boundingRect();
    const QFontMetrics metrics(font);
    switch (spec_.kind) {
    case Kind::list:
    case Kind::editableList: {
        auto* combo = new QComboBox(view_.viewport());
        const bool owners = propertyId_ == kSchema && boxObject_;
        combo->setObjectName(owners ? QStringLiteral("inPlaceOwnerList") : QStringLiteral("inPlaceList"));
        combo->setFont(font);
        combo->setEditable(spec_.kind == Kind::editableList);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(10);
        int widest = metrics.horizontalAdvance(spec_.text);
        for (const InPlaceChoice& choice : spec_.choices) {
            if (spec_.withIcons)
                combo->addItem(shell::TypeIcon(choice.objectType, nullptr, 0), choice.text);
            else
                combo->addItem(choice.text);
            widest = std::max(widest, metrics.horizontalAdvance(choice.text));
        }
        combo->setCurrentIndex(spec_.current);
        if (combo->isEditable()) {
            combo->setEditText(spec_.text);
            combo->lineEdit()->selectAll();
        } else {
            // Picking an entry is the choice: it is written at once.
            connect(combo, &QComboBox::activated, this, [this] { close(true, false, false); });
        }
        // As wide as its widest entry and its arrow, over the cell.
        at.translate(-2, -4);
        at.setWidth(std::max(at.width() + 24, widest + (spec_.withIcons ? 52 : 30)));
        at.setHeight(std::max(at.height() + 4, combo->sizeHint().height()));
        combo->setGeometry(at);
        return combo;
    }
    case Kind::checkBox: {
        auto* box = new QCheckBox(view_.viewport());
        box->setObjectName(QStringLiteral("inPlaceCheckBox"));
        box->setChecked(spec_.checked);
        // Each click (or Space) writes the new state.
        connect(box, &QCheckBox::clicked, this, [this] { writeCheckState(); });
        const QSize size = box->sizeHint();
        box->setGeometry(QRect(at.topLeft() + QPoint(1, (at.height() - size.height()) / 2), size));
        return box;
    }
    case Kind::richText: {
        auto* rich = new QTextEdit(view_.viewport());
        rich->setObjectName(QStringLiteral("inPlaceRichText"));
        rich->setFont(font);
        rtf::fillTextDocumentFromStored(*rich->document(), spec_.richText);
        connect(rich, &QTextEdit::textChanged, this, [this] { richEdited_ = true; });
        rich->selectAll();
        at.setWidth(std::max(at.width() + 24, 160));
        at.setHeight(std::max(at.height() + 8, 4 * metrics.lineSpacing()));
        rich->setGeometry(at.translated(-2, -2));
        return rich;
    }
    case Kind::none:
    case Kind::line: break;
    }
    auto* edit = new QLineEdit(view_.viewport());
    edit->setObjectName(QStringLiteral("inPlaceEditor"));
    edit->setFont(font);
    edit->setFrame(true);
    edit->setText(spec_.text);
    edit->selectAll();
    at.setWidth(std::max(at.width() + 24, 80));
    at.setHeight(std::max(at.height() + 4, edit->sizeHint().height()));
    edit->setGeometry(at.translated(-2, -2));
    return edit;
}

bool InPlaceEditor::refusesKey(const QKeyEvent& key) const {
    if (lineEdit() == nullptr || spec_.acceptedCharacters.isEmpty() || key.text().isEmpty()) return false;
    // Control characters (Backspace, Ctrl+ combinations) are never filtered.
    if ((key.modifiers() & Qt::ControlModifier) != 0) return false;
    for (const QChar c : key.text())
        if (c.isPrint() && !spec_.acceptedCharacters.contains(c)) return true;
    return false;
}

void InPlaceEditor::deleteAtCaret(QLineEdit& line) const {
    if (!line.hasSelectedText() && !line.text().isEmpty()) {
        const int caret = line.cursorPosition();
        line.setSelection(caret < line.text().size() ? caret : caret - 1, 1);
    }
    line.del();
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

bool InPlaceEditor::undoTyping() {
    QLineEdit* line = lineEdit();
    if (line == nullptr || !line->isUndoAvailable()) return false;
    line->undo();
    return true;
}

void InPlaceEditor::commit() { close(true, false, false); }
void InPlaceEditor::cancel() { close(false, false, false); }

void InPlaceEditor::close(bool write, bool moveOn, bool backwards) {
    if (editor_ == nullptr || ending_) return;
    ending_ = true;
    QWidget* editor = editor_;
    const InPlaceValue value = editedValue();
    COnDiagramObjectProxy* proxy = write ? editedProxy() : nullptr;
    const std::uint32_t property = propertyId_;
    editor_ = nullptr;
    editor->removeEventFilter(this);
    // The view takes the focus before the editor goes: hidden while it
    // holds the focus, the editor would hand it to the next widget of the
    // window's tab chain, which would repaint to show it and give it back.
    view_.setFocus(Qt::OtherFocusReason);
    editor->hide();
    editor->deleteLater();
    QString refusal;
    // A box or row gone meanwhile takes nothing: there is nothing left to write to.
    const bool written = proxy == nullptr || proxy->commitValue(value, &refusal);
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
    auto* widget = qobject_cast<QWidget*>(watched);
    if (editor_ == nullptr || widget == nullptr || (widget != editor_ && !editor_->isAncestorOf(widget)))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = (key->modifiers() & Qt::ShiftModifier) != 0;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A rich text takes its line breaks; Ctrl+Enter ends it.
            if (richEdit() != nullptr && (key->modifiers() & Qt::ControlModifier) == 0) break;
            close(true, false, false);
            return true;
        case Qt::Key_Escape: close(false, false, false); return true;
        case Qt::Key_F4:
            // The property browser, with the edit left open; after the key.
            QTimer::singleShot(0, this, [] {
                shell::CMainFrame* frame = shell::mainFrame();
                if (QDockWidget* pane = frame != nullptr ? frame->propertyBrowserPane() : nullptr) {
                    pane->show();
                    pane->raise();
                }
            });
            return true;
        case Qt::Key_Tab: close(true, true, shift); return true;
        case Qt::Key_Backtab: close(true, true, true); return true;
        case Qt::Key_Delete:
            if (QLineEdit* line = lineEdit() != nullptr ? lineEdit()
                                  : comboBox() != nullptr ? comboBox()->lineEdit()
                                                          : nullptr) {
                deleteAtCaret(*line);
                return true;
            }
            break;
        default:
            if (refusesKey(*key)) return true;
            break;
        }
    } else if (event->type() == QEvent::ShortcutOverride) {
        // The frame's shortcuts (Delete, Ctrl+Z) stay out of the typing.
        event->accept();
        return false;
    } else if (event->type() == QEvent::FocusOut) {
        // Losing the focus to a popup of the editor itself, or to one of its
        // own parts (an editable list's line), is no end. A list's popup is a
        // window of its own, so the walk goes up across windows: opening the
        // list of an active window hands the focus to the popup's view.
        bool inside = false;
        for (QWidget* now = QApplication::focusWidget(); now != nullptr && !inside; now = now->parentWidget())
            inside = now == editor_;
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !inside) close(true, false, false);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qm::diagram::interaction
