#pragma once

// A program run as a user runs it from a shell: what it wrote on stdout,
// its exit status and what it wrote on stderr (into a file of the test's).

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct cli_program_run {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string cliFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string cliQuotedForShell(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `command` is shell text; its stderr goes to `errFile`, read back whole.
inline cli_program_run cliRunProgram(const std::string& command, const std::filesystem::path& errFile) {
    cli_program_run result;
    FILE* pipe = ::popen((command + " 2>" + cliQuotedForShell(errFile.string())).c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, read);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = cliFileText(errFile);
    return result;
}
