#pragma once
// The editor laid over a diagram note on the viewport: a rich-text editor
// over the note's box, starting from the text the note shows. Enter starts
// a new line, Ctrl+Enter commits, Escape cancels, and an edit that ends by
// losing the focus commits, once. The commit is one named change of the
// model (note_commands); a text that did not change writes nothing, and a
// refused one says so. A change that takes the note away ends the editor
// without writing.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <cstdint>
#include <functional>

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::links {
class NoteComponent;
}

namespace qm::diagram::interaction {

class NoteEditor : public QObject {
    Q_OBJECT
public:
    using RefusalHandler = std::function<void(const QString& message)>;
    NoteEditor(CnubixView& view, RefusalHandler refused);
    ~NoteEditor() override;

    // False when the note shows no text of its own or of an object.
    bool start(links::NoteComponent& note);
    bool editing() const { return editor_ != nullptr; }
    QTextEdit* widget() const { return editor_; }
    // The note being edited; null when none (or when it went meanwhile).
    opf::object* editedNote() const;

    void commit();
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close(bool write);

    CnubixView& view_;
    RefusalHandler refused_;
    QPointer<QTextEdit> editor_;
    opf::model* model_ = nullptr;
    std::uint32_t noteId_ = 0;
    bool edited_ = false;
    bool ending_ = false;
};

}  // namespace qm::diagram::interaction
