#pragma once
// The dispatch interface: how scripts reach objects by name.
//
// A script never sees a C++ type. It asks an object for a member id by name
// (case-insensitively), then invokes that id as a method, a property get, a
// property put (`obj.P = v`) or a property putref (`Set obj.P = o`), with
// positional arguments and one result. Member id 0 is the object's default
// member: the one used when the object stands as a value (`x = obj`, `obj(1)`).
//
// Lifetime is deterministic and intrusive: every Dispatch counts references;
// the object is destroyed when the last Ref to it goes away, so a script's
// `Set x = Nothing` frees the object at that statement (see
// lastReferenceGone() for the one kind of object that ends a little later). The count is
// not atomic: script objects live on the one thread of their script engine,
// like apartment-threaded automation objects.
//
// Most hosts do not implement this interface by hand; they derive from
// DispatchObject (dispatch_object.h) and declare their members.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "qm/automation/hresult.h"

namespace qm::automation {

class Variant;

using DispId = std::int32_t;
inline constexpr DispId kDispIdValue = 0;     // the default member
inline constexpr DispId kDispIdUnknown = -1;  // no such member

// How a member is invoked. VBScript reads a member used as a value with
// Method | PropertyGet, because it cannot tell a method from a property.
enum class InvokeFlags : std::uint16_t {
    Method = 1,
    PropertyGet = 2,
    PropertyPut = 4,
    PropertyPutRef = 8,
};
constexpr InvokeFlags operator|(InvokeFlags a, InvokeFlags b) noexcept {
    return static_cast<InvokeFlags>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr bool hasFlag(InvokeFlags set, InvokeFlags flag) noexcept {
    return (static_cast<std::uint16_t>(set) & static_cast<std::uint16_t>(flag)) != 0;
}
inline constexpr InvokeFlags kInvokeValue = InvokeFlags::Method | InvokeFlags::PropertyGet;

// Arguments of one call, first argument first. A ByRef argument arrives as a
// by-reference Variant; write through Variant::referenceTarget() to change the
// caller's variable. For PropertyPut and PropertyPutRef the new value is the LAST
// element; the elements before it are the property's indices.
// An omitted argument (`obj.M 1, , 3`) arrives as Variant::missing().
using Arguments = std::span<const Variant>;

// What a failed call (DISP_E_EXCEPTION) tells about its error: the Err.Number
// the script sees, its description and the source that raised it.
struct ErrorInfo {
    std::int32_t number = 0;
    std::string source;
    std::string description;

    void clear() noexcept {
        number = 0;
        source.clear();
        description.clear();
    }
};

// A `For Each` cursor. next() stores the next item and answers true, or answers
// false at the end; reset() starts again from the first item.
class Enumerator {
public:
    virtual ~Enumerator() = default;
    virtual bool next(Variant& item) = 0;
    virtual void reset() = 0;
};

class Dispatch;

namespace release_queue {
// Ends the object now: its lastReferenceGone() (release_queue.cpp).
void endNow(const Dispatch& object) noexcept;
}  // namespace release_queue

class Dispatch {
public:
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

    void addRef() const noexcept { ++references_; }
    void release() const noexcept {
        if (--references_ == 0) endOf(*this);
    }
    std::uint32_t referenceCount() const noexcept { return references_; }

    // Finds a member by name, ignoring case. S_OK and its id, or
    // DISP_E_UNKNOWNNAME.
    virtual HResult memberId(std::string_view name, DispId& id) const = 0;

    // Invokes a member. On success `result` holds the value (Empty for a Sub or
    // a put). On failure the result code tells why: DISP_E_MEMBERNOTFOUND,
    // DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH, or DISP_E_EXCEPTION with
    // `error` filled in.
    virtual HResult invoke(DispId id, InvokeFlags flags, Arguments arguments, Variant& result, ErrorInfo& error) = 0;

    // What TypeName() answers for this object, e.g. "Dictionary".
    virtual std::string_view typeName() const = 0;

    // The member table memberId() answers from, for callers that keep the ids
    // they found: objects answering the same non-null table answer the same
    // id for every name. Null (the default) when the object's members are its
    // own, so that nothing may be assumed from another object, even one of
    // the same C++ class.
    virtual const void* memberTable() const noexcept { return nullptr; }

    // A cursor for `For Each`; null when the object is not a collection (the
    // interpreter raises 451 "Object not a collection"). The cursor keeps what it
    // needs alive on its own.
    virtual std::unique_ptr<Enumerator> enumerate() { return nullptr; }

protected:
    Dispatch() noexcept = default;
    virtual ~Dispatch() = default;

    // Called when the count drops to zero; destroys the object. An object
    // whose end runs script code (a script class's Class_Terminate) may
    // instead take a reference again and end later, at a point where that code
    // cannot find whatever released it half changed.
    virtual void lastReferenceGone() const noexcept { delete this; }

private:
    // Calls lastReferenceGone(), at once or, while the end of another
    // object or array is under way on this thread, right after it, so that
    // a long chain of objects ends in a loop rather than a recursion
    // (release_queue.h).
    static void endOf(const Dispatch& object) noexcept;
    friend void release_queue::endNow(const Dispatch& object) noexcept;

    mutable std::uint32_t references_ = 0;
};

// Counted reference to a dispatch object (or a class derived from it); null
// is Nothing.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    explicit Ref(T* object) noexcept : object_(object) { acquire(); }
    Ref(const Ref& other) noexcept : object_(other.object_) { acquire(); }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
    noexcept : object_(other.get()) { acquire(); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& other)
    noexcept : object_(other.detach()) {}
    ~Ref() { releaseHeld(); }

    Ref& operator=(const Ref& other) noexcept {
        Ref(other).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    T* get() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    T* operator->() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

    void reset() noexcept { Ref().swap(*this); }
    void swap(Ref& other) noexcept { std::swap(object_, other.object_); }
    // Gives up the held reference without releasing it.
    T* detach() noexcept { return std::exchange(object_, nullptr); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.object_ == b.object_; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.object_ == nullptr; }

private:
    void acquire() const noexcept {
        if (object_ != nullptr) object_->addRef();
    }
    void releaseHeld() noexcept {
        if (object_ != nullptr) object_->release();
    }

    T* object_ = nullptr;
};

using DispatchPtr = Ref<Dispatch>;

// Creates a dispatch object; the returned Ref holds its first reference.
template <class T, class... Args>
Ref<T> makeDispatch(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace qm::automation
