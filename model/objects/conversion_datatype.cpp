// The datatype an object keeps across a change of database family when the
// host's conversion script gave no answer. The old family's built-in Types
// are deleted once the conversion passes are done, so an object that still
// named one would lose its datatype: it takes the nearest the new catalog
// offers instead, and the new database's default datatype at the least.

#include "objects/conversion_datatype.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/database_objects/type_user.h"
#include "nbx/database.h"
#include "nbx/datatype_text.h"
#include "nbx/domain_values.h"
#include "nbx/meta_datatype.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::conversion {
namespace {

constexpr std::uint32_t default_type_name = 230;

enum class conversion_datatype_outcome { no_such_type, set, refused };

// The text applied when the new family has a Type of the name it starts
// with; a refusal of the set is told apart from a name the family lacks.
conversion_datatype_outcome applyConvertedDatatypeText(opf::object* target, const std::string& text,
                                                       std::uint32_t new_kind) {
    opf::object* type = nullptr;
    std::int64_t length = 0;
    std::int32_t scale = 0;
    std::int32_t precision = 0;
    datatype_text::DB2_FOR_DATA for_data = datatype_text::ForDataNone;
    if (!datatype_text::parseDatatype(text, target->model(), type, length, scale, precision, new_kind, &for_data) ||
        type == nullptr)
        return conversion_datatype_outcome::no_such_type;
    return database_objects::NBXTypeUser::setDatatypeFromString(target, text, new_kind)
               ? conversion_datatype_outcome::set
               : conversion_datatype_outcome::refused;
}

std::string lowerCaseForConversion(std::string text) {
    opf::lower_case(text);
    return text;
}

std::size_t commonNameStart(const std::string& a, const std::string& b) {
    const std::string x = lowerCaseForConversion(a);
    const std::string y = lowerCaseForConversion(b);
    std::size_t n = 0;
    while (n < x.size() && n < y.size() && x[n] == y[n]) ++n;
    return n;
}

// The rules for numbers two datatypes share: 0 to 3.
int sameNumberRuleCount(const NBXMetaDatatype& a, const NBXMetaDatatype& b) {
    return static_cast<int>(a.allowsLen() == b.allowsLen()) + static_cast<int>(a.allowsPrecis() == b.allowsPrecis()) +
           static_cast<int>(a.allowsScale() == b.allowsScale());
}

// Neutral kinds that hold the same values: character, national character
// and graphic texts; integers and other numbers.
int neutralKindGroup(std::int32_t kind) {
    switch (kind) {
    case 3:
    case 5:
    case 6: return 3;
    case 1:
    case 2: return 1;
    default: return kind;
    }
}

// 2 when the datatypes stand for the same neutral kind, 1 when for kinds of
// the same values, 0 otherwise.
int neutralKinship(const NBXMetaDatatype& a, const NBXMetaDatatype& b) {
    int kinship = 0;
    for (const OPFAbstractDatatype& mine : a.represents()) {
        for (const OPFAbstractDatatype& theirs : b.represents()) {
            if (mine.kind == theirs.kind) return 2;
            if (neutralKindGroup(mine.kind) == neutralKindGroup(theirs.kind)) kinship = 1;
        }
    }
    return kinship;
}

bool nameHoldsNoCase(const std::string& longer, const std::string& shorter) {
    return !shorter.empty() &&
           lowerCaseForConversion(longer).find(lowerCaseForConversion(shorter)) != std::string::npos;
}

std::vector<NBXMetaDatatype> offeredCatalogDatatypes(std::uint32_t kind) {
    std::vector<NBXMetaDatatype> offered;
    const opf::vector_property catalog = NBXDatabase::databaseDatatypes(kind);
    for (const opf::abstract_property* element : catalog.elements())
        if (const auto* datatype = dynamic_cast<const meta_datatype_property*>(element))
            if (!datatype->value().internal()) offered.push_back(datatype->value());
    return offered;
}

// The new catalog's datatype nearest to the old one, by name first.
std::optional<NBXMetaDatatype> nearestCatalogDatatype(const std::vector<NBXMetaDatatype>& offered,
                                                      const std::string& name,
                                                      const std::optional<NBXMetaDatatype>& old) {
    for (const NBXMetaDatatype& candidate : offered)
        if (candidate.matches(name.c_str(), false)) return candidate;
    if (old)
        for (const std::string& other_name : old->altNames())
            for (const NBXMetaDatatype& candidate : offered)
                if (candidate.matches(other_name.c_str(), true)) return candidate;
    if (!old || old->represents().empty()) return std::nullopt;
    // Ranked by the rules for numbers first (the numbers the text gives must
    // fit), then the neutral kind, one name holding the other, and the
    // longest common start of the names; catalog order settles the rest.
    const NBXMetaDatatype* best = nullptr;
    std::array<std::size_t, 4> best_rank{};
    for (const NBXMetaDatatype& candidate : offered) {
        const int kinship = neutralKinship(*old, candidate);
        if (kinship == 0) continue;
        const std::array<std::size_t, 4> rank = {static_cast<std::size_t>(sameNumberRuleCount(*old, candidate)),
                                                 static_cast<std::size_t>(kinship),
                                                 static_cast<std::size_t>(nameHoldsNoCase(name, candidate.name()) ||
                                                                          nameHoldsNoCase(candidate.name(), name)),
                                                 commonNameStart(name, candidate.name())};
        if (best == nullptr || rank > best_rank) {
            best = &candidate;
            best_rank = rank;
        }
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

std::string newDefaultTypeName(const opf::object* target, std::uint32_t new_kind) {
    const opf::object* database = NBXModel::database(target->model());
    if (database != nullptr && database->type() == new_kind) {
        std::string own = NBXObject::stringProp(database, default_type_name);
        if (!own.empty()) return own;
    }
    return NBXDatabase::defaultTypeName(new_kind);
}

}  // namespace

bool keepADatatype(opf::object* target, const opf::object* old_type, const std::string& text, std::uint32_t new_kind,
                   bool* changed) {
    if (target == nullptr || target->model() == nullptr) return true;
    const auto done = [changed](conversion_datatype_outcome outcome) {
        if (outcome == conversion_datatype_outcome::set && changed != nullptr) *changed = true;
        return outcome != conversion_datatype_outcome::refused;
    };
    // The same name in the new family, with the numbers the text gives.
    conversion_datatype_outcome outcome = applyConvertedDatatypeText(target, text, new_kind);
    if (outcome != conversion_datatype_outcome::no_such_type) return done(outcome);

    const std::size_t open = text.find('(');
    const std::string name = text.substr(0, open);
    const std::string numbers = open == std::string::npos ? std::string() : text.substr(open);
    if (const std::optional<NBXMetaDatatype> nearest =
            nearestCatalogDatatype(offeredCatalogDatatypes(new_kind), name, catalog::metaDatatypeOf(old_type))) {
        outcome = applyConvertedDatatypeText(target, nearest->name() + numbers, new_kind);
        if (outcome != conversion_datatype_outcome::no_such_type) return done(outcome);
    }
    return done(applyConvertedDatatypeText(target, newDefaultTypeName(target, new_kind), new_kind));
}

}  // namespace nbx::conversion
