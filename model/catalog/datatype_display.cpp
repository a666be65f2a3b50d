// The display text of the datatype an object uses. The object's settings
// (length, precision, scale and what the families add) are read here; the
// text itself is computed from the Type's catalog entry by the one display
// rule of datatype_display_text.cpp, which also serves the display straight
// from a catalog entry.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "catalog/catalog_ids.h"
#include "catalog/datatype_text.h"
#include "catalog/object_queries.h"
#include "hooks/database_objects/type_user_properties.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/model.h"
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

// Which of the object's settings a family's rule can show for a datatype:
// reading one goes through the object's read hooks, and a generation asks
// for every column, so a setting the rule never writes is not read.
struct wanted_settings {
    bool length = true, precision = true, scale = true, isUnsigned = true;
    bool dimensions = true, referencedType = true, charSemantics = true;
};

bool postgresql_zoned_name(const std::string& name) {
    for (const char* zoned :
         {"time with time zone", "time without time zone", "timestamp with time zone", "timestamp without time zone"})
        if (opf::equals_no_case(name, zoned)) return true;
    return false;
}

// What the display reads of a Type itself. A generation shows the datatype
// of every column, and the columns of a model share a handful of Types: what
// each Type gave is kept while its model's change stamp stays the same (no
// two models share a stamp, and every change, undo and redo moves it).
struct type_facts {
    std::int32_t kind = 0;
    const opf::object* base = nullptr;  // an alias's datatype, read only for an alias
    std::string name;
    bool postgresqlZoned = false;  // a time or timestamp with or without a time zone, which shows its length
    NBXMetaDatatype entry;         // allows nothing for a Type without an entry or one that is not scalar
};

// Oracle writes its intervals' precisions whatever the entry allows: it
// reads everything, as do forms this does not know.
wanted_settings settings_wanted(datatype_form form, bool mysqlWidths, const type_facts& type) {
    const NBXMetaDatatype& entry = type.entry;
    wanted_settings wanted;
    if (form == datatype_form::oracle) return wanted;
    wanted.length = entry.allowsLen() || (form == datatype_form::postgresql && type.postgresqlZoned);
    // A precision shows also where only the scale differs from its default.
    wanted.precision = entry.allowsPrecis() || entry.allowsScale();
    wanted.scale = entry.allowsScale();
    wanted.isUnsigned = wanted.precision && (mysqlWidths || form == datatype_form::mysql);
    wanted.dimensions = form == datatype_form::postgresql;
    wanted.referencedType = form == datatype_form::db2;
    wanted.charSemantics = false;
    return wanted;
}

std::shared_ptr<const type_facts> read_type_facts(const opf::object* type) {
    auto facts = std::make_shared<type_facts>();
    facts->kind = catalog::typeKind(type);
    if (facts->kind == alias_type) facts->base = catalog::datatypeOf(type);
    facts->name = catalog::nameOf(type);
    facts->postgresqlZoned = postgresql_zoned_name(facts->name);
    if (facts->kind == scalar_type)
        if (std::optional<NBXMetaDatatype> entry = catalog::metaDatatypeOf(type)) facts->entry = std::move(*entry);
    return facts;
}

// Shared, so that what a caller holds outlives a read that moved the stamp.
std::shared_ptr<const type_facts> facts_of(const opf::object* type) {
    struct kept_facts {
        std::uint64_t stamp = 0;
        std::unordered_map<const opf::object*, std::shared_ptr<const type_facts>> types;
    };
    thread_local kept_facts kept;
    const opf::model* m = type->model();
    if (m == nullptr) return read_type_facts(type);
    const std::uint64_t stamp = m->change_stamp();
    if (kept.stamp != stamp) {
        kept.types.clear();
        kept.stamp = stamp;
    }
    if (const auto found = kept.types.find(type); found != kept.types.end()) return found->second;
    std::shared_ptr<const type_facts> facts = read_type_facts(type);
    // The reads may have moved the stamp: what they gave is then not kept.
    if (m->change_stamp() == kept.stamp) kept.types.emplace(type, facts);
    return facts;
}

