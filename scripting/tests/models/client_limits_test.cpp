// qm-script on hostile scripts: a text doubled without end, the longest
// Space, a recursion without end and a loop past the run's time limit. Each
// ends with its error on stderr, exit 1, in bounded memory (the peak the
// kernel counted for the process) and time, and saves nothing. The runs are
// watched: one whose memory passes a ceiling far below what an unbounded
// script takes is killed, so that a bound that fails fails the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "watched_program_run.h"

namespace {

constexpr int kClientBudgetMiB = 64;

class ClientLimits : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm_script_limits_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    qm_test::watched_run run(const std::string& script,
                             std::vector<std::pair<std::string, std::string>> environment = {}) const {
        const auto path = folder_ / "hostile.vbs";
        std::ofstream(path, std::ios::binary) << script;
        environment.emplace_back("QM_PLUGIN_DIR", QM_TEST_PLUGIN_FOLDER);
        environment.emplace_back("QM_SCRIPT_MEMORY_LIMIT", std::to_string(kClientBudgetMiB));
        return qm_test::runWatched({QM_SCRIPT_PATH, path.string()}, environment, folder_ / "err.txt",
                                   {.ceilingKiB = std::size_t{2} << 20, .time = std::chrono::seconds(120)});
    }

    std::filesystem::path folder_;
};

TEST_F(ClientLimits, AHostileScriptEndsWithItsErrorInBoundedMemoryAndTime) {
    const std::string saved = (folder_ / "saved.nbx").string();
    // Builds a model, so that a save at the end would write a file.
    const std::string start =
        "Set fw = CreateObject(\"TPX.ScriptFramework\")\nfw.Initialize\nSet model = fw.CreateModel()\n";
    const std::string save = "fw.SaveModel \"" + saved + "\", model\n";
    const qm_test::watched_run plain = run(start + "s = Space(100)\n" + save);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_TRUE(std::filesystem::exists(saved));
    std::filesystem::remove(saved);

    const struct {
        const char* what;
        std::string body;
        std::vector<std::pair<std::string, std::string>> environment;
        std::string error;  // how the one line on stderr ends, after the script's place
    } rows[] = {
        {"a text doubled without end", "s = \"ab\"\nDo\n  s = s & s\nLoop\n", {},
         "(6, 3) VBScript runtime error: Out of memory: the scripts' memory limit of 64 MiB is reached"},
        {"Space of the largest Long", "s = Space(2^31 - 1)\n", {},
         "(4, 1) VBScript runtime error: Out of string space"},
        {"a recursion without end", "x = F(1)\nFunction F(n)\n  F = F(n + 1)\nEnd Function\n", {},
         "(6, 3) VBScript runtime error: Out of stack space"},
        {"a loop past the run's time limit", "x = 0\nDo\n  x = x + 1\nLoop\n", {{"QM_SCRIPT_RUN_TIME_LIMIT", "1"}},
         "(5, 1) VBScript runtime error: The run of scripts ran longer than its time limit"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const qm_test::watched_run r = run(start + row.body + save, row.environment);
        EXPECT_FALSE(r.stopped) << "killed at " << r.peakKiB << " KiB after " << r.elapsed.count() << " ms";
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        const std::string line = (folder_ / "hostile.vbs").string() + row.error + "\n";
        EXPECT_EQ(r.err, line);
        EXPECT_FALSE(std::filesystem::exists(saved)) << "nothing saved";
        EXPECT_LT(r.peakKiB, plain.peakKiB + 6 * kClientBudgetMiB * 1024u) << "plain run: " << plain.peakKiB << " KiB";
        EXPECT_LT(r.elapsed, std::chrono::seconds(60));
    }
}

}  // namespace
