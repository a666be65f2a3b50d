#pragma once

// quillmarsh-ddl run through the shell as a user runs it: with the plug-ins
// of a folder, its arguments each quoted, its stdout read and its stderr
// kept in a file, which the run reads back without the progress lines and
// removes.

#include <filesystem>
#include <string>
#include <vector>

#include "ddl_stderr_lines.h"
#include "program_run.h"

using ddl_program_run = cli_program_run;

inline ddl_program_run runDdlProgram(const std::string& program, const std::string& pluginFolder,
                                     const std::vector<std::string>& arguments, const std::filesystem::path& errFile) {
    std::string command = "QM_PLUGIN_DIR=" + cliQuotedForShell(pluginFolder) + " " + cliQuotedForShell(program);
    for (const std::string& argument : arguments) command += " " + cliQuotedForShell(argument);
    ddl_program_run result = cliRunProgram(command, errFile);
    result.err = ddlStderrWithoutProgress(result.err);
    std::filesystem::remove(errFile);
    return result;
}
