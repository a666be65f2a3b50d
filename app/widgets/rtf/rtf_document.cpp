#include "rtf_document.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm::rtf {
namespace {

// Nesting deeper than this is a damaged or hostile text, not a document.
constexpr std::size_t maxDepth = 512;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next code point of UTF-8 text; a broken sequence gives U+FFFD and
// moves on one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    char32_t c = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        c = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0x80) {
        ++at;
        return 0xFFFD;
    }
    if (at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    at += length;
    return c;
}

// Windows code page 1252, the program's ANSI code page, for \'hh.
char32_t fromCp1252(unsigned char byte) {
    static constexpr std::array<char32_t, 32> high = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0) return high[byte - 0x80];
    return byte;
}

void writeUnicode(std::string& out, char32_t c) {
    auto one = [&out](std::uint32_t unit) {
        const int value = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
        out += "\\u" + std::to_string(value) + "?";
    };
    if (c > 0xFFFF) {
        const char32_t v = c - 0x10000;
        one(0xD800 + (v >> 10));
        one(0xDC00 + (v & 0x3FF));
    } else {
        one(c);
    }
}

void writeText(std::string& out, std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const char32_t c = nextCodePoint(text, at);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '{': out += "\\{"; break;
        case '}': out += "\\}"; break;
        case '\t': out += "\\tab "; break;
        case '\n': out += "\\line "; break;
        case '\r': break;
        default:
            if (c >= 0x20 && c < 0x7F)
                out += static_cast<char>(c);
            else if (c >= 0x20)
                writeUnicode(out, c);
        }
    }
}

const char* alignmentWord(RtfAlignment alignment) {
    switch (alignment) {
    case RtfAlignment::center: return "\\qc";
    case RtfAlignment::right: return "\\qr";
    case RtfAlignment::justify: return "\\qj";
    case RtfAlignment::left: break;
    }
    return "";
}

// --- reading ---------------------------------------------------------------------------------

struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::int32_t colour = -1;
    std::string font;
    int halfPoints = 0;
    bool skip = false;  // a destination whose text is not the document's
    bool colourTable = false;
    bool fontTable = false;  // inside the font table, where a font's name is read
    int unicodeSkip = 1;
};

