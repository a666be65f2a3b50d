#include "qm/automation/variant.h"

#include <array>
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

Variant Variant::null() noexcept { return Variant(std::in_place_type<Null>, Null{}); }
Variant Variant::ofBoolean(bool value) noexcept { return Variant(std::in_place_type<bool>, value); }
Variant Variant::ofByte(std::uint8_t value) noexcept { return Variant(std::in_place_type<std::uint8_t>, value); }
Variant Variant::ofInteger(std::int16_t value) noexcept { return Variant(std::in_place_type<std::int16_t>, value); }
Variant Variant::ofLong(std::int32_t value) noexcept { return Variant(std::in_place_type<std::int32_t>, value); }
Variant Variant::ofSingle(float value) noexcept { return Variant(std::in_place_type<float>, value); }
Variant Variant::ofDouble(double value) noexcept { return Variant(std::in_place_type<double>, value); }
Variant Variant::ofCurrency(Currency value) noexcept { return Variant(std::in_place_type<Currency>, value); }
Variant Variant::ofDate(Date value) noexcept { return Variant(std::in_place_type<Date>, value); }
Variant Variant::ofString(std::string value) noexcept {
    return Variant(std::in_place_type<std::string>, std::move(value));
}
Variant Variant::ofObject(DispatchPtr object) noexcept {
    return Variant(std::in_place_type<DispatchPtr>, std::move(object));
}
Variant Variant::ofError(std::int32_t code) noexcept {
    return Variant(std::in_place_type<ErrorValue>, ErrorValue{code});
}
Variant Variant::ofArray(VariantArray array) { return ofArray(std::make_shared<VariantArray>(std::move(array))); }
Variant Variant::ofArray(std::shared_ptr<VariantArray> array) {
    if (!array) array = std::make_shared<VariantArray>();
    return Variant(std::in_place_type<ArrayHandle>, ArrayHandle(std::move(array)));
}
Variant Variant::missing() noexcept { return ofError(DISP_E_PARAMNOTFOUND); }

Variant Variant::referenceTo(Variant& target) noexcept {
    return Variant(std::in_place_type<Reference>, Reference{&target.deref()});
}

VarType Variant::type() const noexcept {
    // Indexed by the Storage alternative; a Reference never refers to another
    // Reference (referenceTo collapses chains), so one deref suffices.
    static constexpr std::array kTypes{
        VarType::Empty,  VarType::Null,   VarType::Boolean, VarType::Byte,     VarType::Integer,
        VarType::Long,   VarType::Single, VarType::Double,  VarType::Currency, VarType::Date,
        VarType::String, VarType::Object, VarType::Error,   VarType::Array,    VarType::Empty,
    };
    static_assert(kTypes.size() == std::variant_size_v<Storage>);
    return kTypes[deref().storage_.index()];
}

bool Variant::isNothing() const noexcept {
    const auto* object = std::get_if<DispatchPtr>(&deref().storage_);
    return object != nullptr && !*object;
}

bool Variant::isMissing() const noexcept {
    const auto* error = std::get_if<ErrorValue>(&deref().storage_);
    return error != nullptr && error->code == DISP_E_PARAMNOTFOUND;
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

bool operator==(const Variant& a, const Variant& b) {
    const auto& left = a.deref().storage_;
    const auto& right = b.deref().storage_;
    if (left.index() != right.index()) return false;
    if (const auto* array = std::get_if<ArrayHandle>(&left)) {
        return array->get() == std::get<ArrayHandle>(right).get();
    }
    return std::visit(
        [&right](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, ArrayHandle>) {
                return false;  // handled above
            } else {
                return value == std::get<T>(right);
            }
        },
        left);
}

}  // namespace qm::automation
