// Object reference values. The binary and XML forms hold the target's id;
// reading never looks the target up but leaves a fixup that the model reader
// resolves once the whole object tree exists.

#include "opf/model.h"
#include "opf/number_text.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "values/property_impl.h"

namespace opf::detail {

namespace {

constexpr std::uint32_t no_object_id = 0xFFFFFFFF;

bool is_c_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Object ids are unsigned 32-bit and are written in unsigned decimal, so they
// are read back as such (a signed reading would turn every id from
// 2147483648 up into 2147483647). A negative number keeps its 32-bit
// pattern; numbers beyond the range name no object.
std::uint32_t parse_object_id(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && is_c_space(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == '-') return static_cast<std::uint32_t>(parse_int32_prefix(text));
    if (pos < text.size() && text[pos] == '+') ++pos;
    std::uint64_t id = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        id = id * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        if (id > no_object_id) return no_object_id;
        ++pos;
    }
    return static_cast<std::uint32_t>(id);
}

void add_fixup(const read_target& target, std::uint32_t id) {
    if (target.fixups != nullptr) target.fixups->push_back(reference_fixup{target.self, target.owner, id, false});
}

}  // namespace

template <>
struct value_codec<object*> {
    // Two empty references are equal; an empty one never equals a set one;
    // set ones compare by object id, so the same object in two models (a
    // copy, the other side of a compare) counts as the same.
    static bool equal(const object* a, const object* b) {
        if (a == nullptr || b == nullptr) return a == b;
        return a->id() == b->id();
    }
    static void to_text(const object* v, std::string& out) {
        if (v == nullptr)
            out.clear();
        else
            out = object_name(v);
    }
    // Without a model to look in, text cannot name an object: the value
    // becomes none. With one, the text is the target's id in decimal.
    static void from_text(object*& v, std::string_view text, const model* context) {
        v = nullptr;
        if (context != nullptr) v = context->find_object(parse_object_id(text));
    }
    // An empty reference has no id to write; its element stays empty, which
    // reads back as an empty reference.
    static void write_xml(const object* v, xml_element* element, std::uint32_t) {
        if (v != nullptr) add_xml_text(element, std::int64_t{v->id()});
    }
    // The target's id, from 1 (no object has 0); an empty element is an
    // empty reference.
    static bool read_xml(object*& v, const xml_element* element, std::uint32_t, read_target target) {
        v = nullptr;
        if (element == nullptr || element->first_child() == nullptr) return true;
        std::int64_t id = 0;
        if (!get_xml_number(element, 1, no_object_id - 1, id)) {
            note_xml_fault(element, "the element \"" + std::string(element->name()) + "\" holds no object id");
            return false;
        }
        add_fixup(target, static_cast<std::uint32_t>(id));
        return true;
    }
    static void write(const object* v, binary_output& out) { out.write_uint32(v == nullptr ? no_object_id : v->id()); }
    // An empty reference is written as 0xFFFFFFFF; no object has id 0, so
    // a 0 is damage, refused as the XML form refuses it.
    static bool read(object*& v, binary_input& in, read_target target) {
        std::uint32_t id = 0;
        if (!in.read_uint32(id) || id == 0) return false;
        v = nullptr;
        add_fixup(target, id);
        return true;
    }
};

}  // namespace opf::detail

namespace opf {

template class property<object*>;

}  // namespace opf
