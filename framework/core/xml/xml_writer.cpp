#include "xml/xml_writer.h"

#include <array>
#include <charconv>
#include <utility>

#include "opf/xml.h"
#include "xml/xml_printer.h"
#include "xml/xml_text_chunks.h"
#include "xml/xml_tree.h"
#include "xml/xml_utf8.h"

namespace opf {

namespace {

// The decimal text of a number, made where it is kept: a model file writes
// millions of ids and codes.
class decimal_text {
public:
    explicit decimal_text(std::int64_t value)
        : end_(std::to_chars(digits_.data(), digits_.data() + digits_.size(), value).ptr) {}
    operator std::string_view() const { return {digits_.data(), static_cast<std::size_t>(end_ - digits_.data())}; }

private:
    std::array<char, 24> digits_;
    char* end_;
};

}  // namespace

void xml_writer::attribute(std::string_view name, std::int64_t value) { attribute(name, decimal_text(value)); }

void xml_writer::text(std::int64_t value) { text(decimal_text(value)); }

void xml_writer::number_element(std::string_view name, std::int64_t value) {
    start_element(name);
    text(value);
    end_element();
}

// --- into a tree -----------------------------------------------------------

xml_tree_writer::xml_tree_writer(xml_element* top) { open_.push_back(top); }

void xml_tree_writer::start_element(std::string_view name) { open_.push_back(add_xml_elem(open_.back(), name)); }

void xml_tree_writer::attribute(std::string_view name, std::string_view value) {
    if (open_.back() != nullptr) open_.back()->set_attribute(name, value);
}

void xml_tree_writer::text(std::string_view value) { add_xml_text(open_.back(), value); }

void xml_tree_writer::end_element() { open_.pop_back(); }

xml_element* xml_tree_writer::start_tree_element(std::string_view name) { return add_xml_elem(open_.back(), name); }

// --- straight out as text --------------------------------------------------

struct xml_text_writer::state {
    state(bool crlf, xml_layout layout) : printer(text, crlf, layout), scratch(xml_tree::new_document()) {
        start_scratch();
    }
    state(std::ostream& out, bool crlf, xml_layout layout)
        : text(out), printer(text, crlf, layout), scratch(xml_tree::new_document()) {
        start_scratch();
    }

    void start_scratch() {
        scratch_root = xml_tree::append_element(*scratch->node, xml_tree::intern(*scratch, "scratch"));
        scratch_mark = scratch->memory.position();
        scratch_names = scratch->names.size();
    }

    xml_text_chunks text;
    xml_printer<xml_text_chunks> printer;
    std::string converted;
    // The document in which tree elements are filled, one at a time. Its
    // memory goes back to where it was after each, unless the element
    // brought names the document did not have yet: those stay (names are
    // few), and so does the memory up to them.
    std::unique_ptr<xml_document_data> scratch;
    xml_element* scratch_root = nullptr;
    xml_arena::mark scratch_mark{};
    std::size_t scratch_names = 0;
    xml_element* filling = nullptr;
    std::vector<const xml_node*> printing;
};

xml_text_writer::xml_text_writer(bool crlf, xml_layout layout) : state_(std::make_unique<state>(crlf, layout)) {
    state_->printer.begin_document();
}

xml_text_writer::xml_text_writer(std::ostream& out, bool crlf, xml_layout layout)
    : state_(std::make_unique<state>(out, crlf, layout)) {
    state_->printer.begin_document();
}

xml_text_writer::~xml_text_writer() = default;

void xml_text_writer::start_element(std::string_view name) { state_->printer.start_element(name); }

void xml_text_writer::attribute(std::string_view name, std::string_view value) {
    state_->printer.attribute(name, utf8_or_latin1(value, state_->converted));
}

void xml_text_writer::text(std::string_view value) { state_->printer.text(utf8_or_latin1(value, state_->converted)); }

void xml_text_writer::end_element() { state_->printer.end_element(); }

xml_element* xml_text_writer::start_tree_element(std::string_view name) {
    state& s = *state_;
    std::string scratch_name;
    s.filling =
        xml_tree::append_element(*s.scratch_root, xml_tree::intern(*s.scratch, utf8_or_latin1(name, scratch_name)));
    return s.filling;
}

void xml_text_writer::end_tree_element() {
    state& s = *state_;
    if (s.filling == nullptr) return;
    print_xml_element(s.printer, *s.filling, s.printing);
    s.filling = nullptr;
    xml_tree::clear_element(*s.scratch_root);
    if (s.scratch->names.size() == s.scratch_names) {
        s.scratch->memory.rewind(s.scratch_mark);
    } else {
        s.scratch_mark = s.scratch->memory.position();
        s.scratch_names = s.scratch->names.size();
    }
}

void xml_text_writer::finish(std::string& out) {
    state_->printer.end_document();
    state_->text.take(out);
}

void xml_text_writer::finish() {
    state_->printer.end_document();
    state_->text.flush();
}

}  // namespace opf
