// The editor of every physical-grid row, as data: which property gets
// which editor and which choices, for which objects and database; and which
// typed texts count as numbers for each editor.

#include <gtest/gtest.h>

#include "grids/grid_apply_rules.h"
#include "grids/physical_row_editors.h"

namespace qm::pages::grids {
namespace {

constexpr std::uint32_t table = 6;
constexpr std::uint32_t index = 11;
constexpr std::uint32_t indexTemplate = 96;
constexpr std::uint32_t tablespace = 37;

struct EditorCase {
    const char* what;
    std::uint32_t propertyId;
    PhysicalRowFacts facts;
    PhysicalRowEditor expected;
};

const PhysicalRowFacts oneTable{table, 1, false};
const PhysicalRowFacts oneIndex{index, 1, false};
const PhysicalRowFacts twoIndexes{index, 2, false};

const EditorCase kEditors[] = {
    {"a flag is a check box", 769, oneTable, {editorKind::check, ChoiceSource::none, 0, {}}},
    {"PCTUSED of a table is a number", 146, oneTable, {editorKind::numEdit, ChoiceSource::none, 0, {}}},
    {"an index has no PCTUSED", 146, oneIndex, {}},
    {"an index template neither", 146, {indexTemplate, 1, false}, {}},
    {"INITIAL takes K and M", 792, oneTable, {editorKind::numKMEdit, ChoiceSource::none, 0, {}}},
    {"SIZE takes K to T", 794, oneTable, {editorKind::numKMGTEdit, ChoiceSource::none, 0, {}}},
    {"Page Size takes K", 947, oneTable, {editorKind::numKEdit, ChoiceSource::none, 0, {}}},
    {"Increase Size takes a percentage", 958, oneTable, {editorKind::sizeOrPercent, ChoiceSource::none, 0, {}}},
    {"FILLFACTOR is 1 to 100", 691, oneIndex, {editorKind::oneTo100, ChoiceSource::none, 0, {}}},
    {"Connection is text", 641, oneTable, {editorKind::edit, ChoiceSource::none, 0, {}}},
    {"MAXEXTENTS offers UNLIMITED", 123, oneTable,
     {editorKind::numOrUnlimited, ChoiceSource::fixed, 0, {"UNLIMITED"}}},
    {"Max Size offers NONE", 959, oneTable, {editorKind::sizeOrNone, ChoiceSource::fixed, 0, {"NONE"}}},
    {"Prefetch Size offers AUTOMATIC", 950, oneTable,
     {editorKind::sizeOrAutomatic, ChoiceSource::fixed, 0, {"AUTOMATIC"}}},
    {"Engine is the translated list", 597, oneTable, {editorKind::dropList, ChoiceSource::translated, 0, {}}},
    {"LOB CACHE is its fixed list", 63, oneTable,
     {editorKind::dropList, ChoiceSource::fixed, 0, {"", "CACHE", "NOCACHE", "CACHE READS"}}},
    {"BUFFER_POOL", 150, oneTable,
     {editorKind::dropList, ChoiceSource::fixed, 0, {"", "KEEP", "RECYCLE", "DEFAULT"}}},
    {"EBCDIC only on DB2 for z/OS", 901, {236, 1, false},
     {editorKind::dropList, ChoiceSource::fixed, 0, {"", "ASCII", "UNICODE"}}},
    {"EBCDIC on DB2 for z/OS", 901, {236, 1, true},
     {editorKind::dropList, ChoiceSource::fixed, 0, {"", "ASCII", "EBCDIC", "UNICODE"}}},
    {"Data Compression has no empty entry", 1350, oneIndex,
     {editorKind::dropList, ChoiceSource::fixed, 0, {"NONE", "ROW", "PAGE"}}},
    {"TABLESPACE lists tablespaces", 131, oneTable, {editorKind::reference, ChoiceSource::modelObjects, 37, {}}},
    {"LOB TABLESPACE too", 851, oneTable, {editorKind::reference, ChoiceSource::modelObjects, 37, {}}},
    {"TextImage Filegroup lists filegroups", 738, oneTable,
     {editorKind::reference, ChoiceSource::modelObjects, 192, {}}},
    {"Security Policy", 902, oneTable, {editorKind::reference, ChoiceSource::modelObjects, 231, {}}},
    {"In Database Partition Group", 946, {tablespace, 1, false},
     {editorKind::reference, ChoiceSource::modelObjects, 224, {}}},
    {"Bufferpool", 951, {tablespace, 1, false}, {editorKind::reference, ChoiceSource::modelObjects, 19, {}}},
    {"Database", 979, oneTable, {editorKind::reference, ChoiceSource::modelObjects, 236, {}}},
    {"Collation follows the character set", 621, oneTable, {editorKind::reference, ChoiceSource::collations, 0, {}}},
    {"a table's data space starts with default", 737, oneTable,
     {editorKind::reference, ChoiceSource::dataspaces, 0, {"\"default\""}}},
    {"a table's filestream space too", 757, oneTable,
     {editorKind::reference, ChoiceSource::dataspaces, 0, {"\"default\""}}},
    {"an index's filestream space starts with NULL", 757, oneIndex,
     {editorKind::reference, ChoiceSource::dataspaces, 0, {"\"NULL\""}}},
    {"an index template's too", 757, {indexTemplate, 1, false},
     {editorKind::reference, ChoiceSource::dataspaces, 0, {"\"NULL\""}}},
    {"INCLUDING of one index lists its table's columns", 433, oneIndex,
     {editorKind::reference, ChoiceSource::tableColumns, 0, {}}},
    {"no INCLUDING for two indexes", 433, twoIndexes, {}},
    {"no Partitioning Key Column for a table", 385, oneTable, {}},
    {"INDEX lists the object's indexes", 445, oneTable, {editorKind::reference, ChoiceSource::indexes, 0, {}}},
    {"a property no physical page edits", 1, oneTable, {}},
    {"nor a table's comment", 39, oneTable, {}},
};

TEST(PhysicalRowEditorsTest, EachPropertyGetsTheEditorAndChoicesOfItsKind) {
    for (const EditorCase& c : kEditors) {
        SCOPED_TRACE(c.what);
        const PhysicalRowEditor got = physicalRowEditor(c.propertyId, c.facts);
        EXPECT_EQ(got.kind, c.expected.kind);
        EXPECT_EQ(got.source, c.expected.source);
        EXPECT_EQ(got.objectType, c.expected.objectType);
        EXPECT_EQ(got.choices, c.expected.choices);
    }
}

TEST(PhysicalRowEditorsTest, OnlyTheDataSpaceRowsHaveADefaultFlag) {
    const std::pair<std::uint32_t, std::uint32_t> flags[] = {{737, 758}, {738, 759}, {757, 760}, {131, 0}, {758, 0}};
    for (const auto& [row, flag] : flags) EXPECT_EQ(useDefaultFlagOf(row), flag) << row;
    for (const char* text : {"", "\"default\"", "\"NULL\""}) EXPECT_TRUE(meansDefaultDataspace(text)) << text;
    for (const char* text : {"default", "PRIMARY", "\"DEFAULT\""}) EXPECT_FALSE(meansDefaultDataspace(text)) << text;
}

struct NumberCase {
    int kind;
    const char* text;
    bool number;
};

const NumberCase kNumbers[] = {
    {editorKind::numEdit, "250", true},
    {editorKind::numEdit, "", true},  // no value
    {editorKind::numEdit, "-3", true},
    {editorKind::numEdit, "12abc", false},
    {editorKind::numEdit, "abc", false},
    {editorKind::numEdit, "1 2", false},
    {editorKind::numEdit, "12K", false},
    {editorKind::numEdit, "-", false},
    {editorKind::oneTo100, "80%", false},
    {editorKind::numKMEdit, "64K", true},
    {editorKind::numKMEdit, "2M", true},
    {editorKind::numKMEdit, "2G", false},
    {editorKind::numKMEdit, "1K2", false},
    {editorKind::numKMEdit, "K", false},
    {editorKind::numKEdit, "4K", true},
    {editorKind::numKEdit, "4M", false},
    {editorKind::numKMGTEdit, "3T", true},
    {editorKind::numKMGTEdit, "3TB", false},
    {editorKind::numOrUnlimited, "UNLIMITED", true},
    {editorKind::numOrUnlimited, "unlimited", false},
    {editorKind::numOrUnlimited, "121", true},
    {editorKind::numOrUnlimited, "12 UNLIMITED", false},
    {editorKind::sizeOrNone, "NONE", true},
    {editorKind::sizeOrNone, "10G", true},
    {editorKind::sizeOrNone, "NONE1", false},
    {editorKind::sizeOrAutomatic, "AUTOMATIC", true},
    {editorKind::sizeOrAutomatic, "AUTO", false},
    {editorKind::sizeOrPercent, "10 PERCENT", true},
    {editorKind::sizeOrPercent, "10PERCENT", true},
    {editorKind::sizeOrPercent, "PERCENT", false},
    {editorKind::sizeOrPercent, "x PERCENT", false},
    {editorKind::sizeOrPercent, "5M", true},
    {editorKind::sizeOrPercent, "5T", false},
};

TEST(PhysicalRowEditorsTest, ANumberIsReadWholeWithOnlyWhatItsEditorTakes) {
    for (const NumberCase& c : kNumbers)
        EXPECT_EQ(isNumberTextOfKind(c.kind, c.text), c.number) << c.kind << " \"" << c.text << "\"";
}

}  // namespace
}  // namespace qm::pages::grids
