#pragma once
// The table of every setting of the program: its section, its value name,
// its kind and the default a read gives when the value is missing. One table
// in the code, so that every reader of a setting agrees on its default.

#include <optional>
#include <span>
#include <string_view>

namespace qm::shell {

enum class SettingKind {
    Integer,
    String,
    Folder,       // a string naming a folder
    WrittenOnly,  // an integer the program stores but never reads back: no default
};

struct SettingRow {
    std::string_view section;
    std::string_view name;
    SettingKind kind;
    int intDefault;                  // for Integer rows
    std::string_view stringDefault;  // for String and Folder rows
};

// Every row, sections in the order "Settings", "Dialogs", "Explorer",
// "Reporting", then the rows outside them.
std::span<const SettingRow> settingsTable();

// The row of a section and value name (exact, case-sensitive), or none.
const SettingRow* findSetting(std::string_view section, std::string_view name);

// The integer default of a row that has one; none for string and written-only rows.
std::optional<int> intDefaultOf(std::string_view section, std::string_view name);

// Autosave every "AutoSaveTime" minutes: 0 to 60, anything else gives 5.
int autoSaveMinutesFrom(int stored);

}  // namespace qm::shell
