#include "xml/xml_tree.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "xml/xml_utf8.h"

namespace opf {
namespace {

// A record followed by its characters, in one piece of the arena.
template <class Record, class... Args>
Record* new_record_with_text(xml_arena& memory, std::string_view text, Args&&... args) {
    void* place = memory.allocate(sizeof(Record) + text.size());
    auto* record = new (place) Record{std::forward<Args>(args)...};
    if (!text.empty()) std::memcpy(static_cast<std::byte*>(place) + sizeof(Record), text.data(), text.size());
    return record;
}

}  // namespace

std::unique_ptr<xml_document_data> xml_tree::new_document() {
    auto doc = std::make_unique<xml_document_data>();
    const xml_name* no_name = intern(*doc, {});
    doc->node = new (doc->memory.allocate(sizeof(xml_element))) xml_element(xml_node_type::document, no_name);
    return doc;
}

xml_document_data* xml_tree::document_of(const xml_node* node) {
    if (node == nullptr || node->has_value()) return nullptr;
    return &document_of(*static_cast<const xml_element*>(node));
}

// Elements keep the address of their name beside their flag bits.
static_assert(xml_arena::alignment >= 8, "the low bits of a name's address must be free");

const xml_name* xml_tree::intern(xml_document_data& doc, std::string_view name) {
    const std::size_t slot =
        ((name.empty() ? 0u : static_cast<unsigned char>(name[0])) + 7 * name.size()) % doc.recent_names.size();
    const xml_name*& recent = doc.recent_names[slot];
    if (recent != nullptr && recent->text() == name) return recent;
    const auto found = doc.names.find(name);
    if (found != doc.names.end()) {
        recent = found->second;
        return recent;
    }
    const xml_name* made = new_record_with_text<xml_name>(doc.memory, name, &doc, name.size());
    doc.names.emplace(made->text(), made);
    recent = made;
    return made;
}

void xml_tree::append_child(xml_element& parent, xml_node* child) {
    xml_node* last = parent.last_child_;
    if (last == nullptr) {
        child->next_ = child;
    } else {
        child->next_ = last->next_;
        last->next_ = child;
        last->packed_ &= ~xml_node::last_bit;
    }
    child->packed_ |= xml_node::last_bit;
    parent.last_child_ = child;
}

xml_element* xml_tree::append_element(xml_node& parent, const xml_name* name) {
    if (parent.has_value()) return nullptr;
    auto& container = static_cast<xml_element&>(parent);
    // A document has a single document element.
    if (parent.type() == xml_node_type::document && container.last_child_ != nullptr) return nullptr;
    auto* element =
        new (document_of(container).memory.allocate(sizeof(xml_element))) xml_element(xml_node_type::element, name);
    append_child(container, element);
    return element;
}

namespace {

// A text or CDATA node: the node record alone, its characters behind it.
struct character_node : xml_node {
    character_node(xml_node_type type, std::size_t size) : xml_node(type, static_cast<std::uint64_t>(size) << 3) {}
};
static_assert(sizeof(character_node) == sizeof(xml_node), "xml_node::value reads the characters right behind the node");
static_assert(sizeof(xml_node) == 16 && sizeof(xml_element) == 32, "a model file's tree has millions of nodes");

}  // namespace

xml_node* xml_tree::append_characters(xml_node& parent, xml_node_type type, std::string_view utf8) {
    if (parent.type() != xml_node_type::element) return nullptr;
    auto& container = static_cast<xml_element&>(parent);
    xml_node* text = new_record_with_text<character_node>(document_of(container).memory, utf8, type, utf8.size());
    append_child(container, text);
    return text;
}

xml_attribute* xml_tree::append_attribute(xml_element& element, xml_attribute* last, const xml_name* name,
                                          std::string_view utf8) {
    auto* attribute =
        new_record_with_text<xml_attribute>(document_of(element).memory, utf8, nullptr, name, utf8.size());
    if (last == nullptr)
        element.attributes_ = attribute;
    else
        last->next = attribute;
    return attribute;
}

void xml_tree::set_attribute(xml_element& element, const xml_name* name, std::string_view utf8) {
    auto* attribute =
        new_record_with_text<xml_attribute>(document_of(element).memory, utf8, nullptr, name, utf8.size());
    // The replaced value stays in the arena until the document goes.
    xml_attribute** place = &element.attributes_;
    while (*place != nullptr && (*place)->name != name) place = &(*place)->next;
    if (*place != nullptr) attribute->next = (*place)->next;
    *place = attribute;
}

const xml_attribute* xml_tree::find_attribute(const xml_element& element, std::string_view name) {
    // An element has a few attributes: comparing their names' texts is
    // quicker than hashing the name to find it among the document's names.
    for (const xml_attribute* a = element.attributes_; a != nullptr; a = a->next)
        if (a->name->text() == name) return a;
    return nullptr;
}

// The element's own members.

std::string_view xml_element::name() const { return xml_tree::name_of(*this)->text(); }

bool xml_element::has_attribute(std::string_view name) const {
    return xml_tree::find_attribute(*this, name) != nullptr;
}

std::string_view xml_element::attribute(std::string_view name) const {
    const xml_attribute* found = xml_tree::find_attribute(*this, name);
    return found == nullptr ? std::string_view() : found->value();
}

void xml_element::set_attribute(std::string_view name, std::string_view value) {
    std::string name_scratch;
    std::string value_scratch;
    xml_document_data& doc = xml_tree::document_of(*this);
    xml_tree::set_attribute(*this, xml_tree::intern(doc, utf8_or_latin1(name, name_scratch)),
                            utf8_or_latin1(value, value_scratch));
}

std::size_t xml_element::attribute_count() const {
    std::size_t count = 0;
    for (const xml_attribute* a = attributes_; a != nullptr; a = a->next) ++count;
    return count;
}

}  // namespace opf
