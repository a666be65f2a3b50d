// What the synonym and Type pages read (nbx/synonyms.h, nbx/user_types.h),
// over the hooks of synonyms and Types.

#include "hooks/database_objects/synonym.h"
#include "hooks/database_objects/type.h"
#include "nbx/synonyms.h"
#include "nbx/user_types.h"

namespace nbx {

using database_objects::NBXSynonym;
using database_objects::NBXType;

bool NBXSynonyms::isSynonym(const opf::object* o) { return NBXSynonym::isSynonym(o); }

opf::object* NBXSynonyms::refObject(const opf::object* synonym, const std::string& ownerName,
                                    const std::string& objectName) {
    if (objectName.empty()) return nullptr;
    return NBXSynonym::refObject(synonym, ownerName, objectName);
}

opf::object* NBXSynonyms::refObjectOfText(const opf::object* synonym, const std::string& text) {
    const std::string::size_type dot = text.rfind('.');
    if (dot == std::string::npos) return refObject(synonym, "", text);
    return refObject(synonym, text.substr(0, dot), text.substr(dot + 1));
}

std::vector<opf::object*> NBXSynonyms::allPossibleRefObjects(const opf::object* synonym) {
    std::vector<opf::object*> out;
    NBXSynonym::allPossibleRefObjects(synonym, out);
    return out;
}

bool NBXUserTypes::isType(const opf::object* o) { return NBXType::isType(o); }
NBXUserTypes::Kind NBXUserTypes::kind(const opf::object* type) {
    return static_cast<Kind>(NBXType::typeType(type));
}
bool NBXUserTypes::isFinal(const opf::object* type) { return NBXType::final(type); }
bool NBXUserTypes::isInstantiable(const opf::object* type) { return NBXType::instantiable(type); }
opf::object* NBXUserTypes::supertype(const opf::object* type) { return NBXType::extends(type); }
bool NBXUserTypes::usesType(const opf::object* type, const opf::object* other) {
    return NBXType::usesType(type, other);
}
bool NBXUserTypes::canBeVarrayDatatype(const opf::object* type) { return NBXType::canBeVarrayDatatype(type); }
bool NBXUserTypes::isInternal(const opf::object* type) { return NBXType::internalType(type); }
std::string NBXUserTypes::varrayLength(const opf::object* type) { return NBXType::varrayLength(type); }
bool NBXUserTypes::allowsPropToBeSet(const opf::object* type, std::uint32_t propertyId) {
    return NBXType::allowsPropToBeSet(type, propertyId);
}

}  // namespace nbx
