// Vector values: an ordered list of owned element values of any datatype.
// Each element is stored with its datatype code, so reading needs the
// datatype registry to make the element before it can read it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <typeinfo>

#include "opf/binary_io.h"
#include "opf/datatype_registry.h"
#include "opf/number_text.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/xml.h"

namespace opf {

namespace {

// Every element costs at least its 4-byte datatype code in binary form.
constexpr std::size_t min_binary_element_size = 4;

// Vectors may hold vectors; a corrupt or hostile record nesting them without
// end must fail instead of exhausting the stack.
constexpr int max_nesting_depth = 256;
thread_local int reading_depth = 0;
// The bytes that the elements still to come of the vectors being read around
// this one take at least. A count is only checked against all the bytes
// left, so without this each of 256 nested vectors of a hostile input could
// make room for the whole rest of it (twice its size in pointers, 512 times
// in all); room is made only for what the bytes left beside those elements
// can hold: a pointer for every four bytes of the input in all, however deep.
thread_local std::size_t bytes_owed_to_enclosing = 0;

// Owes the bytes of the elements after the one being read while it is read.
class owed_bytes {
public:
    explicit owed_bytes(std::size_t bytes) : bytes_(bytes) { bytes_owed_to_enclosing += bytes_; }
    ~owed_bytes() { bytes_owed_to_enclosing -= bytes_; }
    owed_bytes(const owed_bytes&) = delete;
    owed_bytes& operator=(const owed_bytes&) = delete;

private:
    std::size_t bytes_;
};

// How many of `count` elements to make room for at once: no more than the
// input can hold beside what the enclosing vectors still owe. Only the room
// depends on it, never whether the input is read (a value class may read a
// vector from bytes of its own, which owe nothing to the input around it).
std::size_t room_to_make(std::uint32_t count, const binary_input& in) {
    const std::size_t left = in.remaining();
    const std::size_t owed = bytes_owed_to_enclosing;
    if (left <= owed) return 0;
    return std::min<std::size_t>(count, (left - owed) / min_binary_element_size);
}

class nesting_guard {
public:
    nesting_guard() { ++reading_depth; }
    ~nesting_guard() { --reading_depth; }
    nesting_guard(const nesting_guard&) = delete;
    nesting_guard& operator=(const nesting_guard&) = delete;
    bool too_deep() const { return reading_depth > max_nesting_depth; }
};

bool is_trimmed_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_trimmed_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_trimmed_space(s.back())) s.remove_suffix(1);
    return s;
}

void delete_all(std::vector<abstract_property*>& elements) {
    for (abstract_property* element : elements) delete element;
    elements.clear();
}

bool same_element(const abstract_property* a, const abstract_property* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return typeid(*a) == typeid(*b) && a->equals(b);
}

// Takes back what a failed read left behind: the elements it made and the
// fixups that point into them.
bool abandon_read(std::vector<abstract_property*>& read, fixup_list* fixups, std::size_t fixups_before) {
    delete_all(read);
    if (fixups != nullptr) fixups->resize(fixups_before);
    return false;
}

}  // namespace

vector_property::vector_property(const vector_property& other) : abstract_property(other) {
    elements_.reserve(other.elements_.size());
    for (const abstract_property* element : other.elements_)
        elements_.push_back(element == nullptr ? nullptr : element->clone());
}

vector_property& vector_property::operator=(const vector_property& other) {
    if (this != &other) {
        vector_property copy(other);
        clear();
        elements_.swap(copy.elements_);
    }
    return *this;
}

vector_property::~vector_property() { clear(); }

abstract_property* vector_property::element_at(std::size_t index) const {
    return index < elements_.size() ? elements_[index] : nullptr;
}

void vector_property::push_back(abstract_property* element) { elements_.push_back(element); }

bool vector_property::insert_at(std::size_t position, abstract_property* element) {
    if (position > elements_.size()) return false;
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(position), element);
    return true;
}

bool vector_property::set_at(std::size_t index, abstract_property* element) {
    if (index >= elements_.size()) return false;
    elements_[index] = element;
    return true;
}

