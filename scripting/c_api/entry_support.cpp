#include "c_api/entry_support.h"

#include <cstring>
#include <string>

#include "qm/automation/conversions.h"

namespace tpx::c_entry {

using qm::automation::Dispatch;
using qm::automation::DispatchPtr;
using qm::automation::HResult;
using qm::automation::Variant;

namespace {

// A handed-out object is the Dispatch itself, seen by C as an opaque type.
Dispatch* dispatchOf(QM_ScriptObject* object) { return reinterpret_cast<Dispatch*>(object); }

}  // namespace

Dispatch* objectOf(QM_ScriptObject* const* handle) {
    return handle != nullptr && *handle != nullptr ? dispatchOf(*handle) : nullptr;
}

Variant objectArgument(QM_ScriptObject* const* handle) {
    Dispatch* object = objectOf(handle);
    return Variant::ofObject(object != nullptr ? DispatchPtr(object) : DispatchPtr());
}

HResult callMember(QM_ScriptObject* const* handle, std::string_view member, std::initializer_list<Variant> arguments,
                   Variant& result) {
    result = Variant();
    Dispatch* object = objectOf(handle);
    if (object == nullptr) return qm::automation::E_POINTER;
    // The object stays alive for the call even if the member lets go of
    // the caller's reference.
    const DispatchPtr keep(object);
    qm::automation::DispId id = qm::automation::kDispIdUnknown;
    const HResult found = object->memberId(member, id);
    if (qm::automation::failed(found)) return found;
    qm::automation::ErrorInfo error;
    const HResult called =
        object->invoke(id, qm::automation::kInvokeValue, qm::automation::Arguments(arguments.begin(), arguments.size()),
                       result, error);
    if (qm::automation::failed(called)) result = Variant();
    return called;
}

bool callSucceeds(QM_ScriptObject* const* handle, std::string_view member, std::initializer_list<Variant> arguments) {
    Variant result;
    return callMember(handle, member, arguments, result) == qm::automation::S_OK;
}

std::string callForText(QM_ScriptObject* const* handle, std::string_view member,
                        std::initializer_list<Variant> arguments) {
    Variant result;
    if (qm::automation::failed(callMember(handle, member, arguments, result))) return {};
    return qm::automation::toString(result);
}

std::int32_t callForLong(QM_ScriptObject* const* handle, std::string_view member,
                         std::initializer_list<Variant> arguments) {
    Variant result;
    if (qm::automation::failed(callMember(handle, member, arguments, result))) return 0;
    return qm::automation::toLong(result);
}

bool callForObject(QM_ScriptObject* const* handle, std::string_view member, std::initializer_list<Variant> arguments,
                   QM_ScriptObject** out) {
    if (out != nullptr) *out = nullptr;
    Variant result;
    if (qm::automation::failed(callMember(handle, member, arguments, result))) return false;
    const Variant& held = result.deref();
    return answerObject(held.isObject() ? held.object() : DispatchPtr(), out);
}

QM_ScriptObject* handOut(DispatchPtr object) { return reinterpret_cast<QM_ScriptObject*>(object.detach()); }

bool answerObject(DispatchPtr object, QM_ScriptObject** out) {
    const bool some = object != nullptr;
    if (out != nullptr) {
        *out = handOut(std::move(object));
    }
    return some;
}

bool releaseHandle(QM_ScriptObject** handle) {
    if (handle == nullptr || *handle == nullptr) return false;
    Dispatch* object = dispatchOf(*handle);
    *handle = nullptr;
    object->release();
    return true;
}

std::size_t copyText(std::string_view text, char* buffer, std::size_t size) {
    const std::size_t needed = text.size() + 1;
    if (buffer != nullptr && needed <= size) {
        std::memcpy(buffer, text.data(), text.size());
        buffer[text.size()] = '\0';
    }
    return needed;
}

std::size_t copyBytes(std::string_view bytes, char* buffer, std::size_t size) {
    if (buffer != nullptr && bytes.size() <= size) std::memcpy(buffer, bytes.data(), bytes.size());
    return bytes.size();
}

std::string_view textArgument(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

}  // namespace tpx::c_entry
