#pragma once
// Private to the library: the framework's XML pretty-printer, driven by
// events (start tag, attribute, text, CDATA, end tag) rather than by a tree,
// so that a model file can be written straight from its objects. A tree is
// printed by walking it into the same events (print_xml_element), so both
// ways give the same bytes.
//
// Model files written by earlier versions of the program came from the XML
// library's pretty-printer, and saving an unchanged model must give the same
// bytes, so this writes exactly that layout:
//
// - the declaration <?xml version="1.0" encoding="UTF-8" standalone="no" ?>,
//   then every start tag on a new line, indented two spaces per level, and a
//   line end after the document element;
// - texts and CDATA sections exactly where they stand, never indented; an
//   element whose content wrote no line end of ours (text alone, for one)
//   keeps its end tag on the same line; an element without any content is
//   written as an empty-element tag;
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
//
// xml_layout::unindented is the same layout with every tag at the start of
// its line; xml_layout::flat writes no line end nor indentation before any
// tag, only the line end after the document element: model files are
// written so (see xml_layout).

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "opf/xml_document.h"
#include "xml/xml_tree.h"

namespace opf {
namespace xml_print_detail {

inline constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>";
inline constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD

// What each byte becomes in a place of the text: empty when it stands as it
// is, else its escape. XML 1.0 has no form at all for most control characters
// and for U+FFFE and U+FFFF; each becomes U+FFFD so that the rest of the text
// survives (string values never bring them: they are written in an escaped
// form, see xml_string_text.h). The text is UTF-8, so a control character is
// one byte, and the two non-characters are the only ones that start EF BF BE
// and EF BF BF.
//
// `stops` marks the bytes the writer must look at: those it replaces, and
// EF, which may start a non-character. Every other byte is copied as it is,
// and the writer passes over runs of them with one test a byte.
struct escape_rules {
    std::array<std::string_view, 256> instead{};
    std::array<bool, 256> stops{};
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
    for (int c = 0; c < 256; ++c) rules.stops[c] = !rules.instead[c].empty();
    rules.stops[0xEF] = true;
    return rules;
}

inline constexpr escape_rules text_rules = rules_for(place::text);
inline constexpr escape_rules attribute_rules = rules_for(place::attribute);
inline constexpr escape_rules cdata_rules = rules_for(place::cdata);

inline bool is_non_character_at(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
           static_cast<unsigned char>(text[i + 1]) == 0xBF &&
           (static_cast<unsigned char>(text[i + 2]) == 0xBE || static_cast<unsigned char>(text[i + 2]) == 0xBF);
}

template <class Sink>
void append_escaped(Sink& out, std::string_view text, const escape_rules& rules) {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t plain_from = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < size && !rules.stops[bytes[i]]) ++i;
        if (i == size) break;
        std::string_view instead = rules.instead[bytes[i]];
        std::size_t length = 1;
        if (instead.empty()) {
            // EF: only the two non-characters are replaced.
            if (!is_non_character_at(text, i)) {
                ++i;
                continue;
            }
            instead = replacement;
            length = 3;
        }
        if (i != plain_from) out.append(text.substr(plain_from, i - plain_from));
        out.append(instead);
        i += length;
        plain_from = i;
    }
    if (plain_from != size) out.append(text.substr(plain_from));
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

inline bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace xml_print_detail

// Prints one document. The events must nest (every start_element has its
// end_element), attributes come right after their start_element, and all
// text is UTF-8. The sink takes append(string_view), append(char) and
// append_spaces(count).
template <class Sink>
class xml_printer {
public:
    xml_printer(Sink& out, bool crlf, xml_layout layout = xml_layout::indented)
        : out_(out),
          newline_(crlf ? "\r\n" : "\n"),
          indents_(layout == xml_layout::indented),
          breaks_lines_(layout != xml_layout::flat) {}

    void begin_document() { out_.append(xml_print_detail::declaration); }
    void end_document() { out_.append(newline_); }

    // The name must stay valid until its end_element.
    void start_element(std::string_view name) {
        close_start_tag();
        line_end_and_indent(open_.size());
        out_.append('<');
        out_.append(name);
        start_tag_open_ = true;
        attribute_count_ = 0;
        open_.push_back({name, line_ends_});
    }

    // An attribute of the element just started; one of the same name is
    // replaced.
    void attribute(std::string_view name, std::string_view value) {
        assert(start_tag_open_ && "attributes come before the element's content");
        for (std::size_t i = 0; i < attribute_count_; ++i) {
            if (!attributes_[i].dropped && name_of(attributes_[i]) == name) {
                attributes_[i].dropped = true;
                in_name_order_ = false;
                break;
            }
        }
        distinct_attribute(name, value);
    }

    // An attribute whose name the element has no other attribute of (as in
    // a tree, where setting an attribute replaces the one of the same name).
    void distinct_attribute(std::string_view name, std::string_view value) {
        assert(start_tag_open_ && "attributes come before the element's content");
        if (attribute_count_ != 0 && !(name_of(attributes_[attribute_count_ - 1]) < name)) in_name_order_ = false;
        const std::size_t at = tag_text_.size();
        tag_text_.append(' ');
        tag_text_.append(name);
        tag_text_.append("=\"");
        xml_print_detail::append_escaped(tag_text_, value, xml_print_detail::attribute_rules);
        tag_text_.append('"');
        if (attribute_count_ == attributes_.size()) attributes_.emplace_back();
        attributes_[attribute_count_] = {at, tag_text_.size() - at, name.size(), false};
        ++attribute_count_;
    }

