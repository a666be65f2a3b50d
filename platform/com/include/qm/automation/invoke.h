#pragma once
// Calling dispatch objects from C++ with script semantics: failures become
// ScriptError with the number a script's Err would show.

#include <memory>
#include <string_view>

#include "qm/automation/dispatch.h"
#include "qm/automation/script_error.h"
#include "qm/automation/variant.h"

namespace qm::automation {

// The ScriptError for a failed invoke:
//   DISP_E_EXCEPTION                          -> the object's own error info
//   DISP_E_MEMBERNOTFOUND, DISP_E_UNKNOWNNAME -> 438
//   DISP_E_BADPARAMCOUNT                      -> 450
//   DISP_E_TYPEMISMATCH                       -> 13
//   DISP_E_PARAMNOTFOUND                      -> 449
//   E_NOTIMPL -> 445, E_INVALIDARG -> 5, E_OUTOFMEMORY -> 7,
//   CLASS_E_CLASSNOTAVAILABLE -> 429, anything else -> 440 "Automation error"
//   with the code as Err.Number.
ScriptError errorFromFailure(HResult result, const ErrorInfo& error);

// Member id by name; 438 when the object has no such member.
DispId memberIdOf(const Dispatch& object, std::string_view name);

// Invokes and returns the result; raises the ScriptError of a failure.
Variant invokeMember(Dispatch& object, DispId id, InvokeFlags flags, Arguments arguments = {});

// By name, for hosts and tests; the interpreter should cache member ids.
Variant getProperty(Dispatch& object, std::string_view name, Arguments indices = {});
void putProperty(Dispatch& object, std::string_view name, const Variant& value);
void putPropertyRef(Dispatch& object, std::string_view name, const Variant& value);
Variant callMethod(Dispatch& object, std::string_view name, Arguments arguments = {});

// Raises 424 "Object required", or 91 "Object variable not set" for
// Nothing: requireObject's refusal, kept out of its inline body.
[[noreturn]] void raiseNotAnObject(const Variant& value);

// The object held by a Variant, for `obj.Member`: 424 "Object required" when
// the value is not an object, 91 "Object variable not set" for Nothing.
// Inline: every member call of a script asks it.
inline Dispatch& requireObject(const Variant& value) {
    const Variant& held = value.deref();
    if (held.isObject()) [[likely]] {
        if (Dispatch* object = held.object().get()) [[likely]]
            return *object;
    }
    raiseNotAnObject(value);
}

// A cursor for `For Each` over an array (a snapshot of its elements in storage
// order) or a collection object; 451 "Object not a collection" for any other
// value, 91 for Nothing. An unallocated array (`Dim a()`) runs no iteration.
std::unique_ptr<Enumerator> enumerateForEach(const Variant& value);

}  // namespace qm::automation
