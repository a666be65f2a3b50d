#include "sql_script_editor.h"

#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>
#include <QVBoxLayout>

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
    layout->addWidget(editor_);
}

void SqlScriptEditor::setScript(const QByteArray& utf8) {
    // Through the editor's own byte interface: no conversion of line ends.
    editor_->SendScintilla(QsciScintilla::SCI_CLEARALL);
    editor_->SendScintilla(QsciScintilla::SCI_SETTEXT, utf8.constData());
    editor_->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editor_->SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
}

QByteArray SqlScriptEditor::script() const { return editor_->text().toUtf8(); }

int SqlScriptEditor::lineCount() const { return editor_->lines(); }

}  // namespace qm::tools
