#include "qm/automation/variant.h"

#include <utility>

#include "qm/automation/variant_array.h"

namespace qm::automation {

ArrayHandle::ArrayHandle(std::shared_ptr<VariantArray> array) noexcept : array_(std::move(array)) {}

ArrayHandle::ArrayHandle(const ArrayHandle& other) : array_(other.array_), isCopy_(true) {
    // References into a locked array must not reach the copy: copy now.
    if (array_->isLocked()) {
        auto copy = std::make_shared<VariantArray>(*array_);
        copy->fixed_ = false;
        array_ = std::move(copy);
        isCopy_ = false;
    }
}

ArrayHandle& ArrayHandle::operator=(const ArrayHandle& other) {
    if (this != &other) *this = ArrayHandle(other);
    return *this;
}

ArrayHandle::~ArrayHandle() = default;

VariantArray& ArrayHandle::mutableGet() {
    if (array_.use_count() > 1) array_ = std::make_shared<VariantArray>(*array_);
    if (isCopy_) {
        array_->fixed_ = false;
        isCopy_ = false;
    }
    return *array_;
}

Variant Variant::ofByte(std::uint8_t value) noexcept { return ofScalar(VarType::Byte, &Scalar::Value::byte, value); }
Variant Variant::ofInteger(std::int16_t value) noexcept {
    return ofScalar(VarType::Integer, &Scalar::Value::integer, value);
}
Variant Variant::ofSingle(float value) noexcept { return ofScalar(VarType::Single, &Scalar::Value::single, value); }
Variant Variant::ofDouble(double value) noexcept { return ofScalar(VarType::Double, &Scalar::Value::real, value); }
Variant Variant::ofCurrency(Currency value) noexcept {
    return ofScalar(VarType::Currency, &Scalar::Value::scaled, value.scaled);
}
Variant Variant::ofDate(Date value) noexcept { return ofScalar(VarType::Date, &Scalar::Value::real, value.days); }
Variant Variant::ofError(std::int32_t code) noexcept {
    return ofScalar(VarType::Error, &Scalar::Value::longValue, code);
}
Variant Variant::ofArray(VariantArray array) { return ofArray(std::make_shared<VariantArray>(std::move(array))); }
Variant Variant::ofArray(std::shared_ptr<VariantArray> array) {
    if (!array) array = std::make_shared<VariantArray>();
    return Variant(Kind::Array, ArrayHandle(std::move(array)));
}
Variant Variant::missing() noexcept { return ofError(DISP_E_PARAMNOTFOUND); }

bool Variant::isNothing() const noexcept {
    const Variant& v = deref();
    return v.kind_ == Kind::Object && !v.object_;
}

bool Variant::isMissing() const noexcept {
    const Variant& v = deref();
    return v.kind_ == Kind::Scalar && v.scalar_.type == VarType::Error &&
           v.scalar_.value.longValue == DISP_E_PARAMNOTFOUND;
}

bool Variant::isNumber() const noexcept {
    switch (type()) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return true;
    default: return false;
    }
}

namespace {

// Equality of two scalars of the same subtype, as their values compare (a
// NaN equals nothing).
template <class Scalar>
bool sameScalarValue(const Scalar& a, const Scalar& b) {
    switch (a.type) {
    case VarType::Null: return true;
    case VarType::Boolean: return a.value.boolean == b.value.boolean;
    case VarType::Byte: return a.value.byte == b.value.byte;
    case VarType::Integer: return a.value.integer == b.value.integer;
    case VarType::Long:
    case VarType::Error: return a.value.longValue == b.value.longValue;
    case VarType::Single: return a.value.single == b.value.single;
    case VarType::Double:
    case VarType::Date: return a.value.real == b.value.real;
    case VarType::Currency: return a.value.scaled == b.value.scaled;
    default: return false;
    }
}

}  // namespace

bool operator==(const Variant& a, const Variant& b) {
    const Variant& left = a.deref();
    const Variant& right = b.deref();
    if (left.kind_ != right.kind_) return false;
    switch (left.kind_) {
    case Variant::Kind::Empty: return true;
    case Variant::Kind::Scalar:
        return left.scalar_.type == right.scalar_.type && sameScalarValue(left.scalar_, right.scalar_);
    case Variant::Kind::String: return left.string_ == right.string_;
    case Variant::Kind::Object: return left.object_ == right.object_;
    case Variant::Kind::Array: return left.array_.get() == right.array_.get();
    case Variant::Kind::Reference: return left.reference_.target == right.reference_.target;  // never: deref'd
    }
    return false;
}

}  // namespace qm::automation
