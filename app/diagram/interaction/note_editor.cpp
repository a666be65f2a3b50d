#include "note_editor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTextEdit>
#include <algorithm>

#include "core/canvas_model.h"
#include "diagram_commands.h"
#include "diagram_controller.h"
#include "diagram_view.h"
#include "link_components.h"
#include "note_commands.h"
#include "opf/model.h"
#include "opf/object.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_text_document.h"

namespace qm::diagram::interaction {
namespace {

constexpr std::int32_t kLiveNote = 0;

}  // namespace

NoteEditor::NoteEditor(CnubixView& view, RefusalHandler refused) : view_(view), refused_(std::move(refused)) {
    // An undo or a deletion that takes the note away ends the edit, writing nothing.
    connect(&view_.controller(), &CnubixController::changeEnded, this, [this] {
        if (editor_ != nullptr && !ending_ && editedNote() == nullptr) close(false);
    });
}

NoteEditor::~NoteEditor() {
    if (editor_ != nullptr) editor_->deleteLater();
}

opf::object* NoteEditor::editedNote() const {
    if (model_ == nullptr || noteId_ == 0) return nullptr;
    opf::object* note = model_->find_object(noteId_);
    return note != nullptr && note->state() == kLiveNote ? note : nullptr;
}

bool NoteEditor::start(links::NoteComponent& note) {
    opf::object* figure = note.drawable();
    if (figure == nullptr || figure->model() == nullptr || noteTextOf(figure).holder == nullptr) return false;
    if (editor_ != nullptr) close(true);
    model_ = figure->model();
    noteId_ = figure->id();
    edited_ = false;
    auto* edit = new QTextEdit(view_.viewport());
    edit->setObjectName(QStringLiteral("noteEditor"));
    QFont font = edit->font();
    const qreal zoom = view_.magnification() / 100.0;
    if (font.pointSizeF() > 0) font.setPointSizeF(std::max<qreal>(1, font.pointSizeF() * zoom));
    edit->setFont(font);
    rtf::fillTextDocumentFromStored(*edit->document(), storedNoteText(figure));
    edit->selectAll();
    connect(edit, &QTextEdit::textChanged, this, [this] { edited_ = true; });
    // Over the note's box, never smaller than a few lines.
    QRect at = view_.mapFromScene(note.sceneBoundingRect()).boundingRect();
    const QFontMetrics metrics(font);
    at.setWidth(std::max(at.width(), 160));
    at.setHeight(std::max(at.height(), 4 * metrics.lineSpacing()));
    edit->setGeometry(at);
    edit->installEventFilter(this);
    editor_ = edit;
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    return true;
}

void NoteEditor::commit() { close(true); }
void NoteEditor::cancel() { close(false); }

void NoteEditor::close(bool write) {
    if (editor_ == nullptr || ending_) return;
    ending_ = true;
    QTextEdit* edit = editor_;
    const rtf::RtfDocument document = rtf::rtfDocumentOf(*edit->document());
    const bool edited = edited_;
    editor_ = nullptr;
    edit->removeEventFilter(this);
    edit->hide();
    edit->deleteLater();
    view_.setFocus(Qt::OtherFocusReason);
    Refusal refusal;
    opf::object* note = write && edited ? editedNote() : nullptr;
    if (note != nullptr && !writeNoteText(note, rtf::writeRtf(document), document.plainText(), &refusal) &&
        !refusal.message.isEmpty() && refused_)
        refused_(refusal.message);
    noteId_ = 0;
    ending_ = false;
}

bool NoteEditor::eventFilter(QObject* watched, QEvent* event) {
    // A text box deleted with its window (its focus leaves it as it goes) is
    // no text box any more: nothing of it may be read then.
    auto* box = qobject_cast<QTextEdit*>(watched);
    if (box == nullptr || editor_.isNull() || box != editor_.data()) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if ((key->modifiers() & Qt::ControlModifier) == 0) break;
            close(true);
            return true;
        case Qt::Key_Escape: close(false); return true;
        default: break;
        }
    } else if (event->type() == QEvent::ShortcutOverride) {
        // The frame's shortcuts (Delete, Ctrl+Z) stay out of the typing.
        event->accept();
        return false;
    } else if (event->type() == QEvent::FocusOut) {
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) close(true);
    } else if (event->type() == QEvent::Hide) {
        // Its window closes: what was typed is kept.
        close(true);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qm::diagram::interaction
