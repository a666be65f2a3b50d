// The rich-text form of a definition: a real RTF reader gives back the text
// that was written, whatever characters it holds.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "nbx/object.h"

namespace {

using nbx::NBXObject;

constexpr const char* header =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 ";

TEST(RichText, PlainTextKeepsTheFixedFrame) {
    const std::string rtf = NBXObject::rtfFromPlainText("abc");
    EXPECT_EQ(std::string(header).size(), 112u);
    EXPECT_EQ(rtf, std::string(header) + "abc\\par\r\n}\r\n");
}

TEST(RichText, ReservedAndNonAsciiCharactersAreEscaped) {
    const struct {
        const char* text;
        const char* body;
    } cases[] = {
        {"a{b}c", "a\\{b\\}c"},
        {"C:\\temp", "C:\\\\temp"},
        {"caf\xc3\xa9", "caf\\u233?"},
        {"\xe2\x82\xac", "\\u8364?"},
        {"\xf0\x9f\x98\x80", "\\u-10179?\\u-8704?"},
        {"one\r\ntwo", "one\\par\r\ntwo"},
        {"a\tb", "a\\tab b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NBXObject::rtfFromPlainText(c.text), std::string(header) + c.body + "\\par\r\n}\r\n");
    }
}

// The text an outside RTF reader finds in what we write.
std::string runUnrtf(const std::string& rtf, const char* form) {
    // Apart from the files of other test programs running at the same time.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qm_rich_text_test_" + std::to_string(::getpid()) + ".rtf");
    std::ofstream(file, std::ios::binary) << rtf;
    const std::string command = std::string("unrtf --quiet ") + form + " " + file.string() + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    std::filesystem::remove(file);
    return out;
}

// The text form: unrtf opens with a comment block ("###...") and a rule, and
// closes every paragraph with a line end.
std::string readWithUnrtf(const std::string& rtf) {
    const std::string out = runUnrtf(rtf, "--text");
    std::string text;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(start, end - start);
        if (line.rfind("###", 0) != 0 && line != "-----------------") text += line + "\n";
        start = end + 1;
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    while (!text.empty() && text.front() == '\n') text.erase(text.begin());
    return text;
}

TEST(RichText, AnRtfReaderReadsBackTheText) {
    if (std::system("unrtf --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "unrtf is not installed";
    const char* texts[] = {
        "plain words",
        "braces {and} back\\slash",
        "{\\rtf1 not a header}",
        "two\nlines",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readWithUnrtf(NBXObject::rtfFromPlainText(text)), text);
    }
    // unrtf's text form has no characters beyond ASCII; its HTML form names them.
    const std::string html = runUnrtf(NBXObject::rtfFromPlainText("caf\xc3\xa9 \xe2\x82\xac 10"), "--html");
    EXPECT_NE(html.find("caf&eacute; &euro; 10"), std::string::npos) << html;
}

}  // namespace
