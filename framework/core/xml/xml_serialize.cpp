// Writing the tree as text. Model files written by earlier versions of the
// program came from the XML library's pretty-printer, and saving an unchanged
// model must give the same bytes, so this writes exactly that layout:
//
// - the declaration <?xml version="1.0" encoding="UTF-8" standalone="no" ?>,
//   then every start tag on a new line, indented two spaces per level, and a
//   line end after the document element;
// - texts and CDATA sections exactly where they stand, never indented; an
//   element whose content wrote no line end of ours (text alone, for one)
//   keeps its end tag on the same line;
// - a text of white space alone that holds a line end is taken as the line
//   end of the next tag: that tag writes no line end of its own, and its
//   indentation is shortened by one level for every two characters after the
//   text's last line end (the line end counted).
// - attributes in the order of their names.
//
// One rule of our own: tags deeper than deepest_indented_level are indented
// as a tag of that level. Indenting every level would make a deep document
// grow with the square of its depth (a model of the deepest objects would
// spend megabytes on spaces); a document of ordinary depth never gets there
// and keeps its bytes. The readers skip white space between tags, so files
// written with either layout read the same.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "xml/xml_tree.h"

namespace opf {
namespace {

constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>";
constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD

// Where the printer's characters go: into the text, or only counted, so that
// the text can be given its full size before it is written (a model file is
// hundreds of megabytes, and growing the text step by step would copy it
// over and over and for a while hold it twice).
class text_sink {
public:
    explicit text_sink(std::string& out) : out_(out) {}
    void append(std::string_view text) { out_.append(text); }
    void append(char c) { out_.push_back(c); }
    void append_spaces(std::size_t count) { out_.append(count, ' '); }

private:
    std::string& out_;
};

class length_sink {
public:
    void append(std::string_view text) { length_ += text.size(); }
    void append(char) { ++length_; }
    void append_spaces(std::size_t count) { length_ += count; }
    std::size_t length() const { return length_; }

private:
    std::size_t length_ = 0;
};

// What each byte becomes in a place of the text: empty when it stands as it
// is, else its escape. XML 1.0 has no form at all for most control characters
// and for U+FFFE and U+FFFF; each becomes U+FFFD so that the rest of the text
// survives (string values never bring them: they are written in an escaped
// form, see xml_string_text.h). The tree holds UTF-8, so a control character
// is one byte, and the two non-characters are the only ones that start
// EF BF BE and EF BF BF.
struct escape_rules {
    std::array<std::string_view, 256> instead{};
};

enum class place { text, attribute, cdata };

constexpr escape_rules rules_for(place where) {
    escape_rules rules;
    for (int c = 0; c < 0x20; ++c) rules.instead[c] = replacement;
    rules.instead['\t'] = rules.instead['\n'] = rules.instead['\r'] = {};
    if (where == place::text) {
        rules.instead['&'] = "&amp;";
        rules.instead['<'] = "&lt;";
        rules.instead['>'] = "&gt;";
        rules.instead['\r'] = "&#xD;";
    } else if (where == place::attribute) {
        rules.instead['&'] = "&amp;";
        rules.instead['<'] = "&lt;";
        rules.instead['"'] = "&quot;";
        rules.instead['\t'] = "&#x9;";
        rules.instead['\n'] = "&#xA;";
        rules.instead['\r'] = "&#xD;";
    }
    return rules;
}

constexpr escape_rules text_rules = rules_for(place::text);
constexpr escape_rules attribute_rules = rules_for(place::attribute);
constexpr escape_rules cdata_rules = rules_for(place::cdata);

bool is_non_character_at(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
           static_cast<unsigned char>(text[i + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[i + 2]) == 0xBE || static_cast<unsigned char>(text[i + 2]) == 0xBF);
}

template <class Sink>
void append_escaped(Sink& out, std::string_view text, const escape_rules& rules) {
    std::size_t plain_from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::string_view instead = rules.instead[byte];
        std::size_t length = 1;
        if (instead.empty()) {
            if (byte != 0xEF || !is_non_character_at(text, i)) continue;
            instead = replacement;
            length = 3;
        }
        out.append(text.substr(plain_from, i - plain_from));
        out.append(instead);
        i += length - 1;
        plain_from = i + 1;
    }
    out.append(text.substr(plain_from));
}

// A CDATA section cannot hold "]]>": the text is split there into two
// sections, "]]" ending the first and ">" starting the second.
template <class Sink>
void append_cdata(Sink& out, std::string_view text) {
    out.append("<![CDATA[");
    std::size_t from = 0;
    for (std::size_t end = text.find("]]>"); end != std::string_view::npos; end = text.find("]]>", from)) {
        append_escaped(out, text.substr(from, end + 2 - from), cdata_rules);
        out.append("]]><![CDATA[");
        from = end + 2;
    }
    append_escaped(out, text.substr(from), cdata_rules);
    out.append("]]>");
}

bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

template <class Sink>
class pretty_printer {
public:
    pretty_printer(Sink& out, bool crlf) : out_(out), newline_(crlf ? "\r\n" : "\n") {}

