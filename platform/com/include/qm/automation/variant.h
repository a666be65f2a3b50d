#pragma once
// The script value: one Variant per VBScript variable, argument and result.
//
// Subtypes are those VBScript scripts can see: Empty, Null, Boolean, Byte,
// Integer (16-bit), Long (32-bit), Single, Double, Currency, Date, String,
// Object, Error and arrays of Variants. Decimal is not supported.
//
// Strings are UTF-8 std::string. Character positions (Len, Mid, InStr...) count
// Unicode code points; see text.h for why and for the helpers.
//
// Arrays have value semantics like VBScript's: `b = a` gives b its own array.
// The copy is made lazily (copy on write): Variants share the storage until one
// of them asks for mutableArray(). A locked array (an element is being passed
// ByRef, or For Each runs over it) is copied at once instead, so references to
// its elements never leak into a copy.
//
// A by-reference Variant (referenceTo) refers to another Variant's storage;
// the interpreter passes ByRef arguments that way. Every accessor and every
// conversion reads through the reference; deref() is the storage a write must
// go to. The referring Variant does not own its target: the interpreter keeps
// the target alive for the duration of the call. A view (viewOf) reads the
// same way but hands out no target to write to: the interpreter passes a
// literal argument so, where a copy would cost more than the call.
//
// The heap of a String counts against the scripts' memory budget
// (script_memory.h) for as long as a Variant holds it: a copy asks the budget
// for its room first, and fails with std::bad_alloc when there is none.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "qm/automation/dispatch.h"
#include "qm/automation/script_memory.h"

namespace qm::automation {

class VariantArray;

// VarType() codes of VBScript.
enum class VarType : std::uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Byte = 17,
    Array = 8204,  // vbArray + vbVariant: VBScript arrays always hold Variants
};

// Currency: a 64-bit integer scaled by 10000 (four decimal places, exact).
struct Currency {
    static constexpr std::int64_t kScale = 10000;
    std::int64_t scaled = 0;
    friend bool operator==(Currency, Currency) = default;
};

// Date: days since 1899-12-30 (OLE date). The integer part counts days, the
// fraction is the time of day; for dates before 1899-12-30 the fraction still
// counts forwards from midnight (-1.25 is 1899-12-29 06:00).
struct Date {
    double days = 0.0;
    friend bool operator==(Date, Date) = default;
};

// The Error subtype: an error code held as a value (CVErr, missing arguments).
struct ErrorValue {
    std::int32_t code = 0;
    friend bool operator==(ErrorValue, ErrorValue) = default;
};

// Shared, copy-on-write handle of an array's storage (see the file comment).
// A copied handle stands for a script-level copy (`b = a`), which is always a
// dynamic array even when the original was declared with fixed bounds.
class ArrayHandle {
public:
    explicit ArrayHandle(std::shared_ptr<VariantArray> array) noexcept;
    ArrayHandle(const ArrayHandle& other);
    ArrayHandle(ArrayHandle&&) noexcept = default;
    ArrayHandle& operator=(const ArrayHandle& other);
    // `other` may be an element of the array this handle gives up (`a = a(1)`
    // with an array in a(1)): everything is taken from it before that array
    // can go.
    ArrayHandle& operator=(ArrayHandle&& other) noexcept {
        if (this == &other) return *this;
        const bool otherIsCopy = other.isCopy_;
        std::shared_ptr<VariantArray> taken = std::move(other.array_);
        isCopy_ = otherIsCopy;
        array_.swap(taken);
        return *this;
    }
    ~ArrayHandle();

    const VariantArray& get() const noexcept { return *array_; }
    VariantArray& mutableGet();  // unshares first
    bool isShared() const noexcept { return array_.use_count() > 1; }

private:
    std::shared_ptr<VariantArray> array_;
    bool isCopy_ = false;
};

class Variant {
public:
    Variant() noexcept {}  // Empty
    Variant(const Variant& other) { copyConstruct(other); }
    Variant(Variant&& other) noexcept { moveConstruct(other); }
    // Most values a script moves about (Empty, numbers, Booleans, ByRef
    // arguments) are plain bytes on both sides: those are copied inline,
    // everything else takes the general road.
    Variant& operator=(const Variant& other) {
        if (holdsPlainBytes() && other.holdsPlainBytes()) {
            copyPlainBytes(other);
            return *this;
        }
        return copyAssignHeld(other);
    }
    Variant& operator=(Variant&& other) noexcept {
        if (holdsPlainBytes() && other.holdsPlainBytes()) {
            copyPlainBytes(other);
            return *this;
        }
        return moveAssignHeld(other);
    }
    ~Variant() {
        if (!holdsPlainBytes()) destroyHeld();
    }

