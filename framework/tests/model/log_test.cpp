#include "opf/log.h"
#include "opf/framework.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "opf/notifier.h"

// g++ 12 with the sanitizers warns about std::function inside <regex>
// (a false positive in the library's own code).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

namespace fs = std::filesystem;

std::vector<std::string> read_lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct parsed_line {
    std::time_t stamp = 0;  // the date and time of the line, as seconds
    std::int64_t seconds_since_previous = -1;
    std::string message;
};

// "MM/DD/YY HH:MM:SS <seconds> :<message>". Only the stamp goes through the
// regular expression: the message may be long, and its text is free.
bool parse_line(const std::string& line, parsed_line& out) {
    static const std::regex stamp_shape(R"((\d\d)/(\d\d)/(\d\d) (\d\d):(\d\d):(\d\d) (\d+) :)");
    const std::size_t stamp_end = line.find(" :");
    if (stamp_end == std::string::npos) return false;
    const std::string stamp = line.substr(0, stamp_end + 2);
    std::smatch m;
    if (!std::regex_match(stamp, m, stamp_shape)) return false;
    std::tm local{};
    local.tm_mon = std::stoi(m[1]) - 1;
    local.tm_mday = std::stoi(m[2]);
    local.tm_year = std::stoi(m[3]) + 100;
    local.tm_hour = std::stoi(m[4]);
    local.tm_min = std::stoi(m[5]);
    local.tm_sec = std::stoi(m[6]);
    local.tm_isdst = -1;
    if (local.tm_mon > 11 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 || local.tm_min > 59 ||
        local.tm_sec > 60)
        return false;
    out.stamp = std::mktime(&local);
    out.seconds_since_previous = std::stoll(m[7]);
    out.message = line.substr(stamp_end + 2);
    return true;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("opf_log_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        previous_notifier_ = opf::set_user_notifier([this](const std::string& text) { notices_.push_back(text); });
    }
    void TearDown() override {
        opf::set_user_notifier(previous_notifier_);
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::vector<std::string> notices_;
    opf::user_notifier previous_notifier_;
};

TEST_F(LogTest, LineHasTheDateTimeSecondsAndMessage) {
    const fs::path file = dir_ / "a.log";
    opf::opf_logger_impl logger(file.string());
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(logger.log("Loading model."));
    const std::time_t after = std::time(nullptr);

    const std::vector<std::string> lines = read_lines(file);  // flushed: readable while open
    ASSERT_EQ(lines.size(), 1u);
    parsed_line line;
    ASSERT_TRUE(parse_line(lines[0], line)) << lines[0];
    EXPECT_EQ(line.message, "Loading model.");
    // One hour of slack for a daylight-saving change between the two clocks.
    EXPECT_GE(line.stamp, before - 3600);
    EXPECT_LE(line.stamp, after + 3600);
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(read_all(file).back(), '\n');
}

// The seconds count from the previous line of any logger of the process.
TEST_F(LogTest, SecondsSincePreviousLineAreSharedByAllLoggers) {
    const fs::path file_a = dir_ / "a.log";
    const fs::path file_b = dir_ / "b.log";
    opf::opf_logger_impl a(file_a.string());
    opf::opf_logger_impl b(file_b.string());
    ASSERT_TRUE(a.log("first"));
    ASSERT_TRUE(a.log("second"));
    ASSERT_TRUE(b.log("third"));

    const std::vector<std::string> lines_a = read_lines(file_a);
    const std::vector<std::string> lines_b = read_lines(file_b);
    ASSERT_EQ(lines_a.size(), 2u);
    ASSERT_EQ(lines_b.size(), 1u);
    parsed_line first, second, third;
    ASSERT_TRUE(parse_line(lines_a[0], first));
    ASSERT_TRUE(parse_line(lines_a[1], second));
    ASSERT_TRUE(parse_line(lines_b[0], third));
    // Lines in the same second show 0.
    EXPECT_EQ(second.seconds_since_previous, second.stamp - first.stamp);
    EXPECT_EQ(third.seconds_since_previous, third.stamp - second.stamp);
    EXPECT_LE(second.seconds_since_previous, 2);
}

// The first line of a process counts from 1970. Run in a fresh process so that
// no other test has written a line before.
TEST_F(LogTest, FirstLineOfTheProcessCountsFromNineteenSeventy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path file = dir_ / "first.log";
    const auto first_line_counts_from_1970 = [&] {
        const std::time_t before = std::time(nullptr);
        opf::opf_logger_impl logger(file.string());
        if (!logger.log("start")) return false;
        const std::time_t after = std::time(nullptr);
        const std::vector<std::string> lines = read_lines(file);
        parsed_line line;
        const bool ok = lines.size() == 1 && parse_line(lines[0], line) && line.seconds_since_previous >= before &&
                        line.seconds_since_previous <= after;
        fs::remove_all(dir_);  // the child process never reaches TearDown
        return ok;
    };
    EXPECT_EXIT(std::exit(first_line_counts_from_1970() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

struct format_case {
    std::string format;
    std::vector<std::string> args;
    std::string message;
};

bool log_with(opf::opf_logger& logger, const format_case& c) {
    const auto& a = c.args;
    switch (a.size()) {
    case 1: return logger.log(c.format, a[0]);
    case 2: return logger.log(c.format, a[0], a[1]);
    case 3: return logger.log(c.format, a[0], a[1], a[2]);
    case 4: return logger.log(c.format, a[0], a[1], a[2], a[3]);
    case 5: return logger.log(c.format, a[0], a[1], a[2], a[3], a[4]);
    default: return logger.log(c.format);
    }
}

TEST_F(LogTest, FormatsFillStringConversionsOnly) {
    const std::vector<format_case> cases = {
        {"Opening %s", {"model.qmx"}, "Opening model.qmx"},
        {"%s=%s", {"a", "b"}, "a=b"},
        {"%s %s %s", {"1", "2", "3"}, "1 2 3"},
        {"[%s|%s|%s|%s]", {"a", "b", "c", "d"}, "[a|b|c|d]"},
        {"%s%s%s%s%s", {"1", "2", "3", "4", "5"}, "12345"},
        // Arguments are inserted as they are, conversions in them included.
        {"%s and %s", {"%s", "%n%d"}, "%s and %n%d"},
        {"100%% of %s", {"x"}, "100% of x"},
        // Anything but %s is copied, never given to the C library.
        {"%d %n %x %5s %s", {"arg"}, "%d %n %x %5s arg"},
        {"%s ends with %", {"it"}, "it ends with %"},
        // More conversions than arguments: the rest stays as written.
        {"%s %s %s", {"only"}, "only %s %s"},
        // Fewer conversions than arguments: the rest is unused.
        {"no conversions", {"a", "b"}, "no conversions"},
        {"", {"a"}, ""},
    };
    const fs::path file = dir_ / "format.log";
    opf::opf_logger_impl logger(file.string());
    for (const format_case& c : cases) ASSERT_TRUE(log_with(logger, c)) << c.format;

    const std::vector<std::string> lines = read_lines(file);
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        parsed_line line;
        ASSERT_TRUE(parse_line(lines[i], line)) << lines[i];
        EXPECT_EQ(line.message, cases[i].message) << cases[i].format;
    }
}

TEST_F(LogTest, PlainTextIsWrittenUnchanged) {
    const fs::path file = dir_ / "plain.log";
    opf::opf_logger_impl logger(file.string());
    const std::string text = "100% done %s %d %n %% \xE8\xA1\xA8";
    ASSERT_TRUE(logger.log(text));
    const std::vector<std::string> lines = read_lines(file);
    ASSERT_EQ(lines.size(), 1u);
    parsed_line line;
    ASSERT_TRUE(parse_line(lines[0], line));
    EXPECT_EQ(line.message, text);
}

TEST_F(LogTest, FormattedMessageIsBoundedWithoutCuttingACharacter) {
    const fs::path file = dir_ / "long.log";
    opf::opf_logger_impl logger(file.string());
    ASSERT_TRUE(logger.log("%s", std::string(30000, 'x')));
    std::string accented = "x";
    for (int i = 0; i < 15000; ++i) accented += "\xC3\xA9";  // the cut falls inside a character
    ASSERT_TRUE(logger.log("%s", accented));

    const std::vector<std::string> lines = read_lines(file);
    ASSERT_EQ(lines.size(), 2u);
    parsed_line line;
    ASSERT_TRUE(parse_line(lines[0], line));
    EXPECT_EQ(line.message, std::string(20000, 'x'));
    ASSERT_TRUE(parse_line(lines[1], line));
    EXPECT_EQ(line.message, accented.substr(0, 19999));
}

TEST_F(LogTest, UnopenableFileTellsTheUserAndEveryWriteFails) {
    const fs::path directory = dir_ / "a_directory";
    fs::create_directories(directory);
    opf::opf_logger_impl logger(directory.string());
    ASSERT_EQ(notices_, std::vector<std::string>{"unable to open log file " + directory.string()});

    const std::string x = "x";
    EXPECT_FALSE(logger.log("%s %s %s %s %s", x, x, x, x, x));
    EXPECT_FALSE(logger.log("%s %s %s %s", x, x, x, x));
    EXPECT_FALSE(logger.log("%s %s %s", x, x, x));
    EXPECT_FALSE(logger.log("%s %s", x, x));
    EXPECT_FALSE(logger.log("%s", x));
    EXPECT_FALSE(logger.log("text"));
    EXPECT_TRUE(fs::is_directory(directory));
    EXPECT_TRUE(fs::is_empty(directory));
    EXPECT_EQ(notices_.size(), 1u);
}

TEST_F(LogTest, FailedWriteMakesEveryLaterWriteFail) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    opf::opf_logger_impl logger("/dev/full");
    EXPECT_TRUE(notices_.empty());
    EXPECT_FALSE(logger.log("no space"));
    EXPECT_FALSE(logger.log("%s", "still none"));
}

TEST_F(LogTest, NewLoggerTruncatesTheFile) {
    const fs::path file = dir_ / "again.log";
    {
        opf::opf_logger_impl logger(file.string());
        ASSERT_TRUE(logger.log("old line"));
    }
    opf::opf_logger_impl logger(file.string());
    EXPECT_EQ(read_all(file), "");
    ASSERT_TRUE(logger.log("new line"));
    const std::vector<std::string> lines = read_lines(file);
    ASSERT_EQ(lines.size(), 1u);
    parsed_line line;
    ASSERT_TRUE(parse_line(lines[0], line));
    EXPECT_EQ(line.message, "new line");
}

TEST_F(LogTest, DefaultFileIsInTheWorkingDirectory) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    {
        opf::opf_logger_impl logger;
        EXPECT_TRUE(logger.log("here"));
    }
    fs::current_path(previous);
    EXPECT_EQ(read_lines(dir_ / "opf_logger.log").size(), 1u);
}

TEST_F(LogTest, NullTextsOfTheFrameworkLogShowAsNull) {
    opf::framework& fw = opf::framework::instance();
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    fw.enable_logging(true);
    fw.log("%s", nullptr);
    fw.log("%s and %s", "given", nullptr);
    fw.log(nullptr);
    fw.log(nullptr, "argument");
    fw.enable_logging(false);
    fs::current_path(previous);
    std::vector<std::string> messages;
    for (const std::string& text : read_lines(dir_ / "opf_logger.log")) {
        parsed_line line;
        ASSERT_TRUE(parse_line(text, line)) << text;
        messages.push_back(line.message);
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"(null)", "given and (null)", "(null)", "(null)"}));
}

}  // namespace