    void write(const xml_element& document_node) {
        out_.append(declaration);
        for (const xml_node* child = document_node.first_child(); child != nullptr; child = child->next_sibling())
            if (child->is_element()) write_tree(static_cast<const xml_element&>(*child));
        out_.append(newline_);
    }

private:
    struct open_element {
        const xml_element* element;
        const xml_node* next_child;
        std::uint64_t line_ends_before;
    };

    // Walks the tree with a stack of its own, so that a deep tree cannot
    // exhaust the call stack.
    void write_tree(const xml_element& top) {
        std::vector<open_element> open;
        if (start_tag(top, 0)) open.push_back({&top, top.first_child(), line_ends_});
        while (!open.empty()) {
            open_element& current = open.back();
            const xml_node* child = current.next_child;
            if (child == nullptr) {
                end_tag(current, open.size() - 1);
                open.pop_back();
                continue;
            }
            current.next_child = child->next_sibling();
            if (child->is_element()) {
                const auto& element = static_cast<const xml_element&>(*child);
                if (start_tag(element, open.size())) open.push_back({&element, element.first_child(), line_ends_});
            } else if (child->type() == xml_node_type::text) {
                text(child->value());
            } else if (child->type() == xml_node_type::cdata) {
                append_cdata(out_, child->value());
            }
        }
    }

    // Answers whether the element has children (and so an end tag to come).
    bool start_tag(const xml_element& element, std::size_t level) {
        line_end_and_indent(level);
        out_.append('<');
        out_.append(element.name());
        attributes(element);
        if (element.first_child() == nullptr) {
            out_.append("/>");
            return false;
        }
        out_.append('>');
        return true;
    }

    void end_tag(const open_element& closing, std::size_t level) {
        if (line_ends_ > closing.line_ends_before) line_end_and_indent(level);
        out_.append("</");
        out_.append(closing.element->name());
        out_.append('>');
    }

    void attributes(const xml_element& element) {
        sorted_.clear();
        for (const xml_attribute* a = xml_tree::first_attribute(element); a != nullptr; a = a->next)
            sorted_.push_back(a);
        if (sorted_.size() > 1)
            std::sort(sorted_.begin(), sorted_.end(),
                      [](const xml_attribute* a, const xml_attribute* b) { return a->name->text() < b->name->text(); });
        for (const xml_attribute* a : sorted_) {
            out_.append(' ');
            out_.append(a->name->text());
            out_.append("=\"");
            append_escaped(out_, a->value(), attribute_rules);
            out_.append('"');
        }
    }

    void text(std::string_view value) {
        blank_line_text_ = false;
        chars_from_line_end_ = 0;
        if (std::all_of(value.begin(), value.end(), is_white_space)) {
            std::size_t last = value.rfind('\n');
            if (last == std::string_view::npos) last = value.rfind('\r');
            if (last != std::string_view::npos) {
                blank_line_text_ = true;
                chars_from_line_end_ = value.size() - last;
            }
        }
        append_escaped(out_, value, text_rules);
    }

    void line_end_and_indent(std::size_t level) {
        level = std::min(level, deepest_indented_level);
        if (blank_line_text_) {
            blank_line_text_ = false;
        } else {
            out_.append(newline_);
            ++line_ends_;
            chars_from_line_end_ = 0;
        }
        if (chars_from_line_end_ != 0) {
            // Two characters stand for one level of indentation already written.
            const std::size_t written_levels = chars_from_line_end_ / 2;
            chars_from_line_end_ = 0;
            level = written_levels < level ? level - written_levels : 0;
        }
        out_.append_spaces(2 * level);
    }

    Sink& out_;
    const std::string_view newline_;
    // Line ends written by the printer itself (not by texts) so far.
    std::uint64_t line_ends_ = 0;
    // The last text was white space holding a line end, and how many of its
    // characters stand from its last line end on (the line end counted).
    bool blank_line_text_ = false;
    std::size_t chars_from_line_end_ = 0;
    std::vector<const xml_attribute*> sorted_;
};

}  // namespace

void serialize_xml_tree(const xml_element& document_node, bool crlf, std::string& out) {
    length_sink length;
    pretty_printer<length_sink>(length, crlf).write(document_node);
    out.reserve(out.size() + length.length());
    text_sink text(out);
    pretty_printer<text_sink>(text, crlf).write(document_node);
}

}  // namespace opf
