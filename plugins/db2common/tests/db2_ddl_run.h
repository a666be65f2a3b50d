#pragma once
// quillmarsh-ddl run as a user runs it, with the program's plug-ins: its exit
// status, its standard output and, when a file is named for it, its standard
// error.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace db2_check {

struct ddl_run {
    int status = -1;
    std::string out;
    std::string err;
};

inline ddl_run run_ddl(const std::string& arguments, const std::string& errors_file = "") {
    const std::string command = "QM_PLUGIN_DIR=" + std::string(QM_PLUGIN_FOLDER) + " " + QM_DDL_PATH + " " + arguments +
                                " 2>" + (errors_file.empty() ? std::string("/dev/null") : errors_file);
    ddl_run run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, read);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!errors_file.empty()) {
        std::ifstream in(errors_file);
        std::ostringstream text;
        text << in.rdbuf();
        run.err = text.str();
    }
    return run;
}

}  // namespace db2_check