// What the display shows for object `o` using `type`: the Type's name, its
// catalog entry and the settings. With `resolveAlias`, an alias Type that has
// a base shows as its base with the alias's own length, precision, scale and
// Unsigned; what the families add (dimensions, the referenced type, the
// character semantics) is always the object's.
struct shown_datatype {
    std::shared_ptr<const type_facts> type;  // the Type shown: its name and catalog entry
    datatype_settings settings;
};

shown_datatype shown_datatype_of(datatype_form form, bool mysqlWidths, const opf::object* o, const opf::object* type,
                                 bool resolveAlias) {
    const opf::object* holder = o;
    std::shared_ptr<const type_facts> facts = facts_of(type);
    if (resolveAlias && facts->kind == alias_type && facts->base != nullptr) {
        holder = type;
        type = facts->base;
        facts = facts_of(type);
    }
    const wanted_settings wanted = settings_wanted(form, mysqlWidths, *facts);
    shown_datatype shown;
    shown.type = std::move(facts);
    datatype_settings& s = shown.settings;
    if (wanted.length) s.length = stored_number<std::int64_t, std::int64_t>(holder, catalog_property::datatype_length);
    if (wanted.precision)
        s.precision = stored_number<opf::long_int, std::int32_t>(holder, catalog_property::datatype_precision);
    if (wanted.scale) s.scale = stored_number<opf::long_int, std::int32_t>(holder, catalog_property::datatype_scale);
    if (wanted.isUnsigned) s.isUnsigned = catalog::boolProp(holder, catalog_property::unsigned_flag, false);
    if (wanted.dimensions) s.dimensions = catalog::propertyText(o, catalog_property::dimensions);
    opf::object* referenced = nullptr;
    if (wanted.referencedType && getObjectPropValue(o, catalog_property::reference_type, referenced) &&
        referenced != nullptr)
        s.referencedType = catalog::nameOf(referenced);
    if (wanted.charSemantics && takes_char_semantics(o)) s.charSemantics = char_semantics(o);
    return shown;
}

std::string display_text(datatype_form form, const opf::object* o, const opf::object* type, bool resolveAlias) {
    const shown_datatype shown = shown_datatype_of(form, false, o, type, resolveAlias);
    return catalog::datatypeText(form, shown.type->name, shown.type->entry, shown.settings);
}

// DB2 shows a Type it generates as a type of its own by its own name.
bool db2_keeps_own_name(const opf::object* o, const opf::object* type) {
    return NBXDatabase::canGenerateObject(catalog::modelKind(o), type);
}

}  // namespace

std::string NBXDatabase::genericDatatypeDisplayName(const opf::object* o, const opf::object* type, bool resolveAlias) {
    if (type == nullptr) return "UNKNOWN_DATATYPE";
    const bool mysqlWidths = NBXDatabaseMySQL::isMySQLDatabase(catalog::modelKind(o));
    const shown_datatype shown = shown_datatype_of(datatype_form::common, mysqlWidths, o, type, resolveAlias);
    return catalog::commonDatatypeText(shown.type->name, shown.type->entry, shown.settings, mysqlWidths);
}

std::string NBXDatabase::datatypeDisplayName(std::uint32_t kind, const opf::object* o, const opf::object* type,
                                             bool resolveAlias) {
    if (type == nullptr) return "UNKNOWN_DATATYPE";
    const datatype_form form = catalog::datatypeFormOf(kind);
    // A Type that SQL Server or DB2 generates as a type of its own is shown by its own name.
    if (form == datatype_form::common && NBXDatabaseSQLServer::isSQLServerDatabase(kind) &&
        NBXDatabaseSQLServer::canGenerateObject(kind, type))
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
