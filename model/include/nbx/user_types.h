#pragma once
// What the page of a user-defined Type (55) asks of it: its kind, its
// supertype and the flags of an object Type, the Types it may use, and
// whether it is built in or internal.

#include <cstdint>
#include <string>

namespace opf {
class object;
}  // namespace opf

namespace nbx {

class NBXUserTypes {
public:
    NBXUserTypes() = delete;

    // The kinds of property 227.
    enum Kind : std::int32_t {
        undefined = 0,
        scalar = 1,
        object = 2,
        varray = 3,
        table = 4,
        alias = 5,
        enumerated = 6,
        external = 7
    };

    static bool isType(const opf::object* o);
    // A Type whose kind was never set reads as an alias.
    static Kind kind(const opf::object* type);
    // Unset reads as final; instantiable unless "not instantiable" is set.
    static bool isFinal(const opf::object* type);
    static bool isInstantiable(const opf::object* type);
    static opf::object* supertype(const opf::object* type);
    // The other Type is this Type, one of its supertypes or its datatype.
    static bool usesType(const opf::object* type, const opf::object* other);
    static bool canBeVarrayDatatype(const opf::object* type);
    static bool isInternal(const opf::object* type);
    static std::string varrayLength(const opf::object* type);
    static bool allowsPropToBeSet(const opf::object* type, std::uint32_t propertyId);
};

}  // namespace nbx
