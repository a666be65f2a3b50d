#include "script_statements.h"

#include <cctype>

#include "nbx/database.h"
#include "nbx/database_families.h"

namespace qm::tools {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool identifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool startsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// The cutter's walk over the script: the statement being gathered, the
// line the walk is on and the statements made so far.
class Cutter {
public:
    Cutter(std::string_view script, const ScriptDialect& dialect, int firstLine)
        : s_(script), dialect_(dialect), line_(firstLine) {}

    std::vector<ScriptStatement> run() {
        while (i_ < s_.size()) {
            if (atLineStart_ && lineCommand()) continue;
            step();
        }
        finish(lastTextLine_);
        return std::move(out_);
    }

private:
    // A "DELIMITER x" or "GO" line between statements: handled whole.
    bool lineCommand() {
        atLineStart_ = false;
        const std::size_t end = s_.find('\n', i_);
        const std::size_t stop = end == std::string_view::npos ? s_.size() : end;
        const std::string_view text = trimmed(s_.substr(i_, stop - i_));
        if (dialect_.delimiterCommand && startsWithNoCase(text, "DELIMITER") && text.size() > 9 && blank(text[9]) &&
            !significant_) {
            const std::string_view chosen = trimmed(text.substr(9));
            if (!chosen.empty()) delimiter_ = std::string(chosen);
        } else if (dialect_.goLines && text.size() == 2 && startsWithNoCase(text, "GO")) {
            finish(lastTextLine_);
        } else {
            return false;
        }
        skipTo(stop);
        return true;
    }

    // Past `stop` (a line end or the end), counting the lines passed.
    void skipTo(std::size_t stop) {
        for (; i_ < stop; ++i_) keep(s_[i_]);
        if (i_ < s_.size()) {
            keep(s_[i_]);
            ++i_;
            newLine();
        }
    }

    void newLine() {
        ++line_;
        atLineStart_ = true;
    }

    // A character of the text outside any statement is dropped; inside one it is kept.
    void keep(char c) {
        if (!significant_) return;
        text_.push_back(c);
        if (!blank(c)) lastTextLine_ = line_;
    }

    void begin() {
        if (significant_) return;
        significant_ = true;
        startLine_ = line_;
    }

    void finish(int lastLine) {
        const std::string_view text = trimmed(text_);
        if (significant_ && !text.empty()) out_.push_back({startLine_, lastLine, std::string(text)});
        text_.clear();
        significant_ = false;
    }

    // Copies the text up to and including `close` (or to the end), as part of the statement.
    void copyThrough(std::string_view close, bool escapes) {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (escapes && c == '\\' && i_ + 1 < s_.size()) {
                keep(c);
                ++i_;
                if (s_[i_] == '\n') ++line_;
                keep(s_[i_++]);
                continue;
            }
            if (s_.substr(i_).starts_with(close)) {
                for (char k : close) keep(k);
                i_ += close.size();
                return;
            }
            keep(c);
            ++i_;
            if (c == '\n') ++line_;
        }
    }

    // The tag of a dollar quote starting at the walk's place ("$$", "$body$"); empty when none starts there.
    std::string_view dollarTag() const {
        if (i_ > 0 && identifierChar(s_[i_ - 1])) return {};
        std::size_t j = i_ + 1;
        if (j < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[j])) != 0)) return {};
        while (j < s_.size() && s_[j] != '$' && (identifierChar(s_[j]))) ++j;
        if (j >= s_.size() || s_[j] != '$') return {};
        return s_.substr(i_, j - i_ + 1);
    }

    void step() {
        const std::string_view rest = s_.substr(i_);
        const char c = s_[i_];
        if (significant_ && rest.starts_with(delimiter_)) {
            i_ += delimiter_.size();
            finish(line_);
            return;
        }
        if (rest.starts_with("--")) {
            const std::size_t end = s_.find('\n', i_);
            skipTo(end == std::string_view::npos ? s_.size() : end);
            return;
        }
        if (rest.starts_with("/*")) {
            for (char k : std::string_view("/*")) keep(k);
            i_ += 2;
            copyThrough("*/", false);
            return;
        }
        if (c == '\n') {
            keep(c);
            ++i_;
            newLine();
            return;
        }
        if (blank(c)) {
            keep(c);
            ++i_;
            return;
        }
        begin();
        if (c == '\'' || c == '"' || c == '`') {
            keep(c);
            ++i_;
            const char close[2] = {c, '\0'};
            copyThrough(std::string_view(close, 1), dialect_.backslashEscapes && c != '`');
            return;
        }
        if (c == '$' && dialect_.dollarQuotes) {
            const std::string_view tag = dollarTag();
            if (!tag.empty()) {
                for (char k : tag) keep(k);
                i_ += tag.size();
                copyThrough(tag, false);
                return;
            }
        }
        keep(c);
        ++i_;
    }

    std::string_view s_;
    const ScriptDialect& dialect_;
    std::string delimiter_ = dialect_.delimiter;
    std::size_t i_ = 0;
    int line_;
    int startLine_ = 0;
    // The line of the statement's last character other than a blank.
    int lastTextLine_ = 0;
    bool atLineStart_ = true;
    bool significant_ = false;
    std::string text_;
    std::vector<ScriptStatement> out_;
};

}  // namespace

ScriptDialect ScriptDialect::forDatabase(std::uint32_t kind) {
    ScriptDialect dialect;
    dialect.dollarQuotes = startsWithNoCase(nbx::NBXDatabase::databaseName(kind), "PostgreSQL");
    dialect.backslashEscapes = nbx::NBXDatabaseMySQL::isMySQLDatabase(kind);
    dialect.delimiterCommand = dialect.backslashEscapes;
    // The delimiter of SQL Server's scripts is a line of its own.
    dialect.goLines = nbx::NBXDatabase::statementDelim(kind) == "\\nGO\\n";
    return dialect;
}

std::vector<ScriptStatement> splitScript(std::string_view script, const ScriptDialect& dialect, int firstLine) {
    if (dialect.delimiter.empty()) {
        ScriptDialect withDelimiter = dialect;
        withDelimiter.delimiter = ";";
        return Cutter(script, withDelimiter, firstLine).run();
    }
    return Cutter(script, dialect, firstLine).run();
}

}  // namespace qm::tools
