#pragma once
// SQL text inside a box as the SQL editor shows it: the words of the SQL
// editor's language (its lexer's keywords) and its comments, strings,
// quoted names and numbers in that editor's colours, laid out line by line
// in the row's font and never wrapped. One render control serves every
// diagram; it is made on first use and keeps the keyword list for the life
// of the process, so a cell's measure only splits its text into words.

#include <QColor>
#include <QSet>
#include <QString>
#include <vector>

class QFont;
class QTextDocument;

namespace qm::diagram::rows {

enum class SqlToken { plain, keyword, comment, string, quotedName, number };

struct SqlSpan {
    int start = 0;
    int length = 0;
    SqlToken token = SqlToken::plain;
};

class CnubixSqlRenderControl {
public:
    // The one control, made when the first SQL cell is measured.
    static const CnubixSqlRenderControl& sqlRenderControl();

    // The coloured parts of the text, in order; plain text between them is
    // left out. Line ends are those of the text as given.
    std::vector<SqlSpan> tokens(const QString& text) const;
    // Lays the text out into the document: line ends kept (CR LF and a lone
    // CR count as one), no wrapping, no margin, each part in its colour and,
    // where the editor's style is bold, in bold.
    void render(QTextDocument& document, const QString& text, const QFont& font) const;

    QColor colourOf(SqlToken token) const;
    bool isKeyword(const QString& word) const { return keywords_.contains(word.toLower()); }

private:
    CnubixSqlRenderControl();
    struct Look {
        QColor colour;
        bool bold = false;
    };
    const Look& lookOf(SqlToken token) const;

    QSet<QString> keywords_;
    Look looks_[6];
};

}  // namespace qm::diagram::rows
