// Declarative dispatch objects: lookup, invoke, errors, lifetime, For Each.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <vector>

#include "qm/automation/dispatch_object.h"
#include "qm/automation/invoke.h"
#include "qm/automation/operators.h"
#include "qm/automation/variant_array.h"
#include "test_support.h"

namespace qm::automation {
namespace {

using namespace qm::automation::testing;

int gCountersAlive = 0;

class Counter final : public DispatchObject {
public:
    Counter() : DispatchObject(description()) { ++gCountersAlive; }
    ~Counter() override { --gCountersAlive; }

    static const ClassDescription& description() {
        static const ClassDescription members =
            ClassBuilder<Counter>("Counter")
                .property(
                    "Value", [](Counter& self, Arguments) { return Variant::ofLong(self.value_); },
                    [](Counter& self, Arguments, const Variant& v) { self.value_ = toLong(v); })
                .method("Add", Arity(1, 2),
                        [](Counter& self, Arguments a) {
                            self.value_ += toLong(a[0]) * (a.size() > 1 ? toLong(a[1]) : 1);
                            return Variant::ofLong(self.value_);
                        })
                .method("Fail", Arity(0),
                        [](Counter&, Arguments) -> Variant { throw ScriptError(5, "custom text", "Counter"); })
                .method("Report", Arity(1),
                        [](Counter& self, Arguments a) {
                            Variant* out = a[0].referenceTarget();  // a ByRef out-argument
                            if (out == nullptr) throw ScriptError(RuntimeError::TypeMismatch);
                            *out = Variant::ofLong(self.value_);
                            return Variant();
                        })
                .property(
                    "Sum", [](Counter&, Arguments a) { return Variant::ofLong(toLong(a[0]) + toLong(a[1])); }, {}, {},
                    Arity(2))
                .property(
                    "Parent", [](Counter& self, Arguments) { return self.parent_; }, {},
                    [](Counter& self, Arguments, const Variant& v) { self.parent_ = v.deref(); })
                .method("Sum3", Arity(0, Arity::kUnbounded),
                        [](Counter&, Arguments a) { return Variant::ofLong(static_cast<std::int32_t>(a.size())); })
                .methodWithStatus("Lookup", Arity(1),
                                  [](Counter& self, Arguments a, Variant& result) {
                                      const std::int32_t index = toLong(a[0]);
                                      if (index < 1) return E_INVALIDARG;
                                      if (index > self.value_) return S_FALSE;  // nothing to answer
                                      result = Variant::ofLong(index * 10);
                                      return S_OK;
                                  })
                .defaultMember("Value")
                .enumerable([](Counter& self) -> std::unique_ptr<Enumerator> {
                    return enumerateForEach(
                        Variant::ofArray(VariantArray::fromElements({i32(self.value_), i32(self.value_ + 1)})));
                })
                .build();
        return members;
    }

private:
    std::int32_t value_ = 0;
    Variant parent_ = Variant::nothing();
};

class DispatchObjectTest : public ::testing::Test {
protected:
    void SetUp() override { counter = makeDispatch<Counter>(); }
    Ref<Counter> counter;
};

TEST_F(DispatchObjectTest, LooksMembersUpIgnoringCase) {
    DispId lower = kDispIdUnknown;
    DispId upper = kDispIdUnknown;
    EXPECT_EQ(counter->memberId("value", lower), S_OK);
    EXPECT_EQ(counter->memberId("VALUE", upper), S_OK);
    EXPECT_EQ(lower, upper);
    DispId missing = 123;
    EXPECT_EQ(counter->memberId("Nope", missing), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(missing, kDispIdUnknown);
    EXPECT_EQ(counter->typeName(), "Counter");
    EXPECT_EQ(typeName(Variant::ofObject(counter)), "Counter");
}

TEST_F(DispatchObjectTest, InvokesPropertiesAndMethods) {
    putProperty(*counter, "Value", i16(40));
    const std::array two{i16(2)};
    EXPECT_EQ(callMethod(*counter, "add", two), i32(42));
    EXPECT_EQ(getProperty(*counter, "Value"), i32(42));
    const std::array indices{i16(3), i16(4)};
    EXPECT_EQ(getProperty(*counter, "Sum", indices), i32(7));
    const std::array many{i16(1), Variant::missing(), i16(3)};
    EXPECT_EQ(callMethod(*counter, "Sum3", many), i32(3));
}

TEST_F(DispatchObjectTest, DefaultMemberAnswersIdZeroAndConversions) {
    putProperty(*counter, "Value", i16(5));
    EXPECT_EQ(invokeMember(*counter, kDispIdValue, kInvokeValue), i32(5));
    Variant object = Variant::ofObject(counter);
    EXPECT_EQ(add(object, i16(1)), i32(6));
    // An object passed ByRef stands for its default value as well.
    EXPECT_EQ(add(i16(1), Variant::referenceTo(object)), i32(6));
    EXPECT_EQ(toString(object), "5");
    const std::array value{i16(9)};
    invokeMember(*counter, kDispIdValue, InvokeFlags::PropertyPut, value);
    EXPECT_EQ(toLong(object), 9);
}

TEST_F(DispatchObjectTest, ByRefArgumentsWriteToTheCallersVariable) {
    putProperty(*counter, "Value", i16(11));
    Variant callerVariable = str("before");
    const std::array arguments{Variant::referenceTo(callerVariable)};
    callMethod(*counter, "Report", arguments);
    EXPECT_EQ(callerVariable, i32(11));
}

TEST_F(DispatchObjectTest, ReportsFailuresAsScriptErrors) {
    struct Case {
        const char* label;
        DispId id;
        InvokeFlags flags;
        std::vector<Variant> arguments;
        HResult result;
        std::int32_t scriptError;
    };
    const DispId add = memberIdOf(*counter, "Add");
    const DispId fail = memberIdOf(*counter, "Fail");
    const DispId parent = memberIdOf(*counter, "Parent");
    const DispId sum = memberIdOf(*counter, "Sum");
    const std::vector<Case> cases = {
        {"unknown id", 999, kInvokeValue, {}, DISP_E_MEMBERNOTFOUND, 438},
        {"too few arguments", add, InvokeFlags::Method, {}, DISP_E_BADPARAMCOUNT, 450},
        {"too many arguments", add, InvokeFlags::Method, {i16(1), i16(2), i16(3)}, DISP_E_BADPARAMCOUNT, 450},
        {"put without a value", memberIdOf(*counter, "Value"), InvokeFlags::PropertyPut, {}, DISP_E_BADPARAMCOUNT, 450},
        {"put to a method", add, InvokeFlags::PropertyPut, {i16(1)}, DISP_E_MEMBERNOTFOUND, 438},
        {"let on a set-only property", parent, InvokeFlags::PropertyPut, {i16(1)}, DISP_E_MEMBERNOTFOUND, 438},
        {"put to a read-only property",
         sum,
         InvokeFlags::PropertyPut,
         {i16(1), i16(2), i16(3)},
         DISP_E_MEMBERNOTFOUND,
         438},
        {"conversion error in a handler", add, InvokeFlags::Method, {str("x")}, DISP_E_EXCEPTION, 13},
        {"handler's own error", fail, InvokeFlags::Method, {}, DISP_E_EXCEPTION, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Variant result = str("untouched");
        ErrorInfo error;
        EXPECT_EQ(counter->invoke(c.id, c.flags, c.arguments, result, error), c.result);
        EXPECT_EQ(errorNumberOf([&] { invokeMember(*counter, c.id, c.flags, c.arguments); }), c.scriptError);
    }
    Variant result;
    ErrorInfo error;
    ASSERT_EQ(counter->invoke(fail, InvokeFlags::Method, {}, result, error), DISP_E_EXCEPTION);
    EXPECT_EQ(error.number, 5);
    EXPECT_EQ(error.description, "custom text");
    EXPECT_EQ(error.source, "Counter");
    EXPECT_EQ(errorNumberOf([&] { memberIdOf(*counter, "Nope"); }), 438);
}

TEST_F(DispatchObjectTest, HandlersMayAnswerTheirOwnResultCode) {
    putProperty(*counter, "Value", i16(2));
    const DispId lookup = memberIdOf(*counter, "Lookup");
    struct Case {
        std::int32_t index;
        HResult code;
        Variant value;
    };
    for (const Case& c : std::vector<Case>{{1, S_OK, i32(10)}, {3, S_FALSE, Variant()}, {0, E_INVALIDARG, Variant()}}) {
        SCOPED_TRACE(c.index);
        const std::array argument{i32(c.index)};
        Variant result = str("stale");
        ErrorInfo error;
        EXPECT_EQ(counter->invoke(lookup, kInvokeValue, argument, result, error), c.code);
        if (succeeded(c.code)) {
            EXPECT_EQ(result, c.value);
        }
    }
    const std::array zero{i32(0)};
    EXPECT_EQ(errorNumberOf([&] { invokeMember(*counter, lookup, kInvokeValue, zero); }), 5);
}

TEST_F(DispatchObjectTest, PutRefStoresObjects) {
    const Ref<Counter> parent = makeDispatch<Counter>();
    putPropertyRef(*counter, "Parent", Variant::ofObject(parent));
    EXPECT_TRUE(isSameObject(getProperty(*counter, "Parent"), Variant::ofObject(parent)));
    EXPECT_FALSE(isSameObject(getProperty(*counter, "Parent"), Variant::ofObject(counter)));
    EXPECT_TRUE(isSameObject(Variant::nothing(), Variant::nothing()));
    EXPECT_EQ(errorNumberOf([&] { isSameObject(i16(1), Variant::ofObject(counter)); }), 424);
}

TEST_F(DispatchObjectTest, ObjectsDieExactlyWithTheirLastReference) {
    const int before = gCountersAlive;
    Variant holder = Variant::ofObject(makeDispatch<Counter>());
    EXPECT_EQ(gCountersAlive, before + 1);
    Variant copy = holder;
    EXPECT_EQ(holder.object()->referenceCount(), 2u);
    holder = Variant();
    EXPECT_EQ(gCountersAlive, before + 1);
    copy = Variant::nothing();
    EXPECT_EQ(gCountersAlive, before);
    {
        // An object held only by another object dies with its holder.
        auto first = makeDispatch<Counter>();
        auto second = makeDispatch<Counter>();
        putPropertyRef(*first, "Parent", Variant::ofObject(second));
        second.reset();
        EXPECT_EQ(gCountersAlive, before + 2);
    }
    EXPECT_EQ(gCountersAlive, before);
}

TEST_F(DispatchObjectTest, ForEachUsesTheDeclaredEnumerator) {
    putProperty(*counter, "Value", i16(4));
    auto cursor = enumerateForEach(Variant::ofObject(counter));
    Variant item;
    std::vector<Variant> items;
    while (cursor->next(item)) items.push_back(item);
    EXPECT_EQ(items, (std::vector<Variant>{i32(4), i32(5)}));
}

TEST(ClassBuilder, RefusesDuplicateAndUnknownDefaultMembers) {
    ClassBuilder<Counter> duplicate("Plain");
    duplicate.property("Name", [](Counter&, Arguments) { return Variant(); });
    EXPECT_THROW(duplicate.method("NAME", Arity(0), [](Counter&, Arguments) { return Variant(); }), std::logic_error);
    ClassBuilder<Counter> noDefault("Plain");
    EXPECT_THROW(noDefault.defaultMember("Item"), std::logic_error);
}

// A collection's published ids: Item is the default member with id 0 alone,
// Count keeps id 1.
TEST(ClassBuilder, ADefaultOnlyPropertyLeavesTheNumberedIdsToTheOthers) {
    static const ClassDescription members =
        ClassBuilder<Counter>("Items")
            .defaultOnlyProperty(
                "Item",
                [](Counter&, Arguments a, Variant& result) {
                    result = Variant::ofLong(toLong(a[0]) * 2);
                    return S_OK;
                },
                Arity(1))
            .property("Count", [](Counter&, Arguments) { return Variant::ofLong(3); })
            .build();
    EXPECT_EQ(members.idOf("item"), kDispIdValue);
    EXPECT_EQ(members.idOf("Count"), 1);
    ASSERT_NE(members.member(kDispIdValue), nullptr);
    EXPECT_EQ(members.member(kDispIdValue)->name, "Item");
    EXPECT_EQ(members.member(2), nullptr);

    ClassBuilder<Counter> twoDefaults("Items");
    twoDefaults.defaultOnlyProperty("Item", [](Counter&, Arguments, Variant&) { return S_OK; });
    twoDefaults.property("Count", [](Counter&, Arguments) { return Variant(); });
    EXPECT_THROW(twoDefaults.defaultMember("Count"), std::logic_error);
}

Variant answerSeven(Counter&, Arguments) { return Variant::ofLong(7); }
HResult answerNothingToSay(Counter&, Arguments, Variant& result) {
    result = Variant::ofLong(-1);
    return S_FALSE;
}

// A handler is a lambda (with or without state), a function or a
// std::function; an empty std::function or a null function is no handler at
// all, and a member without one is not found. Ids outside the members,
// below 1 or past the last, name none.
TEST(ClassBuilder, HandlersOfEveryFormAreCalledAndAnEmptyOneIsNone) {
    std::int32_t offset = 40;  // not const: a constant would need no capture, and the lambda must hold state
    static const ClassDescription members =
        ClassBuilder<Counter>("Forms")
            .method("Lambda", Arity(1), [](Counter&, Arguments a) { return Variant::ofLong(toLong(a[0]) + 1); })
            .method("Stateful", Arity(0), [offset](Counter&, Arguments) { return Variant::ofLong(offset); })
            .method("Function", Arity(0), answerSeven)
            .method("Wrapped", Arity(0),
                    ClassBuilder<Counter>::Getter([](Counter&, Arguments) { return Variant::ofLong(9); }))
            .method("EmptyWrapper", Arity(0), ClassBuilder<Counter>::Getter())
            .method("NullFunction", Arity(0), static_cast<Variant (*)(Counter&, Arguments)>(nullptr))
            .methodWithStatus("StatusFunction", Arity(0), answerNothingToSay)
            .methodWithStatus("StatusNone", Arity(0), {})
            .property("Read", [](Counter&, Arguments) { return Variant::ofLong(3); })
            .propertyWithStatus("ReadStatus", [](Counter&, Arguments, Variant& result) {
                result = Variant::ofLong(4);
                return S_OK;
            })
            .property("WriteOnly", {}, [](Counter&, Arguments, const Variant&) {})
            .build();
    struct Case {
        const char* name;
        std::vector<Variant> arguments;
        HResult outcome;
        std::int32_t value;  // when the outcome is a success
    };
    const std::vector<Case> cases = {
        {"Lambda", {i32(1)}, S_OK, 2},
        {"Stateful", {}, S_OK, 40},
        {"Function", {}, S_OK, 7},
        {"Wrapped", {}, S_OK, 9},
        {"EmptyWrapper", {}, DISP_E_MEMBERNOTFOUND, 0},
        {"NullFunction", {}, DISP_E_MEMBERNOTFOUND, 0},
        {"StatusFunction", {}, S_FALSE, -1},
        {"StatusNone", {}, DISP_E_MEMBERNOTFOUND, 0},
        {"Read", {}, S_OK, 3},
        {"ReadStatus", {}, S_OK, 4},
        {"WriteOnly", {}, DISP_E_MEMBERNOTFOUND, 0},
    };
    ASSERT_EQ(members.idOf("WriteOnly"), static_cast<DispId>(cases.size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClassDescription::Member* member = members.member(members.idOf(c.name));
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->name, c.name);
        const Ref<Counter> self = makeDispatch<Counter>();
        if (!member->call) {
            EXPECT_EQ(c.outcome, DISP_E_MEMBERNOTFOUND);
        } else {
            Variant result;
            EXPECT_EQ(member->call(*self, c.arguments, result), c.outcome);
            EXPECT_EQ(toLong(result), c.value);
        }
    }
    for (const DispId outside : {kDispIdValue, kDispIdUnknown, std::numeric_limits<DispId>::min(),
                                 static_cast<DispId>(cases.size() + 1), std::numeric_limits<DispId>::max()}) {
        EXPECT_EQ(members.member(outside), nullptr) << outside;
    }
}

}  // namespace
}  // namespace qm::automation