bool isSkippedDestination(std::string_view word) {
    static constexpr std::array<std::string_view, 24> words = {"fonttbl",
                                                               "colortbl",
                                                               "stylesheet",
                                                               "info",
                                                               "pict",
                                                               "object",
                                                               "header",
                                                               "footer",
                                                               "headerl",
                                                               "headerr",
                                                               "footerl",
                                                               "footerr",
                                                               "listtable",
                                                               "listoverridetable",
                                                               "generator",
                                                               "themedata",
                                                               "colorschememapping",
                                                               "datastore",
                                                               "latentstyles",
                                                               "rsidtbl",
                                                               "xmlnstbl",
                                                               "mmathPr",
                                                               "pntext",
                                                               "listtext"};
    for (std::string_view w : words)
        if (w == word) return true;
    return false;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    RtfDocument read(std::string* reason) {
        groups_.push_back({});
        while (at_ < text_.size() && failure_.empty()) step();
        if (failure_.empty() && depth_ != 0) failure_ = "the text ends inside a group";
        if (started_ || !paragraph_.runs.empty()) endParagraph();
        if (reason != nullptr) *reason = failure_;
        return std::move(document_);
    }

private:
    GroupState& state() { return groups_.back(); }

    void step() {
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            if (++depth_ > maxDepth) {
                failure_ = "groups nest too deep";
                return;
            }
            groups_.push_back(state());
            return;
        }
        if (c == '}') {
            ++at_;
            if (depth_ == 0) {
                failure_ = "a group closes that was not opened";
                return;
            }
            --depth_;
            groups_.pop_back();
            // The document's own group is closed: what follows is not its text.
            if (depth_ == 0) at_ = text_.size();
            return;
        }
        if (c == '\\') {
            controlSymbolOrWord();
            return;
        }
        ++at_;
        if (c == '\r' || c == '\n') return;
        text(static_cast<unsigned char>(c));
    }

    void text(unsigned char byte) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (state().fontTable) {
            // An entry's name ends with a semicolon.
            if (byte == ';') {
                const std::size_t first = fontName_.find_first_not_of(' ');
                fonts_[fontNumber_] = first == std::string::npos ? std::string() : fontName_.substr(first);
                fontName_.clear();
            } else {
                appendUtf8(fontName_, byte < 0x80 ? char32_t{byte} : fromCp1252(byte));
            }
            return;
        }
        if (state().colourTable) {
            // Each entry ends with a semicolon; an entry without a colour is the reader's own.
            if (byte == ';') {
                colours_.push_back(entryHasColour_ ? entry_ : -1);
                entry_ = 0;
                entryHasColour_ = false;
            }
            return;
        }
        if (state().skip) return;
        // Raw bytes of the text are in the document's code page.
        appendChar(byte < 0x80 ? char32_t{byte} : fromCp1252(byte));
    }

    void appendChar(char32_t c) {
        if (state().skip) return;
        std::string piece;
        appendUtf8(piece, c);
        append(piece);
    }

    void append(const std::string& piece) {
        started_ = true;
        const GroupState& s = state();
        if (paragraph_.runs.empty() || paragraph_.runs.back().bold != s.bold ||
            paragraph_.runs.back().italic != s.italic || paragraph_.runs.back().underline != s.underline ||
            paragraph_.runs.back().colour != s.colour || paragraph_.runs.back().font != s.font ||
            paragraph_.runs.back().halfPoints != s.halfPoints)
            paragraph_.runs.push_back({"", s.bold, s.italic, s.underline, s.colour, s.font, s.halfPoints});
        paragraph_.runs.back().text += piece;
    }

    void endParagraph() {
        document_.paragraphs.push_back(paragraph_);
        paragraph_.runs.clear();
        started_ = false;
    }

    void controlSymbolOrWord() {
        ++at_;  // the backslash
        if (at_ >= text_.size()) {
            failure_ = "the text ends after a backslash";
            return;
        }
        const char c = text_[at_];
        if (!isLetter(c)) {
            ++at_;
            switch (c) {
            case '\\':
            case '{':
            case '}': skippable(static_cast<unsigned char>(c)); return;
            case '~': skippableChar(0x00A0); return;
            case '_': skippableChar('-'); return;
            case '*':
                // A font's ignorable parts (its panose, its other names) are not its name.
                state().fontTable = false;
                state().skip = state().skip || ignorableNext();
                return;
            case '\'': hexByte(); return;
            case '\r':
            case '\n':
                if (!state().skip) endParagraph();
                return;
            default: return;  // \- and the other symbols carry no text
            }
        }
        std::size_t begin = at_;
        while (at_ < text_.size() && isLetter(text_[at_]) && at_ - begin < 32) ++at_;
        const std::string_view word = text_.substr(begin, at_ - begin);
        bool hasParameter = false;
        long parameter = 0;
        bool negative = false;
        if (at_ < text_.size() && text_[at_] == '-') {
            negative = true;
            ++at_;
        }
        begin = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            // Parameters are 16-bit in RTF; longer digit runs are cut at that size.
            if (at_ - begin < 10) parameter = parameter * 10 + (text_[at_] - '0');
            hasParameter = true;
            ++at_;
        }
        if (negative) parameter = -parameter;
        if (at_ < text_.size() && text_[at_] == ' ') ++at_;
        controlWord(word, hasParameter, parameter);
    }

    // What follows \*: a destination this reader does not know is skipped.
    bool ignorableNext() const {
        std::size_t next = at_;
        while (next < text_.size() && (text_[next] == '\r' || text_[next] == '\n')) ++next;
        if (next + 1 >= text_.size() || text_[next] != '\\') return true;
        std::size_t end = next + 1;
        while (end < text_.size() && isLetter(text_[end])) ++end;
        const std::string_view word = text_.substr(next + 1, end - next - 1);
        // The old-style bullet definition is read (its level says "bullet");
        // every other ignorable destination is passed over.
        return word != "pn";
    }

    void hexByte() {
        if (at_ + 2 > text_.size()) {
            failure_ = "the text ends inside a character code";
            at_ = text_.size();
            return;
        }
        const int high = hexValue(text_[at_]);
        const int low = hexValue(text_[at_ + 1]);
        at_ += 2;
        if (high < 0 || low < 0) return;
        const auto byte = static_cast<unsigned char>(high * 16 + low);
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (!state().skip) appendChar(fromCp1252(byte));
    }

    void skippable(unsigned char c) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (!state().skip) appendChar(c);
    }
    void skippableChar(char32_t c) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        appendChar(c);
    }

    void unicode(long value) {
        char32_t c = static_cast<char32_t>(value < 0 ? value + 65536 : value) & 0xFFFF;
        pendingSkip_ = state().unicodeSkip;
        if (c >= 0xD800 && c < 0xDC00) {
            highSurrogate_ = c;
            return;
        }
        if (c >= 0xDC00 && c < 0xE000) {
            if (highSurrogate_ == 0) return;
            c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
        }
        highSurrogate_ = 0;
        if (!state().skip) appendChar(c);
    }

    void controlWord(std::string_view word, bool hasParameter, long parameter) {
        GroupState& s = state();
        const bool on = !hasParameter || parameter != 0;
        if (word == "u") {
            unicode(parameter);
            return;
        }
        pendingSkip_ = 0;
        if (word == "fonttbl") {
            s.skip = true;
            s.fontTable = true;
            return;
        }
        if (s.fontTable) {
            if (word == "f" && hasParameter) {
                fontNumber_ = parameter;
                fontName_.clear();
            } else if (word == "falt" || word == "fname") {
                s.fontTable = false;
            }
            return;
        }
        if (word == "deff" && hasParameter) {
            defaultFont_ = parameter;
            return;
        }
        if (word == "colortbl") {
            s.skip = true;
            s.colourTable = true;
            colours_.clear();
            return;
        }
        if (s.colourTable) {
            const std::int32_t part = static_cast<std::int32_t>(parameter < 0 ? 0 : parameter > 255 ? 255 : parameter);
            if (word == "red") entry_ = (entry_ & 0x00FFFF) | (part << 16);
            if (word == "green") entry_ = (entry_ & 0xFF00FF) | (part << 8);
            if (word == "blue") entry_ = (entry_ & 0xFFFF00) | part;
            if (word == "red" || word == "green" || word == "blue") entryHasColour_ = true;
            return;
        }
        if (isSkippedDestination(word)) {
            if (word == "pntext" || word == "listtext") paragraph_.bullet = true;
            s.skip = true;
            return;
        }
        if (word == "pn") {
            s.skip = true;  // its texts are the bullet's, not the document's
            return;
        }
        if (word == "pnlvlblt" || (word == "ls" && hasParameter)) {
            paragraph_.bullet = true;
            started_ = true;
            return;
        }
        if (s.skip) return;
        if (word == "par") {
            endParagraph();
        } else if (word == "pard") {
            paragraph_.alignment = RtfAlignment::left;
            paragraph_.bullet = false;
            started_ = true;
        } else if (word == "ql") {
            paragraph_.alignment = RtfAlignment::left;
        } else if (word == "qc") {
            paragraph_.alignment = RtfAlignment::center;
        } else if (word == "qr") {
            paragraph_.alignment = RtfAlignment::right;
        } else if (word == "qj") {
            paragraph_.alignment = RtfAlignment::justify;
        } else if (word == "b") {
            s.bold = on;
        } else if (word == "i") {
            s.italic = on;
        } else if (word == "ul") {
            s.underline = on;
        } else if (word == "ulnone") {
            s.underline = false;
        } else if (word == "plain") {
            s.bold = s.italic = s.underline = false;
            s.colour = -1;
            s.font.clear();
            s.halfPoints = 0;
        } else if (word == "f" && hasParameter) {
            // The document's default font, or one the table lacks, is the reader's own.
            const auto found = fonts_.find(parameter);
            s.font = parameter == defaultFont_ || found == fonts_.end() ? std::string() : found->second;
        } else if (word == "fs" && hasParameter) {
            s.halfPoints = parameter > 0 && parameter <= 3276 ? static_cast<int>(parameter) : 0;
        } else if (word == "cf") {
            // A colour the table does not have is the reader's own.
            const bool known = hasParameter && parameter >= 0 && static_cast<std::size_t>(parameter) < colours_.size();
            s.colour = known ? colours_[static_cast<std::size_t>(parameter)] : -1;
        } else if (word == "uc") {
            s.unicodeSkip = parameter < 0 ? 0 : static_cast<int>(parameter > 8 ? 8 : parameter);
        } else if (word == "line") {
            appendChar('\n');
        } else if (word == "tab") {
            appendChar('\t');
        } else if (word == "emdash") {
            appendChar(0x2014);
        } else if (word == "endash") {
            appendChar(0x2013);
        } else if (word == "bullet") {
            appendChar(0x2022);
        } else if (word == "lquote") {
            appendChar(0x2018);
        } else if (word == "rquote") {
            appendChar(0x2019);
        } else if (word == "ldblquote") {
            appendChar(0x201C);
        } else if (word == "rdblquote") {
            appendChar(0x201D);
        }
        // Every other word (backgrounds, spacing) does not change the text.
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static int hexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t depth_ = 0;
    std::vector<GroupState> groups_;
    RtfDocument document_;
    RtfParagraph paragraph_;
    bool started_ = false;
    int pendingSkip_ = 0;
    char32_t highSurrogate_ = 0;
    std::string failure_;
    std::vector<std::int32_t> colours_;
    std::map<long, std::string> fonts_;
    long fontNumber_ = 0;
    long defaultFont_ = 0;
    std::string fontName_;
    std::int32_t entry_ = 0;
    bool entryHasColour_ = false;
};

}  // namespace

