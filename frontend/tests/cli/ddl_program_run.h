#pragma once

// quillmarsh-ddl run through the shell as a user runs it: with the plug-ins
// of a folder, its arguments each quoted, its stdout read and its stderr
// kept in a file, which the run reads back without the progress lines and
// removes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ddl_stderr_lines.h"
#include "nbx/model.h"
#include "opf/model.h"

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

inline ddl_program_run runDdlProgram(const std::string& program, const std::string& pluginFolder,
                                     const std::vector<std::string>& arguments, const std::filesystem::path& errFile) {
    std::string command = "QM_PLUGIN_DIR=" + ddlQuotedForShell(pluginFolder) + " " + ddlQuotedForShell(program);
    for (const std::string& argument : arguments) command += " " + ddlQuotedForShell(argument);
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

// Saves the model, its open building transaction committed first by the
// caller, as the binary model file `path`; the path as text.
inline std::string saveModelForDdl(opf::model& model, const std::filesystem::path& path) {
    std::string reason;
    EXPECT_TRUE(nbx::NBXModel::saveFile(&model, path.string(), false, false, &reason)) << reason;
    return path.string();
}
