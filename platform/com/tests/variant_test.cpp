// The Variant value: subtypes, references and arrays with value semantics.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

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
