#pragma once
// Private to the library: where the framework's records write their XML
// form. The same record code either builds a tree (under an element a caller
// gave) or writes the text of the file straight out, element by element, so
// that saving a model holds no tree of the whole file in memory. Both give
// the bytes that serialising the tree gives.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "opf/xml_document.h"
#include "opf/xml_node.h"

namespace opf {

struct xml_document_data;

class xml_writer {
public:
    xml_writer() = default;
    xml_writer(const xml_writer&) = delete;
    xml_writer& operator=(const xml_writer&) = delete;
    virtual ~xml_writer() = default;

    // A child element of the current element, which it becomes until its
    // end_element. The name must stay valid until then.
    virtual void start_element(std::string_view name) = 0;
    // An attribute of the current element, set before any of its content;
    // an attribute of the same name is replaced. Text that is not UTF-8 is
    // taken as Latin-1, byte by byte, as everywhere in the XML forms.
    virtual void attribute(std::string_view name, std::string_view value) = 0;
    void attribute(std::string_view name, std::int64_t value);
    virtual void text(std::string_view value) = 0;
    void text(std::int64_t value);
    virtual void end_element() = 0;

    // An element holding the decimal number alone.
    void number_element(std::string_view name, std::int64_t value);

    // For code that fills an element of the tree (value codecs, message
    // bodies): a child element of the current element to fill, in place in
    // a tree, or aside until end_tree_element writes it out. Not nested; the
    // element must not be used after end_tree_element.
    virtual xml_element* start_tree_element(std::string_view name) = 0;
    virtual void end_tree_element() = 0;
};

// Builds the tree under an element of a document.
class xml_tree_writer final : public xml_writer {
public:
    explicit xml_tree_writer(xml_element* top);

    void start_element(std::string_view name) override;
    void attribute(std::string_view name, std::string_view value) override;
    void text(std::string_view value) override;
    void end_element() override;
    xml_element* start_tree_element(std::string_view name) override;
    void end_tree_element() override {}

private:
    std::vector<xml_element*> open_;
};

// Writes a whole document as text, its declaration first; the first element
// started is the document element.
class xml_text_writer final : public xml_writer {
public:
    // Line ends are CR LF when `crlf` is true, LF otherwise. The text is
    // kept until finish(std::string&).
    xml_text_writer(bool crlf, xml_layout layout);
    // The text goes to `out` a megabyte at a time, so that no more than that
    // is held; finish(std::ostream&) writes the rest. The stream's state
    // says whether all of it was written.
    xml_text_writer(std::ostream& out, bool crlf, xml_layout layout);
    ~xml_text_writer() override;

    void start_element(std::string_view name) override;
    void attribute(std::string_view name, std::string_view value) override;
    void text(std::string_view value) override;
    void end_element() override;
    xml_element* start_tree_element(std::string_view name) override;
    void end_tree_element() override;

    // Ends the document (every element must be ended) and moves its text
    // into `out`, replacing what it held. The writer is used up.
    void finish(std::string& out);
    // Ends the document and writes what is left of it to the writer's
    // stream. The writer is used up.
    void finish();

private:
    struct state;
    std::unique_ptr<state> state_;
};

}  // namespace opf
