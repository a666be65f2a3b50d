// Containers release the values they drop only once they are consistent
// again: the end of an object may run code (a script's Class_Terminate) that
// uses the very container that let it go.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "qm/automation/dictionary.h"
#include "qm/automation/dispatch_object.h"
#include "qm/automation/variant_array.h"
#include "test_support.h"

namespace qm::automation {
namespace {

using namespace qm::automation::testing;

// An object that runs `onEnd` when it is destroyed.
class EndAction final : public DispatchObject {
public:
    explicit EndAction(std::function<void()> onEnd) : DispatchObject(description()), onEnd_(std::move(onEnd)) {}
    ~EndAction() override { onEnd_(); }

    static const ClassDescription& description() {
        static const ClassDescription members = ClassBuilder<EndAction>("EndAction").build();
        return members;
    }

private:
    std::function<void()> onEnd_;
};

Variant endAction(std::function<void()> onEnd) { return Variant::ofObject(makeDispatch<EndAction>(std::move(onEnd))); }

class ReleaseReentryTest : public ::testing::Test {
protected:
    // Adds enough entries to move the dictionary's storage.
    void fill(std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) dictionary->add(i32(1000 + i), i32(i));
    }

    Ref<Dictionary> dictionary = makeDispatch<Dictionary>();
    Variant array = Variant::ofArray(VariantArray({ArrayBound{0, 3}}, false));
};

TEST_F(ReleaseReentryTest, DictionaryRemoveOfAnItemThatAddsEntries) {
    dictionary->add(str("a"), endAction([this] { fill(100); }));
    dictionary->add(str("b"), i32(1));
    dictionary->remove(str("a"));
    EXPECT_EQ(dictionary->count(), 101);
    EXPECT_FALSE(dictionary->exists(str("a")));
    EXPECT_EQ(dictionary->item(str("b")), i32(1));
    EXPECT_EQ(dictionary->item(i32(1099)), i32(99));
}

TEST_F(ReleaseReentryTest, DictionaryItemReplacedByAnItemThatEmptiesIt) {
    dictionary->add(str("a"), endAction([this] { dictionary->removeAll(); }));
    dictionary->setItem(str("a"), i32(5));
    EXPECT_EQ(dictionary->count(), 0);
    dictionary->add(str("a"), i32(6));
    EXPECT_EQ(dictionary->item(str("a")), i32(6));
}

TEST_F(ReleaseReentryTest, DictionaryRemoveAllOfItemsThatAddEntries) {
    dictionary->add(str("a"), endAction([this] { dictionary->add(str("late"), i32(7)); }));
    dictionary->removeAll();
    EXPECT_EQ(dictionary->count(), 1);
    EXPECT_EQ(dictionary->item(str("late")), i32(7));
}

TEST_F(ReleaseReentryTest, ReDimOfAnElementThatReDimsAgain) {
    array.mutableArray().at(std::array{0}) = endAction([this] {
        array.mutableArray().redim({ArrayBound{0, 10}}, false);
    });
    array.mutableArray().redim({ArrayBound{0, 2}}, false);
    EXPECT_EQ(array.array().upperBound(), 9);
    EXPECT_EQ(array.array().elements().size(), 10u);
}

TEST_F(ReleaseReentryTest, ReDimPreserveDropsAnElementThatReadsTheArray) {
    std::int32_t seenUpperBound = -2;
    std::size_t seenCount = 0;
    array.mutableArray().at(std::array{0}) = i32(4);
    array.mutableArray().at(std::array{2}) = endAction([&] {
        seenUpperBound = array.array().upperBound();
        seenCount = array.array().elements().size();
        array.mutableArray().at(std::array{1}) = i32(8);
    });
    array.mutableArray().redim({ArrayBound{0, 2}}, true);
    EXPECT_EQ(seenUpperBound, 1);
    EXPECT_EQ(seenCount, 2u);
    EXPECT_EQ(array.array().at(std::array{0}), i32(4));
    EXPECT_EQ(array.array().at(std::array{1}), i32(8));
}

TEST_F(ReleaseReentryTest, EraseOfAnElementThatReDims) {
    array.mutableArray().at(std::array{2}) = endAction([this] {
        array.mutableArray().redim({ArrayBound{0, 6}}, false);
    });
    array.mutableArray().erase();
    EXPECT_EQ(array.array().upperBound(), 5);
}

TEST_F(ReleaseReentryTest, EraseOfAFixedArrayWhoseElementWritesAnother) {
    Variant fixed = Variant::ofArray(VariantArray({ArrayBound{0, 2}}, true));
    fixed.mutableArray().at(std::array{0}) = endAction([&fixed] { fixed.mutableArray().at(std::array{1}) = i32(3); });
    fixed.mutableArray().erase();
    EXPECT_EQ(fixed.array().at(std::array{1}), i32(3));
    EXPECT_TRUE(fixed.array().at(std::array{0}).isEmpty());
}

}  // namespace
}  // namespace qm::automation
