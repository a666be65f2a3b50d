#pragma once
// What the C entry points share: the script object a handle names, calls of
// its members by name as a script makes them (keeping S_FALSE), the object
// answers handed out with one reference, the copy of a text into the
// caller's buffer within its size, and a guard that keeps every exception
// on this side of the C boundary.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include "qm/automation/dispatch.h"
#include "qm/automation/variant.h"
#include "tpx/c_entry_points.h"

namespace tpx::c_entry {

// The object in the handle's variable; null for a null handle or variable.
qm::automation::Dispatch* objectOf(QM_ScriptObject* const* handle);

// The handle's object as the engine class T; null for any other object.
template <class T>
T* objectAs(QM_ScriptObject* const* handle) {
    return dynamic_cast<T*>(objectOf(handle));
}

// The handle's object as a Variant argument (Nothing for no object).
qm::automation::Variant objectArgument(QM_ScriptObject* const* handle);

// Calls the member as a script reading a value does. The member's status
// (S_OK, S_FALSE) or the failure; `result` is Empty after a failure.
qm::automation::HResult callMember(QM_ScriptObject* const* handle, std::string_view member,
                                   std::initializer_list<qm::automation::Variant> arguments,
                                   qm::automation::Variant& result);
// True for S_OK.
bool callSucceeds(QM_ScriptObject* const* handle, std::string_view member,
                  std::initializer_list<qm::automation::Variant> arguments = {});
// The member's text; empty after a failure.
std::string callForText(QM_ScriptObject* const* handle, std::string_view member,
                        std::initializer_list<qm::automation::Variant> arguments = {});
// The member's number; 0 after a failure.
std::int32_t callForLong(QM_ScriptObject* const* handle, std::string_view member,
                         std::initializer_list<qm::automation::Variant> arguments = {});
// Writes the object the member answers to `out` (null for none); true when
// there is one.
bool callForObject(QM_ScriptObject* const* handle, std::string_view member,
                   std::initializer_list<qm::automation::Variant> arguments, QM_ScriptObject** out);

// Hands the object out with one reference the caller owns; null for none.
QM_ScriptObject* handOut(qm::automation::DispatchPtr object);
// Writes `object` to `out` when `out` is given; true when there is an object.
bool answerObject(qm::automation::DispatchPtr object, QM_ScriptObject** out);
// Gives back the reference the handle's variable holds and empties it.
bool releaseHandle(QM_ScriptObject** handle);

// The bytes with a NUL, into the buffer when they fit whole; the size
// they need. The Data form copies the bytes without a NUL.
std::size_t copyText(std::string_view text, char* buffer, std::size_t size);
std::size_t copyBytes(std::string_view bytes, char* buffer, std::size_t size);

// A text argument: empty for null.
std::string_view textArgument(const char* text);

// Runs `body`; `failed` when it throws.
template <class Answer, class Body>
Answer guarded(Answer failed, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failed;
    }
}

}  // namespace tpx::c_entry
