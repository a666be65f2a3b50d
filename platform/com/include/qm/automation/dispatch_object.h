#pragma once
// Declarative dispatch objects: a C++ class lists its script members once, as
// lambdas, and gets member lookup and invoke for free.
//
//   class Counter : public DispatchObject {
//    public:
//     Counter() : DispatchObject(description()) {}
//     static const ClassDescription& description() {
//       static const ClassDescription members =
//           ClassBuilder<Counter>("Counter")
//               .property("Value", [](Counter& c, Arguments) { return Variant::ofLong(c.value_); },
//                         [](Counter& c, Arguments, const Variant& v) { c.value_ = toLong(v); })
//               .method("Add", Arity(1), [](Counter& c, Arguments a) {
//                 c.value_ += toLong(a[0]);
//                 return Variant();
//               })
//               .defaultMember("Value")
//               .build();
//       return members;
//     }
//    private:
//     std::int32_t value_ = 0;
//   };
//
// The description is built once per class and shared by all its objects, so
// an object costs one pointer. Lookup hashes the name case-insensitively
// without allocating: O(1) per call.
//
// Member ids are 1, 2, ... in declaration order; the default member also
// answers id 0. Handlers receive the arguments as passed (ByRef arguments are
// references: convert them with conversions.h, which reads through, and write
// through referenceTarget()). Store a copy of `argument.deref()`, never the
// reference itself: it dies with the call. A handler reports a script error by throwing ScriptError;
// the object returns DISP_E_EXCEPTION with that error's number, description
// and source. A wrong number of arguments gives DISP_E_BADPARAMCOUNT before the
// handler runs.
//
// Handlers declared with methodWithStatus / propertyWithStatus return the
// result code themselves: S_FALSE for "nothing to answer" (the script still
// sees success and the value), or a failure code such as E_INVALIDARG, which
// the caller turns into the matching script error.
//
// Invoke rules: a value access (Method | PropertyGet) calls a method or a
// property's getter; PropertyPut calls the property's let handler, and
// PropertyPutRef its set handler; a member without the needed handler gives
// DISP_E_MEMBERNOTFOUND (error 438 in the script).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qm/automation/dispatch.h"
#include "qm/automation/text.h"
#include "qm/automation/variant.h"

namespace qm::automation {

// How many arguments a method takes (for a property: how many indices).
struct Arity {
    static constexpr std::int32_t kUnbounded = -1;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;  // kUnbounded: any number (a ParamArray)
    constexpr Arity() = default;
    constexpr explicit Arity(std::int32_t exactly) : minimum(exactly), maximum(exactly) {}
    constexpr Arity(std::int32_t least, std::int32_t most) : minimum(least), maximum(most) {}
    constexpr bool accepts(std::size_t count) const noexcept {
        return static_cast<std::int64_t>(count) >= minimum &&
               (maximum == kUnbounded || static_cast<std::int64_t>(count) <= maximum);
    }
};

// The type-erased member table of one class.
class ClassDescription {
public:
    using Getter = std::function<HResult(Dispatch&, Arguments, Variant& result)>;
    using Setter = std::function<void(Dispatch&, Arguments indices, const Variant& value)>;
    using EnumeratorFactory = std::function<std::unique_ptr<Enumerator>(Dispatch&)>;

    struct Member {
        std::string name;
        Arity arity;  // arguments of the method, indices of the property
        bool isMethod = false;
        Getter call;  // method body or property getter
        Setter let;   // PropertyPut
        Setter set;   // PropertyPutRef
    };

