#include "hooks/columns/column_datatype_lookups.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_rules.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "tables/rule_run_memo.h"

namespace nbx::columns::datatype_lookup {
namespace {

using namespace column_property;

namespace type = meta_type;

// The neutral datatype kinds of the catalogs.
enum neutral : std::int32_t {
    integer_kind = 1,
    decimal_kind = 2,
    character_kind = 3,
    national_character_kind = 5,
    date_kind = 7,
    time_kind = 8,
    timestamp_kind = 9,
};

// The known names in upper case, in the order of their texts.
struct known_text {
    std::string_view text;
    known_name name;
};
constexpr known_text known_texts[] = {
    {"BINARY", known_name::binary},
    {"CHAR", known_name::char_type},
    {"DATE", known_name::date},
    {"DECIMAL", known_name::decimal},
    {"ENUM", known_name::enum_type},
    {"GRAPHIC", known_name::graphic},
    {"INTEGER", known_name::integer},
    {"LONG", known_name::long_type},
    {"LONGTEXT", known_name::longtext},
    {"MEDIUMTEXT", known_name::mediumtext},
    {"NCHAR", known_name::nchar},
    {"NTEXT", known_name::ntext},
    {"NUMBER", known_name::number},
    {"NUMERIC", known_name::numeric},
    {"NVARCHAR", known_name::nvarchar},
    {"REF", known_name::ref},
    {"ROWID", known_name::rowid},
    {"SET", known_name::set},
    {"SYSNAME", known_name::sysname},
    {"TEXT", known_name::text},
    {"TIME", known_name::time},
    {"TIMESTAMP", known_name::timestamp},
    {"TINYTEXT", known_name::tinytext},
    {"UNIQUEIDENTIFIER", known_name::uniqueidentifier},
    {"VARBINARY", known_name::varbinary},
    {"VARCHAR", known_name::varchar},
    {"VARGRAPHIC", known_name::vargraphic},
    {"XML", known_name::xml},
};
constexpr std::size_t longest_known_text = 16;

static_assert(std::is_sorted(std::begin(known_texts), std::end(known_texts),
                             [](const known_text& a, const known_text& b) { return a.text < b.text; }));

int knownNameCode(const std::string& name) { return static_cast<int>(knownNameOf(name)); }

}  // namespace

known_name knownNameOf(std::string_view name) {
    if (name.size() > longest_known_text) return known_name::other;
    std::array<char, longest_known_text> upper{};
    for (std::size_t i = 0; i < name.size(); ++i) upper[i] = opf::ascii::to_upper(name[i]);
    const std::string_view key(upper.data(), name.size());
    const auto found = std::lower_bound(std::begin(known_texts), std::end(known_texts), key,
                                        [](const known_text& k, std::string_view text) { return k.text < text; });
    return found != std::end(known_texts) && found->text == key ? found->name : known_name::other;
}

opf::object* builtin_datatype::type() const {
    if (!type_found_) {
        type_ = database_objects::NBXTypeUser::builtinType(user_);
        type_found_ = true;
    }
    return type_;
}

NBXPropertyDependency::builtin_type_facts* builtin_datatype::runFacts() const {
    if (!type_found_)
        if (NBXPropertyDependency::builtin_type_facts* facts = NBXPropertyDependency::runLastBuiltinTypeFacts(user_))
            return facts;
    return NBXPropertyDependency::runBuiltinTypeFacts(type());
}

const std::string& builtin_datatype::name() const {
    if (name_ == nullptr) {
        if (NBXPropertyDependency::builtin_type_facts* facts = runFacts()) {
            name_ = &facts->name(&catalog::nameOf);
        } else {
            if (type() != nullptr) own_name_ = catalog::nameOf(type());
            name_ = &own_name_;
        }
    }
    return *name_;
}

const std::optional<NBXMetaDatatype>& builtin_datatype::description() const {
    if (description_ == nullptr) {
        if (NBXPropertyDependency::builtin_type_facts* facts = runFacts()) {
            description_ = &facts->entry(&catalog::metaDatatypeOf);
        } else {
            if (type() != nullptr) own_description_ = catalog::metaDatatypeOf(type());
            description_ = &own_description_;
        }
    }
    return *description_;
}

known_name builtin_datatype::knownName() const {
    if (!known_name_) {
        if (NBXPropertyDependency::builtin_type_facts* facts = runFacts())
            known_name_ = static_cast<known_name>(facts->nameCode(&catalog::nameOf, &knownNameCode));
        else
            known_name_ = type() != nullptr ? knownNameOf(name()) : known_name::other;
    }
    return *known_name_;
}

bool builtin_datatype::nameIs(known_name name) const { return name != known_name::other && knownName() == name; }

bool builtin_datatype::nameIsOneOf(std::initializer_list<known_name> names) const {
    const known_name own = knownName();
    if (own == known_name::other) return false;
    for (const known_name name : names)
        if (name == own) return true;
    return false;
}

bool builtin_datatype::nameIs(const char* name) const {
    return type() != nullptr && opf::equals_no_case(this->name(), name);
}

bool builtin_datatype::nameIsOneOf(std::initializer_list<const char*> names) const {
    for (const char* name : names)
        if (nameIs(name)) return true;
    return false;
}

bool builtin_datatype::representsAny(std::initializer_list<std::int32_t> kinds) const {
    if (!description()) return false;
    for (const std::int32_t kind : kinds)
        if (description()->represents(static_cast<OPF_ABSTRACT_META_DATATYPE>(kind))) return true;
    return false;
}

bool builtin_datatype::isLob() const { return description() && description()->isLob(); }
bool builtin_datatype::isIntegral() const { return representsAny({integer_kind}); }
bool builtin_datatype::isNumeric() const { return representsAny({integer_kind, decimal_kind}); }
bool builtin_datatype::isCharacter() const { return representsAny({character_kind, national_character_kind}); }
bool builtin_datatype::isDateTime() const { return representsAny({date_kind, time_kind, timestamp_kind}); }
bool builtin_datatype::isTimestamp() const { return representsAny({timestamp_kind}); }

opf::object* modelTypeNamed(const opf::object* o, const char* name) {
    if (o == nullptr || o->model() == nullptr) return nullptr;
    const opf::object* root = o->model()->as_object();
    const std::size_t count = root->num_children_of_type(type::type);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* candidate = root->child_at(type::type, static_cast<std::uint32_t>(i));
        if (opf::equals_no_case(catalog::nameOf(candidate), name)) return candidate;
    }
    return nullptr;
}

}  // namespace nbx::columns::datatype_lookup
