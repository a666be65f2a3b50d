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

// A chain of 200,000 links, each the last reference to the next, let go at
// once: the release must not recurse once per link. `link` grows the chain
// `c` by one link of a kind Grow makes; Counted objects count their ends.
struct ChainCase {
    const char* name;
    const char* link;
    const char* output;
};

class VbsrunChainTest : public VbsrunTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(VbsrunChainTest, LongChainIsLetGoWithoutOverflowingTheStack) {
    const std::string script = std::string(
                                   "Dim ended, c\n"
                                   "Class Link\n Public Nx\nEnd Class\n"
                                   "Class Counted\n Public Nx\n"
                                   " Private Sub Class_Terminate()\n  ended = ended + 1\n"
                                   "  If ended = 100000 Then x = 1 / 0\n End Sub\nEnd Class\n"
                                   "Sub Grow(kind)\n Dim w\n Select Case kind\n"
                                   "  Case 0 : Set w = New Link\n"
                                   "  Case 1 : Set w = New Counted\n"
                                   "  Case 2 : c = Array(c) : Exit Sub\n"
                                   "  Case 3 : Set w = CreateObject(\"Scripting.Dictionary\") : w.Add \"n\", c\n"
                                   "   Set c = w : Exit Sub\n"
                                   "  Case 4 : Set w = CreateObject(\"Scripting.Dictionary\") : w.Add c, 1\n"
                                   "   Set c = w : Exit Sub\n"
                                   " End Select\n"
                                   " If IsObject(c) Then Set w.Nx = c Else w.Nx = c\n"
                                   " Set c = w\n"
                                   "End Sub\n"
                                   "ended = 0 : c = 0\n"
                                   "For i = 1 To 200000 : ") +
                               GetParam().link +
                               " : Next\n"
                               "c = Empty\n"
                               "WScript.Echo \"freed\", ended\n";
    RunResult r = run(script);
    EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
    // Error lines name the script by its full path.
    const std::string folder = directory_.string() + "/";
    if (r.output.starts_with(folder)) r.output.erase(0, folder.size());
    EXPECT_EQ(r.output, GetParam().output);
}

const ChainCase kChains[] = {
    {"ClassFields", "Grow 0", "freed 0\n"},
    {"NestedArrays", "Grow 2", "freed 0\n"},
    {"DictionaryItems", "Grow 3", "freed 0\n"},
    {"DictionaryKeys", "Grow 4", "freed 0\n"},
    {"EveryKindInTurn", "Grow Array(0, 2, 3, 4)(i Mod 4)", "freed 0\n"},
    // Every terminator runs; the error of one is reported and the rest go on.
    {"ClassesWithTerminators", "Grow 1", "script.vbs(9, 26) VBScript runtime error: Division by zero\nfreed 200000\n"},
};
INSTANTIATE_TEST_SUITE_P(Chains, VbsrunChainTest, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

// The terminators of a small tree run in the order they always did: the
// released object first, then what its end let go, each in turn.
TEST_F(VbsrunTest, TerminatorsOfATreeRunInReleaseOrder) {
    const RunResult r =
        run("Class T\n Public Name, A, B\n Private Sub Class_Terminate() : WScript.Echo Name : End Sub\nEnd Class\n"
            "Class P\n Public A\nEnd Class\n"
            "Function Make(n) : Set Make = New T : Make.Name = n : End Function\n"
            "Set root = Make(\"root\")\n"
            "Set root.A = New P : Set root.A.A = Make(\"a1\")\n"
            "Set root.B = Make(\"b\") : Set root.B.A = Make(\"b1\")\n"
            "root.B.B = Array(Make(\"b2\"), Make(\"b3\"))\n"
            "Set root = Nothing\nWScript.Echo \"after\"\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "root\na1\nb\nb1\nb2\nb3\nafter\n");
}

}  // namespace
