#include "process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace qm_testing {
namespace {

std::vector<char*> c_arguments(const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    return arguments;
}

pid_t spawn(const std::vector<std::string>& argv, const std::string& input_file, const std::string& output_file,
            const std::string& error_file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input_file.empty() ? "/dev/null" : input_file.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> arguments = c_arguments(argv);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

}  // namespace

command_result run_command(const std::vector<std::string>& argv, const std::string& input_file,
                           const std::string& output_stem) {
    command_result result;
    const std::string output_file = output_stem + ".out";
    const std::string error_file = output_stem + ".err";
    const pid_t pid = spawn(argv, input_file, output_file, error_file);
    if (pid < 0) {
        result.errors = "cannot start " + argv.front();
        return result;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) break;
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = read_file(output_file);
    result.errors = read_file(error_file);
    return result;
}

pid_t start_background(const std::vector<std::string>& argv, const std::string& log_file) {
    return spawn(argv, "", log_file, log_file);
}

std::string find_program(const std::string& name, const std::vector<std::string>& folders) {
    std::vector<std::string> candidates = folders;
    if (const char* path = std::getenv("PATH")) {
        std::istringstream parts(path);
        for (std::string folder; std::getline(parts, folder, ':');)
            if (!folder.empty()) candidates.push_back(folder);
    }
    for (const std::string& folder : candidates) {
        const std::string file = folder + "/" + name;
        if (access(file.c_str(), X_OK) == 0) return file;
    }
    return {};
}

bool running_as_root() { return geteuid() == 0; }

std::vector<std::string> as_account(const std::string& account) {
    if (!running_as_root()) return {};
    return {find_program("runuser", {"/usr/sbin", "/sbin"}), "-u", account, "--"};
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string last_lines(const std::string& text, int lines) {
    std::size_t start = text.size();
    for (int seen = 0; start > 0 && seen <= lines;)
        if (text[--start] == '\n') ++seen;
    return text.substr(start == 0 ? 0 : start + 1);
}

}  // namespace qm_testing
