#pragma once
// The SQL script editor of the generation pages: QScintilla with the SQL
// lexer, line numbers and UTF-8 text. The text it is given comes back as
// the same bytes, line ends included, so that what is saved or run is what
// the generator wrote.

#include <QByteArray>
#include <QWidget>

class QsciScintilla;

namespace qm::tools {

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
