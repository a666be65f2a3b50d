#pragma once
// NBXAttribute: the attributes (57) of a user-defined object type. An
// attribute may not repeat the name of an attribute of a type its type
// extends.

#include <cstdint>
#include <string>

namespace opf {
class object;
}

namespace nbx::columns {

class NBXAttribute {
public:
    NBXAttribute() = delete;

    static bool isAttribute(std::uint32_t type);
    // False for null.
    static bool isAttribute(const opf::object* o);
    // The first attribute of that name (ignoring case) of the type, of the
    // type it extends, and so on up; null when none.
    static opf::object* findInExtendedTypes(const std::string& name, const opf::object* type);
    // Its datatype is complete and it repeats no name of an extended type;
    // the reasons go to `reasons` when given.
    static bool isComplete(const opf::object* attribute, std::string* reasons);
};

}  // namespace nbx::columns
