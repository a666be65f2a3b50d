#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "application/recent_files.h"
#include "settings/settings_store.h"

namespace {

using qm::shell::RecentFiles;

class RecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        qm::shell::useSettingsStore(std::make_unique<qm::shell::SettingsStore>(folder_.filePath("s.ini")));
    }
    void TearDown() override { qm::shell::useSettingsStore(nullptr); }
    QTemporaryDir folder_;
};

TEST_F(RecentFilesTest, NewestFirstFourAtMostEachOnce) {
    struct Step {
        const char* add;
        QStringList after;
    };
    const Step steps[] = {
        {"/m/a.nbx", {"/m/a.nbx"}},
        {"/m/b.nbx", {"/m/b.nbx", "/m/a.nbx"}},
        {"/m/a.nbx", {"/m/a.nbx", "/m/b.nbx"}},
        {"/m/c.nbx", {"/m/c.nbx", "/m/a.nbx", "/m/b.nbx"}},
        {"/m/d.xml", {"/m/d.xml", "/m/c.nbx", "/m/a.nbx", "/m/b.nbx"}},
        {"/m/e.nbx", {"/m/e.nbx", "/m/d.xml", "/m/c.nbx", "/m/a.nbx"}},
        {"/m/A.nbx", {"/m/A.nbx", "/m/e.nbx", "/m/d.xml", "/m/c.nbx"}},  // names are case-sensitive here
    };
    for (const Step& step : steps) {
        RecentFiles::add(step.add);
        EXPECT_EQ(RecentFiles::entries(), step.after) << step.add;
    }
}

TEST_F(RecentFilesTest, RemoveAndClear) {
    for (const char* path : {"/a.nbx", "/b.nbx", "/c.nbx"}) RecentFiles::add(path);
    RecentFiles::remove(1);
    EXPECT_EQ(RecentFiles::entries(), QStringList({"/c.nbx", "/a.nbx"}));
    RecentFiles::remove(5);  // beyond the list: nothing
    EXPECT_EQ(RecentFiles::entries().size(), 2);
    RecentFiles::clear();
    EXPECT_TRUE(RecentFiles::entries().isEmpty());
}

}  // namespace
