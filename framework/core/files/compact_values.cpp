// Turning a value's usual bytes into the compact form of the object records
// and back (see compact_values.h).

#include "files/compact_values.h"

#include <cstddef>
#include <memory>
#include <typeinfo>

#include "files/compact_numbers.h"
#include "opf/datatype_registry.h"
#include "values/double_bits.h"

namespace opf::compact {
namespace {

// The codes of the framework's plain datatypes, whose usual bytes the
// records fix.
enum plain_code : std::uint32_t {
    vector_code = 1,
    boolean_code = 2,
    short_code = 3,
    integer_code = 4,
    long_code = 5,
    string_code = 6,
    double_code = 7,
    reference_code = 8,
    long_long_code = 1001,
};

constexpr std::uint32_t no_reference = 0xFFFFFFFFu;
// Vectors nest no deeper than their own reader takes them.
constexpr int deepest_vector = 256;

bool has_compact_form(std::uint32_t code) {
    return (code >= vector_code && code <= reference_code) || code == long_long_code;
}

// The usual bytes of one value of `code` from `usual`, compact into `out`;
// false when they hold what has no compact form.
bool shrink(binary_input& usual, std::uint32_t code, binary_output& out, std::uint32_t& base, int depth) {
    switch (code) {
    case boolean_code: {
        std::uint8_t v = 0;
        if (!usual.read_byte(v)) return false;
        out.write_byte(v);
        return true;
    }
    case short_code: {
        std::int16_t v = 0;
        if (!usual.read_int16(v)) return false;
        write_number(out, fold(v));
        return true;
    }
    case integer_code:
    case long_code: {
        std::int32_t v = 0;
        if (!usual.read_int32(v)) return false;
        write_number(out, fold(v));
        return true;
    }
    case long_long_code: {
        std::int64_t v = 0;
        if (!usual.read_int64(v)) return false;
        write_number(out, fold(v));
        return true;
    }
    case string_code: {
        std::string text;
        if (!usual.read_string(text)) return false;
        write_number(out, text.size());
        out.write_bytes(text.data(), text.size());
        return true;
    }
    case double_code: {
        std::uint64_t bits = 0;
        if (!usual.read_uint64(bits)) return false;
        out.write_uint64(bits);
        return true;
    }
    case reference_code: {
        std::uint32_t id = 0;
        if (!usual.read_uint32(id)) return false;
        if (id == no_reference) {
            write_number(out, 0);
            return true;
        }
        write_number(out, fold(std::int64_t{id} - std::int64_t{base}) + 1);
        base = id;
        return true;
    }
    case vector_code: {
        std::uint32_t count = 0;
        if (depth >= deepest_vector || !usual.read_uint32(count)) return false;
        write_number(out, count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t element_code = 0;
            if (!usual.read_uint32(element_code) || !has_compact_form(element_code)) return false;
            write_number(out, element_code);
            if (!shrink(usual, element_code, out, base, depth + 1)) return false;
        }
        return true;
    }
    default: return false;
    }
}

// The usual bytes of a value, little-endian as binary_output writes them,
// appended to a string the reader keeps: a file has millions of values.
template <class Unsigned>
void append_usual(std::string& usual, Unsigned v) {
    char bytes[sizeof(Unsigned)];
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) bytes[i] = static_cast<char>(v >> (8 * i));
    usual.append(bytes, sizeof bytes);
}

// The compact bytes of one value of `code` back into its usual bytes.
bool grow(binary_input& in, std::uint32_t code, std::string& usual, std::uint32_t& base, int depth) {
    switch (code) {
    case boolean_code: {
        bool v = false;
        if (!in.read_bool(v)) return false;
        usual.push_back(v ? '\1' : '\0');
        return true;
    }
    case short_code:
    case integer_code:
    case long_code:
    case long_long_code: {
        std::uint64_t folded = 0;
        if (!read_number64(in, folded)) return false;
        const std::int64_t v = unfold(folded);
        if (code == short_code) {
            if (v < INT16_MIN || v > INT16_MAX) return false;
            append_usual(usual, static_cast<std::uint16_t>(v));
        } else if (code == long_long_code) {
            append_usual(usual, static_cast<std::uint64_t>(v));
        } else {
            if (v < INT32_MIN || v > INT32_MAX) return false;
            append_usual(usual, static_cast<std::uint32_t>(v));
        }
        return true;
    }
    case string_code: {
        std::uint32_t size = 0;
        if (!read_number(in, size) || !in.can_hold(size, 1)) return false;
        append_usual(usual, size);
        const std::size_t at = usual.size();
        usual.resize(at + size);
        return in.read_bytes(usual.data() + at, size);
    }
    case double_code: {
        std::uint64_t bits = 0;
        if (!in.read_uint64(bits)) return false;
        append_usual(usual, bits);
        return true;
    }
    case reference_code: {
        std::uint64_t v = 0;
        if (!read_number64(in, v)) return false;
        if (v == 0) {
            append_usual(usual, no_reference);
            return true;
        }
        const std::int64_t id = std::int64_t{base} + unfold(v - 1);
        // The id that stands for none is no step's end.
        if (id < 0 || id >= std::int64_t{no_reference}) return false;
        base = static_cast<std::uint32_t>(id);
        append_usual(usual, base);
        return true;
    }
    case vector_code: {
        std::uint32_t count = 0;
        // An element takes at least its code and one byte.
        if (depth >= deepest_vector || !read_number(in, count) || !in.can_hold(count, 2)) return false;
        append_usual(usual, count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t element_code = 0;
            if (!read_number(in, element_code) || !has_compact_form(element_code)) return false;
            append_usual(usual, element_code);
            if (!grow(in, element_code, usual, base, depth + 1)) return false;
        }
        return true;
    }
    default: return false;
    }
}

// The compact bytes of one value of `code` made into a value of the
// framework's class for the code, as its reader would make it from the usual
// bytes; null when they are damaged. A reference to none leaves no fixup:
// resolving would pass it over. `fixups_made` counts the fixups left, which
// a damaged value's caller takes back.
abstract_property* make(binary_input& in, std::uint32_t code, std::uint32_t& base, int depth, fixup_list& fixups,
                        object* owner, std::size_t& fixups_made) {
    switch (code) {
    case boolean_code: {
        bool v = false;
        if (!in.read_bool(v)) return nullptr;
        return new bool_property(v);
    }
    case short_code:
    case integer_code:
    case long_code:
    case long_long_code: {
        std::uint64_t folded = 0;
        if (!read_number64(in, folded)) return nullptr;
        const std::int64_t v = unfold(folded);
        if (code == long_long_code) return new long_long_property(v);
        if (code == short_code) {
            if (v < INT16_MIN || v > INT16_MAX) return nullptr;
            return new short_property(static_cast<std::int16_t>(v));
        }
        if (v < INT32_MIN || v > INT32_MAX) return nullptr;
        if (code == long_code) return new long_property(long_int(static_cast<std::int32_t>(v)));
        return new int_property(static_cast<std::int32_t>(v));
    }
    case string_code: {
        std::uint32_t size = 0;
        if (!read_number(in, size) || !in.can_hold(size, 1)) return nullptr;
        auto text = std::make_unique<string_property>();
        text->value().resize(size);
        if (!in.read_bytes(text->value().data(), size)) return nullptr;
        return text.release();
    }
    case double_code: {
        std::uint64_t bits = 0;
        if (!in.read_uint64(bits)) return nullptr;
        return new double_property(opf::detail::double_from_file_bits(bits));
    }
    case reference_code: {
        std::uint64_t v = 0;
        if (!read_number64(in, v)) return nullptr;
        if (v == 0) return new reference_property(nullptr);
        const std::int64_t id = std::int64_t{base} + unfold(v - 1);
        if (id < 0 || id >= std::int64_t{no_reference}) return nullptr;
        base = static_cast<std::uint32_t>(id);
        auto* reference = new reference_property(nullptr);
        fixups.push_back(reference_fixup{reference, owner, base, false});
        ++fixups_made;
        return reference;
    }
    case vector_code: {
        std::uint32_t count = 0;
        if (depth >= deepest_vector || !read_number(in, count) || !in.can_hold(count, 2)) return nullptr;
        auto list = std::make_unique<vector_property>();
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t element_code = 0;
            if (!read_number(in, element_code) || !has_compact_form(element_code)) return nullptr;
            abstract_property* element = make(in, element_code, base, depth + 1, fixups, owner, fixups_made);
            if (element == nullptr) return nullptr;
            list->push_back(element);
        }
        return list.release();
    }
    default: return nullptr;
    }
}

