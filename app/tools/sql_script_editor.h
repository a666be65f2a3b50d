#pragma once
// The SQL script editor of the generation pages: QScintilla with the SQL
// lexer, line numbers and UTF-8 text. The text it is given comes back as
// the same bytes, line ends included, so that what is saved or run is what
// the generator wrote.

#include <QByteArray>
#include <QWidget>

class QsciScintilla;

namespace qm::tools {

// The editor's line marks: the execution's start line, a statement that
// failed or ran, a breakpoint.
namespace mark {
inline constexpr int startLine = 11;
inline constexpr int failed = 12;
inline constexpr int succeeded = 13;
inline constexpr int breakpoint = 17;
}  // namespace mark

class SqlScriptEditor : public QWidget {
    Q_OBJECT
public:
    explicit SqlScriptEditor(QWidget* parent = nullptr);

    void setScript(const QByteArray& utf8);
    QByteArray script() const;
    int lineCount() const;
    QsciScintilla* editor() const { return editor_; }

private:
    QsciScintilla* editor_ = nullptr;
};

}  // namespace qm::tools
