// The display text of a datatype from its name, its catalog entry and the
// settings of the object that has it: the common text and each family's form.
// Both the display from a catalog entry and the display of a model object's
// datatype come here.

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/datatype_text.h"
#include "catalog/kind_table.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/datatype_display.h"

namespace nbx {
namespace catalog {
namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

template <typename Number>
std::string text_of(const std::optional<Number>& value) {
    return value ? std::to_string(*value) : std::string();
}

// "(value)", or nothing for an unset value.
template <typename Number>
std::string bracketed(const std::optional<Number>& value) {
    return value ? "(" + std::to_string(*value) + ")" : std::string();
}

// An unset value is the one the product assumes: it never differs.
template <typename Number>
bool differs(const std::optional<Number>& value, std::int32_t product_default) {
    return value.has_value() && *value != product_default;
}

// An unsigned INT written with the precision 10 shows as the bare name: 10 is
// the display width MySQL gives an unsigned INT, where 11 is the signed one's.
bool is_default_unsigned_int(std::string_view name, const NBXMetaDatatype& entry, const datatype_settings& settings) {
    return entry.defaultPrecis() == 11 && settings.precision == 10 &&
           (equal_ignoring_case(name, "INTEGER") || equal_ignoring_case(name, "INT")) && settings.isUnsigned;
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

// Oracle writes an interval's precisions inside its name, a REF with the type
// it refers to, and the CHAR or BYTE semantics inside the length's brackets.
std::string oracle_text(std::string_view name, const NBXMetaDatatype& entry, const datatype_settings& settings) {
    if (equal_ignoring_case(name, "INTERVAL YEAR TO MONTH"))
        return "INTERVAL YEAR" + bracketed(settings.precision) + " TO MONTH";
    if (equal_ignoring_case(name, "INTERVAL DAY TO SECOND"))
        return "INTERVAL DAY" + bracketed(settings.precision) + " TO SECOND" + bracketed(settings.scale);
    if (equal_ignoring_case(name, "REF"))
        return settings.referencedType ? std::string(name) + " " + *settings.referencedType : std::string(name);

    std::string text = commonDatatypeText(name, entry, settings, false);
    if (!settings.charSemantics) return text;
    const char* unit = *settings.charSemantics ? "CHAR" : "BYTE";
    if (!text.empty() && text.back() == ')') {
        text.pop_back();
        return text + " " + unit + ")";
    }
    return text + "(1 " + unit + ")";
}

// DB2 writes a REF with the type it refers to in brackets, empty when none.
std::string db2_text(std::string_view name, const NBXMetaDatatype& entry, const datatype_settings& settings) {
    if (equal_ignoring_case(name, "REF")) return "REF(" + settings.referencedType.value_or("") + ")";
    return commonDatatypeText(name, entry, settings, false);
}

// PostgreSQL writes the fractional-second precision of a time or timestamp
// with a zone between the base word and the zone, and array dimensions last.
std::string postgresql_text(std::string_view name, const NBXMetaDatatype& entry, const datatype_settings& settings) {
    struct zoned_type {
        std::string_view name, base, zone;
    };
    static constexpr std::array<zoned_type, 4> zoned = {{
        {"time with time zone", "time", " with time zone"},
        {"time without time zone", "time", " without time zone"},
        {"timestamp with time zone", "timestamp", " with time zone"},
        {"timestamp without time zone", "timestamp", " without time zone"},
    }};
    for (const zoned_type& type : zoned)
        if (equal_ignoring_case(name, type.name))
            return std::string(type.base) + bracketed(settings.length) + std::string(type.zone);
    return commonDatatypeText(name, entry, settings, false) + settings.dimensions;
}

// MySQL's ENUM and SET show by name alone: their values are the column's,
// written by DDL generation.
std::string mysql_text(std::string_view name, const NBXMetaDatatype& entry, const datatype_settings& settings) {
    if (equal_ignoring_case(name, "enum") || equal_ignoring_case(name, "set")) return std::string(name);
    return commonDatatypeText(name, entry, settings, true);
}

}  // namespace

// Every display asks it: one look at the kind table, not one per family.
datatype_form datatypeFormOf(std::uint32_t kind) {
    const std::optional<family> kind_family = familyOf(kind);
    if (!kind_family) return datatype_form::common;
    switch (*kind_family) {
    case family::oracle: return datatype_form::oracle;
    case family::db2_luw:
    case family::db2_zos: return datatype_form::db2;
    case family::postgresql: return datatype_form::postgresql;
    case family::mysql: return datatype_form::mysql;
    default: return datatype_form::common;
    }
}

std::string commonDatatypeText(std::string_view name, const NBXMetaDatatype& entry, const datatype_settings& settings,
                               bool mysqlWidths) {
    std::string text(name);
    bracket_list brackets(text);
    if (entry.allowsLen() && (entry.requiresLen() || differs(settings.length, entry.defaultLen())))
        brackets.add(text_of(settings.length));

    // A precision shows also where the datatype takes no scale (float(5),
    // TIME(5)): left out, the server would take its own default instead.
    const bool scale_differs = entry.allowsScale() && differs(settings.scale, entry.defaultScale());
    const bool precision_differs = entry.allowsPrecis() && differs(settings.precision, entry.defaultPrecis());
    if (precision_differs || scale_differs) {
        if (mysqlWidths && is_default_unsigned_int(name, entry, settings)) return std::string(name);
        brackets.add(text_of(settings.precision));
        if (scale_differs) brackets.add(text_of(settings.scale));
    }
    brackets.close();
    return text;
}

std::string datatypeText(datatype_form form, std::string_view name, const NBXMetaDatatype& entry,
                         const datatype_settings& settings) {
    switch (form) {
    case datatype_form::oracle: return oracle_text(name, entry, settings);
    case datatype_form::db2: return db2_text(name, entry, settings);
    case datatype_form::postgresql: return postgresql_text(name, entry, settings);
    case datatype_form::mysql: return mysql_text(name, entry, settings);
    case datatype_form::common: break;
    }
    return commonDatatypeText(name, entry, settings, false);
}

}  // namespace catalog

std::string catalogDatatypeDisplayName(std::uint32_t kind, const NBXMetaDatatype& entry,
                                       const datatype_settings& settings) {
    return catalog::datatypeText(catalog::datatypeFormOf(kind), entry.name(), entry, settings);
}

}  // namespace nbx
