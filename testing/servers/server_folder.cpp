#include "server_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "process.h"

extern char** environ;

namespace qm_testing {
namespace {

// The guard's whole work, a fixed text: the folder and the stop command come
// in as its arguments and are never part of the script. A program the test
// started (a database set-up, say) may go on writing into the folder for a
// while after the test program died, so the removal is repeated until the
// folder stays gone, for at most half a minute.
constexpr const char* guard_script =
    "cat >/dev/null\n"  // until the test program's end of the pipe closes
    "folder=$1; shift\n"
    "[ -e \"$folder\" ] || exit 0\n"
    "\"$@\" >/dev/null 2>&1\n"
    "tries=0\n"
    "while [ -e \"$folder\" ] && [ $tries -lt 30 ]; do\n"
    "  rm -rf -- \"$folder\"; sleep 1; tries=$((tries + 1))\n"
    "done\n";

}  // namespace

bool server_folder::create(const std::string& prefix, const std::string& account, std::string& why_not) {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
    if (error) pattern = "/tmp/" + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        why_not = "cannot make a folder from " + pattern + ": " + std::strerror(errno);
        return false;
    }
    path_ = pattern;
    if (running_as_root()) {
        const passwd* user = getpwnam(account.c_str());
        if (!user) {
            why_not = "this test runs as root, and there is no account \"" + account + "\" to run the server as";
            return false;
        }
        if (chown(path_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            why_not = "cannot give " + path_ + " to " + account + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

void server_folder::guard(const std::vector<std::string>& stop_command) {
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) return;
    std::vector<std::string> argv = {"/bin/sh", "-c", guard_script, "qm-server-guard", path_};
    argv.insert(argv.end(), stop_command.begin(), stop_command.end());
    std::vector<char*> arguments;
    for (std::string& argument : argv) arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&guard_pid_, "/bin/sh", &actions, nullptr, arguments.data(), environ) != 0) guard_pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[0]);
    guard_pipe_ = pipe_ends[1];
}

server_folder::~server_folder() {
    if (!path_.empty()) {
        std::error_code ignored;  // a folder we cannot remove is left to the guard
        std::filesystem::remove_all(path_, ignored);
    }
    if (guard_pipe_ >= 0) close(guard_pipe_);
    if (guard_pid_ > 0) {
        int status = 0;
        waitpid(guard_pid_, &status, 0);
    }
}

}  // namespace qm_testing
