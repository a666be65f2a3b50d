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

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "xml_tree.h"

namespace opf {
namespace {

constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>";
constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD

// XML 1.0 has no form at all for most control characters and for U+FFFE
// and U+FFFF; each becomes U+FFFD so that the rest of the text survives.
// The tree holds UTF-8, so both are recognised byte by byte.
bool is_control(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }
bool is_non_character_at(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xEF && i + 2 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[i + 2]) == 0xBE || static_cast<unsigned char>(text[i + 2]) == 0xBF);
}

// Escapes for the places the characters stand in.
std::string_view text_escape(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '\r': return "&#xD;";
    default: return {};
    }
}

std::string_view attribute_escape(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '"': return "&quot;";
    case '\t': return "&#x9;";
    case '\n': return "&#xA;";
    case '\r': return "&#xD;";
    default: return {};
    }
}

std::string_view no_escape(char) { return {}; }

template <class Escape>
void append_repaired(std::string& out, std::string_view text, Escape escape) {
    std::size_t plain_from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view instead = escape(text[i]);
        std::size_t skip = 1;
        if (instead.empty()) {
            if (is_control(static_cast<unsigned char>(text[i]))) {
                instead = replacement;
            } else if (is_non_character_at(text, i)) {
                instead = replacement;
                skip = 3;
            } else {
                continue;
            }
        }
        out.append(text, plain_from, i - plain_from);
        out.append(instead);
        i += skip - 1;
        plain_from = i + 1;
    }
    out.append(text, plain_from, text.size() - plain_from);
}

// A CDATA section cannot hold "]]>": the text is split there into two
// sections, "]]" ending the first and ">" starting the second.
void append_cdata(std::string& out, std::string_view text) {
    out.append("<![CDATA[");
    std::size_t from = 0;
    for (std::size_t end = text.find("]]>"); end != std::string_view::npos; end = text.find("]]>", from)) {
        append_repaired(out, text.substr(from, end + 2 - from), no_escape);
        out.append("]]><![CDATA[");
        from = end + 2;
    }
    append_repaired(out, text.substr(from), no_escape);
    out.append("]]>");
}

bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class pretty_printer {
public:
    pretty_printer(std::string& out, bool crlf) : out_(out), newline_(crlf ? "\r\n" : "\n") {}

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
        out_.push_back('<');
        out_.append(element.name());
        attributes(element);
        if (element.first_child() == nullptr) {
            out_.append("/>");
            return false;
        }
        out_.push_back('>');
        return true;
    }

    void end_tag(const open_element& closing, std::size_t level) {
        if (line_ends_ > closing.line_ends_before) line_end_and_indent(level);
        out_.append("</");
        out_.append(closing.element->name());
        out_.push_back('>');
    }

    void attributes(const xml_element& element) {
        sorted_.clear();
        for (const xml_attribute* a = xml_tree::first_attribute(element); a != nullptr; a = a->next) sorted_.push_back(a);
        if (sorted_.size() > 1)
            std::sort(sorted_.begin(), sorted_.end(),
                      [](const xml_attribute* a, const xml_attribute* b) { return a->name->text() < b->name->text(); });
        for (const xml_attribute* a : sorted_) {
            out_.push_back(' ');
            out_.append(a->name->text());
            out_.append("=\"");
            append_repaired(out_, a->value(), attribute_escape);
            out_.push_back('"');
        }
    }

    void text(std::string_view value) {
        text_ended_line_ = false;
        text_spaces_ = 0;
        if (std::all_of(value.begin(), value.end(), is_white_space)) {
            std::size_t last = value.rfind('\n');
            if (last == std::string_view::npos) last = value.rfind('\r');
            if (last != std::string_view::npos) {
                text_ended_line_ = true;
                text_spaces_ = value.size() - last;
            }
        }
        append_repaired(out_, value, text_escape);
    }

    void line_end_and_indent(std::size_t level) {
        if (text_ended_line_) {
            text_ended_line_ = false;
        } else {
            out_.append(newline_);
            ++line_ends_;
            text_spaces_ = 0;
        }
        if (text_spaces_ != 0) {
            const std::size_t written_levels = text_spaces_ / 2;
            text_spaces_ = 0;
            level = written_levels < level ? level - written_levels : 0;
        }
        out_.append(2 * level, ' ');
    }

    std::string& out_;
    const std::string_view newline_;
    // Line ends written by the printer itself (not by texts) so far.
    std::uint64_t line_ends_ = 0;
    // The last text was white space that ended a line, and how many
    // characters of it stand after its last line end.
    bool text_ended_line_ = false;
    std::size_t text_spaces_ = 0;
    std::vector<const xml_attribute*> sorted_;
};

}  // namespace

void serialize_xml_tree(const xml_element& document_node, bool crlf, std::string& out) {
    pretty_printer(out, crlf).write(document_node);
}

}  // namespace opf