    void text(std::string_view value) {
        close_start_tag();
        blank_line_text_ = false;
        chars_from_line_end_ = 0;
        if (breaks_lines_ && std::all_of(value.begin(), value.end(), xml_print_detail::is_white_space)) {
            std::size_t last = value.rfind('\n');
            if (last == std::string_view::npos) last = value.rfind('\r');
            if (last != std::string_view::npos) {
                blank_line_text_ = true;
                chars_from_line_end_ = value.size() - last;
            }
        }
        xml_print_detail::append_escaped(out_, value, xml_print_detail::text_rules);
    }

    void cdata(std::string_view value) {
        close_start_tag();
        xml_print_detail::append_cdata(out_, value);
    }

    void end_element() {
        const open_element closing = open_.back();
        open_.pop_back();
        if (start_tag_open_) {
            write_attributes();
            out_.append("/>");
            start_tag_open_ = false;
            return;
        }
        if (line_ends_ > closing.line_ends_before) line_end_and_indent(open_.size());
        out_.append("</");
        out_.append(closing.name);
        out_.append('>');
    }

    // How many elements are open.
    std::size_t depth() const { return open_.size(); }

private:
    struct open_element {
        std::string_view name;
        // Line ends the printer had written when the start tag was written.
        std::uint64_t line_ends_before;
    };

    // The start tag gets its content: its attributes and ">".
    void close_start_tag() {
        if (!start_tag_open_) return;
        write_attributes();
        out_.append('>');
        start_tag_open_ = false;
    }

    // In the order of their names. The records of a model file give them
    // in that order already: then the tag's attributes go out as they were
    // written, in one piece.
    void write_attributes() {
        if (in_name_order_) {
            out_.append(tag_text_.view());
        } else {
            order_.clear();
            for (std::size_t i = 0; i < attribute_count_; ++i)
                if (!attributes_[i].dropped) order_.push_back(&attributes_[i]);
            std::sort(order_.begin(), order_.end(),
                      [this](const written_attribute* a, const written_attribute* b) {
                          return name_of(*a) < name_of(*b);
                      });
            for (const written_attribute* a : order_) out_.append(tag_text_.view().substr(a->at, a->size));
        }
        attribute_count_ = 0;
        tag_text_.clear();
        in_name_order_ = true;
    }

    void line_end_and_indent(std::size_t level) {
        if (!breaks_lines_) return;
        level = indents_ ? std::min(level, deepest_indented_level) : 0;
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
    const bool indents_;
    const bool breaks_lines_;
    std::vector<open_element> open_;
    // The attributes of the start tag not yet closed, written out as they
    // come (` name="value"`, escaped) one after another into one text: the
    // caller's name and value may be gone by the time the tag closes. Each
    // attribute is a place in that text; one replaced by a later one of the
    // same name is dropped. Both keep their memory for the next tags.
    class tag_text {
    public:
        void append(std::string_view text) {
            if (capacity_ - size_ < text.size()) grow(text.size());
            std::memcpy(data_.get() + size_, text.data(), text.size());
            size_ += text.size();
        }
        void append(char c) { append(std::string_view(&c, 1)); }
        std::string_view view() const { return {data_.get(), size_}; }
        std::size_t size() const { return size_; }
        void clear() { size_ = 0; }

    private:
        void grow(std::size_t at_least) {
            const std::size_t capacity = std::max({std::size_t{256}, 2 * capacity_, size_ + at_least});
            auto data = std::make_unique_for_overwrite<char[]>(capacity);
            if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
            data_ = std::move(data);
            capacity_ = capacity;
        }

        std::unique_ptr<char[]> data_;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };
    struct written_attribute {
        std::size_t at;  // where its blank stands in the tag's text
        std::size_t size;
        std::size_t name_size;
        bool dropped;
    };
    std::string_view name_of(const written_attribute& a) const { return tag_text_.view().substr(a.at + 1, a.name_size); }

    bool start_tag_open_ = false;
    tag_text tag_text_;
    std::vector<written_attribute> attributes_;
    std::size_t attribute_count_ = 0;
    bool in_name_order_ = true;
    std::vector<const written_attribute*> order_;
    // Line ends written by the printer itself (not by texts) so far.
    std::uint64_t line_ends_ = 0;
    // The last text was white space holding a line end, and how many of its
    // characters stand from its last line end on (the line end counted).
    bool blank_line_text_ = false;
    std::size_t chars_from_line_end_ = 0;
};

// Prints the element with everything below it, walking the tree with a
// stack of its own (`open`, the next child of each open element; kept by the
// caller so that printing many small elements allocates nothing), so that a
// deep tree cannot exhaust the call stack.
template <class Printer>
void print_xml_element(Printer& printer, const xml_element& top, std::vector<const xml_node*>& open) {
    open.clear();
    const auto start = [&](const xml_element& element) {
        printer.start_element(element.name());
        for (const xml_attribute* a = xml_tree::first_attribute(element); a != nullptr; a = a->next)
            printer.distinct_attribute(a->name->text(), a->value());
        open.push_back(element.first_child());
    };
    start(top);
    while (!open.empty()) {
        const xml_node* child = open.back();
        if (child == nullptr) {
            printer.end_element();
            open.pop_back();
            continue;
        }
        open.back() = child->next_sibling();
        if (child->is_element())
            start(static_cast<const xml_element&>(*child));
        else if (child->type() == xml_node_type::text)
            printer.text(child->value());
        else if (child->type() == xml_node_type::cdata)
            printer.cdata(child->value());
    }
}

}  // namespace opf
