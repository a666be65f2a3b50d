#include "opf/xml_document.h"

#include <new>
#include <utility>

#include "xml/xml_tree.h"
#include "xml/xml_utf8.h"

namespace opf {

xml_document::xml_document() = default;
xml_document::xml_document(std::unique_ptr<xml_document_data> data) : data_(std::move(data)) {}
xml_document::xml_document(xml_document&&) noexcept = default;
xml_document& xml_document::operator=(xml_document&&) noexcept = default;
xml_document::~xml_document() = default;

xml_node* xml_document::document_node() const { return data_ == nullptr ? nullptr : data_->node; }

xml_element* xml_document::root() const {
    if (data_ == nullptr) return nullptr;
    xml_node* first = data_->node->first_child();
    return first != nullptr && first->is_element() ? static_cast<xml_element*>(first) : nullptr;
}

xml_document xml_document::create(std::string_view root_name) {
    std::unique_ptr<xml_document_data> data = xml_tree::new_document();
    std::string scratch;
    xml_tree::append_element(*data->node, xml_tree::intern(*data, utf8_or_latin1(root_name, scratch)));
    return xml_document(std::move(data));
}

xml_document xml_document::parse(std::string_view text, std::string& error) {
    error.clear();
    try {
        std::unique_ptr<xml_document_data> data = xml_tree::new_document();
        if (parse_xml_tree(*data, text, error)) return xml_document(std::move(data));
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    return {};
}

std::string xml_document::serialize(bool crlf, xml_layout layout) const {
    std::string text;
    if (data_ != nullptr) serialize_xml_tree(*data_->node, crlf, layout, text);
    return text;
}

}  // namespace opf
