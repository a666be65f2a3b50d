// The names and bytes of master script files, and the record of what was
// last written into them.

#include <gtest/gtest.h>

#include <string>

#include "catalog/master_script_files.h"
#include "catalog/script_paths.h"
#include "script_fixture.h"

namespace nbx::catalog {
namespace {

using nbx_test::read_file;
using nbx_test::write_file;

TEST(ScriptNames, OnlyANameThatStaysOneFolderOrFileNameIsPlain) {
    struct name_case {
        std::string name;
        bool plain;
    };
    const name_case cases[] = {
        {"Table", true},
        {"Create Script.vbs", true},
        {"SQL Server", true},
        {"...", true},      // an odd name, but one that stays where it is
        {".hidden", true},  //
        {"", false},
        {".", false},
        {"..", false},
        {"../escaped", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"..\\escaped", false},
        {"C:\\Windows", false},
        {"line\nbreak", false},
        {"tab\there", false},
        {std::string("nul\0byte", 8), false},
    };
    for (const name_case& c : cases) EXPECT_EQ(isPlainScriptName(c.name), c.plain) << '"' << c.name << '"';
}

TEST(ScriptNames, KeysJoinTheirPartsWithBackslashes) {
    EXPECT_EQ(masterScriptKey("SQL Server", "Table", "Create Script"),
              "Scripts\\Database\\SQL Server\\Table\\Create Script.vbs");
    EXPECT_EQ(databaseScriptsPath("Postgres"), "Scripts\\Database\\Postgres");
}

TEST(MasterScriptBytes, EveryLineEndsInCarriageReturnAndLineFeed) {
    struct bytes_case {
        std::string text;
        std::string bytes;
    };
    const bytes_case cases[] = {
        {"", "\r\n"},
        {"one line", "one line\r\n"},
        {"a\r\nb", "a\r\nb\r\n"},
        {"a\nb\n", "a\r\nb\r\n\r\n"},
        {"\n", "\r\n\r\n"},
        {"mixed\r\nand\nbare", "mixed\r\nand\r\nbare\r\n"},
    };
    for (const bytes_case& c : cases) EXPECT_EQ(masterScriptFileBytes(c.text), c.bytes) << c.text;
}

TEST(MasterScriptBytes, TheFingerprintIsFixedAndTellsContentsApart) {
    EXPECT_EQ(contentFingerprint(""), 14695981039346656037ull);
    EXPECT_EQ(contentFingerprint("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_NE(contentFingerprint("Create\r\n"), contentFingerprint("Create\n"));
}

class WrittenRecord : public nbx_test::ScriptsFolder {};

TEST_F(WrittenRecord, ReadsBackWhatItWrote) {
    written_scripts_record record;
    record.wrote("Table/Create Script.vbs", 0x0123456789abcdefull);
    record.wrote("Index/Drop Script.vbs", 42);
    ASSERT_TRUE(record.write(base));

    written_scripts_record again;
    again.read(base);
    EXPECT_EQ(again.lastWritten("Table/Create Script.vbs"), 0x0123456789abcdefull);
    EXPECT_EQ(again.lastWritten("Index/Drop Script.vbs"), 42u);
    EXPECT_FALSE(again.lastWritten("Table/Drop Script.vbs"));
}

TEST_F(WrittenRecord, LinesThatDoNotReadAreSkipped) {
    write_file(base / std::string(written_scripts_record::file_name),
               "0000000000000007 Table/Create Script.vbs\n"
               "not a record line\n"
               "000000000000000G Table/Bad Digit.vbs\n"
               "00000000000007 Short/Fingerprint.vbs\n"
               "0000000000000008\n"
               "\n"
               "0000000000000009 Index/Create Script.vbs");
    written_scripts_record record;
    record.read(base);
    EXPECT_EQ(record.lastWritten("Table/Create Script.vbs"), 7u);
    EXPECT_EQ(record.lastWritten("Index/Create Script.vbs"), 9u);
    EXPECT_FALSE(record.lastWritten("Table/Bad Digit.vbs"));
    EXPECT_FALSE(record.lastWritten("Short/Fingerprint.vbs"));
}

TEST_F(WrittenRecord, AFileIsOursOnlyWhenItHoldsWhatWasWrittenOrWhatIsAboutToBe) {
    written_scripts_record record;
    const std::string old_bytes = "old text\r\n";
    const std::string new_bytes = "new text\r\n";
    record.wrote("ours.vbs", contentFingerprint(old_bytes));
    record.wrote("edited.vbs", contentFingerprint(old_bytes));
    write_file(base / "ours.vbs", old_bytes);
    write_file(base / "edited.vbs", "the user's text\r\n");
    write_file(base / "same.vbs", new_bytes);
    write_file(base / "unrecorded.vbs", old_bytes);
    std::filesystem::create_directory(base / "folder.vbs");
    std::filesystem::create_symlink(base / "ours.vbs", base / "link.vbs");

    struct whose_case {
        std::string file;
        existing_file whose;
    };
    const whose_case cases[] = {
        {"missing.vbs", existing_file::none},      {"ours.vbs", existing_file::ours},
        {"same.vbs", existing_file::ours},         {"edited.vbs", existing_file::users},
        {"unrecorded.vbs", existing_file::users},  {"link.vbs", existing_file::users},
        {"folder.vbs", existing_file::unreadable},
    };
    for (const whose_case& c : cases) EXPECT_EQ(whoseFile(base / c.file, c.file, new_bytes, record), c.whose) << c.file;
}

TEST_F(WrittenRecord, ReplacingAFileLeavesNoTemporaryFileBehind) {
    write_file(base / "file.vbs", "before");
    ASSERT_TRUE(replaceFile(base / "file.vbs", "after"));
    EXPECT_EQ(read_file(base / "file.vbs"), "after");
    ASSERT_FALSE(replaceFile(base / "no such folder" / "file.vbs", "lost"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(base)) ++entries;
    EXPECT_EQ(entries, 1u);
}

}  // namespace
}  // namespace nbx::catalog