// The datatype code a value starts with, and whether its compact bytes
// follow rather than its usual bytes.
bool read_code(binary_input& in, std::uint32_t& code, bool& compact) {
    std::uint64_t folded_code = 0;
    if (!read_number64(in, folded_code) || folded_code / 2 > 0xFFFFFFFFu) return false;
    code = static_cast<std::uint32_t>(folded_code / 2);
    compact = (folded_code & 1) == 0;
    return true;
}

// A value's usual bytes with their length.
bool read_usual(binary_input& in, std::string& usual) {
    std::uint32_t size = 0;
    if (!read_number(in, size) || !in.can_hold(size, 1)) return false;
    usual.assign(size, '\0');
    return in.read_bytes(usual.data(), size);
}

// Whether the registry makes the framework's own class for every plain code.
bool plain_codes_make_own_classes() {
    struct expected {
        std::uint32_t code;
        const std::type_info& value_class;
    };
    const expected plain[] = {
        {vector_code, typeid(vector_property)},       {boolean_code, typeid(bool_property)},
        {short_code, typeid(short_property)},         {integer_code, typeid(int_property)},
        {long_code, typeid(long_property)},           {string_code, typeid(string_property)},
        {double_code, typeid(double_property)},       {reference_code, typeid(reference_property)},
        {long_long_code, typeid(long_long_property)},
    };
    const datatype_registry& registry = datatype_registry::instance();
    for (const expected& e : plain) {
        const std::unique_ptr<abstract_property> made(registry.create(e.code));
        if (made == nullptr) return false;
        const abstract_property& value = *made;
        if (typeid(value) != e.value_class) return false;
    }
    return true;
}

}  // namespace

