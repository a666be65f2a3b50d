#include "rich_edit.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace qm::widgets {
namespace {

const QRegularExpression& addressPattern() {
    static const QRegularExpression pattern(R"((?:(?:https?|ftp|file)://|mailto:|www\.)[^\s<>"]+)",
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Shows the addresses of each line as links while the line is drawn; the
// document's own formats stay as the user made them.
class AddressHighlighter : public QSyntaxHighlighter {
public:
    AddressHighlighter(QTextDocument* document, const QPalette& palette)
        : QSyntaxHighlighter(document), linkColour_(palette.link().color()) {}

protected:
    void highlightBlock(const QString& text) override {
        for (const TextAddress& address : addressesIn(text)) {
            QTextCharFormat link = format(address.start);
            link.setFontUnderline(true);
            link.setForeground(linkColour_);
            setFormat(address.start, address.length, link);
        }
    }

private:
    QColor linkColour_;
};

}  // namespace

std::vector<TextAddress> addressesIn(const QString& line) {
    std::vector<TextAddress> found;
    for (auto match = addressPattern().globalMatch(line); match.hasNext();) {
        const QRegularExpressionMatch next = match.next();
        QString text = next.captured();
        // An address ends before the punctuation that follows it in a sentence.
        while (!text.isEmpty() && QStringLiteral(".,;:!?)]}'").contains(text.back())) text.chop(1);
        if (text.isEmpty()) continue;
        QString href = text;
        if (href.startsWith("www.", Qt::CaseInsensitive)) href.prepend("http://");
        found.push_back({static_cast<int>(next.capturedStart()), static_cast<int>(text.size()), href});
    }
    return found;
}

bool isRichEditOwnKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Delete && event.modifiers() == Qt::NoModifier) return true;
    if (event.modifiers() != Qt::ControlModifier) return false;
    switch (event.key()) {
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Y:
    case Qt::Key_Z: return true;
    default: return false;
    }
}

CnubixRichEditCtrl::CnubixRichEditCtrl(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    new AddressHighlighter(document(), palette());
}

bool CnubixRichEditCtrl::event(QEvent* event) {
    // Claimed before the window's shortcuts see them.
    if (event->type() == QEvent::ShortcutOverride && isRichEditOwnKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void CnubixRichEditCtrl::keyPressEvent(QKeyEvent* event) {
    if (!isRichEditOwnKey(*event)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete: {
        QTextCursor cursor = textCursor();
        if (cursor.hasSelection()) cursor.removeSelectedText();
        setTextCursor(cursor);
        break;
    }
    case Qt::Key_C: copy(); break;
    case Qt::Key_V: paste(); break;
    case Qt::Key_X: cut(); break;
    case Qt::Key_Y: redo(); break;
    case Qt::Key_Z: undo(); break;
    default: break;
    }
    event->accept();
}

QString CnubixRichEditCtrl::linkAt(int position) const {
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid()) return {};
    const int inLine = position - block.position();
    for (const TextAddress& address : addressesIn(block.text()))
        if (inLine >= address.start && inLine < address.start + address.length) return address.href;
    return {};
}

}  // namespace qm::widgets