    const std::string& typeName() const noexcept { return typeName_; }
    // Null for an unknown id. Inline: every call a script makes asks it.
    const Member* member(DispId id) const noexcept {
        if (id == kDispIdValue) {
            if (defaultOnly_) return defaultOnly_.get();
            id = defaultId_;
        }
        // An id below 1 wraps round past every member.
        const std::uint32_t index = static_cast<std::uint32_t>(id) - 1u;
        if (index >= memberCount_) return nullptr;
        return &members_[index];
    }
    // kDispIdUnknown for an unknown name.
    DispId idOf(std::string_view name) const noexcept;
    const EnumeratorFactory& enumeratorFactory() const noexcept { return enumerate_; }

private:
    template <class T>
    friend class ClassBuilder;
    friend class ClassDescriptionBuilder;

    std::string typeName_;
    std::vector<Member> members_;          // id n is members_[n - 1]
    std::uint32_t memberCount_ = 0;        // members_.size(), without a division by a member's size
    std::unique_ptr<Member> defaultOnly_;  // a default member without an id of its own
    std::unordered_map<std::string, DispId, AsciiCaseInsensitiveHash, AsciiCaseInsensitiveEqual> ids_;
    DispId defaultId_ = kDispIdUnknown;
    EnumeratorFactory enumerate_;
};

// Builds a ClassDescription from untyped handlers; ClassBuilder<T> wraps it.
class ClassDescriptionBuilder {
public:
    explicit ClassDescriptionBuilder(std::string typeName);
    // A second member of the same name (ignoring case) is a programming error:
    // std::logic_error.
    void add(ClassDescription::Member member);
    // std::logic_error when no member of that name was added.
    void setDefault(std::string_view name);
    // The member answers id 0 only; std::logic_error when a default exists.
    void addDefaultOnly(ClassDescription::Member member);
    void setEnumerator(ClassDescription::EnumeratorFactory factory);
    ClassDescription build();

private:
    ClassDescription description_;
};

namespace detail {
template <class Callable>
struct IsFunctionWrapper : std::false_type {};
template <class Signature>
struct IsFunctionWrapper<std::function<Signature>> : std::true_type {};
}  // namespace detail

// Typed front of the builder: handlers take the object as T&.
template <class T>
class ClassBuilder {
public:
    using Getter = std::function<Variant(T&, Arguments)>;
    using StatusGetter = std::function<HResult(T&, Arguments, Variant& result)>;
    using Setter = std::function<void(T&, Arguments indices, const Variant& value)>;

    explicit ClassBuilder(std::string typeName) : builder_(std::move(typeName)) {}

    // A handler given as a lambda or a function is kept in the member's
    // function wrapper itself, one call from invoke(); one given as a
    // std::function is called through it. A member without a body (a place
    // kept for an id) is given `{}`.
    ClassBuilder& method(std::string_view name, Arity arity, Getter body) {
        return method<Getter>(name, arity, std::move(body));
    }
    ClassBuilder& methodWithStatus(std::string_view name, Arity arity, StatusGetter body) {
        return methodWithStatus<StatusGetter>(name, arity, std::move(body));
    }
    template <class Body>
    ClassBuilder& method(std::string_view name, Arity arity, Body body) {
        ClassDescription::Member member{std::string(name), arity, true, eraseValue(std::move(body)), {}, {}};
        builder_.add(std::move(member));
        return *this;
    }
    template <class Body>
    ClassBuilder& methodWithStatus(std::string_view name, Arity arity, Body body) {
        ClassDescription::Member member{std::string(name), arity, true, eraseStatus(std::move(body)), {}, {}};
        builder_.add(std::move(member));
        return *this;
    }

