#include "settings/settings_table.h"

#include <array>

namespace qm::shell {
namespace {

using K = SettingKind;

constexpr SettingRow intRow(std::string_view section, std::string_view name, int value) {
    return {section, name, K::Integer, value, {}};
}
constexpr SettingRow writtenRow(std::string_view section, std::string_view name) {
    return {section, name, K::WrittenOnly, 0, {}};
}
constexpr SettingRow stringRow(std::string_view section, std::string_view name, std::string_view value) {
    return {section, name, K::String, 0, value};
}
constexpr SettingRow folderRow(std::string_view section, std::string_view name) {
    return {section, name, K::Folder, 0, "Report Files/"};
}

constexpr std::string_view kSettings = "Settings";
constexpr std::string_view kDialogs = "Dialogs";
constexpr std::string_view kExplorer = "Explorer";
constexpr std::string_view kReporting = "Reporting";
constexpr std::string_view kDefaultXsltCommand = R"("xsltproc" -o "%FileName.html" "%XslFile" "%XmlFile")";

constexpr auto kSettingsRows = std::to_array<SettingRow>({
    intRow(kSettings, "Auto Load", 0),
    intRow(kSettings, "AutoSave", 1),
    intRow(kSettings, "AutoSaveTime", 5),
    intRow(kSettings, "DiagNavMag", 5),
    intRow(kSettings, "Disable Update", 0),
    intRow(kSettings, "ExpAllCmpr", 1),
    writtenRow(kSettings, "Notation"),
    intRow(kSettings, "NumberOfTransactionDisplayedInTransactionHistory", 10),
    intRow(kSettings, "PrintLandscape", 0),
    intRow(kSettings, "PrintPaperSize", 0),
    writtenRow(kSettings, "PrintPaperLength"),
    writtenRow(kSettings, "PrintPaperWidth"),
    writtenRow(kSettings, "PrintUnits"),
    intRow(kSettings, "Rollover Highlighting", 1),
    intRow(kSettings, "ShowTooltips", 1),
    intRow(kSettings, "ShowTooltipCmt", 1),
    intRow(kSettings, "ShowTooltipDefs", 1),
    intRow(kSettings, "ShowTooltipIncomplete", 1),
    intRow(kSettings, "ShowTooltipKbd", 1),
    intRow(kSettings, "ShowTooltipNote", 1),
    intRow(kSettings, "ShowExpTooltips", 1),
    intRow(kSettings, "ShowExpTooltipCmt", 1),
    intRow(kSettings, "ShowExpTooltipDefs", 1),
    intRow(kSettings, "ShowExpTooltipIncomplete", 1),
    intRow(kSettings, "ShowExpTooltipKbd", 1),
    intRow(kSettings, "ShowExpTooltipNote", 1),
    intRow(kSettings, "ShowPropPageTooltips", 1),
    intRow(kSettings, "ShowTooltipPropPageDefs", 1),
    intRow(kSettings, "ShowTooltipPropPageOrigins", 1),
    intRow(kSettings, "UsedByMax", 2000),
    intRow(kSettings, "UsedBySelOnly", 0),

    intRow(kDialogs, "AskRemoveColumnFromKeys", 0),
    intRow(kDialogs, "AutoProgPage", 0),
    intRow(kDialogs, "AutoRemoveFKsFromPK", 1),
    intRow(kDialogs, "AutoSetFKsToNull", 1),
    intRow(kDialogs, "CompareLocals", 1),
    intRow(kDialogs, "CompareDiffDlgSizeX", 0),
    intRow(kDialogs, "CompareDiffDlgSizeY", 0),
    intRow(kDialogs, "CompareReportDlgSizeX", 0),
    intRow(kDialogs, "CompareReportDlgSizeY", 0),
    intRow(kDialogs, "CompareSizeX", 0),
    intRow(kDialogs, "CompareSizeY", 0),
    intRow(kDialogs, "CompareSizeCX", 0),
    intRow(kDialogs, "CompareSizeCY", 0),
    intRow(kDialogs, "CompareSizeMaximized", 0),
    intRow(kDialogs, "DontAskAboutDeleteFKs", 0),
    intRow(kDialogs, "DontAutoDeleteFKs", 0),
    intRow(kDialogs, "DontAskOnTableDelete", 0),
    intRow(kDialogs, "DontAskOnTableDeleteValue", 0),
    intRow(kDialogs, "DontAskOnExportDelete", 0),
    intRow(kDialogs, "ExportDeleteValue", 0),
    intRow(kDialogs, "DontAskOnImportDelete", 0),
    intRow(kDialogs, "ImportDeleteValue", 0),
    intRow(kDialogs, "DontWarnUsedByItems", 0),
    intRow(kDialogs, "ExplrListWzrd", 1),
    intRow(kDialogs, "MdlSbstWzrd", 1),
    intRow(kDialogs, "Hide Infer Dlg", 0),
    intRow(kDialogs, "Hide RE Summary Dlg", 0),
    intRow(kDialogs, "HideAutoLayoutAfterRE", 0),
    intRow(kDialogs, "Infer After RE", 0),
    intRow(kDialogs, "SkipCompareInstancePage", 0),
    // The Infer Options dialog reads it with 1, the inference command with 0.
    intRow(kDialogs, "InferJoinIndexes", 0),
    intRow(kDialogs, "InferPrimaryKeys", 0),
    intRow(kDialogs, "InferRelAllowsNull", 0),
    intRow(kDialogs, "InferRelsFromIndexes", 0),
    intRow(kDialogs, "InferRelsFromNames", 0),
    intRow(kDialogs, "InferUniqueKeys", 0),
    intRow(kDialogs, "MatchCaseSensitiveDB", 0),
    intRow(kDialogs, "MatchUsingOwnersModel", 0),
    intRow(kDialogs, "MatchUsingOwnersDB", 1),
    writtenRow(kDialogs, "MatchCaseSensitiveModel"),
    writtenRow(kDialogs, "MatchFKByContent"),
    intRow(kDialogs, "MetaSortOrder", 0),
    intRow(kDialogs, "MS Selected Only", 0),
    intRow(kDialogs, "RemoveColumnFromKeys", 0),
    intRow(kDialogs, "ReportDlgSizeX", 0),
    intRow(kDialogs, "ReportDlgSizeY", 0),
    intRow(kDialogs, "ViewScriptSizeX", 0),
    intRow(kDialogs, "ViewScriptSizeY", 0),
    intRow(kDialogs, "ViewScriptSizeCX", 0),
    intRow(kDialogs, "ViewScriptSizeCY", 0),
    intRow(kDialogs, "ViewScriptSizeMaximized", 0),

    intRow(kExplorer, "AutoGoto", 0),
    intRow(kExplorer, "DisplayGraphicObjects", 0),
    intRow(kExplorer, "DisplayNoteHint", 0),
    intRow(kExplorer, "DisplayOnlyDiagramTables", 0),
    intRow(kExplorer, "DisplaySchemaPrefix", 0),
    intRow(kExplorer, "QualDiagNames", 0),
    intRow(kExplorer, "SortCategoriesAlpha", 0),
    intRow(kExplorer, "SortColumns", 2),
    intRow(kExplorer, "SortObjects", 0),

    stringRow(kReporting, "Print Header", "<%Object.Owner.Owner.Name%>.<%Object.Owner.Name%>.<%Object.Name%>"),
    stringRow(kReporting, "Print Footer", "\\l<%CurrentDate%> <%CurrentTime%>\\r<%CurrentPage%>/<%TotalPages%>"),
    // A report runs out of the box: through xsltproc into an HTML file beside its XML.
    stringRow(kReporting, "XSLT Shell", kDefaultXsltCommand),
    stringRow(kReporting, "Compare XSLT Shell", kDefaultXsltCommand),
    stringRow(kReporting, "Compare Diff Cmd", ""),
    intRow(kReporting, "Hide Compare Diff Dlg", 0),
    intRow(kReporting, "Hide Compare Report Dlg", 0),
    folderRow(kReporting, "Report Output Dir"),
    folderRow(kReporting, "Report Files"),
    folderRow(kReporting, "Compare Report Output Dir"),
    stringRow(kReporting, "Compare Report Files", ""),

    stringRow("", "InstallDir", ""),
    intRow("Database", "DefaultType", 62),
    stringRow("PrinterConfig", "PrinterName", ""),
    stringRow("PrinterConfig", "Spooler", ""),
    stringRow("PrinterConfig", "Port", ""),
    intRow("PrinterConfig", "Landscape", 1),
    intRow("AutoUpdate", "CheckAtStartup", 0),
    stringRow("AutoUpdate", "VersionTextAddress", "https://updates.quillmarsh.example/viewer/version.txt"),
    intRow("SampleTip", "CurrentTip", 0),
    intRow("SampleTip", "ShowAtStartup", 1),
});

}  // namespace

std::span<const SettingRow> settingsTable() { return kSettingsRows; }

const SettingRow* findSetting(std::string_view section, std::string_view name) {
    for (const SettingRow& row : kSettingsRows)
        if (row.section == section && row.name == name) return &row;
    return nullptr;
}

std::optional<int> intDefaultOf(std::string_view section, std::string_view name) {
    const SettingRow* row = findSetting(section, name);
    if (row == nullptr || row->kind != SettingKind::Integer) return std::nullopt;
    return row->intDefault;
}

int autoSaveMinutesFrom(int stored) { return stored >= 0 && stored <= 60 ? stored : 5; }

}  // namespace qm::shell
