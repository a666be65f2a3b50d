// The display text of the datatype an object uses: the Type's name followed
// by the object's length, precision and scale where they differ from what the
// product assumes, and the families' own forms (Oracle intervals, REF types
// and character semantics; DB2 REF types; PostgreSQL time zones and arrays;
// MySQL enum and set).

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "catalog/catalog_ids.h"
#include "catalog/object_queries.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/object.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

namespace prop = catalog_property;
using catalog::alias_type;
using catalog::scalar_type;

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::optional<std::int64_t> long_value(const opf::object* o, std::uint32_t property_id) {
    opf::long_int value;
    if (!getPropValue(o, property_id, value)) return std::nullopt;
    return value.v;
}

std::optional<std::int64_t> length_value(const opf::object* o) {
    std::int64_t value = 0;
    if (!getLongLongPropValue(o, prop::datatype_length, value)) return std::nullopt;
    return value;
}

bool differs(const std::optional<std::int64_t>& value, std::int32_t product_default) {
    return value.has_value() && *value != product_default;
}

// Appends the text in brackets: "(" before the first, "," before the next.
void append_bracketed(std::string& text, bool& open, const std::string& value) {
    if (value.empty()) return;
    text += open ? "," : "(";
    text += value;
    open = true;
}

bool is_mysql_unsigned_int_default_width(const opf::object* o, const opf::object* type, const NBXMetaDatatype& d,
                                         const std::optional<std::int64_t>& precision) {
    return d.defaultPrecis() == 11 && NBXDatabaseMySQL::isMySQLDatabase(catalog::modelKind(o)) && precision == 10 &&
           (opf::equals_no_case(catalog::nameOf(type), "INTEGER") ||
            opf::equals_no_case(catalog::nameOf(type), "INT")) &&
           catalog::boolProp(o, prop::unsigned_flag, false);
}

// The character semantics that decides between CHAR and BYTE: the object's
// own, else that of the alias Types its datatype goes through.
std::optional<bool> char_semantics(const opf::object* o) {
    bool value = false;
    if (getBoolPropValue(o, prop::char_semantics, value)) return value;
    std::vector<const opf::object*> seen;
    for (const opf::object* type = catalog::datatypeOf(o); type != nullptr && catalog::typeKind(type) == alias_type;
         type = catalog::datatypeOf(type)) {
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) break;
        seen.push_back(type);
        if (getBoolPropValue(type, prop::char_semantics, value)) return value;
    }
    return std::nullopt;
}

// Character semantics apply to Oracle type users whose built-in type is VARCHAR2 or CHAR.
bool takes_char_semantics(const opf::object* o) {
    if (!catalog::isKindOf(o, meta_type::type_user)) return false;
    if (!NBXDatabaseOracle::isOracleDatabase(catalog::modelKind(o))) return false;
    const std::string builtin = catalog::nameOf(catalog::resolveBuiltinType(catalog::datatypeOf(o)));
    return opf::equals_no_case(builtin, "VARCHAR2") || opf::equals_no_case(builtin, "CHAR");
}

std::string bracketed_text(const opf::object* o, std::uint32_t property_id) {
    const std::string text = catalog::propertyText(o, property_id);
    return text.empty() ? text : "(" + text + ")";
}

}  // namespace

std::string NBXDatabase::genericDatatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias) {
    if (type == nullptr) return "UNKNOWN_DATATYPE";
    const std::int32_t kind = catalog::typeKind(type);
    if (kind == alias_type && resolveAlias) {
        // The base's name with the alias's own length, precision and scale.
        const opf::object* base = catalog::datatypeOf(type);
        return base ? genericDatatypeDisplayName(type, base, false) : catalog::nameOf(type);
    }
    std::string text = catalog::nameOf(type);
    if (kind != scalar_type) return text;
    const std::optional<NBXMetaDatatype> d = catalog::metaDatatypeOf(type);
    if (!d) return text;

    bool open = false;
    if (d->allowsLen() && (d->requiresLen() || differs(length_value(o), d->defaultLen())))
        append_bracketed(text, open, catalog::propertyText(o, prop::datatype_length));

    const std::optional<std::int64_t> precision = long_value(o, prop::datatype_precision);
    const bool scale_differs = d->allowsScale() && differs(long_value(o, prop::datatype_scale), d->defaultScale());
    if ((d->allowsPrecis() && differs(precision, d->defaultPrecis())) || scale_differs) {
        if (is_mysql_unsigned_int_default_width(o, type, *d, precision)) return catalog::nameOf(type);
        append_bracketed(text, open, catalog::propertyText(o, prop::datatype_precision));
        if (scale_differs) append_bracketed(text, open, catalog::propertyText(o, prop::datatype_scale));
    }
    if (open) text += ")";
    return text;
}

