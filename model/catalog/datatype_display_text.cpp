// The display text of a datatype from its catalog entry and the settings of
// the object that has it.

#include "nbx/datatype_display.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "nbx/database_families.h"

namespace nbx {
namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

template <typename Number>
std::string text_of(const std::optional<Number>& value) {
    return value ? std::to_string(*value) : std::string();
}

template <typename Number>
Number value_of(const std::optional<Number>& value) {
    return value.value_or(0);
}

// An unsigned INT written with the precision 10 shows as the bare name: 10 is
// the display width MySQL gives an unsigned INT, where 11 is the signed one's.
bool is_default_unsigned_int(std::uint32_t kind, const NBXMetaDatatype& entry, const datatype_settings& settings) {
    return entry.defaultPrecis() == 11 && NBXDatabaseMySQL::isMySQLDatabase(kind) &&
           value_of(settings.precision) == 10 &&
           (equal_ignoring_case(entry.name(), "INTEGER") || equal_ignoring_case(entry.name(), "INT")) &&
           settings.isUnsigned;
}

class bracket_list {
public:
    explicit bracket_list(std::string& text) : text_(text) {}
    void add(const std::string& value) {
        if (value.empty()) return;
        text_ += open_ ? "," : "(";
        text_ += value;
        open_ = true;
    }
    void close() {
        if (open_) text_ += ")";
    }

private:
    std::string& text_;
    bool open_ = false;
};

// The text shared by the families: the name, then the length, precision and
// scale that differ from the catalog's defaults (a required length always).
std::string common_text(std::uint32_t kind, const NBXMetaDatatype& entry, const datatype_settings& settings) {
    std::string text = entry.name();
    bracket_list brackets(text);
    if (entry.allowsLen() && (value_of(settings.length) != entry.defaultLen() || entry.requiresLen()))
        brackets.add(text_of(settings.length));

    const bool scale_differs = entry.allowsScale() && value_of(settings.scale) != entry.defaultScale();
    const bool precision_differs = entry.allowsPrecis() && value_of(settings.precision) != entry.defaultPrecis();
    if (precision_differs || scale_differs) {
        if (is_default_unsigned_int(kind, entry, settings)) return entry.name();
        brackets.add(text_of(settings.precision));
        if (scale_differs) brackets.add(text_of(settings.scale));
    }
    brackets.close();
    return text;
}

std::string lower_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// PostgreSQL writes the fractional-second precision of a time or timestamp
// with a zone between the base word and the zone.
std::string postgresql_text(std::uint32_t kind, const NBXMetaDatatype& entry, const datatype_settings& settings) {
    struct zoned_type {
        std::string_view name, base, zone;
    };
    static constexpr std::array<zoned_type, 4> zoned = {{
        {"time with time zone", "time", " with time zone"},
        {"time without time zone", "time", " without time zone"},
        {"timestamp with time zone", "timestamp", " with time zone"},
        {"timestamp without time zone", "timestamp", " without time zone"},
    }};
    const std::string name = lower_case(entry.name());
    for (const zoned_type& type : zoned) {
        if (name != type.name) continue;
        std::string text(type.base);
        if (const std::string length = text_of(settings.length); !length.empty()) text += "(" + length + ")";
        return text + std::string(type.zone);
    }
    return common_text(kind, entry, settings) + settings.dimensions;
}

}  // namespace

std::string catalogDatatypeDisplayName(std::uint32_t kind, const NBXMetaDatatype& entry,
                                       const datatype_settings& settings) {
    if (NBXDatabasePSQL::isPSQLDatabase(kind)) return postgresql_text(kind, entry, settings);
    if (NBXDatabaseMySQL::isMySQLDatabase(kind) &&
        (equal_ignoring_case(entry.name(), "enum") || equal_ignoring_case(entry.name(), "set")))
        return entry.name();
    return common_text(kind, entry, settings);
}

}  // namespace nbx
