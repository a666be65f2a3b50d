// The forms of the unique-name options: the current record (21) and its
// older form without `global` (16). Text: the fields joined by commas,
// numbers as "%d" and flags as "True"/"False"; their XML form is that text.

#include <vector>

#include "nbx/domain_values.h"
#include "values/codec_support.h"

namespace nbx::values {
namespace {

// The seven fields both records share, in their stored order.
template <class Record>
std::string common_text(const Record& v) {
    return format_int(static_cast<std::int32_t>(v.objectType)) + "," + format_int(v.option) + "," +
           format_bool(v.perSchema) + "," + format_int(v.maxLength) + "," + format_bool(v.optionFixed) + "," +
           format_bool(v.schemaFixed) + "," + format_bool(v.lengthFixed);
}

template <class Record>
void read_common_parts(Record& v, const std::vector<std::string>& parts) {
    v.objectType = static_cast<std::uint32_t>(parse_int(parts[0]));
    v.option = parse_int(parts[1]);
    v.perSchema = parse_bool(parts[2]);
    v.maxLength = parse_int(parts[3]);
    v.optionFixed = parse_bool(parts[4]);
    v.schemaFixed = parse_bool(parts[5]);
    v.lengthFixed = parse_bool(parts[6]);
}

template <class Record>
void write_common(const Record& v, opf::binary_output& out) {
    out.write_uint32(v.objectType);
    out.write_int32(v.option);
    out.write_byte(v.perSchema ? 1 : 0);
    out.write_int32(v.maxLength);
    out.write_byte(v.optionFixed ? 1 : 0);
    out.write_byte(v.schemaFixed ? 1 : 0);
    out.write_byte(v.lengthFixed ? 1 : 0);
}

template <class Record>
bool read_common(Record& v, opf::binary_input& in) {
    return in.read_uint32(v.objectType) && in.read_int32(v.option) && in.read_bool(v.perSchema) &&
           in.read_int32(v.maxLength) && in.read_bool(v.optionFixed) && in.read_bool(v.schemaFixed) &&
           in.read_bool(v.lengthFixed);
}

constexpr std::size_t common_part_count = 7;

struct unique_name_option_codec : xml_as_text<unique_name_option_codec, NBXUniqueNameOption> {
    static bool equal(const NBXUniqueNameOption& a, const NBXUniqueNameOption& b) { return a == b; }
    static void to_text(const NBXUniqueNameOption& v, std::string& out) {
        out = common_text(v) + "," + format_bool(v.global);
    }
    static void from_text(NBXUniqueNameOption& v, std::string_view text, const opf::model*) {
        const std::vector<std::string> parts = split_parts(std::string(text), ',');
        if (parts.size() != common_part_count + 1) return;
        read_common_parts(v, parts);
        v.global = parse_bool(parts[common_part_count]);
    }
    static void write(const NBXUniqueNameOption& v, opf::binary_output& out) {
        write_common(v, out);
        out.write_byte(v.global ? 1 : 0);
    }
    static bool read(NBXUniqueNameOption& v, opf::binary_input& in, read_target) {
        NBXUniqueNameOption read_value;
        if (!read_common(read_value, in) || !in.read_bool(read_value.global)) return false;
        v = read_value;
        return true;
    }
};

struct unique_name_option_obsolete_codec
    : xml_as_text<unique_name_option_obsolete_codec, NBXUniqueNameOption_Obsolete> {
    static bool equal(const NBXUniqueNameOption_Obsolete& a, const NBXUniqueNameOption_Obsolete& b) { return a == b; }
    static void to_text(const NBXUniqueNameOption_Obsolete& v, std::string& out) { out = common_text(v); }
    static void from_text(NBXUniqueNameOption_Obsolete& v, std::string_view text, const opf::model*) {
        const std::vector<std::string> parts = split_parts(std::string(text), ',');
        if (parts.size() != common_part_count) return;
        read_common_parts(v, parts);
    }
    static void write(const NBXUniqueNameOption_Obsolete& v, opf::binary_output& out) { write_common(v, out); }
    static bool read(NBXUniqueNameOption_Obsolete& v, opf::binary_input& in, read_target) {
        NBXUniqueNameOption_Obsolete read_value;
        if (!read_common(read_value, in)) return false;
        v = read_value;
        return true;
    }
};

}  // namespace
}  // namespace nbx::values

namespace opf::detail {
template <>
struct value_codec<nbx::NBXUniqueNameOption> : nbx::values::unique_name_option_codec {};
template <>
struct value_codec<nbx::NBXUniqueNameOption_Obsolete> : nbx::values::unique_name_option_obsolete_codec {};
}  // namespace opf::detail

template class opf::property<nbx::NBXUniqueNameOption>;
template class opf::property<nbx::NBXUniqueNameOption_Obsolete>;
