#pragma once
// The rich-text editor of in-place edits (a diagram note's text, a rich
// displayed property) and of the diagram's rich-text rendering. Its own
// clipboard and undo keys work inside it even where the main window has
// shortcuts on the same keys: Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Y (redo) and
// Ctrl+Z (undo) act on the editor and go no further; Delete removes the
// selection and nothing when there is none. Addresses in the text (http,
// https, ftp, file, mailto and "www." ones) are shown as links; that is
// how they look, not part of the text the editor holds.

#include <QTextEdit>
#include <vector>

class QKeyEvent;

namespace qm::widgets {

class CnubixRichEditCtrl : public QTextEdit {
    Q_OBJECT
public:
    explicit CnubixRichEditCtrl(QWidget* parent = nullptr);

    // The address shown as a link at the position of the document (the
    // character after it), empty when there is none.
    QString linkAt(int position) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Whether the editor keeps the key for itself.
bool isRichEditOwnKey(const QKeyEvent& event);

// The addresses of a line of text: where each starts and how long it is.
struct TextAddress {
    int start;
    int length;
    QString href;
};
std::vector<TextAddress> addressesIn(const QString& line);

}  // namespace qm::widgets
