#pragma once
// Helpers shared by the run-time library's tests: calling a built-in by name
// the way the evaluator will, values of every subtype, and tables of cases.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qm/automation/conversions.h"
#include "qm/automation/date_time.h"
#include "qm/automation/dispatch_object.h"
#include "qm/automation/script_error.h"
#include "qm/automation/variant.h"
#include "qm/automation/variant_array.h"
#include "qm/vbscript/runtime/runtime.h"

namespace qm::automation {

// Readable failure output: `Integer 3`, `String "a"`, `Variant() {1, 2}`.
inline void PrintTo(const Variant& value, std::ostream* out) {
    *out << typeName(value);
    if (value.isArray()) {
        *out << " {";
        const char* separator = "";
        for (const Variant& element : value.array().elements()) {
            *out << separator;
            PrintTo(element, out);
            separator = ", ";
        }
        *out << "}";
        return;
    }
    if (value.isObject() || value.type() == VarType::Error || value.isNull() || value.isEmpty()) return;
    *out << " " << (value.isString() ? "\"" + value.string() + "\"" : toString(value));
}

}  // namespace qm::automation

namespace qm::vbscript::runtime::testing {

using automation::Variant;
using automation::VarType;

inline Variant str(std::string text) { return Variant::ofString(std::move(text)); }
inline Variant i16(std::int16_t value) { return Variant::ofInteger(value); }
inline Variant i32(std::int32_t value) { return Variant::ofLong(value); }
inline Variant u8(std::uint8_t value) { return Variant::ofByte(value); }
inline Variant f32(float value) { return Variant::ofSingle(value); }
inline Variant f64(double value) { return Variant::ofDouble(value); }
inline Variant boolean(bool value) { return Variant::ofBoolean(value); }
inline Variant cur(double value) { return Variant::ofCurrency(automation::currencyFromDouble(value)); }
inline Variant null() { return Variant::null(); }
inline Variant empty() { return Variant(); }
inline Variant missing() { return Variant::missing(); }

// A date from calendar parts (the parts must name a real date and time).
inline automation::Date dateOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const auto date = automation::dateFromParts({year, month, day, hour, minute, second});
    if (!date) throw std::invalid_argument("no such date");
    return *date;
}
inline Variant date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return Variant::ofDate(dateOf(year, month, day, hour, minute, second));
}
inline Variant time(int hour, int minute, int second) {
    return Variant::ofDate(automation::Date{(hour * 3600 + minute * 60 + second) / 86400.0});
}

inline Variant arrayOf(std::vector<Variant> elements) {
    return Variant::ofArray(automation::VariantArray::fromElements(std::move(elements)));
}
inline Variant strings(std::vector<std::string> texts) {
    std::vector<Variant> elements;
    for (std::string& text : texts) elements.push_back(str(std::move(text)));
    return arrayOf(std::move(elements));
}

// A host object whose default member is its Value, as a database field is:
// built-in functions must use the value wherever they need one.
class Field : public automation::DispatchObject {
public:
    explicit Field(Variant value) : DispatchObject(description()), value_(std::move(value)) {}

    static const automation::ClassDescription& description() {
        static const automation::ClassDescription members =
            automation::ClassBuilder<Field>("Field")
                .property("Value", [](Field& field, automation::Arguments) { return field.value_; })
                .defaultMember("Value")
                .build();
        return members;
    }

private:
    Variant value_;
};

inline Variant field(Variant value) { return Variant::ofObject(automation::makeDispatch<Field>(std::move(value))); }

// The context every test starts from: a fixed clock (Sunday 2026-03-15
// 13:45:30.250, local time), no hooks, the generator at its initial seed.
inline automation::Date fixedNow() { return automation::Date{dateOf(2026, 3, 15, 13, 45, 30).days + 0.25 / 86400.0}; }

inline RuntimeContext& sharedContext() {
    static RuntimeContext context;
    return context;
}

inline void resetSharedContext() {
    RuntimeContext& context = sharedContext();
    context = RuntimeContext();
    context.clock = fixedNow;
}

// Calls a built-in as the evaluator will: lookup by name, count check, call.
inline Variant call(std::string_view name, std::vector<Variant> arguments = {},
                    RuntimeContext& context = sharedContext()) {
    const BuiltinDescriptor* builtin = findBuiltin(name);
    if (builtin == nullptr) throw std::invalid_argument("no built-in " + std::string(name));
    return callBuiltin(*builtin, arguments, context);
}

// The number of the ScriptError a call raises, or nullopt when it raises none.
inline std::optional<std::int32_t> errorOf(std::string_view name, std::vector<Variant> arguments = {},
                                           RuntimeContext& context = sharedContext()) {
    try {
        call(name, std::move(arguments), context);
    } catch (const automation::ScriptError& error) {
        return error.number();
    }
    return std::nullopt;
}

// One call and the exact value it must give (subtype and value).
struct Case {
    std::string label;
    std::string function;
    std::vector<Variant> arguments;
    Variant expected;
};

// One call and the error number it must raise.
struct ErrorCase {
    std::string label;
    std::string function;
    std::vector<Variant> arguments;
    std::int32_t error;
};

inline void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            EXPECT_EQ(call(c.function, c.arguments), c.expected);
        } catch (const automation::ScriptError& error) {
            ADD_FAILURE() << "raised " << error.number() << " " << error.description();
        }
    }
}

inline void expectErrors(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(errorOf(c.function, c.arguments), c.error);
    }
}

// Fixture that gives every test a fresh shared context.
class BuiltinTest : public ::testing::Test {
protected:
    void SetUp() override { resetSharedContext(); }
    RuntimeContext& context() { return sharedContext(); }
};

}  // namespace qm::vbscript::runtime::testing
