#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "nbx/relation_options.h"
#include "settings/settings_store.h"

namespace {

using qm::shell::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
protected:
    QString file() const { return folder_.filePath("settings.ini"); }
    QTemporaryDir folder_;
};

TEST_F(SettingsStoreTest, MissingValueGivesTheDefaultEachTimeAndIsNeverStored) {
    SettingsStore store(file());
    EXPECT_EQ(store.readInt("Settings", "AutoSaveTime", 7), 7);
    EXPECT_EQ(store.readInt("Settings", "AutoSaveTime", 9), 9) << "a default returned is not cached";
    EXPECT_EQ(store.readInt("Settings", "AutoSaveTime"), 5) << "the table's default";
    EXPECT_FALSE(store.contains("Settings", "AutoSaveTime"));
}

TEST_F(SettingsStoreTest, OneCacheEntryPerSectionAndName) {
    SettingsStore store(file());
    store.writeInt("Settings", "ShowTooltips", 0);
    EXPECT_EQ(store.readInt("Settings", "ShowTooltips", 1), 0);
    EXPECT_EQ(store.readInt("Dialogs", "ShowTooltips", 1), 1) << "another section is another value";
}

TEST_F(SettingsStoreTest, ValuesReadBackFromTheFileInANewStore) {
    {
        SettingsStore store(file());
        store.writeInt("Settings", "Auto Load", 1);
        store.writeInt("", "RootValue", -4);
        ASSERT_TRUE(store.writeString("Reporting", "XSLT Shell", "xsltproc -o out.html"));
        store.sync();
    }
    SettingsStore again(file());
    EXPECT_EQ(again.readInt("Settings", "Auto Load"), 1);
    EXPECT_EQ(again.readInt("", "RootValue", 0), -4);
    EXPECT_EQ(again.readString("Reporting", "XSLT Shell"), "xsltproc -o out.html");
}

TEST_F(SettingsStoreTest, ReadsComeFromTheCacheOnceRead) {
    SettingsStore store(file());
    store.writeInt("Explorer", "SortColumns", 3);
    store.sync();
    {
        QSettings outside(file(), QSettings::IniFormat);
        outside.setValue("Explorer/SortColumns", 1);
    }
    EXPECT_EQ(store.readInt("Explorer", "SortColumns"), 3) << "read at most once per process";
}

TEST_F(SettingsStoreTest, StringsOfAnyFormReadBack) {
    const QString cases[] = {
        "",
        "a,b,c",
        "\"quoted\" and ; semicolon = equals",
        "line one\nline two\ttab",
        QString(5000, QChar('x')),
        QString::fromUtf8("Grüße, 数据模型"),
        "<%Object.Owner.Owner.Name%>.<%Object.Owner.Name%>.<%Object.Name%>",
        "C:\\Program Files\\Tool\\",
    };
    int n = 0;
    for (const QString& text : cases) {
        const QString name = QString("Value%1").arg(n++);
        {
            SettingsStore store(file());
            ASSERT_TRUE(store.writeString("Reporting", name, text));
            store.sync();
        }
        SettingsStore again(file());
        EXPECT_EQ(again.readString("Reporting", name, "default"), text) << name.toStdString();
    }
}

TEST_F(SettingsStoreTest, ANonNumberReadsAsTheDefault) {
    {
        QSettings outside(file(), QSettings::IniFormat);
        outside.setValue("Settings/AutoSaveTime", "soon");
    }
    SettingsStore store(file());
    EXPECT_EQ(store.readInt("Settings", "AutoSaveTime"), 5);
}

TEST_F(SettingsStoreTest, TwoRelationRulesFollowTheirSetting) {
    SettingsStore store(file());
    struct Case {
        const char* name;
        bool (*rule)();
    };
    const Case cases[] = {{"AutoRemoveFKsFromPK", nbx::NBXRelationOptions::autoRemoveFKsFromPK},
                          {"AutoSetFKsToNull", nbx::NBXRelationOptions::autoSetFKsToNull}};
    for (const Case& c : cases) {
        store.writeInt("Dialogs", c.name, 0);
        EXPECT_FALSE(c.rule()) << c.name;
        store.writeInt("Dialogs", c.name, 2);
        EXPECT_TRUE(c.rule()) << c.name;
    }
}

TEST_F(SettingsStoreTest, PasswordsAreNeverWrittenToTheFile) {
    SettingsStore store(file());
    for (const char* name : {"QMUserPwd", "UserPwd", "userpwd"}) {
        EXPECT_FALSE(store.writeString("Database", name, "secret")) << name;
        EXPECT_EQ(store.readString("Database", name, "none"), "none") << name;
        EXPECT_FALSE(store.contains("Database", name)) << name;
    }
}

}  // namespace
