// Writing a tree as text with the framework's pretty-printer (xml_printer.h).

#include <string>
#include <vector>

#include "xml/xml_printer.h"
#include "xml/xml_tree.h"

namespace opf {
namespace {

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

template <class Sink>
void print_document(Sink& sink, const xml_element& document_node, bool crlf, xml_layout layout) {
    xml_printer<Sink> printer(sink, crlf, layout);
    printer.begin_document();
    std::vector<const xml_node*> open;
    for (const xml_node* child = document_node.first_child(); child != nullptr; child = child->next_sibling())
        if (child->is_element()) print_xml_element(printer, static_cast<const xml_element&>(*child), open);
    printer.end_document();
}

}  // namespace

void serialize_xml_tree(const xml_element& document_node, bool crlf, xml_layout layout, std::string& out) {
    length_sink length;
    print_document(length, document_node, crlf, layout);
    out.reserve(out.size() + length.length());
    text_sink text(out);
    print_document(text, document_node, crlf, layout);
}

}  // namespace opf
