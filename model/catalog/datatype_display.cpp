// The display text of the datatype an object uses. The object's settings
// (length, precision, scale and what the families add) are read here; the
// text itself is computed from the Type's catalog entry by the one display
// rule of datatype_display_text.cpp, which also serves the display straight
// from a catalog entry.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "catalog/catalog_ids.h"
#include "catalog/datatype_text.h"
#include "catalog/object_queries.h"
#include "hooks/database_objects/type_user_properties.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/object.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

using catalog::alias_type;
using catalog::datatype_form;
using catalog::scalar_type;

template <typename Stored, typename Number>
std::optional<Number> stored_number(const opf::object* o, std::uint32_t property_id) {
    Stored value{};
    if (!getPropValue(o, property_id, value)) return std::nullopt;
    if constexpr (std::is_same_v<Stored, opf::long_int>)
        return static_cast<Number>(value.v);
    else
        return static_cast<Number>(value);
}

// The character semantics that decides between CHAR and BYTE: the object's
// own or inherited, else that of the alias Types its datatype goes through
// or the column a view column shows; none when nothing holds one.
std::optional<bool> char_semantics(const opf::object* o) {
    bool value = false;
    if (database_objects::NBXTypeUserProperties::charSemantics(o, value)) return value;
    return std::nullopt;
}

// Character semantics apply to Oracle type users whose built-in type is VARCHAR2 or CHAR.
bool takes_char_semantics(const opf::object* o) {
    if (!catalog::isKindOf(o, meta_type::type_user)) return false;
    if (!NBXDatabaseOracle::isOracleDatabase(catalog::modelKind(o))) return false;
    const std::string builtin = catalog::nameOf(catalog::resolveBuiltinType(catalog::datatypeOf(o)));
    return opf::equals_no_case(builtin, "VARCHAR2") || opf::equals_no_case(builtin, "CHAR");
}

// What the display shows for object `o` using `type`: the Type's name, its
// catalog entry and the settings. With `resolveAlias`, an alias Type that has
// a base shows as its base with the alias's own length, precision, scale and
// Unsigned; what the families add (dimensions, the referenced type, the
// character semantics) is always the object's.
struct shown_datatype {
    std::string name;
    NBXMetaDatatype entry;  // allows nothing for a Type without an entry or one that is not scalar
    datatype_settings settings;
};

shown_datatype shown_datatype_of(const opf::object* o, const opf::object* type, bool resolveAlias) {
    const opf::object* holder = o;
    if (resolveAlias && catalog::typeKind(type) == alias_type) {
        if (const opf::object* base = catalog::datatypeOf(type)) {
            holder = type;
            type = base;
        }
    }
    shown_datatype shown;
    shown.name = catalog::nameOf(type);
    if (catalog::typeKind(type) == scalar_type)
        if (std::optional<NBXMetaDatatype> entry = catalog::metaDatatypeOf(type)) shown.entry = std::move(*entry);

    datatype_settings& s = shown.settings;
    s.length = stored_number<std::int64_t, std::int64_t>(holder, catalog_property::datatype_length);
    s.precision = stored_number<opf::long_int, std::int32_t>(holder, catalog_property::datatype_precision);
    s.scale = stored_number<opf::long_int, std::int32_t>(holder, catalog_property::datatype_scale);
    s.isUnsigned = catalog::boolProp(holder, catalog_property::unsigned_flag, false);
    s.dimensions = catalog::propertyText(o, catalog_property::dimensions);
    opf::object* referenced = nullptr;
    if (getObjectPropValue(o, catalog_property::reference_type, referenced) && referenced != nullptr)
        s.referencedType = catalog::nameOf(referenced);
    if (takes_char_semantics(o)) s.charSemantics = char_semantics(o);
    return shown;
}

std::string display_text(datatype_form form, const opf::object* o, const opf::object* type, bool resolveAlias) {
    const shown_datatype shown = shown_datatype_of(o, type, resolveAlias);
    return catalog::datatypeText(form, shown.name, shown.entry, shown.settings);
}

// DB2 shows a Type it generates as a type of its own by its own name.
bool db2_keeps_own_name(const opf::object* o, const opf::object* type) {
    return NBXDatabase::canGenerateObject(catalog::modelKind(o), type);
}

}  // namespace

std::string NBXDatabase::genericDatatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias) {
    if (type == nullptr) return "UNKNOWN_DATATYPE";
    const shown_datatype shown = shown_datatype_of(o, type, resolveAlias);
    return catalog::commonDatatypeText(shown.name, shown.entry, shown.settings,
                                       NBXDatabaseMySQL::isMySQLDatabase(catalog::modelKind(o)));
}

std::string NBXDatabase::datatypeDisplayName(std::uint32_t kind, const opf::object* o, const opf::object* type,
                                             bool resolveAlias) {
    if (type == nullptr) return "UNKNOWN_DATATYPE";
    const datatype_form form = catalog::datatypeFormOf(kind);
    // A Type that SQL Server or DB2 generates as a type of its own is shown by its own name.
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind) && NBXDatabaseSQLServer::canGenerateObject(kind, type))
        resolveAlias = false;
    if (form == datatype_form::db2 && resolveAlias && db2_keeps_own_name(o, type)) resolveAlias = false;
    return display_text(form, o, type, resolveAlias);
}

std::string NBXDatabaseOracle::datatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias) {
    return display_text(datatype_form::oracle, o, type, resolveAlias);
}

std::string NBXDatabaseDB2::datatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias) {
    if (resolveAlias && db2_keeps_own_name(o, type)) resolveAlias = false;
    return display_text(datatype_form::db2, o, type, resolveAlias);
}

std::string& NBXDatabasePSQL::makeLower(std::string& text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string NBXDatabasePSQL::datatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias) {
    return display_text(datatype_form::postgresql, o, type, resolveAlias);
}

}  // namespace nbx
