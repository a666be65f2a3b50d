// The command-line runner: output, arguments, exit codes and error lines.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

class VbsrunTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() /
                     ("vbsrun_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    RunResult run(const std::string& script, const std::string& arguments = "") {
        const auto path = directory_ / "script.vbs";
        std::ofstream(path, std::ios::binary) << script;
        return runFile(path, arguments);
    }

    static RunResult runFile(const std::filesystem::path& path, const std::string& arguments = "") {
        const std::string command = std::string(QM_VBSRUN_PATH) + " " + path.string() + " " + arguments + " 2>&1";
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return result;
        char buffer[256];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
        const int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    std::filesystem::path directory_;
};

TEST_F(VbsrunTest, EchoesAndReadsArguments) {
    const RunResult r =
        run("WScript.Echo \"count\", WScript.Arguments.Count\n"
            "For Each a In WScript.Arguments : WScript.StdOut.Write a & \";\" : Next\n"
            "WScript.StdOut.WriteLine\n"
            "WScript.Echo WScript.Arguments(1), WScript.ScriptName\n",
            "one two");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "count 2\none;two;\ntwo script.vbs\n");
}

TEST_F(VbsrunTest, QuitEndsWithItsCodeAndRunsTerminate) {
    const RunResult r =
        run("Class C\n Sub Class_Terminate() : WScript.Echo \"bye\" : End Sub\nEnd Class\n"
            "Set keep = New C\nWScript.Quit 3\nWScript.Echo \"not reached\"\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.output, "bye\n");
}

TEST_F(VbsrunTest, RuntimeErrorLine) {
    const RunResult r = run("WScript.Echo 1\n  x = 1 / 0\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("1\n"), std::string::npos);
    EXPECT_NE(r.output.find("script.vbs(2, 3) VBScript runtime error: Division by zero\n"), std::string::npos);
}

TEST_F(VbsrunTest, TerminatorErrorIsPrintedAndTheScriptGoesOn) {
    const RunResult r =
        run("Class C\n Sub Class_Terminate()\n  x = 1 / 0\n End Sub\nEnd Class\n"
            "Set o = New C\nSet o = Nothing\nWScript.Echo \"after\"\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("script.vbs(3, 3) VBScript runtime error: Division by zero\n"), std::string::npos);
    EXPECT_NE(r.output.find("after\n"), std::string::npos);
}

TEST_F(VbsrunTest, SyntaxErrorLine) {
    const RunResult r = run("x = 1\nIf x Then\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("script.vbs(3, 1) VBScript compilation error: Expected 'End'\n"), std::string::npos);
}

TEST_F(VbsrunTest, MissingFileIsUsageError) {
    const std::string command = std::string(QM_VBSRUN_PATH) + " /nonexistent/file.vbs 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// Scripts whose Class_Terminate changes the very container that is releasing
// its object; each crashed or read freed memory before and ends by echoing
// "survived" when it runs through.
TEST_F(VbsrunTest, TerminatorsThatChangeTheReleasingContainerRunThrough) {
    std::size_t scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QM_VBS_REPRODUCTIONS_DIR)) {
        if (entry.path().extension() != ".vbs") continue;
        ++scripts;
        SCOPED_TRACE(entry.path().filename().string());
        const RunResult r = runFile(entry.path());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("survived"), std::string::npos) << r.output;
    }
    EXPECT_GT(scripts, 0u) << "no reproduction scripts found";
}

}  // namespace
