// Scripting.Dictionary, through its C++ face and through dispatch.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "qm/automation/class_registry.h"
#include "qm/automation/dictionary.h"
#include "qm/automation/invoke.h"
#include "qm/automation/operators.h"
#include "qm/automation/variant_array.h"
#include "test_support.h"

namespace qm::automation {
namespace {

using namespace qm::automation::testing;

std::vector<Variant> elementsOf(const Variant& array) {
    const auto elements = array.array().elements();
    return {elements.begin(), elements.end()};
}

class DictionaryTest : public ::testing::Test {
protected:
    Ref<Dictionary> dictionary = makeDispatch<Dictionary>();
};

TEST_F(DictionaryTest, KeepsInsertionOrder) {
    dictionary->add(str("b"), i16(2));
    dictionary->add(str("a"), i16(1));
    dictionary->add(i16(3), str("three"));
    EXPECT_EQ(elementsOf(dictionary->keys()), (std::vector<Variant>{str("b"), str("a"), i16(3)}));
    EXPECT_EQ(elementsOf(dictionary->items()), (std::vector<Variant>{i16(2), i16(1), str("three")}));
    dictionary->remove(str("a"));
    dictionary->add(str("a"), i16(4));
    EXPECT_EQ(elementsOf(dictionary->keys()), (std::vector<Variant>{str("b"), i16(3), str("a")}));
    EXPECT_EQ(dictionary->keys().array().lowerBound(), 0);
}

TEST_F(DictionaryTest, KeyIdentityFollowsVBScript) {
    struct Case {
        const char* label;
        Variant stored;
        Variant probe;
        bool sameKey;
    };
    const auto object = Variant::ofObject(makeDispatch<Dictionary>());
    const std::vector<Case> cases = {
        {"1 and 1.0", i16(1), f64(1.0), true},
        {"Integer and Long", i16(7), i32(7), true},
        {"Currency and Double", cur(2.5), f64(2.5), true},
        {"True and -1", boolean(true), i16(-1), true},
        {"number and numeric string", i16(1), str("1"), false},
        {"strings are case sensitive in binary mode", str("Key"), str("key"), false},
        {"Empty and empty string", Variant(), str(""), false},
        {"Empty and zero", Variant(), i16(0), false},
        {"objects by identity", object, object, true},
        {"different objects", object, Variant::ofObject(makeDispatch<Dictionary>()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        dictionary->removeAll();
        dictionary->add(c.stored, str("item"));
        EXPECT_EQ(dictionary->exists(c.probe), c.sameKey);
    }
}

TEST_F(DictionaryTest, Errors) {
    dictionary->add(str("k"), i16(1));
    EXPECT_EQ(errorNumberOf([&] { dictionary->add(str("k"), i16(2)); }), 457);
    EXPECT_EQ(errorNumberOf([&] { dictionary->remove(str("missing")); }), 32811);
    EXPECT_EQ(errorNumberOf([&] { dictionary->renameKey(str("missing"), str("x")); }), 32811);
    dictionary->add(str("other"), i16(2));
    EXPECT_EQ(errorNumberOf([&] { dictionary->renameKey(str("k"), str("other")); }), 457);
    EXPECT_EQ(errorNumberOf([&] { dictionary->add(Variant::null(), i16(1)); }), 94);
    EXPECT_EQ(errorNumberOf([&] { dictionary->add(Variant::ofArray(VariantArray()), i16(1)); }), 13);
    EXPECT_EQ(errorNumberOf([&] { dictionary->setCompareMode(1); }), 5);  // not empty
    dictionary->removeAll();
    EXPECT_EQ(errorNumberOf([&] { dictionary->setCompareMode(3); }), 5);
}

TEST_F(DictionaryTest, TextModeIgnoresCase) {
    dictionary->setCompareMode(1);
    dictionary->add(str("Name"), i16(1));
    EXPECT_TRUE(dictionary->exists(str("NAME")));
    EXPECT_EQ(errorNumberOf([&] { dictionary->add(str("name"), i16(2)); }), 457);
    dictionary->renameKey(str("NAME"), str("nAmE"));  // same key, new spelling
    EXPECT_EQ(elementsOf(dictionary->keys()), std::vector<Variant>{str("nAmE")});
}

TEST_F(DictionaryTest, RenamedKeysKeepTheirPlaceAndItem) {
    dictionary->add(str("a"), i16(1));
    dictionary->add(str("b"), i16(2));
    dictionary->renameKey(str("a"), str("z"));
    EXPECT_FALSE(dictionary->exists(str("a")));
    EXPECT_EQ(elementsOf(dictionary->keys()), (std::vector<Variant>{str("z"), str("b")}));
    EXPECT_EQ(*dictionary->find(str("z")), i16(1));
}

TEST_F(DictionaryTest, ManyRemovalsKeepTheIndexRight) {
    for (std::int32_t i = 0; i < 1000; ++i) dictionary->add(i32(i), i32(i * 10));
    for (std::int32_t i = 0; i < 1000; ++i) {
        if (i % 10 != 0) dictionary->remove(i32(i));
    }
    EXPECT_EQ(dictionary->count(), 100);
    for (std::int32_t i = 0; i < 1000; i += 10) ASSERT_EQ(*dictionary->find(i32(i)), i32(i * 10));
    EXPECT_EQ(elementsOf(dictionary->keys()).front(), i32(0));
    EXPECT_EQ(elementsOf(dictionary->keys()).back(), i32(990));
}

TEST_F(DictionaryTest, ScriptMembersThroughDispatch) {
    Dispatch& d = *dictionary;
    const std::array add{str("k"), i16(1)};
    callMethod(d, "Add", add);
    const std::array key{str("k")};
    const std::array missing{str("new")};
    EXPECT_EQ(getProperty(d, "Item", key), i16(1));
    EXPECT_EQ(invokeMember(d, kDispIdValue, kInvokeValue, missing), Variant());  // d("new") adds the key
    EXPECT_EQ(getProperty(d, "Count"), i32(2));
    EXPECT_EQ(callMethod(d, "Exists", missing), boolean(true));

    const std::array let{str("k"), str("changed")};
    invokeMember(d, kDispIdValue, InvokeFlags::PropertyPut, let);
    EXPECT_EQ(getProperty(d, "Item", key), str("changed"));
    const auto inner = Variant::ofObject(makeDispatch<Dictionary>());
    const std::array set{str("obj"), inner};
    invokeMember(d, memberIdOf(d, "Item"), InvokeFlags::PropertyPutRef, set);
    const std::array objectKey{str("obj")};
    EXPECT_TRUE(isSameObject(getProperty(d, "Item", objectKey), inner));
    const std::array setValue{str("x"), i16(1)};
    EXPECT_EQ(errorNumberOf([&] { invokeMember(d, memberIdOf(d, "Item"), InvokeFlags::PropertyPutRef, setValue); }),
              424);

    const std::array rename{str("k"), str("k2")};
    invokeMember(d, memberIdOf(d, "Key"), InvokeFlags::PropertyPut, rename);
    EXPECT_EQ(errorNumberOf([&] { getProperty(d, "Key", key); }), 438);  // write-only
    const std::array duplicate{str("k2"), i16(0)};
    EXPECT_EQ(errorNumberOf([&] { callMethod(d, "Add", duplicate); }), 457);
    const std::array removeMissing{str("nope")};
    EXPECT_EQ(errorNumberOf([&] { callMethod(d, "Remove", removeMissing); }), 32811);
    EXPECT_EQ(elementsOf(callMethod(d, "Keys")), (std::vector<Variant>{str("k2"), str("new"), str("obj")}));
    callMethod(d, "RemoveAll");
    EXPECT_EQ(getProperty(d, "Count"), i32(0));
    putProperty(d, "CompareMode", i16(1));
    EXPECT_EQ(getProperty(d, "CompareMode"), i32(1));
    EXPECT_EQ(d.typeName(), "Dictionary");
}

TEST_F(DictionaryTest, StoresValuesNotReferences) {
    Variant callerKey = str("k");
    Variant callerItem = i16(1);
    dictionary->add(Variant::referenceTo(callerKey), Variant::referenceTo(callerItem));
    callerKey = str("changed");
    callerItem = i16(2);
    EXPECT_EQ(*dictionary->find(str("k")), i16(1));
    EXPECT_FALSE(dictionary->find(str("k"))->isReference());
}

TEST_F(DictionaryTest, ForEachWalksTheKeysAsTheyWereAtTheStart) {
    dictionary->add(str("a"), i16(1));
    dictionary->add(str("b"), i16(2));
    auto cursor = enumerateForEach(Variant::ofObject(dictionary));
    dictionary->remove(str("a"));
    std::vector<Variant> keys;
    Variant key;
    while (cursor->next(key)) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<Variant>{str("a"), str("b")}));
}

TEST_F(DictionaryTest, ItemsAreReleasedWhenRemoved) {
    auto inner = makeDispatch<Dictionary>();
    dictionary->add(str("obj"), Variant::ofObject(inner));
    EXPECT_EQ(inner->referenceCount(), 2u);
    dictionary->remove(str("obj"));
    EXPECT_EQ(inner->referenceCount(), 1u);
    dictionary->add(str("again"), Variant::ofObject(inner));
    dictionary->removeAll();
    EXPECT_EQ(inner->referenceCount(), 1u);
}

TEST(DictionaryRegistration, CreatableByProgId) {
    const DispatchPtr object = ClassRegistry::global().create("Scripting.Dictionary");
    EXPECT_EQ(object->typeName(), "Dictionary");
    EXPECT_TRUE(ClassRegistry::global().isRegistered("scripting.dictionary.1"));
}

}  // namespace
}  // namespace qm::automation