    static Variant empty() noexcept { return Variant(); }
    // The makers scripts call all the time are inline.
    static Variant null() noexcept { return Variant(Kind::Scalar, Scalar{}); }
    static Variant ofBoolean(bool value) noexcept { return ofScalar(VarType::Boolean, &Scalar::Value::boolean, value); }
    static Variant ofByte(std::uint8_t value) noexcept;
    static Variant ofInteger(std::int16_t value) noexcept;
    static Variant ofLong(std::int32_t value) noexcept {
        return ofScalar(VarType::Long, &Scalar::Value::longValue, value);
    }
    static Variant ofSingle(float value) noexcept;
    static Variant ofDouble(double value) noexcept;
    static Variant ofCurrency(Currency value) noexcept;
    static Variant ofDate(Date value) noexcept;
    static Variant ofString(std::string value) noexcept { return Variant(Kind::String, std::move(value)); }
    static Variant ofObject(DispatchPtr object) noexcept {  // null is Nothing
        return Variant(Kind::Object, std::move(object));
    }
    static Variant nothing() noexcept { return ofObject(nullptr); }
    static Variant ofError(std::int32_t code) noexcept;
    static Variant ofArray(VariantArray array);
    static Variant ofArray(std::shared_ptr<VariantArray> array);  // null: unallocated
    // An omitted argument: the Error subtype holding DISP_E_PARAMNOTFOUND.
    static Variant missing() noexcept;
    // Refers to `target` (or to what `target` itself refers to), read-only
    // when `target` is a view.
    static Variant referenceTo(Variant& target) noexcept {
        if (target.kind_ == Kind::Reference) return Variant(Kind::Reference, target.reference_);
        return Variant(Kind::Reference, Reference{&target, false});
    }
    // Reads `value` where it is, without a copy, for an argument whose value
    // outlives the call (a literal the Program made once). Unlike a
    // reference, nothing can be written through it: referenceTarget()
    // answers null, as for a value passed ByVal. Whoever keeps the argument
    // copies deref(), as for any reference.
    static Variant viewOf(const Variant& value) noexcept {
        return Variant(Kind::Reference, Reference{const_cast<Variant*>(&value.deref()), true});
    }

    // Subtype of the value (of the referred value for a reference).
    VarType type() const noexcept {
        // A Reference never refers to another Reference (referenceTo
        // collapses chains), so one deref suffices.
        const Variant& v = deref();
        if (v.kind_ == Kind::Scalar) return v.scalar_.type;
        // By Kind, in its order; a Reference never is what deref() gives.
        constexpr VarType kTypeOfKind[] = {VarType::Empty, VarType::Empty, VarType::Empty,
                                           VarType::String, VarType::Object, VarType::Array};
        return kTypeOfKind[static_cast<std::size_t>(v.kind_)];
    }
    bool isEmpty() const noexcept { return deref().kind_ == Kind::Empty; }
    bool isNull() const noexcept { return type() == VarType::Null; }
    bool isString() const noexcept { return deref().kind_ == Kind::String; }
    bool isObject() const noexcept { return deref().kind_ == Kind::Object; }  // also Nothing
    bool isNothing() const noexcept;
    bool isArray() const noexcept { return deref().kind_ == Kind::Array; }
    bool isMissing() const noexcept;
    // Byte, Integer, Long, Single, Double, Currency: the subtypes arithmetic keeps.
    bool isNumber() const noexcept;

    bool isReference() const noexcept { return kind_ == Kind::Reference; }
    // The Variant holding the value: the target of a reference, else itself.
    const Variant& deref() const noexcept { return kind_ == Kind::Reference ? *reference_.target : *this; }
    Variant& deref() noexcept { return kind_ == Kind::Reference ? *reference_.target : *this; }
    // The caller's variable behind a ByRef argument, for writing; null for an
    // argument passed by value or as a view. Arguments arrive const, their
    // targets do not.
    Variant* referenceTarget() const noexcept {
        return kind_ == Kind::Reference && !reference_.readOnly ? reference_.target : nullptr;
    }

    // Raw accessors: the subtype must match (std::bad_variant_access otherwise).
    // For conversions between subtypes use conversions.h.
    bool boolean() const { return scalarOf(VarType::Boolean).value.boolean; }
    std::uint8_t byteValue() const { return scalarOf(VarType::Byte).value.byte; }
    std::int16_t integer() const { return scalarOf(VarType::Integer).value.integer; }
    std::int32_t longValue() const { return scalarOf(VarType::Long).value.longValue; }
    float single() const { return scalarOf(VarType::Single).value.single; }
    double doubleValue() const { return scalarOf(VarType::Double).value.real; }
    Currency currency() const { return Currency{scalarOf(VarType::Currency).value.scaled}; }
    Date date() const { return Date{scalarOf(VarType::Date).value.real}; }
    const std::string& string() const { return held(Kind::String).string_; }
    const DispatchPtr& object() const { return held(Kind::Object).object_; }
    std::int32_t errorCode() const { return scalarOf(VarType::Error).value.longValue; }
    const VariantArray& array() const { return held(Kind::Array).array_.get(); }
    // The array for writing: unshared from any copy first.
    VariantArray& mutableArray() { return const_cast<Variant&>(held(Kind::Array)).array_.mutableGet(); }