value_maker::value_maker() : direct_(plain_codes_make_own_classes()) {}

bool value_maker::read(binary_input& in, std::uint32_t& code, std::string& usual, abstract_property*& made,
                       std::uint32_t& reference_base, fixup_list& fixups, object* owner,
                       std::size_t* fixups_made) const {
    made = nullptr;
    if (fixups_made != nullptr) *fixups_made = 0;
    if (!direct_) return read_value(in, code, usual, reference_base);
    bool compact = false;
    if (!read_code(in, code, compact)) return false;
    if (!compact) return read_usual(in, usual);
    // Counted as they are made: the size of the fixups' deque, asked before
    // and after each of a file's values, was a tenth of reading them.
    std::size_t made_fixups = 0;
    std::uint32_t base = reference_base;
    made = make(in, code, base, 0, fixups, owner, made_fixups);
    if (made == nullptr) {
        fixups.erase(fixups.end() - static_cast<std::ptrdiff_t>(made_fixups), fixups.end());
        return false;
    }
    reference_base = base;
    if (fixups_made != nullptr) *fixups_made = made_fixups;
    return true;
}

void write_value(binary_output& out, std::uint32_t code, std::string_view usual, std::uint32_t& reference_base) {
    if (has_compact_form(code)) {
        binary_input from(usual);
        binary_output shrunk;
        std::uint32_t base = reference_base;
        if (shrink(from, code, shrunk, base, 0) && from.at_end()) {
            write_number(out, std::uint64_t{code} * 2);
            out.write_bytes(shrunk.bytes().data(), shrunk.size());
            reference_base = base;
            return;
        }
    }
    write_number(out, std::uint64_t{code} * 2 + 1);
    write_number(out, usual.size());
    out.write_bytes(usual.data(), usual.size());
}

bool read_value(binary_input& in, std::uint32_t& code, std::string& usual, std::uint32_t& reference_base) {
    bool compact = false;
    if (!read_code(in, code, compact)) return false;
    if (!compact) return read_usual(in, usual);
    usual.clear();
    return grow(in, code, usual, reference_base, 0);
}

}  // namespace opf::compact