std::string RtfParagraph::text() const {
    std::string out;
    for (const RtfRun& run : runs) out += run.text;
    return out;
}

std::string RtfDocument::plainText() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i != 0) out += '\n';
        out += paragraphs[i].text();
    }
    return out;
}

bool looksLikeRtf(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\r' || text[at] == '\n' || text[at] == '\t')) ++at;
    return text.compare(at, 5, "{\\rtf") == 0;
}

std::string writeRtf(const RtfDocument& document) {
    // The fonts of the runs, in the order they first appear, after the
    // default font (0) and the bullets' font (1).
    std::vector<std::string> fonts;
    for (const RtfParagraph& paragraph : document.paragraphs)
        for (const RtfRun& run : paragraph.runs)
            if (!run.font.empty() && std::find(fonts.begin(), fonts.end(), run.font) == fonts.end())
                fonts.push_back(run.font);
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset2 Symbol;}";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i + 2) + "\\fnil ";
        writeText(out, fonts[i]);
        out += ";}";
    }
    out += "}\n";
    const auto fontIndex = [&fonts](const std::string& font) {
        return font.empty() ? 0 : static_cast<int>(std::find(fonts.begin(), fonts.end(), font) - fonts.begin()) + 2;
    };
    // The colours of the runs, in the order they first appear; entry 0 is
    // the reader's own colour.
    std::vector<std::int32_t> colours;
    for (const RtfParagraph& paragraph : document.paragraphs)
        for (const RtfRun& run : paragraph.runs)
            if (run.colour >= 0 && std::find(colours.begin(), colours.end(), run.colour) == colours.end())
                colours.push_back(run.colour);
    if (!colours.empty()) {
        out += "{\\colortbl ;";
        for (std::int32_t colour : colours)
            out += "\\red" + std::to_string((colour >> 16) & 0xFF) + "\\green" + std::to_string((colour >> 8) & 0xFF) +
                   "\\blue" + std::to_string(colour & 0xFF) + ";";
        out += "}\n";
    }
    const auto colourIndex = [&colours](std::int32_t colour) {
        return colour < 0 ? 0 : static_cast<int>(std::find(colours.begin(), colours.end(), colour) - colours.begin()) + 1;
    };
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        const RtfParagraph& paragraph = document.paragraphs[i];
        out += "\\pard";
        out += alignmentWord(paragraph.alignment);
        if (paragraph.bullet)
            out += "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li360";
        out += "\\plain\\f0 ";
        bool bold = false;
        bool italic = false;
        bool underline = false;
        std::int32_t colour = -1;
        std::string font;
        int halfPoints = 0;
        for (const RtfRun& run : paragraph.runs) {
            if (run.text.empty()) continue;
            std::string words;
            if (run.bold != bold) words += run.bold ? "\\b" : "\\b0";
            if (run.italic != italic) words += run.italic ? "\\i" : "\\i0";
            if (run.underline != underline) words += run.underline ? "\\ul" : "\\ulnone";
            if (run.colour != colour) words += "\\cf" + std::to_string(colourIndex(run.colour));
            if (run.font != font) words += "\\f" + std::to_string(fontIndex(run.font));
            // Back to the reader's own size only through \plain.
            if (run.halfPoints != halfPoints && run.halfPoints > 0) words += "\\fs" + std::to_string(run.halfPoints);
            if (run.halfPoints != halfPoints && run.halfPoints == 0) {
                words = "\\plain\\f" + std::to_string(fontIndex(run.font));
                if (run.bold) words += "\\b";
                if (run.italic) words += "\\i";
                if (run.underline) words += "\\ul";
                if (run.colour >= 0) words += "\\cf" + std::to_string(colourIndex(run.colour));
            }
            if (!words.empty()) out += words + " ";
            bold = run.bold;
            italic = run.italic;
            underline = run.underline;
            colour = run.colour;
            font = run.font;
            halfPoints = run.halfPoints;
            writeText(out, run.text);
        }
        if (i + 1 < document.paragraphs.size()) out += "\\par\n";
    }
    out += "}\n";
    return out;
}

RtfDocument readRtf(const std::string& rtf, std::string* reason) {
    if (!looksLikeRtf(rtf)) {
        if (reason != nullptr) *reason = "the text is not RTF";
        return {};
    }
    return Reader(rtf).read(reason);
}

}  // namespace qm::rtf
