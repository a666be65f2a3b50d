#pragma once
// Small helpers shared by the automation tests.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "qm/automation/conversions.h"
#include "qm/automation/script_error.h"
#include "qm/automation/variant.h"

namespace qm::automation {

// Readable failure output: "Integer 3", "String \"a\"".
inline void PrintTo(const Variant& value, std::ostream* out) {
    *out << typeName(value);
    if (value.isArray() || value.isObject() || value.type() == VarType::Error) return;
    if (value.isNull() || value.isEmpty()) return;
    *out << " " << (value.isString() ? "\"" + value.string() + "\"" : toString(value));
}

}  // namespace qm::automation

namespace qm::automation::testing {

// The number of the ScriptError `action` raises, or nullopt when it raises none.
inline std::optional<std::int32_t> errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ScriptError& error) {
        return error.number();
    }
    return std::nullopt;
}

inline Variant str(const char* text) { return Variant::ofString(text); }
inline Variant i16(std::int16_t value) { return Variant::ofInteger(value); }
inline Variant i32(std::int32_t value) { return Variant::ofLong(value); }
inline Variant u8(std::uint8_t value) { return Variant::ofByte(value); }
inline Variant f32(float value) { return Variant::ofSingle(value); }
inline Variant f64(double value) { return Variant::ofDouble(value); }
inline Variant boolean(bool value) { return Variant::ofBoolean(value); }
inline Variant cur(double value) { return Variant::ofCurrency(currencyFromDouble(value)); }
inline Variant date(double days) { return Variant::ofDate(Date{days}); }

}  // namespace qm::automation::testing