std::string NBXDatabase::datatypeDisplayName(std::uint32_t kind, const opf::object* o, const opf::object* type,
                                             bool resolveAlias) {
    if (type == nullptr) return "UNKNOWN_DATATYPE";
    if (NBXDatabaseOracle::isOracleDatabase(kind)) return NBXDatabaseOracle::datatypeDisplayName(o, type, resolveAlias);
    if (isDB2Family(kind)) return NBXDatabaseDB2::datatypeDisplayName(o, type, resolveAlias);
    if (NBXDatabasePSQL::isPSQLDatabase(kind)) return NBXDatabasePSQL::datatypeDisplayName(o, type, resolveAlias);
    if (NBXDatabaseMySQL::isMySQLDatabase(kind)) {
        const std::string name = catalog::nameOf(type);
        if (opf::equals_no_case(name, "enum") || opf::equals_no_case(name, "set")) return name;
    }
    // A Type that SQL Server generates as a type of its own is shown by its own name.
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind) && NBXDatabaseSQLServer::canGenerateObject(kind, type))
        resolveAlias = false;
    return genericDatatypeDisplayName(o, type, resolveAlias);
}

std::string NBXDatabaseOracle::datatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias) {
    const std::string name = catalog::nameOf(type);
    const std::string u = upper(name);
    if (u == "INTERVAL YEAR TO MONTH")
        return "INTERVAL YEAR" + bracketed_text(o, prop::datatype_precision) + " TO MONTH";
    if (u == "INTERVAL DAY TO SECOND")
        return "INTERVAL DAY" + bracketed_text(o, prop::datatype_precision) + " TO SECOND" +
               bracketed_text(o, prop::datatype_scale);
    if (u == "REF") {
        opf::object* referenced = nullptr;
        if (getObjectPropValue(o, prop::reference_type, referenced) && referenced != nullptr)
            return name + " " + catalog::nameOf(referenced);
        return name;
    }
    std::string text = NBXDatabase::genericDatatypeDisplayName(o, type, resolveAlias);
    if (!takes_char_semantics(o)) return text;
    const std::optional<bool> semantics = char_semantics(o);
    if (!semantics) return text;
    const char* unit = *semantics ? "CHAR" : "BYTE";
    if (!text.empty() && text.back() == ')') {
        text.pop_back();
        return text + " " + unit + ")";
    }
    return text + "(1 " + unit + ")";
}

std::string NBXDatabaseDB2::datatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias) {
    // A Type the database generates as its own is shown by its own name.
    if (resolveAlias && NBXDatabase::canGenerateObject(catalog::modelKind(o), type)) resolveAlias = false;
    if (upper(catalog::nameOf(type)) == "REF") {
        opf::object* referenced = nullptr;
        getObjectPropValue(o, prop::reference_type, referenced);
        return "REF(" + catalog::nameOf(referenced) + ")";
    }
    return NBXDatabase::genericDatatypeDisplayName(o, type, resolveAlias);
}

std::string& NBXDatabasePSQL::makeLower(std::string& text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string NBXDatabasePSQL::datatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias) {
    std::string name = catalog::nameOf(type);
    makeLower(name);
    struct zoned {
        const char* name;
        const char* base;
        const char* zone;
    };
    static constexpr zoned zoned_types[] = {
        {"time with time zone", "time", " with time zone"},
        {"time without time zone", "time", " without time zone"},
        {"timestamp with time zone", "timestamp", " with time zone"},
        {"timestamp without time zone", "timestamp", " without time zone"},
    };
    for (const zoned& z : zoned_types)
        if (name == z.name) return z.base + bracketed_text(o, prop::datatype_length) + z.zone;
    return NBXDatabase::genericDatatypeDisplayName(o, type, resolveAlias) + catalog::propertyText(o, prop::dimensions);
}

}  // namespace nbx