bool vector_property::remove_at(std::size_t index) {
    if (index >= elements_.size()) return false;
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool vector_property::move_element(std::size_t from, std::size_t to) {
    if (from >= elements_.size()) return true;
    abstract_property* element = elements_[from];
    remove_at(from);
    if (insert_at(to, element)) return true;
    // A target beyond the end: put the element back rather than lose it.
    insert_at(from, element);
    return false;
}

void vector_property::clear() { delete_all(elements_); }

bool vector_property::equals(const abstract_property* other) const {
    const auto* that = value_as<vector_property>(other);
    if (that == nullptr || that->elements_.size() != elements_.size()) return false;
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (!same_element(elements_[i], that->elements_[i])) return false;
    return true;
}

void vector_property::move_elements_to_end(const abstract_property& list) {
    const auto* listed = value_as<vector_property>(&list);
    if (listed == nullptr) return;
    // A snapshot, in case the list is this vector itself.
    const std::vector<abstract_property*> moving = listed->elements_;
    for (abstract_property* element : moving) {
        const auto found = std::find(elements_.begin(), elements_.end(), element);
        if (found != elements_.end()) elements_.erase(found);
        elements_.push_back(element);
    }
}

void vector_property::to_string(std::string& out) const {
    out.clear();
    std::string element_text;
    bool first = true;
    for (const abstract_property* element : elements_) {
        if (element == nullptr) continue;
        element->to_string(element_text);
        if (!first) out += ", ";
        out += element_text;
        element_text.clear();
        first = false;
    }
}

void vector_property::from_string(const std::string& text) { from_string_impl(text, nullptr); }

void vector_property::from_string(const std::string& text, const model& context) { from_string_impl(text, &context); }

void vector_property::from_string_impl(const std::string& text, const model* context) {
    clear();
    const datatype_registry& registry = datatype_registry::instance();
    std::vector<std::string> parts;
    string_to_vector(text, "[]", parts);
    for (std::string_view part : parts) {
        const std::size_t bar = part.find('|');
        if (bar == std::string_view::npos || part.find('|', bar + 1) != std::string_view::npos) continue;
        const std::string value_text(trimmed(part.substr(0, bar)));
        const auto code = static_cast<std::uint32_t>(parse_int32_prefix(trimmed(part.substr(bar + 1))));
        abstract_property* element = registry.create(code);
        if (element == nullptr) continue;
        if (context != nullptr)
            element->from_string(value_text, *context);
        else
            element->from_string(value_text);
        elements_.push_back(element);
    }
}

void vector_property::write_xml(xml_element* element, std::uint32_t property_id) const {
    const datatype_registry& registry = datatype_registry::instance();
    for (const abstract_property* value : elements_) {
        if (value == nullptr) continue;
        xml_element* elem = add_xml_elem(element, "elem");
        add_xml_datatype(elem, registry.code_of(*value));
        add_xml_prop_value(elem, *value, property_id);
    }
}

bool vector_property::read_xml(const xml_element* element, std::uint32_t property_id, fixup_list& fixups,
                               object* owner) {
    nesting_guard depth;
    if (depth.too_deep()) return false;
    std::vector<xml_element*> elems;
    get_child_elems_by_name(element, "elem", elems);

    // Read into a list of our own, so that a failure leaves this value as it was.
    const datatype_registry& registry = datatype_registry::instance();
    const std::size_t fixups_before = fixups.size();
    std::vector<abstract_property*> read;
    read.reserve(elems.size());
    for (const xml_element* elem : elems) {
        // An element whose datatype is missing or unknown cannot be made:
        // the vector is refused rather than read with a hole in it.
        std::uint32_t code = 0;
        if (!get_xml_datatype(elem, code)) return abandon_read(read, &fixups, fixups_before);
        abstract_property* value = registry.create(code);
        if (value == nullptr) return abandon_read(read, &fixups, fixups_before);
        read.push_back(value);
        // Without a "value" child the element keeps its initial value.
        const xml_element* value_elem = get_xml_elem(elem, "value");
        if (value_elem != nullptr && !value->read_xml(value_elem, property_id, fixups, owner))
            return abandon_read(read, &fixups, fixups_before);
    }
    clear();
    elements_.swap(read);
    return true;
}

void vector_property::write(binary_output& out) const {
    const auto written = static_cast<std::uint32_t>(
        std::count_if(elements_.begin(), elements_.end(), [](const abstract_property* e) { return e != nullptr; }));
    out.write_uint32(written);
    const datatype_registry& registry = datatype_registry::instance();
    for (const abstract_property* element : elements_) {
        if (element == nullptr) continue;
        out.write_uint32(registry.code_of(*element));
        element->write(out);
    }
}

bool vector_property::read(binary_input& in, fixup_list* fixups, object* owner) {
    nesting_guard depth;
    if (depth.too_deep()) {
        in.fail();
        return false;
    }
    std::uint32_t count = 0;
    if (!in.read_uint32(count) || !in.can_hold(count, min_binary_element_size)) return false;

    const datatype_registry& registry = datatype_registry::instance();
    const std::size_t fixups_before = fixups != nullptr ? fixups->size() : 0;
    std::vector<abstract_property*> read;
    read.reserve(room_to_make(count, in));
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t code = 0;
        if (!in.read_uint32(code)) return abandon_read(read, fixups, fixups_before);
        abstract_property* value = registry.create(code);
        if (value == nullptr) {
            // The element's length is unknown, so nothing after it can be
            // found again: the whole input is given up.
            in.fail();
            return abandon_read(read, fixups, fixups_before);
        }
        read.push_back(value);
        const owed_bytes after_this(std::size_t{count - i - 1} * min_binary_element_size);
        if (!value->read(in, fixups, owner)) {
            in.fail();
            return abandon_read(read, fixups, fixups_before);
        }
    }
    clear();
    elements_.swap(read);
    return true;
}

}  // namespace opf
