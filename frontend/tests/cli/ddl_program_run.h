#pragma once

// quillmarsh-ddl run through the shell as a user runs it: with the plug-ins
// of a folder, its arguments each quoted, its stdout read and its stderr
// kept in a file, which the run reads back without the progress lines and
// removes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ddl_stderr_lines.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "program_run.h"

using ddl_program_run = cli_program_run;

// More of the run's surroundings: variables of its environment, and a file
// that takes its standard output in place of the pipe.
struct ddl_program_setting {
    std::vector<std::pair<std::string, std::string>> environment;
    std::string outFile;
};

inline ddl_program_run runDdlProgram(const std::string& program, const std::string& pluginFolder,
                                     const std::vector<std::string>& arguments, const std::filesystem::path& errFile,
                                     const ddl_program_setting& setting = {}) {
    std::string command = "QM_PLUGIN_DIR=" + cliQuotedForShell(pluginFolder);
    // The user's own template files are not the tests' unless a test puts
    // them there: by default the data folder is one that does not exist.
    command += " XDG_DATA_HOME=" + cliQuotedForShell((errFile.parent_path() / "no-user-data").string());
    for (const auto& [name, value] : setting.environment) command += " " + name + "=" + cliQuotedForShell(value);
    command += " " + cliQuotedForShell(program);
    for (const std::string& argument : arguments) command += " " + cliQuotedForShell(argument);
    if (!setting.outFile.empty()) command += " >" + cliQuotedForShell(setting.outFile);
    ddl_program_run result = cliRunProgram(command, errFile);
    result.err = ddlStderrWithoutProgress(result.err);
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
