#pragma once
// How the members of ITPXObject, spread over several files, join one
// interface with the published dispatch ids.
//
// object_members.cpp lists the interface: every member's name, its dispatch
// id (its position), how many arguments it takes and what kind of value it
// answers. A file that implements members registers their bodies by name
// with a static ObjectMemberRegistrar; the class description is built on the
// first wrapper's construction, after every registrar of the library ran.
//
// Every body runs behind the interface's common entry: the result is first
// set to the empty form of its kind (an empty text, 0, false or Nothing),
// and an unbound wrapper answers S_FALSE with it without running the body
// (IsValid alone is asked unbound). A body answers S_OK with its value, or
// S_FALSE when it has nothing to answer, and never raises a script error.

#include <initializer_list>
#include <string>
#include <string_view>

#include "qm/automation/conversions.h"
#include "qm/automation/dispatch_object.h"

namespace tpx {

class TPXObject;

// A plain function: the common entry calls it straight, as templates call
// members hundreds of thousands of times in a generation.
using ObjectMemberBody = qm::automation::HResult (*)(TPXObject&, qm::automation::Arguments,
                                                     qm::automation::Variant& result);

struct ObjectMemberDefinition {
    std::string_view name;
    ObjectMemberBody body;
};

class ObjectMemberRegistrar {
public:
    // std::logic_error (at library load) for a name the interface lacks or
    // one registered twice.
    ObjectMemberRegistrar(std::initializer_list<ObjectMemberDefinition> members);
};

// The text of a name argument (a property's, a template's): the script's own
// string when it passed one, read in place, since templates ask by name
// thousands of times; else the argument's conversion, kept in `converted`.
inline const std::string& nameArgument(const qm::automation::Variant& argument, std::string& converted) {
    const qm::automation::Variant& value = argument.deref();
    if (value.isString()) return value.string();
    converted = qm::automation::toString(value);
    return converted;
}

// The class description of TPXObject, built on first use.
const qm::automation::ClassDescription& objectClassDescription();

}  // namespace tpx
