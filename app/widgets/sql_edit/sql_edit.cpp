#include "sql_edit.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qscilexersql.h>

#include <QAction>
#include <QColor>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QMenu>
#include <array>

namespace qm::widgets {
namespace {

constexpr int kNumberMargin = 0;
constexpr int kMarkMargin = 1;

// Scintilla's own VBScript lexer, under the language name the system uses.
class VbScriptLexer : public QsciLexer {
public:
    explicit VbScriptLexer(QObject* parent) : QsciLexer(parent) {}
    const char* language() const override { return CnubixSQLEdit::scriptLanguage; }
    const char* lexer() const override { return "vbscript"; }
    // The lexer compares words in lower case.
    const char* keywords(int set) const override {
        if (set != 1) return nullptr;
        return "and as byref byval call case class const dim do each else elseif empty end eqv erase error "
               "exit explicit false for function get goto if imp in is let loop me mod new next not nothing "
               "null on option or preserve private property public redim rem resume select set step stop sub "
               "then to true until wend while with xor";
    }
    QString description(int style) const override {
        switch (style) {
        case 0: return "Default";
        case 1: return "Comment";
        case 2: return "Number";
        case 3: return "Keyword";
        case 4: return "String";
        case 5: return "Preprocessor";
        case 6: return "Operator";
        case 7: return "Identifier";
        case 8: return "Date";
        case 9: return "Unclosed string";
        default: return {};
        }
    }
    QColor defaultColor(int style) const override {
        switch (style) {
        case 1: return QColor(0x00, 0x7f, 0x00);
        case 2: return QColor(0x7f, 0x00, 0x7f);
        case 3: return QColor(0x00, 0x00, 0xff);
        case 4:
        case 9: return QColor(0x80, 0x00, 0x00);
        case 5: return QColor(0x7f, 0x7f, 0x00);
        default: return QsciLexer::defaultColor(style);
        }
    }
};

struct MarkLook {
    LineMark mark;
    QColor fill;
    QsciScintilla::MarkerSymbol symbol;
};
// Rounded rectangles (Scintilla's "round rect") for the execution marks; a red circle for a breakpoint.
const std::array<MarkLook, 4> kMarkLooks{{
    {LineMark::executionStart, QColor(255, 255, 0), QsciScintilla::Rectangle},
    {LineMark::resultFailed, QColor(255, 0, 0), QsciScintilla::Rectangle},
    {LineMark::resultSucceeded, QColor(0, 255, 0), QsciScintilla::Rectangle},
    {LineMark::breakpoint, QColor(160, 0, 0), QsciScintilla::Circle},
}};

int markId(LineMark mark) { return static_cast<int>(mark); }

}  // namespace

CnubixSQLEdit::CnubixSQLEdit(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    sqlLexer_ = new QsciLexerSQL(this);
    sqlLexer_->setDefaultFont(fixed);
    scriptLexer_ = new VbScriptLexer(this);
    scriptLexer_->setDefaultFont(fixed);
    setFont(fixed);
    setMarginType(kNumberMargin, QsciScintilla::NumberMargin);
    setMarginLineNumbers(kNumberMargin, true);
    setMarginType(kMarkMargin, QsciScintilla::SymbolMargin);
    unsigned mask = 0;
    for (const MarkLook& look : kMarkLooks) {
        markerDefine(look.symbol, markId(look.mark));
        setMarkerBackgroundColor(look.fill, markId(look.mark));
        setMarkerForegroundColor(Qt::black, markId(look.mark));
        mask |= 1U << markId(look.mark);
    }
    setMarginMarkerMask(kMarkMargin, static_cast<int>(mask));
    setMarginMarkerMask(kNumberMargin, 0);
    // The selection stays visible while another control has the focus.
    SendScintilla(SCI_HIDESELECTION, 0L);
    setLanguage(scriptLanguage);
    setGutterShown(true);
    connect(this, &QsciScintilla::linesChanged, this, [this] { updateGutterWidth(); });
    connect(this, &QsciScintilla::modificationChanged, this, [this](bool modified) {
        if (modified && !settingText_ && (alwaysReportEdits_ || !showExecutionCommands_)) emit editStarted();
    });
}

CnubixSQLEdit::~CnubixSQLEdit() {
    // The lexers are children of the editor; detach before they go.
    setLexer(nullptr);
}

void CnubixSQLEdit::setLanguage(const QString& name) {
    language_ = name;
    QsciLexer* wanted = name == scriptLanguage ? scriptLexer_ : sqlLexer_;
    if (lexer() != wanted) setLexer(wanted);
}

void CnubixSQLEdit::setScript(const QByteArray& utf8) {
    settingText_ = true;
    // Through the editor's own byte interface: no conversion of line ends.
    const bool readOnly = isReadOnly();
    setReadOnly(false);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_SETTEXT, utf8.constData());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    setReadOnly(readOnly);
    settingText_ = false;
    // The text's lines are new: the old start mark went with them.
    startLine_ = -1;
}

