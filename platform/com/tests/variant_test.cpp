// The Variant value: subtypes, references and arrays with value semantics.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

#include "qm/automation/dispatch_object.h"
#include "qm/automation/invoke.h"
#include "qm/automation/variant.h"
#include "qm/automation/variant_array.h"
#include "test_support.h"

namespace qm::automation {
namespace {

using namespace qm::automation::testing;

std::int32_t at1(const Variant& array, std::int32_t index) {
    const std::array indices{index};
    return toLong(array.array().at(indices));
}

Variant& element(Variant& array, std::int32_t index) {
    const std::array indices{index};
    return array.mutableArray().at(indices);
}

template <class Read>
bool throwsBadAccess(Read read) {
    try {
        read();
    } catch (const std::bad_variant_access&) {
        return true;
    }
    return false;
}

TEST(Variant, SubtypesAndRawAccessors) {
    EXPECT_TRUE(Variant().isEmpty());
    EXPECT_TRUE(Variant::null().isNull());
    EXPECT_TRUE(Variant::nothing().isNothing());
    EXPECT_TRUE(Variant::missing().isMissing());
    EXPECT_EQ(Variant::missing().type(), VarType::Error);
    EXPECT_EQ(Variant::ofString("x").string(), "x");
    EXPECT_EQ(Variant::ofInteger(-3).integer(), -3);
    EXPECT_THROW(Variant::ofInteger(1).longValue(), std::bad_variant_access);
    EXPECT_TRUE(Variant::ofCurrency(Currency{1}).isNumber());
    EXPECT_FALSE(Variant::ofBoolean(true).isNumber());
}

TEST(Variant, ExactEqualityKeepsSubtypesApart) {
    EXPECT_EQ(i16(1), i16(1));
    EXPECT_NE(i16(1), i32(1));
    EXPECT_NE(str("1"), i16(1));
    EXPECT_EQ(Variant::null(), Variant::null());
    EXPECT_NE(Variant(), Variant::null());
}

// The plain-byte subtypes share one kind of storage told apart by subtype:
// each keeps its own value, answers only its own accessor, and equals only
// a value of the same subtype and value.
TEST(Variant, ScalarSubtypesKeepTheirValuesAndStayApart) {
    struct Case {
        Variant value;
        Variant sameValue;
        Variant otherValue;
        VarType type;
    };
    const std::vector<Case> cases = {
        {Variant::ofBoolean(true), Variant::ofBoolean(true), Variant::ofBoolean(false), VarType::Boolean},
        {Variant::ofByte(200), Variant::ofByte(200), Variant::ofByte(7), VarType::Byte},
        {Variant::ofInteger(-3), Variant::ofInteger(-3), Variant::ofInteger(3), VarType::Integer},
        {Variant::ofLong(70000), Variant::ofLong(70000), Variant::ofLong(-70000), VarType::Long},
        {Variant::ofSingle(1.5F), Variant::ofSingle(1.5F), Variant::ofSingle(2.5F), VarType::Single},
        {Variant::ofDouble(0.1), Variant::ofDouble(0.1), Variant::ofDouble(0.2), VarType::Double},
        {Variant::ofCurrency(Currency{12345}), Variant::ofCurrency(Currency{12345}), Variant::ofCurrency(Currency{1}),
         VarType::Currency},
        {Variant::ofDate(Date{36526.5}), Variant::ofDate(Date{36526.5}), Variant::ofDate(Date{1.0}), VarType::Date},
        {Variant::ofError(5), Variant::ofError(5), Variant::ofError(6), VarType::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(c.value.type(), c.type);
        EXPECT_EQ(c.value, c.sameValue);
        EXPECT_NE(c.value, c.otherValue);
        EXPECT_NE(c.value, Variant::null());
        EXPECT_NE(c.value, Variant());
        for (const Case& other : cases) {
            if (other.type != c.type) {
                EXPECT_NE(c.value, other.value);
            }
        }
        // Only the subtype's own accessor reads it.
        EXPECT_EQ(c.type == VarType::Boolean, !throwsBadAccess([&] { (void)c.value.boolean(); }));
        EXPECT_EQ(c.type == VarType::Long, !throwsBadAccess([&] { (void)c.value.longValue(); }));
        EXPECT_EQ(c.type == VarType::Double, !throwsBadAccess([&] { (void)c.value.doubleValue(); }));
        EXPECT_EQ(c.type == VarType::Date, !throwsBadAccess([&] { (void)c.value.date(); }));
        EXPECT_EQ(c.type == VarType::Error, !throwsBadAccess([&] { (void)c.value.errorCode(); }));
    }
    EXPECT_TRUE(Variant::ofBoolean(true).boolean());
    EXPECT_EQ(Variant::ofByte(200).byteValue(), 200);
    EXPECT_EQ(Variant::ofLong(70000).longValue(), 70000);
    EXPECT_EQ(Variant::ofSingle(1.5F).single(), 1.5F);
    EXPECT_EQ(Variant::ofDouble(0.1).doubleValue(), 0.1);
    EXPECT_EQ(Variant::ofCurrency(Currency{12345}).currency(), Currency{12345});
    EXPECT_EQ(Variant::ofDate(Date{36526.5}).date(), Date{36526.5});
    EXPECT_EQ(Variant::ofError(5).errorCode(), 5);
    EXPECT_FALSE(Variant::ofError(5).isMissing());
    EXPECT_THROW((void)Variant::null().boolean(), std::bad_variant_access);
    EXPECT_THROW((void)Variant().boolean(), std::bad_variant_access);
    EXPECT_THROW((void)Variant::ofString("True").boolean(), std::bad_variant_access);
    // A NaN equals nothing, itself included.
    const Variant nan = Variant::ofDouble(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NE(nan, nan);
}

TEST(Variant, ReferencesReadAndWriteTheTarget) {
    Variant target = i16(1);
    Variant reference = Variant::referenceTo(target);
    EXPECT_TRUE(reference.isReference());
    EXPECT_EQ(reference.type(), VarType::Integer);
    EXPECT_EQ(reference.integer(), 1);
    reference.deref() = str("changed");
    EXPECT_EQ(target, str("changed"));
    // A reference to a reference refers to the original storage.
    Variant second = Variant::referenceTo(reference);
    second.deref() = i32(7);
    EXPECT_EQ(target, i32(7));
    EXPECT_EQ(reference, second);
}

TEST(Variant, ViewsReadButHandOutNothingToWrite) {
    const Variant literal = str("a literal longer than sixteen characters");
    const Variant view = Variant::viewOf(literal);
    EXPECT_TRUE(view.isReference());
    EXPECT_EQ(view.string(), literal.string());
    EXPECT_EQ(&view.deref(), &literal);
    EXPECT_EQ(view.referenceTarget(), nullptr);
    // Neither a view of a view nor a reference made from one can write.
    Variant viewCopy = view;
    EXPECT_EQ(Variant::viewOf(view).referenceTarget(), nullptr);
    EXPECT_EQ(Variant::referenceTo(viewCopy).referenceTarget(), nullptr);
    EXPECT_EQ(&Variant::referenceTo(viewCopy).deref(), &literal);
    // A reference stays writable through another reference.
    Variant target = i16(1);
    Variant reference = Variant::referenceTo(target);
    EXPECT_EQ(Variant::referenceTo(reference).referenceTarget(), &target);
    EXPECT_EQ(Variant::viewOf(reference).referenceTarget(), nullptr);
    // Assigning over a view replaces the view, never the value it shows.
    viewCopy = str("replaced");
    EXPECT_FALSE(viewCopy.isReference());
    EXPECT_EQ(literal, str("a literal longer than sixteen characters"));
}

TEST(Variant, ArrayCopiesAreIndependent) {
    Variant a = Variant::ofArray(VariantArray({ArrayBound{0, 3}}, false));
    element(a, 0) = i16(1);
    Variant b = a;  // b = a
    element(b, 0) = i16(2);
    EXPECT_EQ(at1(a, 0), 1);
    EXPECT_EQ(at1(b, 0), 2);
    element(a, 1) = i16(5);
    EXPECT_EQ(at1(b, 1), 0);
}

TEST(Variant, LockedArrayIsCopiedAtOnce) {
    Variant a = Variant::ofArray(VariantArray({ArrayBound{0, 2}}, false));
    VariantArray& storage = a.mutableArray();
    const ArrayLock lock(storage);
    Variant& byRefElement = element(a, 0);  // as if passed ByRef
    const Variant copy = a;
    byRefElement = i16(9);
    EXPECT_EQ(at1(a, 0), 9);
    EXPECT_EQ(at1(copy, 0), 0);
    EXPECT_FALSE(copy.array().isLocked());
}

TEST(Variant, CopyOfAFixedArrayIsDynamic) {
    Variant fixed = Variant::ofArray(VariantArray({ArrayBound{0, 2}}, true));
    EXPECT_EQ(errorNumberOf([&] { fixed.mutableArray().redim({ArrayBound{0, 5}}, false); }), 10);
    Variant copy = fixed;
    copy.mutableArray().redim({ArrayBound{0, 5}}, false);
    EXPECT_EQ(copy.array().upperBound(), 4);
    // The original stays fixed even after its storage was shared.
    element(fixed, 0) = i16(1);
    EXPECT_EQ(errorNumberOf([&] { fixed.mutableArray().redim({ArrayBound{0, 5}}, false); }), 10);
}

// An object that counts how many of its kind are alive, so that a lost or
// doubled reference shows.
class Counted final : public DispatchObject {
public:
    Counted() : DispatchObject(description()) { ++alive; }
    ~Counted() override { --alive; }
    static const ClassDescription& description() {
        static const ClassDescription members = ClassBuilder<Counted>("Counted").build();
        return members;
    }
    static inline int alive = 0;
};

// One value of every kind of storage a Variant has.
std::vector<Variant> oneOfEachKind(Variant& referenceTarget) {
    Variant array = Variant::ofArray(VariantArray({ArrayBound{0, 2}}, false));
    element(array, 1) = str("in the array");
    return {Variant(),
            Variant::null(),
            i32(42),
            f64(2.5),
            str("short"),
            str("a string long enough to live on the heap, not inside the value"),
            Variant::ofObject(makeDispatch<Counted>()),
            Variant::nothing(),
            array,
            Variant::referenceTo(referenceTarget)};
}

// Every kind assigned over every kind, by copy and by move: the target ends
// equal to the source, a copied source stays as it was, and no object
// reference is lost or counted twice.
TEST(Variant, AssignmentBetweenEveryPairOfKinds) {
    Variant referenceTarget = str("target");
    Counted::alive = 0;
    {
        const std::vector<Variant> values = oneOfEachKind(referenceTarget);
        for (std::size_t from = 0; from < values.size(); ++from) {
            for (std::size_t to = 0; to < values.size(); ++to) {
                SCOPED_TRACE(::testing::Message() << "from " << from << " to " << to);
                Variant copied = values[to];
                copied = values[from];
                EXPECT_EQ(copied.isReference(), values[from].isReference());
                EXPECT_EQ(copied, values[from]);

                Variant source = values[from];
                Variant moved = values[to];
                moved = std::move(source);
                EXPECT_EQ(moved.isReference(), values[from].isReference());
                EXPECT_EQ(moved, values[from]);

                Variant constructed(std::move(moved));
                EXPECT_EQ(constructed, values[from]);
            }
        }
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(referenceTarget, str("target"));
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Variant, SelfAssignmentKeepsTheValue) {
    Variant referenceTarget = str("target");
    Counted::alive = 0;
    {
        const std::vector<Variant> values = oneOfEachKind(referenceTarget);
        for (std::size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(i);
            Variant value = values[i];
            Variant& same = value;
            value = same;
            EXPECT_EQ(value, values[i]);
            value = std::move(same);
            EXPECT_EQ(value, values[i]);
        }
    }
    EXPECT_EQ(Counted::alive, 0);
}

// A variable given one of its own array's elements (`a = a(1)`): the element
// lives inside the array the assignment gives up, so it must be taken first.
TEST(Variant, AssignedAnElementOfItsOwnArray) {
    enum class Held { String, Object, Array };
    struct Case {
        const char* name;
        bool move;
        Held held;
    };
    const Case cases[] = {
        {"string copied", false, Held::String}, {"string moved", true, Held::String},
        {"object copied", false, Held::Object}, {"object moved", true, Held::Object},
        {"array copied", false, Held::Array},   {"array moved", true, Held::Array},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counted::alive = 0;
        {
            Variant a = Variant::ofArray(VariantArray({ArrayBound{0, 2}}, false));
            switch (c.held) {
                case Held::String: element(a, 1) = str("an element long enough to live on the heap"); break;
                case Held::Object: element(a, 1) = Variant::ofObject(makeDispatch<Counted>()); break;
                case Held::Array: {
                    Variant inner = Variant::ofArray(VariantArray({ArrayBound{0, 1}}, false));
                    element(inner, 0) = Variant::ofObject(makeDispatch<Counted>());
                    element(a, 1) = std::move(inner);
                    break;
                }
            }
            const Variant expected = element(a, 1);
            if (c.move) {
                a = std::move(element(a, 1));
            } else {
                a = element(a, 1);
            }
            EXPECT_EQ(a, expected);
        }
        EXPECT_EQ(Counted::alive, 0);
    }
}

TEST(VariantArray, BoundsAndStorageOrder) {
    VariantArray array({ArrayBound{0, 2}, ArrayBound{1, 3}}, false);
    EXPECT_EQ(array.dimensionCount(), 2);
    EXPECT_EQ(array.lowerBound(2), 1);
    EXPECT_EQ(array.upperBound(2), 3);
    const std::array second{1, 1};
    array.at(second) = i16(7);
    EXPECT_EQ(array.elements()[1], i16(7));  // first index varies fastest
    const std::array outside{2, 1};
    const std::array tooFew{1};
    EXPECT_EQ(errorNumberOf([&] { array.at(outside); }), 9);
    EXPECT_EQ(errorNumberOf([&] { array.at(tooFew); }), 9);
    EXPECT_EQ(errorNumberOf([&] { array.upperBound(3); }), 9);
    EXPECT_EQ(errorNumberOf([] { VariantArray().upperBound(1); }), 9);
    EXPECT_EQ(VariantArray::fromElements({}).upperBound(), -1);
}

TEST(VariantArray, RedimPreserveKeepsElementsAndChangesOnlyTheLastDimension) {
    VariantArray array({ArrayBound{0, 2}, ArrayBound{0, 2}}, false);
    const std::array corner{1, 1};
    array.at(corner) = str("kept");
    array.redim({ArrayBound{0, 2}, ArrayBound{0, 4}}, true);
    EXPECT_EQ(array.at(corner), str("kept"));
    EXPECT_EQ(errorNumberOf([&] { array.redim({ArrayBound{0, 3}, ArrayBound{0, 4}}, true); }), 9);
    array.redim({ArrayBound{0, 2}, ArrayBound{0, 1}}, true);
    EXPECT_EQ(array.elements().size(), 2u);
    array.redim({ArrayBound{0, 3}}, false);
    EXPECT_EQ(array.elements()[0], Variant());
}

TEST(VariantArray, ErrorsOfRedimAndErase) {
    VariantArray array({ArrayBound{0, 2}}, false);
    EXPECT_EQ(errorNumberOf([&] { array.redim({ArrayBound{0, -2}}, false); }), 9);
    EXPECT_EQ(errorNumberOf([&] { array.redim({ArrayBound{0, 1 << 20}, ArrayBound{0, 1 << 20}}, false); }), 7);
    array.lock();
    EXPECT_EQ(errorNumberOf([&] { array.redim({ArrayBound{0, 3}}, false); }), 10);
    EXPECT_EQ(errorNumberOf([&] { array.erase(); }), 10);
    array.unlock();
    array.erase();
    EXPECT_EQ(array.dimensionCount(), 0);

    VariantArray fixed({ArrayBound{0, 2}}, true);
    const std::array first{0};
    fixed.at(first) = i16(3);
    fixed.erase();
    EXPECT_EQ(fixed.dimensionCount(), 1);
    EXPECT_EQ(fixed.at(first), Variant());
}

TEST(VariantArray, ForEachVisitsASnapshotInStorageOrder) {
    Variant array = Variant::ofArray(VariantArray::fromElements({i16(1), i16(2), i16(3)}));
    auto cursor = enumerateForEach(array);
    element(array, 1) = i16(20);  // the loop keeps what it started with
    std::vector<Variant> seen;
    Variant item;
    while (cursor->next(item)) seen.push_back(item);
    EXPECT_EQ(seen, (std::vector<Variant>{i16(1), i16(2), i16(3)}));
    cursor->reset();
    ASSERT_TRUE(cursor->next(item));
    EXPECT_EQ(item, i16(1));
    EXPECT_FALSE(enumerateForEach(Variant::ofArray(VariantArray()))->next(item));
    EXPECT_EQ(errorNumberOf([] { enumerateForEach(i16(1)); }), 451);
    EXPECT_EQ(errorNumberOf([] { enumerateForEach(Variant::nothing()); }), 91);
}

}  // namespace
}  // namespace qm::automation
