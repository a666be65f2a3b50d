// What every collection of the script object model shares: Item from 1,
// Count, For Each over a snapshot.

#include <gtest/gtest.h>

#include "com/collection.h"
#include "qm/automation/invoke.h"
#include "script_test_model.h"

namespace tpx {
namespace {

using qm::automation::Arguments;
using qm::automation::ClassBuilder;
using qm::automation::ClassDescription;
using qm::automation::DispatchObject;
using qm::automation::Variant;

class TestItem final : public DispatchObject {
public:
    explicit TestItem(std::int32_t value) : DispatchObject(description()), value_(value) {}
    static const ClassDescription& description() {
        static const ClassDescription members =
            ClassBuilder<TestItem>("TestItem")
                .property("Value", [](TestItem& self, Arguments) { return Variant::ofLong(self.value_); })
                .build();
        return members;
    }

private:
    std::int32_t value_;
};

class TestCollection final : public DispatchObject, public CollectionItems {
public:
    TestCollection() : DispatchObject(description()) {}
    static const ClassDescription& description() {
        static const ClassDescription members =
            addCollectionMembers(ClassBuilder<TestCollection>("TestCollection"))
                .method("Own", qm::automation::Arity(0), [](TestCollection&, Arguments) { return Variant(); })
                .build();
        return members;
    }
};

qm::automation::Ref<TestCollection> collectionOf(std::initializer_list<std::int32_t> values) {
    auto collection = qm::automation::makeDispatch<TestCollection>();
    for (std::int32_t value : values) collection->add(qm::automation::makeDispatch<TestItem>(value));
    return collection;
}

TEST(Collection, ItemCountsFromOneAndRefusesIndicesOutsideTheItems) {
    auto collection = collectionOf({10, 20});
    EXPECT_EQ(tpx_test::ask(*collection, "Count").value, Variant::ofLong(2));
    const auto first = tpx_test::ask(*collection, "Item", {Variant::ofLong(1)});
    ASSERT_EQ(first.status, qm::automation::S_OK);
    EXPECT_EQ(qm::automation::getProperty(qm::automation::requireObject(first.value), "Value"), Variant::ofLong(10));
    for (std::int32_t outside : {0, 3, -1}) {
        EXPECT_EQ(tpx_test::ask(*collection, "Item", {Variant::ofLong(outside)}).scriptError, 9) << outside;
    }
}

TEST(Collection, KeepsThePublishedIds) {
    const ClassDescription& members = TestCollection::description();
    EXPECT_EQ(members.idOf("Item"), qm::automation::kDispIdValue);
    EXPECT_EQ(members.idOf("Count"), 1);
    EXPECT_EQ(members.idOf("Own"), 2);
}

TEST(Collection, ForEachWalksASnapshotAndNothingWhenEmpty) {
    auto collection = collectionOf({1, 2, 3});
    auto cursor = qm::automation::enumerateForEach(Variant::ofObject(collection));
    collection.reset();  // the cursor keeps the items alive on its own
    std::vector<std::int32_t> seen;
    Variant item;
    while (cursor->next(item)) {
        seen.push_back(qm::automation::getProperty(qm::automation::requireObject(item), "Value").longValue());
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 3}));

    auto empty = qm::automation::enumerateForEach(Variant::ofObject(collectionOf({})));
    EXPECT_FALSE(empty->next(item));
}

}  // namespace
}  // namespace tpx
