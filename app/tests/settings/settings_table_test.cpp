#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/settings_table.h"

namespace {

using qm::shell::autoSaveMinutesFrom;
using qm::shell::findSetting;
using qm::shell::intDefaultOf;
using qm::shell::SettingKind;
using qm::shell::settingsTable;

TEST(SettingsTable, EachSectionAndNameIsListedOnce) {
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& row : settingsTable()) {
        EXPECT_TRUE(seen.emplace(std::string(row.section), std::string(row.name)).second)
            << row.section << "/" << row.name << " is listed twice";
    }
}

struct DefaultCase {
    const char* section;
    const char* name;
    int expected;
};

TEST(SettingsTable, IntegerDefaults) {
    const DefaultCase cases[] = {
        {"Settings", "Auto Load", 0},
        {"Settings", "AutoSave", 1},
        {"Settings", "AutoSaveTime", 5},
        {"Settings", "DiagNavMag", 5},
        {"Settings", "NumberOfTransactionDisplayedInTransactionHistory", 10},
        {"Settings", "UsedByMax", 2000},
        {"Dialogs", "AutoRemoveFKsFromPK", 1},
        {"Dialogs", "AutoSetFKsToNull", 1},
        {"Dialogs", "DontAutoDeleteFKs", 0},
        {"Dialogs", "ExplrListWzrd", 1},
        {"Dialogs", "MdlSbstWzrd", 1},
        {"Dialogs", "MatchUsingOwnersDB", 1},
        {"Explorer", "SortColumns", 2},
        {"Explorer", "SortObjects", 0},
        {"PrinterConfig", "Landscape", 1},
        {"SampleTip", "ShowAtStartup", 1},
        {"Database", "DefaultType", 62},
    };
    for (const DefaultCase& c : cases) {
        EXPECT_EQ(intDefaultOf(c.section, c.name), c.expected) << c.section << "/" << c.name;
    }
}

TEST(SettingsTable, RowsWithoutAnIntegerDefault) {
    struct Case {
        const char* section;
        const char* name;
        SettingKind kind;
    };
    const Case cases[] = {
        {"Settings", "Notation", SettingKind::WrittenOnly},
        {"Dialogs", "MatchFKByContent", SettingKind::WrittenOnly},
        {"Reporting", "Print Header", SettingKind::String},
        {"Reporting", "Report Output Dir", SettingKind::Folder},
    };
    for (const Case& c : cases) {
        const auto* row = findSetting(c.section, c.name);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->kind, c.kind) << c.name;
        EXPECT_FALSE(intDefaultOf(c.section, c.name).has_value()) << c.name;
    }
}

TEST(SettingsTable, LookupIsExactInSectionAndName) {
    EXPECT_NE(findSetting("Settings", "ShowTooltips"), nullptr);
    EXPECT_EQ(findSetting("Dialogs", "ShowTooltips"), nullptr) << "the section is part of the key";
    EXPECT_EQ(findSetting("Settings", "showtooltips"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(findSetting("Settings", "NoSuchValue"), nullptr);
}

TEST(SettingsTable, FooterTemplateKeepsItsAlignmentMarks) {
    const auto* footer = findSetting("Reporting", "Print Footer");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->stringDefault, "\\l<%CurrentDate%> <%CurrentTime%>\\r<%CurrentPage%>/<%TotalPages%>");
}

TEST(SettingsTable, AutoSaveTimeLimits) {
    const std::pair<int, int> cases[] = {{-1, 5}, {0, 0}, {1, 1}, {5, 5}, {59, 59}, {60, 60}, {61, 5}, {1000, 5}};
    for (const auto& [stored, minutes] : cases) EXPECT_EQ(autoSaveMinutesFrom(stored), minutes) << stored;
}

}  // namespace
