#pragma once

// quillmarsh-ddl run through the shell as a user runs it: with the plug-ins
// of a folder, its arguments each quoted, its stdout read and its stderr
// kept in a file, which the run reads back without the progress lines and
// removes.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ddl_stderr_lines.h"

struct ddl_program_run {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ddlQuotedForShell(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// More of the run's surroundings: variables of its environment, and a file
// that takes its standard output in place of the pipe.
struct ddl_program_setting {
    std::vector<std::pair<std::string, std::string>> environment;
    std::string outFile;
};

inline ddl_program_run runDdlProgram(const std::string& program, const std::string& pluginFolder,
                                     const std::vector<std::string>& arguments, const std::filesystem::path& errFile,
                                     const ddl_program_setting& setting = {}) {
    std::string command = "QM_PLUGIN_DIR=" + ddlQuotedForShell(pluginFolder);
    // The user's own template files are not the tests' unless a test puts
    // them there: by default the data folder is one that does not exist.
    command += " XDG_DATA_HOME=" + ddlQuotedForShell((errFile.parent_path() / "no-user-data").string());
    for (const auto& [name, value] : setting.environment) command += " " + name + "=" + ddlQuotedForShell(value);
    command += " " + ddlQuotedForShell(program);
    for (const std::string& argument : arguments) command += " " + ddlQuotedForShell(argument);
    if (!setting.outFile.empty()) command += " >" + ddlQuotedForShell(setting.outFile);
    command += " 2>" + ddlQuotedForShell(errFile.string());
    ddl_program_run result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, read);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    result.err = ddlStderrWithoutProgress(text.str());
    std::filesystem::remove(errFile);
    return result;
}
