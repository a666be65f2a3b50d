// The host callbacks: fixed answers without a host, the host's answers with one.

#include <gtest/gtest.h>

#include "nbx/model_host.h"

namespace nbx {
namespace {

int last_int_default = -1;
int int_pref(const char*, const char*, int defaultValue) {
    last_int_default = defaultValue;
    return 42;
}
int other_int_pref(const char*, const char*, int) { return 7; }
std::string empty_string_pref(const char*, const char*, const char*) { return {}; }
std::string stored_string_pref(const char* section, const char* key, const char*) {
    return std::string(section) + "/" + key;
}
std::vector<opf::object*> two_objects() {
    return {reinterpret_cast<opf::object*>(0x10), reinterpret_cast<opf::object*>(0x20)};
}

class HostCallbacks : public ::testing::Test {
protected:
    void TearDown() override {
        NBXModel::setCurrentModelCallback(nullptr);
        NBXModel::setCurrentSelectionCallback(nullptr);
        NBXModel::setCurrentDrawableSelectionCallback(nullptr);
        NBXModel::setGetIntPrefCallback(nullptr);
        NBXModel::setGetStringPrefCallback(nullptr);
    }
};

TEST_F(HostCallbacks, WithoutAHostTheAnswersAreFixed) {
    EXPECT_EQ(NBXModel::currentModel(), nullptr);
    EXPECT_TRUE(NBXModel::currentSelection().empty());
    EXPECT_TRUE(NBXModel::currentDrawableSelection().empty());
    EXPECT_EQ(NBXModel::getIntPref("Settings", "Notation", 0), 0);
    EXPECT_EQ(NBXModel::getIntPref("Settings", "Notation", 3), 3);
    EXPECT_EQ(NBXModel::getStringPref("Settings", "Folder", "default"), "default");
}

TEST_F(HostCallbacks, TheHostsAnswerComesBackUnchanged) {
    NBXModel::setGetIntPrefCallback(int_pref);
    EXPECT_EQ(NBXModel::getIntPref("Settings", "Notation", 5), 42);
    EXPECT_EQ(last_int_default, 5);
    NBXModel::setGetIntPrefCallback(other_int_pref);  // replaces the first
    last_int_default = -1;
    EXPECT_EQ(NBXModel::getIntPref("Settings", "Notation", 5), 7);
    EXPECT_EQ(last_int_default, -1);
}

// A host slot that holds nothing answers an empty text: the caller's default
// stands in for it, as it does without a host.
TEST_F(HostCallbacks, AnEmptyStringPreferenceGivesTheDefault) {
    NBXModel::setGetStringPrefCallback(empty_string_pref);
    EXPECT_EQ(NBXModel::getStringPref("Settings", "Folder", "default"), "default");
    NBXModel::setGetStringPrefCallback(stored_string_pref);
    EXPECT_EQ(NBXModel::getStringPref("Settings", "Folder", "default"), "Settings/Folder");
}

TEST_F(HostCallbacks, SelectionsAreCopies) {
    NBXModel::setCurrentSelectionCallback(two_objects);
    auto selection = NBXModel::currentSelection();
    ASSERT_EQ(selection.size(), 2u);
    selection.clear();
    EXPECT_EQ(NBXModel::currentSelection().size(), 2u);
    EXPECT_TRUE(NBXModel::currentDrawableSelection().empty());
}

}  // namespace
}  // namespace nbx