QByteArray CnubixSQLEdit::script() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    QByteArray bytes(static_cast<qsizetype>(length) + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), bytes.data());
    bytes.resize(static_cast<qsizetype>(length));
    return bytes;
}

void CnubixSQLEdit::setGutterShown(bool shown) {
    gutterShown_ = shown;
    updateGutterWidth();
}

void CnubixSQLEdit::updateGutterWidth() {
    if (!gutterShown_) {
        setMarginWidth(kNumberMargin, 0);
        setMarginWidth(kMarkMargin, 0);
        return;
    }
    // As many digits as the last line's number has, at least two.
    const QString digits = QString::number(std::max(lines(), 10));
    setMarginWidth(kNumberMargin, QString(digits.size() + 1, '0'));
    setMarginWidth(kMarkMargin, 14);
}

void CnubixSQLEdit::setLineMark(int line, LineMark mark, bool on) {
    if (line < 0 || line >= lines()) return;
    if (on == hasLineMark(line, mark)) return;
    if (on)
        markerAdd(line, markId(mark));
    else
        markerDelete(line, markId(mark));
}

bool CnubixSQLEdit::hasLineMark(int line, LineMark mark) const {
    if (line < 0 || line >= lines()) return false;
    return (markersAtLine(line) & (1U << markId(mark))) != 0;
}

void CnubixSQLEdit::setStartLineMark(int line) {
    const int old = startLine_;
    startLine_ = line >= 0 && line < lines() ? line : -1;
    if (old != -1) setLineMark(old, LineMark::executionStart, false);
    if (startLine_ != -1) setLineMark(startLine_, LineMark::executionStart, true);
}

void CnubixSQLEdit::clearMarkFrom(int line, LineMark mark) {
    if (line < 0 || line >= lines()) return;
    for (int at = line; at < lines(); ++at) setLineMark(at, mark, false);
    if (mark == LineMark::executionStart && startLine_ >= line) startLine_ = -1;
}

int CnubixSQLEdit::caretLine() const {
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    return line;
}

QMenu* CnubixSQLEdit::createContextMenu(QWidget* parent) {
    QMenu* menu = createStandardContextMenu();
    menu->setParent(parent, menu->windowFlags());
    if (!showExecutionCommands_) return menu;
    menu->addSeparator();
    const int line = caretLine();
    if (line < 0 || line >= lines()) return menu;
    menu->addAction("Toggle Breakpoint", this, [this, line] {
        setLineMark(line, LineMark::breakpoint, !hasLineMark(line, LineMark::breakpoint));
    });
    menu->addAction("Set Execution Starting Line", this,
                    [this] { emit executionCommand(sql_edit_command::setStartLine); });
    menu->addAction("Start Executing From Here", this,
                    [this] { emit executionCommand(sql_edit_command::executeFromHere); });
    if (hasLineMark(line, LineMark::resultSucceeded) || hasLineMark(line, LineMark::resultFailed))
        menu->addAction("Execution Result", this, [this] { emit executionCommand(sql_edit_command::executionResult); });
    return menu;
}

void CnubixSQLEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void CnubixSQLEdit::focusOutEvent(QFocusEvent* event) {
    QsciScintilla::focusOutEvent(event);
    // A context menu of its own takes the focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason) emit focusLost();
}

}  // namespace qm::widgets