    // Appends to the String this holds (or refers to), in place: `s = s & x`
    // in a loop stays linear. The growth is asked of the budget first.
    void appendToString(std::string_view piece) {
        Variant& v = const_cast<Variant&>(held(Kind::String));
        const std::size_t before = script_memory::heapBytes(v.string_);
        script_memory::appendText(v.string_, piece);
        const std::size_t after = script_memory::heapBytes(v.string_);
        if (after > before) script_memory::charge(after - before);
    }

    // Exact equality of subtype and value (strings binary, objects by identity,
    // arrays element by element); references compare by what they refer to.
    // This is not VBScript's `=`; see operators.h for that.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct Reference {
        Variant* target;
        bool readOnly;  // a view (viewOf)
    };
    // Null and every subtype whose value is a few plain bytes, told apart by
    // their VarType: one kind of storage for all of them.
    struct Scalar {
        VarType type = VarType::Null;
        union Value {
            bool boolean;
            std::uint8_t byte;
            std::int16_t integer;
            std::int32_t longValue;  // also the Error subtype's code
            float single;
            double real;          // Double and Date
            std::int64_t scaled;  // Currency
        } value{};
    };
    // Which member of the storage is alive. Scripts copy, move and drop
    // values all the time: each of those is a switch on this kind, inlined
    // where it is used. (A std::variant did it through an out-of-line visitor
    // which, being a shared template, every library called through the one
    // copy the loader picked.) Scalars, references and Empty are plain bytes:
    // they come first, so that one comparison tells them from the kinds that
    // hold something to give up.
    enum class Kind : std::uint8_t { Empty, Scalar, Reference, String, Object, Array };

    template <class T>
    Variant(Kind kind, T&& value) noexcept(std::is_nothrow_constructible_v<std::decay_t<T>, T&&>) {
        ::new (static_cast<void*>(&storageOf<std::decay_t<T>>())) std::decay_t<T>(std::forward<T>(value));
        kind_ = kind;
        // A text made elsewhere is the scripts' from now on; its maker asked
        // the budget for its room when a script chose its size.
        if constexpr (std::is_same_v<std::decay_t<T>, std::string>) script_memory::charge(script_memory::heapBytes(string_));
    }
    template <class T>
    T& storageOf() noexcept {
        if constexpr (std::is_same_v<T, Scalar>) {
            return scalar_;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return string_;
        } else if constexpr (std::is_same_v<T, DispatchPtr>) {
            return object_;
        } else if constexpr (std::is_same_v<T, ArrayHandle>) {
            return array_;
        } else {
            static_assert(std::is_same_v<T, Reference>);
            return reference_;
        }
    }
    template <class Member, class T>
    static Variant ofScalar(VarType type, Member Scalar::Value::*member, T value) noexcept {
        Scalar scalar;
        scalar.type = type;
        scalar.value.*member = value;
        return Variant(Kind::Scalar, scalar);
    }
    // The scalar of the subtype; std::bad_variant_access for any other.
    const Scalar& scalarOf(VarType type) const {
        const Variant& v = held(Kind::Scalar);
        if (v.scalar_.type != type) throw std::bad_variant_access();
        return v.scalar_;
    }
    // The Variant holding the value, which must be of `kind`; std::bad_variant_access otherwise.
    const Variant& held(Kind kind) const {
        const Variant& v = deref();
        if (v.kind_ != kind) throw std::bad_variant_access();
        return v;
    }
    bool holdsPlainBytes() const noexcept { return kind_ < Kind::String; }

    // Into storage that holds nothing, or plain bytes only, from a value of
    // plain bytes: the bytes of its scalar or reference, whichever is alive.
    void copyPlainBytes(const Variant& other) noexcept {
        static_assert(sizeof(Reference) <= sizeof(Scalar) && std::is_trivially_copyable_v<Scalar> &&
                      std::is_trivially_copyable_v<Reference>);
        // Empty has no bytes of its own. A value assigned to itself overlaps itself.
        if (other.kind_ != Kind::Empty)
            std::memmove(static_cast<void*>(&scalar_), static_cast<const void*>(&other.scalar_), sizeof(Scalar));
        kind_ = other.kind_;
    }
    // Into storage that holds nothing (a new Variant, or after destroy()).
    void copyConstruct(const Variant& other) {
        if (other.holdsPlainBytes()) {
            copyPlainBytes(other);
            return;
        }
        switch (other.kind_) {
        case Kind::String: copyConstructString(other.string_); break;
        case Kind::Object: ::new (static_cast<void*>(&object_)) DispatchPtr(other.object_); break;
        case Kind::Array: ::new (static_cast<void*>(&array_)) ArrayHandle(other.array_); break;
        default: break;
        }
        kind_ = other.kind_;  // only once the copy succeeded
    }
    void copyConstructString(const std::string& text) {
        const std::size_t size = text.size();
        if (size > 15) script_memory::ensureRoom(size + 1);
        ::new (static_cast<void*>(&string_)) std::string(text);
        script_memory::charge(script_memory::heapBytes(string_));
    }
    // Likewise; `other` keeps its kind with a moved-from value (an empty
    // string, Nothing), as a moved-from std::variant does.
    void moveConstruct(Variant& other) noexcept {
        if (other.holdsPlainBytes()) {
            copyPlainBytes(other);
            return;
        }
        switch (other.kind_) {
        case Kind::String: ::new (static_cast<void*>(&string_)) std::string(std::move(other.string_)); break;
        case Kind::Object: ::new (static_cast<void*>(&object_)) DispatchPtr(std::move(other.object_)); break;
        case Kind::Array: ::new (static_cast<void*>(&array_)) ArrayHandle(std::move(other.array_)); break;
        default: break;
        }
        kind_ = other.kind_;
    }
    // The assignments where one side holds something to give up or share.
    Variant& copyAssignHeld(const Variant& other) {
        if (this == &other) return *this;
        if (kind_ == other.kind_) {
            assignSameKind(other);
        } else if (holdsPlainBytes()) {
            // Nothing of ours to give up, so `other` cannot be part of it. Empty
            // first: a copy that fails (no memory) leaves a valid value.
            kind_ = Kind::Empty;
            copyConstruct(other);
        } else {
            // `other` may live inside what we hold (an element of our array): copy it first.
            Variant copy(other);
            destroy();
            moveConstruct(copy);
        }
        return *this;
    }
    Variant& moveAssignHeld(Variant& other) noexcept {
        if (this == &other) return *this;
        if (kind_ == other.kind_) {
            moveAssignSameKind(other);
        } else if (holdsPlainBytes()) {
            moveConstruct(other);
        } else {
            Variant taken(std::move(other));
            destroy();
            moveConstruct(taken);
        }
        return *this;
    }
    // Both of a kind that holds something.
    void assignSameKind(const Variant& other) {
        switch (kind_) {
        case Kind::String: assignString(other.string_); break;
        case Kind::Object: object_ = other.object_; break;
        case Kind::Array: array_ = other.array_; break;
        default: copyPlainBytes(other); break;
        }
    }
    void assignString(const std::string& text) {
        const std::size_t before = script_memory::heapBytes(string_);
        if (text.size() > string_.capacity()) script_memory::ensureRoom(text.size() + 1);
        string_ = text;
        const std::size_t after = script_memory::heapBytes(string_);
        if (after > before) {
            script_memory::charge(after - before);
        } else {
            script_memory::release(before - after);
        }
    }
    // Both strings stay with Variants, whichever heap each ends with.
    void moveAssignString(std::string& text) noexcept {
        const std::size_t before = script_memory::heapBytes(string_) + script_memory::heapBytes(text);
        string_ = std::move(text);
        const std::size_t after = script_memory::heapBytes(string_) + script_memory::heapBytes(text);
        if (after > before) {
            script_memory::charge(after - before);
        } else {
            script_memory::release(before - after);
        }
    }
    void moveAssignSameKind(Variant& other) noexcept {
        switch (kind_) {
        case Kind::String: moveAssignString(other.string_); break;
        case Kind::Object: object_ = std::move(other.object_); break;
        case Kind::Array: array_ = std::move(other.array_); break;
        default: copyPlainBytes(other); break;
        }
    }
    // Gives up what a kind that holds something holds; the kind stays.
    void destroyHeld() noexcept {
        switch (kind_) {
        case Kind::String:
            script_memory::release(script_memory::heapBytes(string_));
            string_.~basic_string();
            break;
        case Kind::Object: object_.~Ref(); break;
        case Kind::Array: array_.~ArrayHandle(); break;
        default: break;
        }
    }
    // Leaves the storage holding nothing (Empty).
    void destroy() noexcept {
        if (!holdsPlainBytes()) destroyHeld();
        kind_ = Kind::Empty;
    }

    union {
        Scalar scalar_;
        std::string string_;
        DispatchPtr object_;
        ArrayHandle array_;
        Reference reference_;
    };
    Kind kind_ = Kind::Empty;
};

}  // namespace qm::automation
