// The forms of the geometric values: Point (10), Rectangle (11) and
// Transform (13). Their XML form is their text form.

#include <array>
#include <bit>
#include <vector>

#include "nbx/domain_values.h"
#include "values/codec_support.h"

namespace nbx::values {
namespace {

// Every field of `text` a whole number, as many as `into` holds.
template <std::size_t N>
bool read_whole_ints(std::string_view text, const std::array<std::int32_t*, N>& into) {
    const std::vector<std::string_view> fields = comma_fields(text);
    if (fields.size() != N) return false;
    std::array<std::int32_t, N> read{};
    for (std::size_t i = 0; i < N; ++i)
        if (!read_whole_int(fields[i], read[i])) return false;
    for (std::size_t i = 0; i < N; ++i) *into[i] = read[i];
    return true;
}

// "x,y".
struct point_codec : xml_as_text<point_codec, OPFPoint> {
    static bool equal(const OPFPoint& a, const OPFPoint& b) { return a == b; }
    static void to_text(const OPFPoint& v, std::string& out) { out = format_int(v.x) + "," + format_int(v.y); }
    static void from_text(OPFPoint& v, std::string_view text, const opf::model*) {
        const std::vector<std::string> parts = split_parts(std::string(text), ',');
        if (parts.size() != 2) return;
        v.x = parse_int(parts[0]);
        v.y = parse_int(parts[1]);
    }
    static constexpr std::string_view xml_text_form = "two whole numbers, \"x,y\"";
    static bool read_xml_text(OPFPoint& v, std::string_view text) {
        return read_whole_ints<2>(text, {&v.x, &v.y});
    }
    static void write(const OPFPoint& v, opf::binary_output& out) {
        out.write_int32(v.x);
        out.write_int32(v.y);
    }
    static bool read(OPFPoint& v, opf::binary_input& in, read_target) {
        OPFPoint read_value;
        if (!in.read_int32(read_value.x) || !in.read_int32(read_value.y)) return false;
        v = read_value;
        return true;
    }
};

// "left,top,right,bottom".
struct rect_codec : xml_as_text<rect_codec, OPFRect> {
    static bool equal(const OPFRect& a, const OPFRect& b) { return a == b; }
    static void to_text(const OPFRect& v, std::string& out) {
        out = format_int(v.left) + "," + format_int(v.top) + "," + format_int(v.right) + "," + format_int(v.bottom);
    }
    static void from_text(OPFRect& v, std::string_view text, const opf::model*) {
        const std::vector<std::string> parts = split_parts(std::string(text), ',');
        if (parts.size() != 4) return;
        v.left = parse_int(parts[0]);
        v.top = parse_int(parts[1]);
        v.right = parse_int(parts[2]);
        v.bottom = parse_int(parts[3]);
    }
    static constexpr std::string_view xml_text_form = "four whole numbers, \"left,top,right,bottom\"";
    static bool read_xml_text(OPFRect& v, std::string_view text) {
        return read_whole_ints<4>(text, {&v.left, &v.top, &v.right, &v.bottom});
    }
    static void write(const OPFRect& v, opf::binary_output& out) {
        out.write_int32(v.left);
        out.write_int32(v.top);
        out.write_int32(v.right);
        out.write_int32(v.bottom);
    }
    static bool read(OPFRect& v, opf::binary_input& in, read_target) {
        OPFRect read_value;
        if (!in.read_int32(read_value.left) || !in.read_int32(read_value.top) || !in.read_int32(read_value.right) ||
            !in.read_int32(read_value.bottom))
            return false;
        v = read_value;
        return true;
    }
};

// Six floats, column by column: (0,0), (1,0), (2,0), (0,1), (1,1), (2,1);
// in text as "%f" each.
struct transform_codec : xml_as_text<transform_codec, NBXTransform> {
    struct cell {
        int row;
        int column;
    };
    static constexpr std::array<cell, 6> stored_order{{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}};

    static bool equal(const NBXTransform& a, const NBXTransform& b) { return a == b; }
    static void to_text(const NBXTransform& v, std::string& out) {
        out.clear();
        for (const cell& c : stored_order) {
            if (!out.empty()) out += ',';
            out += format_float(v.element(c.row, c.column));
        }
    }
    static void from_text(NBXTransform& v, std::string_view text, const opf::model*) {
        const std::vector<std::string> parts = split_parts(std::string(text), ',');
        if (parts.size() != stored_order.size()) return;
        for (std::size_t i = 0; i < parts.size(); ++i)
            v.setElement(stored_order[i].row, stored_order[i].column, parse_float(parts[i]));
    }
    static constexpr std::string_view xml_text_form = "six numbers separated by commas";
    static bool read_xml_text(NBXTransform& v, std::string_view text) {
        const std::vector<std::string_view> fields = comma_fields(text);
        if (fields.size() != stored_order.size()) return false;
        std::array<float, stored_order.size()> read{};
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!read_whole_float(fields[i], read[i])) return false;
        for (std::size_t i = 0; i < fields.size(); ++i)
            v.setElement(stored_order[i].row, stored_order[i].column, read[i]);
        return true;
    }
    static void write(const NBXTransform& v, opf::binary_output& out) {
        for (const cell& c : stored_order) out.write_uint32(std::bit_cast<std::uint32_t>(v.element(c.row, c.column)));
    }
    static bool read(NBXTransform& v, opf::binary_input& in, read_target) {
        NBXTransform read_value;
        for (const cell& c : stored_order) {
            std::uint32_t bits = 0;
            if (!in.read_uint32(bits)) return false;
            read_value.setElement(c.row, c.column, std::bit_cast<float>(bits));
        }
        v = read_value;
        return true;
    }
};

}  // namespace
}  // namespace nbx::values

namespace opf::detail {
template <>
struct value_codec<nbx::OPFPoint> : nbx::values::point_codec {};
template <>
struct value_codec<nbx::OPFRect> : nbx::values::rect_codec {};
template <>
struct value_codec<nbx::NBXTransform> : nbx::values::transform_codec {};
}  // namespace opf::detail

template class opf::property<nbx::OPFPoint>;
template class opf::property<nbx::OPFRect>;
template class opf::property<nbx::NBXTransform>;
