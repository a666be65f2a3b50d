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

// The values of NBXUniqueNameOption::OPTION: allow, disallow, ask, rename.
constexpr std::int32_t last_option = 3;
bool known_option(std::int32_t option) { return option >= 0 && option <= last_option; }

// The seven shared fields of the XML text, strictly: an id, an option of
// the enumeration, a flag, a whole number and three flags.
template <class Record>
bool read_common_fields(Record& v, const std::vector<std::string_view>& fields) {
    std::int32_t type = 0;
    Record r = v;
    if (!read_whole_int(fields[0], type) || !read_whole_int(fields[1], r.option) || !known_option(r.option) ||
        !read_whole_flag(fields[2], r.perSchema) || !read_whole_int(fields[3], r.maxLength) ||
        !read_whole_flag(fields[4], r.optionFixed) || !read_whole_flag(fields[5], r.schemaFixed) ||
        !read_whole_flag(fields[6], r.lengthFixed))
        return false;
    r.objectType = static_cast<std::uint32_t>(type);
    v = r;
    return true;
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

// An option outside the enumeration, or a flag byte other than 0 or 1, is
// damage.
template <class Record>
bool read_common(Record& v, opf::binary_input& in) {
    return in.read_uint32(v.objectType) && in.read_int32(v.option) && known_option(v.option) &&
           in.read_bool(v.perSchema) && in.read_int32(v.maxLength) && in.read_bool(v.optionFixed) &&
           in.read_bool(v.schemaFixed) && in.read_bool(v.lengthFixed);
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
    static constexpr std::string_view xml_text_form =
        "a unique-name option: type, option 0 to 3, flag, length and four flags (True or False)";
    static bool read_xml_text(NBXUniqueNameOption& v, std::string_view text) {
        const std::vector<std::string_view> fields = comma_fields(text);
        NBXUniqueNameOption r = v;
        if (fields.size() != common_part_count + 1 || !read_common_fields(r, fields) ||
            !read_whole_flag(fields[common_part_count], r.global))
            return false;
        v = r;
        return true;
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
    static constexpr std::string_view xml_text_form =
        "a unique-name option: type, option 0 to 3, flag, length and three flags (True or False)";
    static bool read_xml_text(NBXUniqueNameOption_Obsolete& v, std::string_view text) {
        const std::vector<std::string_view> fields = comma_fields(text);
        return fields.size() == common_part_count && read_common_fields(v, fields);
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
