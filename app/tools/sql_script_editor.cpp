#include "sql_script_editor.h"

#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFontDatabase>
#include <QVBoxLayout>
#include <utility>

namespace qm::tools {

SqlScriptEditor::SqlScriptEditor(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    editor_ = new QsciScintilla(this);
    editor_->setObjectName("sqlScriptEditor");
    // Focus given to the editor goes to its text.
    setFocusProxy(editor_);
    editor_->setUtf8(true);
    auto* lexer = new QsciLexerSQL(editor_);
    lexer->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLexer(lexer);
    editor_->setMarginType(0, QsciScintilla::NumberMargin);
    editor_->setMarginWidth(0, "000000");
    editor_->setMarginLineNumbers(0, true);
    // The execution's marks: the start line's background, a result's square
    // and a breakpoint's circle in a margin of their own.
    editor_->markerDefine(QsciScintilla::Background, mark::startLine);
    editor_->setMarkerBackgroundColor(QColor(255, 255, 0), mark::startLine);
    for (const auto& [number, colour] :
         {std::pair{mark::failed, QColor(255, 0, 0)}, std::pair{mark::succeeded, QColor(0, 255, 0)}}) {
        editor_->markerDefine(QsciScintilla::SmallRectangle, number);
        editor_->setMarkerBackgroundColor(colour, number);
        editor_->setMarkerForegroundColor(colour.darker(), number);
    }
    editor_->markerDefine(QsciScintilla::Circle, mark::breakpoint);
    editor_->setMarkerBackgroundColor(QColor(128, 0, 0), mark::breakpoint);
    editor_->setMarginType(1, QsciScintilla::SymbolMargin);
    editor_->setMarginWidth(1, 14);
    editor_->setMarginMarkerMask(1, (1 << mark::failed) | (1 << mark::succeeded) | (1 << mark::breakpoint));
    editor_->setMarginMarkerMask(0, 0);
    editor_->setMarginSensitivity(1, true);
    layout->addWidget(editor_);
}

void SqlScriptEditor::setScript(const QByteArray& utf8) {
    // Through the editor's own byte interface: no conversion of line ends.
    editor_->SendScintilla(QsciScintilla::SCI_CLEARALL);
    editor_->SendScintilla(QsciScintilla::SCI_SETTEXT, utf8.constData());
    // New lines, pasted ones included, end as the script's lines do.
    editor_->setEolMode(utf8.contains("\r\n") ? QsciScintilla::EolWindows : QsciScintilla::EolUnix);
    editor_->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editor_->SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
}

QByteArray SqlScriptEditor::script() const { return editor_->text().toUtf8(); }

int SqlScriptEditor::lineCount() const { return editor_->lines(); }

}  // namespace qm::tools
