// A list value as one text of numbers (see list_text.h).

#include "files/list_text.h"

#include <charconv>
#include <limits>

#include "opf/number_text.h"

namespace opf::list_text {
namespace {

// The codes of the framework's datatypes whose item is a number.
enum numeric_code : std::uint32_t {
    short_code = 3,
    integer_code = 4,
    long_code = 5,
    reference_code = 8,
    long_long_code = 1001,
};

constexpr std::uint32_t no_object = 0xFFFFFFFFu;

bool is_numeric(std::uint32_t code) {
    return code == short_code || code == integer_code || code == long_code || code == reference_code ||
           code == long_long_code;
}

// One item's usual bytes from `in`, appended to `text` as a number.
bool item_text(binary_input& in, std::uint32_t code, std::string& text) {
    char digits[24];
    std::to_chars_result written{};
    switch (code) {
    case short_code: {
        std::int16_t v = 0;
        if (!in.read_int16(v)) return false;
        written = std::to_chars(digits, digits + sizeof digits, v);
        break;
    }
    case integer_code:
    case long_code: {
        std::int32_t v = 0;
        if (!in.read_int32(v)) return false;
        written = std::to_chars(digits, digits + sizeof digits, v);
        break;
    }
    case long_long_code: {
        std::int64_t v = 0;
        if (!in.read_int64(v)) return false;
        written = std::to_chars(digits, digits + sizeof digits, v);
        break;
    }
    default: {
        // A reference naming no object has no number of its own.
        std::uint32_t id = 0;
        if (!in.read_uint32(id) || id == no_object) return false;
        written = std::to_chars(digits, digits + sizeof digits, id);
        break;
    }
    }
    text.append(digits, written.ptr);
    return true;
}

// The number `token` as an item of `code`, its usual bytes into `usual`.
bool item_bytes(std::string_view token, std::uint32_t code, binary_output& usual) {
    const char* end = token.data() + token.size();
    if (code == reference_code) {
        std::uint32_t id = 0;
        const auto [at, error] = std::from_chars(token.data(), end, id);
        if (error != std::errc{} || at != end || id == no_object) return false;
        usual.write_uint32(id);
        return true;
    }
    std::int64_t v = 0;
    const auto [at, error] = std::from_chars(token.data(), end, v);
    if (error != std::errc{} || at != end) return false;
    switch (code) {
    case short_code:
        if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) return false;
        usual.write_int16(static_cast<std::int16_t>(v));
        return true;
    case long_long_code: usual.write_int64(v); return true;
    default:
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
        usual.write_int32(static_cast<std::int32_t>(v));
        return true;
    }
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool write(std::string_view usual, std::uint32_t& item_code, std::string& text) {
    binary_input in(usual);
    std::uint32_t count = 0;
    if (!in.read_uint32(count) || count == 0) return false;
    text.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t code = 0;
        if (!in.read_uint32(code) || !is_numeric(code) || (i > 0 && code != item_code)) return false;
        item_code = code;
        if (i > 0) text.push_back(' ');
        if (!item_text(in, code, text)) return false;
    }
    return in.at_end();
}

bool read(std::uint32_t item_code, std::string_view text, binary_output& usual, std::string& reason) {
    if (!is_numeric(item_code)) {
        reason = "its items' datatype " + format_uint(item_code) + " has no text of numbers";
        return false;
    }
    // The usual bytes: the count, then each item's code and bytes. The
    // items are counted first, so that the text is taken apart in place.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!is_blank(text[i]) && (i == 0 || is_blank(text[i - 1]))) ++count;
    if (count > std::numeric_limits<std::uint32_t>::max()) {
        reason = "it holds more items than a list can";
        return false;
    }
    usual.write_uint32(static_cast<std::uint32_t>(count));
    std::size_t k = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (is_blank(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !is_blank(text[i])) ++i;
        const std::string_view token = text.substr(start, i - start);
        ++k;
        usual.write_uint32(item_code);
        if (!item_bytes(token, item_code, usual)) {
            constexpr std::size_t shown = 40;
            reason = "item " + format_uint(static_cast<std::uint32_t>(k)) + ", \"" +
                     std::string(token.substr(0, shown)) + "\", is not a number of datatype " +
                     format_uint(item_code);
            return false;
        }
    }
    return true;
}

}  // namespace opf::list_text
