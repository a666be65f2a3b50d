#include "sql_render.h"

#include <Qsci/qscilexersql.h>

#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace qm::diagram::rows {
namespace {

// The editor's keyword set of its SQL language.
constexpr int keyword_set = 1;

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// The end of a quoted part that starts at `at` (the quote itself); a doubled
// quote stands for one inside it; an unclosed one runs to the end.
qsizetype quotedEnd(const QString& text, qsizetype at, QChar quote) {
    qsizetype i = at + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return text.size();
}

QString withLineFeeds(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

}  // namespace

const CnubixSqlRenderControl& CnubixSqlRenderControl::sqlRenderControl() {
    static const CnubixSqlRenderControl control;
    return control;
}

CnubixSqlRenderControl::CnubixSqlRenderControl() {
    // The lexer of the SQL editor gives the words and the looks, so that a
    // box shows SQL as the pages' editors do.
    const QsciLexerSQL lexer;
    const QString words = QString::fromLatin1(lexer.keywords(keyword_set));
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts)) keywords_.insert(word.toLower());
    auto look = [&lexer](int style) { return Look{lexer.defaultColor(style), lexer.defaultFont(style).bold()}; };
    looks_[static_cast<int>(SqlToken::plain)] = Look{QColor(), false};
    looks_[static_cast<int>(SqlToken::keyword)] = look(QsciLexerSQL::Keyword);
    looks_[static_cast<int>(SqlToken::comment)] = look(QsciLexerSQL::Comment);
    looks_[static_cast<int>(SqlToken::string)] = look(QsciLexerSQL::SingleQuotedString);
    looks_[static_cast<int>(SqlToken::quotedName)] = look(QsciLexerSQL::DoubleQuotedString);
    looks_[static_cast<int>(SqlToken::number)] = look(QsciLexerSQL::Number);
}

const CnubixSqlRenderControl::Look& CnubixSqlRenderControl::lookOf(SqlToken token) const {
    return looks_[static_cast<int>(token)];
}

QColor CnubixSqlRenderControl::colourOf(SqlToken token) const { return lookOf(token).colour; }

std::vector<SqlSpan> CnubixSqlRenderControl::tokens(const QString& text) const {
    std::vector<SqlSpan> spans;
    auto add = [&spans](qsizetype start, qsizetype end, SqlToken token) {
        spans.push_back({static_cast<int>(start), static_cast<int>(end - start), token});
    };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == u'-' && next == u'-') {
            qsizetype end = i;
            while (end < n && text[end] != u'\n' && text[end] != u'\r') ++end;
            add(i, end, SqlToken::comment);
            i = end;
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = text.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype end = close < 0 ? n : close + 2;
            add(i, end, SqlToken::comment);
            i = end;
        } else if (c == u'\'' || c == u'"') {
            const qsizetype end = quotedEnd(text, i, c);
            add(i, end, c == u'\'' ? SqlToken::string : SqlToken::quotedName);
            i = end;
        } else if (isWordStart(c)) {
            qsizetype end = i + 1;
            while (end < n && isWordPart(text[end])) ++end;
            if (isKeyword(text.mid(i, end - i))) add(i, end, SqlToken::keyword);
            i = end;
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            qsizetype end = i + 1;
            while (end < n && (text[end].isDigit() || text[end] == u'.')) ++end;
            add(i, end, SqlToken::number);
            i = end;
        } else {
            ++i;
        }
    }
    return spans;
}

void CnubixSqlRenderControl::render(QTextDocument& document, const QString& text, const QFont& font) const {
    const QString lines = withLineFeeds(text);
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    document.setTextWidth(-1);
    document.setPlainText(lines);
    // One paragraph a line: a position in the text is the same in the document.
    QTextCursor cursor(&document);
    for (const SqlSpan& span : tokens(lines)) {
        const Look& look = lookOf(span.token);
        QTextCharFormat format;
        if (look.colour.isValid()) format.setForeground(look.colour);
        if (look.bold) format.setFontWeight(QFont::Bold);
        cursor.setPosition(span.start);
        cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}

}  // namespace qm::diagram::rows
