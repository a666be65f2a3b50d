// Datatype texts into Types and numbers, and the pairing of built-in Types
// across database families.

#include "nbx/datatype_text.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "catalog/object_queries.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/util.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"

namespace nbx::datatype_text {
namespace {

constexpr std::uint32_t name_property = 1;
constexpr std::uint32_t type_kind = 227;
constexpr std::uint32_t meta_datatype = 235;
constexpr std::uint32_t built_in = 471;
constexpr std::uint32_t database_datatype = 118;
constexpr std::int32_t scalar_kind = 1;
constexpr std::uint32_t column_type = 7;  // the default template of columns converts the names

// Abstract kinds of the catalogs.
constexpr std::int32_t abstract_integer = 1;
constexpr std::int32_t abstract_decimal = 2;
constexpr std::int32_t abstract_character = 3;
constexpr std::int32_t abstract_national_character = 5;
constexpr std::int32_t abstract_date = 7;
constexpr std::int32_t abstract_time = 8;
constexpr std::int32_t abstract_timestamp = 9;

// Leading blanks, a sign and the digits after it; 0 without digits. A
// number too large for 64 bits stops at the largest one.
std::int64_t decimalReading(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        const int digit = text[at] - '0';
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -value : value;
}

std::int32_t narrowed(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A length: with size letters ("2K") where the database writes them, so a
// DB2 BLOB(2K) holds 2048 whether or not a second number follows.
std::int64_t lengthReading(const std::string& text, std::uint32_t kind) {
    if (NBXDatabase::allowsDatatypeLengthModifiers(kind))
        if (const std::optional<std::int64_t> modified = NBXUtil::readModifiedNumber(text, "KMG");
            modified && *modified >= 0)
            return *modified;
    return decimalReading(text);
}

const NBXMetaDatatype* metaDatatypeOf(const opf::value_ref& value) {
    const auto* held = dynamic_cast<const meta_datatype_property*>(value.get());
    return held != nullptr ? &held->value() : nullptr;
}

std::vector<opf::object*> typesNamed(opf::model* m, const std::string& name) {
    std::vector<opf::object*> types;
    opf::children_by_type(m->as_object(), types, meta_type::type);
    std::vector<opf::object*> named;
    std::string wanted = name;
    opf::lower_case(wanted);
    for (opf::object* t : types) {
        std::string its;
        if (!t->get_property_as_string(name_property, its)) continue;
        opf::lower_case(its);
        if (its == wanted) named.push_back(t);
    }
    return named;
}

opf::object* typeNamed(opf::model* m, const std::string& name) {
    return opf::child_by_name(m->as_object(), name, meta_type::type, true);
}

std::string cutBeforeParenthesis(std::string name) {
    const std::size_t open = name.find('(');
    if (open != std::string::npos) name.erase(open);
    return name;
}

bool sameFamilyModels(opf::model* a, opf::model* b) {
    return NBXDatabase::isSameDatabaseFamily(NBXModel::databaseType(a), NBXModel::databaseType(b));
}

std::string convertedName(opf::model* onto, const std::string& name, std::uint32_t from, std::uint32_t to) {
    return NBXObject::convertDatatype(NBXModel::defaultDomain(onto, column_type), name, from, to);
}

// The names of the database's catalog, in catalog order.
std::vector<std::string> catalogNames(const opf::model* m) {
    std::vector<std::string> names;
    const opf::object* database = NBXModel::database(m);
    if (database == nullptr) return names;
    const opf::value_ref catalog = database->read_property(database_datatype);
    if (const opf::vector_property* list = catalog.as_vector())
        for (const opf::abstract_property* element : list->elements())
            if (const auto* datatype = dynamic_cast<const meta_datatype_property*>(element))
                names.push_back(datatype->value().name());
    return names;
}

bool hasEntry(const opf::id_map& map, std::uint32_t key, std::uint32_t value) {
    const auto [first, last] = map.equal_range(key);
    return std::any_of(first, last, [value](const auto& entry) { return entry.second == value; });
}

void erasePair(opf::id_map& map, std::uint32_t key, std::uint32_t value) {
    auto [at, last] = map.equal_range(key);
    while (at != last) at = at->second == value ? map.erase(at) : std::next(at);
}

// `aType` and `bType` are counterparts: the placeholders that said B's Type
// had none go, and the pair is entered in both maps once.
void pairInIdMaps(opf::id_map& aToB, opf::id_map& bToA, const opf::object* aType, const opf::object* bType,
                  bool fromBSide) {
    erasePair(aToB, 0, bType->id());
    erasePair(bToA, bType->id(), 0);
    const bool known = fromBSide ? hasEntry(bToA, bType->id(), aType->id()) : hasEntry(aToB, aType->id(), bType->id());
    if (known) return;
    aToB.emplace(aType->id(), bType->id());
    bToA.emplace(bType->id(), aType->id());
}

}  // namespace

bool parseDatatype(std::string text, opf::model* m, opf::object*& type, std::int64_t& length, std::int32_t& scale,
                   std::int32_t& precision, std::uint32_t kind, DB2_FOR_DATA* forData) {
    if (text.empty() || m == nullptr) return false;
    if (forData != nullptr) {
        static const std::pair<const char*, DB2_FOR_DATA> suffixes[] = {
            {" FOR BIT DATA", ForDataBit}, {" FOR MIXED DATA", ForDataMixed}, {" FOR SBCS DATA", ForDataSBCS}};
        for (const auto& [suffix, value] : suffixes) {
            if (!opf::string_ends_with(text, suffix)) continue;
            text.erase(text.size() - std::char_traits<char>::length(suffix));
            *forData = value;
            break;
        }
    }
    const std::size_t open = text.find('(');
    const std::string name = text.substr(0, open);
    if (name.empty()) return false;
    type = kind != 0 ? findDatatypeByName(m, kind, name) : typeNamed(m, name);
    if (type == nullptr) return false;
    if (opf::value_of<std::int32_t>(*type, type_kind, 5) != scalar_kind) return true;
    const opf::value_ref held = type->read_property(meta_datatype);
    const NBXMetaDatatype* datatype = metaDatatypeOf(held);
    if (datatype == nullptr) return true;

    const std::uint32_t model_kind = NBXModel::databaseType(m);
    if (open == std::string::npos) {
        if (datatype->allowsLen())
            length = datatype->defaultLen();
        else if (datatype->allowsPrecis())
            precision = datatype->defaultPrecis();
        return true;
    }
    const std::size_t comma = text.find(',', open);
    if (comma != std::string::npos) {
        const std::string first = text.substr(open + 1, comma - open - 1);
        const std::size_t close = text.find(')', comma);
        const std::string second =
            text.substr(comma + 1, close == std::string::npos ? std::string::npos : close - comma - 1);
        if (datatype->allowsLen()) {
            length = lengthReading(first, model_kind);
        } else if (datatype->allowsPrecis()) {
            precision = narrowed(decimalReading(first));
        }
        if (datatype->allowsPrecis()) scale = narrowed(decimalReading(second));
        return true;
    }
    const std::size_t close = text.find(')', open);
    const std::string number = text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    if (datatype->allowsLen()) {
        std::string word = number;
        opf::lower_case(word);
        length = NBXDatabaseSQLServer::isSQLServerDatabase(model_kind) && word == "max"
                     ? -1
                     : lengthReading(number, model_kind);
    } else if (datatype->allowsPrecis()) {
        precision = narrowed(decimalReading(number));
    }
    return true;
}

opf::object* findDatatypeByName(opf::model* m, std::uint32_t kind, const std::string& name) {
    if (m == nullptr) return nullptr;
    const std::vector<opf::object*> named = typesNamed(m, name);
    opf::object* candidate = nullptr;
    for (auto it = named.rbegin(); it != named.rend(); ++it) {
        const opf::value_ref held = (*it)->read_property(meta_datatype);
        if (const NBXMetaDatatype* datatype = metaDatatypeOf(held)) {
            if (datatype->metaObj() != nullptr && NBXDatabase::isSameDatabaseFamily(datatype->metaObj()->id(), kind))
                return *it;
        } else if (!opf::value_of<bool>(**it, built_in, false)) {
            candidate = *it;
        }
    }
    return candidate;
}

std::string defaultDefault(const opf::object* type) {
    const opf::object* builtin = catalog::resolveBuiltinType(type);
    if (builtin == nullptr) return {};
    const opf::value_ref held = builtin->read_property(meta_datatype);
    const NBXMetaDatatype* datatype = metaDatatypeOf(held);
    if (datatype == nullptr) return {};
    const std::int32_t abstract = datatype->represents().empty() ? 0 : datatype->represents().front().kind;
    const opf::model* m = builtin->model();
    const std::uint32_t kind = m != nullptr ? NBXModel::databaseType(m) : 0;
    if (NBXDatabaseDB2zOS::isDB2zOSDatabase(kind)) {
        switch (abstract) {
        case abstract_integer:
        case abstract_decimal: return "0";
        case abstract_timestamp: return "CURRENT TIMESTAMP";
        case abstract_time: return "CURRENT TIME";
        case abstract_date: return "CURRENT DATE";
        default: return {};
        }
    }
    if (abstract == abstract_character || abstract == abstract_national_character ||
        NBXDatabaseMySQL::typeIsText(datatype->name()))
        return "' '";
    if (abstract == abstract_integer) return "0";
    if (abstract == abstract_decimal) return "0.0";
    return {};
}

void convertAndAddToMap(opf::model* a, opf::model* b, opf::id_map* aToB, opf::id_map* bToA,
                        std::map<opf::object*, opf::object*>* typeMap) {
    if (a == nullptr || b == nullptr || sameFamilyModels(a, b)) return;
    const std::uint32_t a_kind = NBXModel::databaseType(a);
    const std::uint32_t b_kind = NBXModel::databaseType(b);
    const bool with_id_maps = aToB != nullptr && bToA != nullptr;
    for (const std::string& name : catalogNames(b)) {
        opf::object* b_type = typeNamed(b, name);
        if (b_type == nullptr) continue;
        const std::string converted = convertedName(a, name, b_kind, a_kind);
        if (converted.empty()) continue;
        opf::object* a_type = typeNamed(a, cutBeforeParenthesis(converted));
        if (a_type == nullptr) continue;
        if (with_id_maps)
            pairInIdMaps(*aToB, *bToA, a_type, b_type, true);
        else if (typeMap != nullptr)
            (*typeMap)[b_type] = a_type;
    }
    for (const std::string& name : catalogNames(a)) {
        opf::object* a_type = typeNamed(a, name);
        if (a_type == nullptr || (with_id_maps && aToB->count(a_type->id()) != 0)) continue;
        const std::string converted = convertedName(b, name, a_kind, b_kind);
        if (converted.empty()) continue;
        opf::object* b_type = typeNamed(b, cutBeforeParenthesis(converted));
        if (b_type == nullptr) continue;
        if (with_id_maps)
            pairInIdMaps(*aToB, *bToA, a_type, b_type, false);
        else if (typeMap != nullptr)
            typeMap->emplace(b_type, a_type);
    }
}

bool convertDatatypeNameRoundTrip(opf::model* a, opf::model* b, const std::string& name, std::uint32_t from,
                                  std::uint32_t to, std::string& out) {
    const std::string forward = convertedName(b, name, from, to);
    if (forward.empty()) return false;
    out = cutBeforeParenthesis(convertedName(a, cutBeforeParenthesis(forward), to, from));
    return true;
}

}  // namespace nbx::datatype_text
