// Letting go of containers nested far deeper than the stack would allow a
// destructor per level: arrays in arrays, dictionaries holding dictionaries
// as items and as keys, objects holding any of them, and whatever the end of
// one object lets go while it ends. The order of the ends stays that of a
// plain recursion: depth first, each container's contents in their order.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qm/automation/dictionary.h"
#include "qm/automation/dispatch_object.h"
#include "qm/automation/release_queue.h"
#include "qm/automation/variant_array.h"
#include "test_support.h"

namespace qm::automation {
namespace {

using namespace qm::automation::testing;

// Deeper than any stack holds one destructor frame per level (a sanitizer
// build's frames are the largest).
constexpr int kLinks = 200000;

// An object that tells its end and then lets go of what it holds.
class Node final : public DispatchObject {
public:
    Node(std::string name, std::vector<std::string>* ends, Variant held = Variant())
        : DispatchObject(description()), name_(std::move(name)), ends_(ends), held_(std::move(held)) {}
    ~Node() override {
        if (ends_ != nullptr) ends_->push_back(name_);
    }
    void hold(Variant value) { held_ = std::move(value); }

    static const ClassDescription& description() {
        static const ClassDescription members = ClassBuilder<Node>("Node").build();
        return members;
    }

private:
    std::string name_;
    std::vector<std::string>* ends_;
    Variant held_;
};

Variant node(std::string name, std::vector<std::string>* ends, Variant held = Variant()) {
    return Variant::ofObject(makeDispatch<Node>(std::move(name), ends, std::move(held)));
}

Variant arrayOf(std::vector<Variant> elements) {
    return Variant::ofArray(VariantArray::fromElements(std::move(elements)));
}

Variant dictionaryWithItem(Variant item) {
    auto dictionary = makeDispatch<Dictionary>();
    dictionary->add(str("next"), item);
    return Variant::ofObject(dictionary);
}

Variant dictionaryWithKey(Variant key) {
    auto dictionary = makeDispatch<Dictionary>();
    dictionary->add(key, i32(1));
    return Variant::ofObject(dictionary);
}

struct ChainCase {
    const char* name;
    // One more link around the chain so far.
    std::function<Variant(Variant, std::vector<std::string>*)> link;
};

class LongChainRelease : public ::testing::TestWithParam<ChainCase> {};

TEST_P(LongChainRelease, EndsEveryLinkWithoutOverflowingTheStack) {
    std::vector<std::string> ends;
    {
        Variant chain = node("tail", &ends);
        for (int i = 0; i < kLinks; ++i) chain = GetParam().link(std::move(chain), &ends);
    }
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back(), "tail");  // the innermost link ends last
}

const ChainCase kChains[] = {
    {"ObjectsHoldingObjects", [](Variant inner, auto* ends) { return node("n", ends, std::move(inner)); }},
    {"ArraysInArrays",
     [](Variant inner, auto*) {
         return arrayOf({i32(1), std::move(inner), i32(2)});
     }},
    {"DictionaryItems", [](Variant inner, auto*) { return dictionaryWithItem(std::move(inner)); }},
    {"DictionaryKeys", [](Variant inner, auto*) { return dictionaryWithKey(std::move(inner)); }},
    {"EveryKindInTurn",
     [](Variant inner, auto* ends) {
         static int turn = 0;
         switch (turn++ % 4) {
         case 0: return node("n", ends, std::move(inner));
         case 1: return arrayOf({std::move(inner)});
         case 2: return dictionaryWithItem(std::move(inner));
         default: return dictionaryWithKey(std::move(inner));
         }
     }},
};
INSTANTIATE_TEST_SUITE_P(Chains, LongChainRelease, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

// root holds [a, b] and a holds a1: a recursion ends root, a, a1, b.
TEST(ReleaseOrder, DepthFirstAsARecursionWould) {
    std::vector<std::string> ends;
    { Variant root = node("root", &ends, arrayOf({node("a", &ends, node("a1", &ends)), node("b", &ends)})); }
    EXPECT_EQ(ends, (std::vector<std::string>{"root", "a", "a1", "b"}));
}

TEST(ReleaseOrder, ArrayElementsInTheirOrderWithTheirContentsFirst) {
    std::vector<std::string> ends;
    {
        Variant array = arrayOf({node("x", &ends, arrayOf({node("x1", &ends), node("x2", &ends)})), node("y", &ends),
                                 dictionaryWithItem(node("z", &ends))});
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"x", "x1", "x2", "y", "z"}));
}

// Code that runs inside an end (a script's terminator) sees what it lets go
// end at once, not after the end that started it.
TEST(ReleaseOrder, WhatFreshCodeLetsGoEndsAtOnce) {
    std::vector<std::string> ends;
    class Runner final : public DispatchObject {
    public:
        explicit Runner(std::function<void()> onEnd) : DispatchObject(description()), onEnd_(std::move(onEnd)) {}
        ~Runner() override {
            const FreshReleases fresh;
            onEnd_();
        }
        static const ClassDescription& description() {
            static const ClassDescription members = ClassBuilder<Runner>("Runner").build();
            return members;
        }

    private:
        std::function<void()> onEnd_;
    };
    Variant other = node("other", &ends, node("other's", &ends));
    {
        Variant outer = node("outer", &ends, Variant::ofObject(makeDispatch<Runner>([&] {
                                 other = Variant();
                                 ends.push_back("after other");
                             })));
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"outer", "other", "other's", "after other"}));
}

}  // namespace
}  // namespace qm::automation
