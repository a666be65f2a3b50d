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
// the target alive for the duration of the call.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "qm/automation/dispatch.h"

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
    ArrayHandle& operator=(ArrayHandle&&) noexcept = default;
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
    Variant() noexcept = default;  // Empty

    static Variant empty() noexcept { return Variant(); }
    static Variant null() noexcept;
    static Variant ofBoolean(bool value) noexcept;
    static Variant ofByte(std::uint8_t value) noexcept;
    static Variant ofInteger(std::int16_t value) noexcept;
    static Variant ofLong(std::int32_t value) noexcept;
    static Variant ofSingle(float value) noexcept;
    static Variant ofDouble(double value) noexcept;
    static Variant ofCurrency(Currency value) noexcept;
    static Variant ofDate(Date value) noexcept;
    static Variant ofString(std::string value) noexcept;
    static Variant ofObject(DispatchPtr object) noexcept;  // null is Nothing
    static Variant nothing() noexcept { return ofObject(nullptr); }
    static Variant ofError(std::int32_t code) noexcept;
    static Variant ofArray(VariantArray array);
    static Variant ofArray(std::shared_ptr<VariantArray> array);  // null: unallocated
    // An omitted argument: the Error subtype holding DISP_E_PARAMNOTFOUND.
    static Variant missing() noexcept;
    // Refers to `target` (or to what `target` itself refers to).
    static Variant referenceTo(Variant& target) noexcept;

    // Subtype of the value (of the referred value for a reference).
    VarType type() const noexcept {
        // A Reference never refers to another Reference (referenceTo
        // collapses chains), so one deref suffices.
        const Storage& storage = deref().storage_;
        switch (storage.index()) {
        case 1: return std::get_if<Scalar>(&storage)->type;
        case 2: return VarType::String;
        case 3: return VarType::Object;
        case 4: return VarType::Array;
        default: return VarType::Empty;
        }
    }
    bool isEmpty() const noexcept { return type() == VarType::Empty; }
    bool isNull() const noexcept { return type() == VarType::Null; }
    bool isString() const noexcept { return type() == VarType::String; }
    bool isObject() const noexcept { return type() == VarType::Object; }  // also Nothing
    bool isNothing() const noexcept;
    bool isArray() const noexcept { return type() == VarType::Array; }
    bool isMissing() const noexcept;
    // Byte, Integer, Long, Single, Double, Currency: the subtypes arithmetic keeps.
    bool isNumber() const noexcept;

    bool isReference() const noexcept { return std::holds_alternative<Reference>(storage_); }
    // The Variant holding the value: the target of a reference, else itself.
    const Variant& deref() const noexcept {
        const auto* reference = std::get_if<Reference>(&storage_);
        return reference != nullptr ? *reference->target : *this;
    }
    Variant& deref() noexcept {
        auto* reference = std::get_if<Reference>(&storage_);
        return reference != nullptr ? *reference->target : *this;
    }
    // The caller's variable behind a ByRef argument, for writing; null for an
    // argument passed by value. Arguments arrive const, their targets do not.
    Variant* referenceTarget() const noexcept {
        const auto* reference = std::get_if<Reference>(&storage_);
        return reference != nullptr ? reference->target : nullptr;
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
    const std::string& string() const { return std::get<std::string>(deref().storage_); }
    const DispatchPtr& object() const { return std::get<DispatchPtr>(deref().storage_); }
    std::int32_t errorCode() const { return scalarOf(VarType::Error).value.longValue; }
    const VariantArray& array() const { return std::get<ArrayHandle>(deref().storage_).get(); }
    // The array for writing: unshared from any copy first.
    VariantArray& mutableArray() { return std::get<ArrayHandle>(deref().storage_).mutableGet(); }

    // Exact equality of subtype and value (strings binary, objects by identity,
    // arrays element by element); references compare by what they refer to.
    // This is not VBScript's `=`; see operators.h for that.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct Reference {
        Variant* target;
        friend bool operator==(Reference, Reference) = default;
    };
    // Null and every subtype whose value is a few plain bytes, told apart by
    // their VarType: one alternative of the storage for all of them. A
    // std::variant of more than eleven alternatives copies, moves and
    // destroys through a table of function pointers that the compiler cannot
    // inline, and scripts copy values all the time; with six alternatives
    // each of those is a switch.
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
    // The alternative order is irrelevant to callers; type() maps it.
    using Storage = std::variant<std::monostate, Scalar, std::string, DispatchPtr, ArrayHandle, Reference>;

    template <class T>
    explicit Variant(std::in_place_type_t<T> tag, T value) noexcept : storage_(tag, std::move(value)) {}
    template <class Member, class T>
    static Variant ofScalar(VarType type, Member Scalar::Value::*member, T value) noexcept {
        Scalar scalar;
        scalar.type = type;
        scalar.value.*member = value;
        return Variant(std::in_place_type<Scalar>, scalar);
    }
    // The scalar of the subtype; std::bad_variant_access for any other.
    const Scalar& scalarOf(VarType type) const {
        const auto* scalar = std::get_if<Scalar>(&deref().storage_);
        if (scalar == nullptr || scalar->type != type) throw std::bad_variant_access();
        return *scalar;
    }

    Storage storage_;
};

}  // namespace qm::automation
