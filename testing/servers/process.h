#pragma once
// Running the servers' command-line programs for the tests: every program
// gets its arguments as a list (never through a shell), so a path or an SQL
// text cannot change what runs.

#include <sys/types.h>
#include <string>
#include <vector>

namespace qm_testing {

struct command_result {
    int exit_code = -1;  // -1: the program could not be started or was killed
    std::string output;  // what it wrote to standard output
    std::string errors;  // what it wrote to standard error
    bool ok() const { return exit_code == 0; }
};

// Runs `argv` to its end with `input_file` as standard input ("" for none),
// its two outputs caught in the files `output_stem`.out and .err.
command_result run_command(const std::vector<std::string>& argv, const std::string& input_file,
                           const std::string& output_stem);

// Starts `argv` in the background, with its outputs going to `log_file`;
// answers its process id, or -1.
pid_t start_background(const std::vector<std::string>& argv, const std::string& log_file);

// The first of `folders` that holds an executable `name`, else the folders of
// PATH; empty when none does.
std::string find_program(const std::string& name, const std::vector<std::string>& folders = {});

// The command prefix that runs a program as `account` when this process runs
// as root (runuser), and nothing otherwise.
std::vector<std::string> as_account(const std::string& account);
bool running_as_root();

std::string read_file(const std::string& path);
// The last `lines` lines of a text, for the reasons a server gives for not starting.
std::string last_lines(const std::string& text, int lines);

}  // namespace qm_testing
