#pragma once
// The syntax-colouring editor of every page that shows SQL or script text:
// QScintilla with the SQL lexer for a database's SQL and the VBScript lexer
// for templates and scripts, chosen by language name. The bytes it is given
// come back unchanged (line ends included), so what a page shows is what
// the generator wrote. The gutter numbers lines from 1 and carries the line
// marks of an execution (start line, failed and succeeded statements,
// breakpoints). Nothing here knows the model: the editor tells its holder
// by signals that an edit began, that it lost the focus, or that the user
// chose one of the execution entries of its context menu.
//
//   CnubixSQLEdit editor(page);
//   editor.setLanguage(databaseMetaName);   // SQL colouring
//   editor.setScript(generatedBytes);       // not modified afterwards
//   editor.setReadOnly(true);

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QString>

class QMenu;

namespace qm::widgets {

// The marks an execution leaves on lines, by their ids.
enum class LineMark {
    executionStart = 11,   // the line the next execution starts at (one line at a time)
    resultFailed = 12,     // a statement that failed
    resultSucceeded = 13,  // a statement that ran
    breakpoint = 17,       // the execution stops before this line
};

// The commands of the execution entries of the context menu.
namespace sql_edit_command {
inline constexpr int toggleBreakpoint = 45267;
inline constexpr int setStartLine = 1505;
inline constexpr int executionResult = 1506;
inline constexpr int executeFromHere = 1507;
}  // namespace sql_edit_command

class CnubixSQLEdit : public QsciScintilla {
    Q_OBJECT
public:
    // The language of generation templates and scripts; any other name is
    // a database's and colours SQL.
    static constexpr const char* scriptLanguage = "VBscript";

    explicit CnubixSQLEdit(QWidget* parent = nullptr);
    ~CnubixSQLEdit() override;
    CnubixSQLEdit(const CnubixSQLEdit&) = delete;
    CnubixSQLEdit& operator=(const CnubixSQLEdit&) = delete;

    void setLanguage(const QString& name);
    QString language() const { return language_; }

    // Replaces the text by these UTF-8 bytes; the editor is then not
    // modified and has nothing to undo.
    void setScript(const QByteArray& utf8);
    QByteArray script() const;

    // The gutter: line numbers (from 1, as many digits as the text needs)
    // and the line marks.
    void setGutterShown(bool shown);
    bool gutterShown() const { return gutterShown_; }

    void setLineMark(int line, LineMark mark, bool on);
    bool hasLineMark(int line, LineMark mark) const;
    // Moves the execution-start mark to the line (-1: nowhere).
    void setStartLineMark(int line);
    int startLine() const { return startLine_; }
    // Clears the mark from the line through the last one; a line outside
    // the text changes nothing.
    void clearMarkFrom(int line, LineMark mark);
    // The line of the caret.
    int caretLine() const;

    // An execution editor offers the execution entries in its context menu
    // and, unless it asks to always report them, does not report edits.
    void setShowExecutionCommands(bool show) { showExecutionCommands_ = show; }
    bool showsExecutionCommands() const { return showExecutionCommands_; }
    void setAlwaysReportEdits(bool always) { alwaysReportEdits_ = always; }

    // The context menu for the caret's line, as a right click shows it.
    QMenu* createContextMenu(QWidget* parent);

signals:
    // The text became modified by the user.
    void editStarted();
    void focusLost();
    // One of the execution entries (setStartLine, executionResult,
    // executeFromHere) was chosen; the holder acts on it.
    void executionCommand(int commandId);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateGutterWidth();

    QString language_;
    QsciLexer* sqlLexer_ = nullptr;
    QsciLexer* scriptLexer_ = nullptr;
    int startLine_ = -1;
    bool gutterShown_ = true;
    bool showExecutionCommands_ = false;
    bool alwaysReportEdits_ = false;
    bool settingText_ = false;
};

}  // namespace qm::widgets
