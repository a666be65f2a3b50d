#pragma once
// The Types pages offer: the datatypes an object may take, and the object
// types of a model (the types a table may be made of).

#include <string>
#include <vector>

namespace opf {
class model;
class object;
}

namespace nbx {

class NBXDatatypeChoices {
public:
    NBXDatatypeChoices() = delete;

    // The Types the object may take as its datatype, sorted by name ignoring
    // case; never the object itself, and for an object type never a final
    // type nor one that uses it (as supertype or datatype), so that no type
    // extends itself.
    static std::vector<opf::object*> datatypesFor(const opf::object* o);
    // The Types any object of the model may take (no object's own limits):
    // the list the columns of one owner share.
    static std::vector<opf::object*> datatypesForAny(const opf::model* m);
    // Whether the object's choices are its own rather than those every
    // column of its owner shares: a column that exists only through another
    // object, a type implementor that must have an object type, or one whose
    // datatype is an internal type.
    static bool needsOwnChoices(const opf::object* o);
    // The owner's user-defined object types, sorted by name ignoring case.
    static std::vector<opf::object*> objectTypes(const opf::object* owner);
    // Sets the object's datatype from a datatype typed as text
    // ("VARCHAR(20)"): the Type the text names (preferring the object's
    // database family) with the length, precision and scale it gives. False
    // when no Type bears the name (nothing changes) or a set is refused.
    // Call inside a transaction.
    [[nodiscard]] static bool setDatatypeFromText(opf::object* o, const std::string& text);
};

}  // namespace nbx