    // A property; `indices` is how many arguments it takes (Item(key) takes 1).
    // Without a let handler it is read-only; without a set handler `Set` is
    // refused.
    // A write-only property is given `{}` for its getter.
    ClassBuilder& property(std::string_view name, Getter get, Setter let = {}, Setter set = {},
                           Arity indices = Arity(0)) {
        return property<Getter>(name, std::move(get), std::move(let), std::move(set), indices);
    }
    template <class Get>
    ClassBuilder& property(std::string_view name, Get get, Setter let = {}, Setter set = {},
                           Arity indices = Arity(0)) {
        ClassDescription::Member member{
            std::string(name),    indices, false, eraseValue(std::move(get)), erase(std::move(let)),
            erase(std::move(set))};
        builder_.add(std::move(member));
        return *this;
    }
    ClassBuilder& propertyWithStatus(std::string_view name, StatusGetter get, Setter let = {}, Setter set = {},
                                     Arity indices = Arity(0)) {
        return propertyWithStatus<StatusGetter>(name, std::move(get), std::move(let), std::move(set), indices);
    }
    template <class Get>
    ClassBuilder& propertyWithStatus(std::string_view name, Get get, Setter let = {}, Setter set = {},
                                     Arity indices = Arity(0)) {
        ClassDescription::Member member{std::string(name),      indices, false, eraseStatus(std::move(get)),
                                        erase(std::move(let)), erase(std::move(set))};
        builder_.add(std::move(member));
        return *this;
    }

    ClassBuilder& defaultMember(std::string_view name) {
        builder_.setDefault(name);
        return *this;
    }

    // A default property that has the id 0 alone, so the members after it
    // keep the ids a published interface gives them (a collection's Item is
    // 0 and its Count 1). Reached by name as well.
    template <class Get>
    ClassBuilder& defaultOnlyProperty(std::string_view name, Get get, Arity indices = Arity(0)) {
        ClassDescription::Member member{std::string(name), indices, false, eraseStatus(std::move(get)), {}, {}};
        builder_.addDefaultOnly(std::move(member));
        return *this;
    }

    ClassBuilder& enumerable(std::function<std::unique_ptr<Enumerator>(T&)> factory) {
        builder_.setEnumerator(
            [factory = std::move(factory)](Dispatch& self) { return factory(static_cast<T&>(self)); });
        return *this;
    }

    ClassDescription build() { return builder_.build(); }

private:
    // Member calls are the hot path of scripts: the handler is called
    // straight from the wrapper's own call, inlined where it is a lambda.
    // An empty std::function or a null function is no handler.
    template <class Handler>
    static bool isAbsent(const Handler& handler) {
        if constexpr (std::is_pointer_v<Handler> || detail::IsFunctionWrapper<Handler>::value) {
            return !handler;
        } else {
            return false;
        }
    }
    // A handler that answers a value.
    template <class Body>
    static ClassDescription::Getter eraseValue(Body plain) {
        if (isAbsent(plain)) return {};
        return [plain = std::move(plain)](Dispatch& self, Arguments arguments, Variant& result) {
            result = plain(static_cast<T&>(self), arguments);
            return S_OK;
        };
    }
    // A handler that answers its result code and stores the value itself.
    template <class Body>
    static ClassDescription::Getter eraseStatus(Body typed) {
        if (isAbsent(typed)) return {};
        return [typed = std::move(typed)](Dispatch& self, Arguments arguments, Variant& result) -> HResult {
            return typed(static_cast<T&>(self), arguments, result);
        };
    }
    static ClassDescription::Setter erase(Setter typed) {
        if (!typed) return {};
        return [typed = std::move(typed)](Dispatch& self, Arguments indices, const Variant& value) {
            typed(static_cast<T&>(self), indices, value);
        };
    }

    ClassDescriptionBuilder builder_;
};

// Base class of declarative dispatch objects. The description must outlive
// every object made from it (a function-local static, as above).
class DispatchObject : public Dispatch {
public:
    HResult memberId(std::string_view name, DispId& id) const final;
    HResult invoke(DispId id, InvokeFlags flags, Arguments arguments, Variant& result, ErrorInfo& error) final;
    std::string_view typeName() const final { return description_->typeName(); }
    const void* memberTable() const noexcept final { return description_; }
    std::unique_ptr<Enumerator> enumerate() override;

protected:
    explicit DispatchObject(const ClassDescription& description) noexcept : description_(&description) {}

private:
    const ClassDescription* description_;
};

}  // namespace qm::automation
