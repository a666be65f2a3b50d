// The Types a page offers for a datatype or a table's type.

#include "nbx/datatype_choices.h"

#include <algorithm>

#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_implementor.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/database_objects/type_user.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using database_objects::NBXType;
using database_objects::NBXTypeImplementor;
using database_objects::NBXTypeUserProperties;
using database_objects::NBXTypeUser;

constexpr std::uint32_t type_meta_type = 55;

}  // namespace

std::vector<opf::object*> NBXDatatypeChoices::datatypesFor(const opf::object* o) {
    std::vector<opf::object*> types;
    if (o == nullptr || o->model() == nullptr) return types;
    NBXTypeUser::fillContainerWithTypes(types, o, o->model());
    const bool objectType = o->type() == type_meta_type && NBXType::typeType(o) == NBXType::Object;
    std::erase_if(types, [&](const opf::object* t) {
        if (t == nullptr || t == o) return true;
        return objectType && (NBXType::final(t) || NBXType::usesType(t, o));
    });
    return types;
}

std::vector<opf::object*> NBXDatatypeChoices::datatypesForAny(const opf::model* m) {
    std::vector<opf::object*> types;
    NBXTypeUser::fillContainerWithTypes(types, nullptr, m);
    return types;
}

bool NBXDatatypeChoices::needsOwnChoices(const opf::object* o) {
    if (o == nullptr) return false;
    if (NBXObject::isExistenceDependent(o)) return true;
    if (NBXTypeImplementor::isTypeImplementor(o) && NBXTypeUser::mustHaveObjectTypeType(o)) return true;
    const opf::object* type = NBXTypeUserProperties::type(o);
    return type != nullptr && NBXType::internalType(type);
}

std::vector<opf::object*> NBXDatatypeChoices::objectTypes(const opf::object* owner) {
    std::vector<opf::object*> types;
    if (owner == nullptr) return types;
    for (opf::object* child : owner->children()) {
        if (child->type() == type_meta_type && NBXType::typeType(child) == NBXType::Object) types.push_back(child);
    }
    std::stable_sort(types.begin(), types.end(), [](const opf::object* a, const opf::object* b) {
        return opf::compare_no_case(opf::value_of<std::string>(*a, opf::property_id::name),
                                    opf::value_of<std::string>(*b, opf::property_id::name)) < 0;
    });
    return types;
}

bool NBXDatatypeChoices::setDatatypeFromText(opf::object* o, const std::string& text) {
    return o != nullptr && NBXTypeUser::setDatatypeFromString(o, text, NBXObject::databaseType(o));
}

}  // namespace nbx
