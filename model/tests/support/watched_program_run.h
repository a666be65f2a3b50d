#pragma once

// A program of the project run on a hostile input with its memory and time
// watched: the run is ended (SIGKILL) the moment its resident memory passes
// a ceiling or it outlives a time, so that a test of a bound that does not
// hold fails instead of growing the machine's memory without end. The
// process's peak resident memory is read from the kernel once it ended.
//
// Not a shell: the program and its arguments are given as they are, the
// environment is the test's with some variables set or replaced, stdout is
// read whole and stderr goes into a file the run reads back.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace qm_test {

struct watched_run {
    int status = -1;            // the exit status; -1 when a signal ended it
    bool stopped = false;       // ended by the watch (memory or time), not by itself
    std::string out;
    std::string err;
    std::size_t peakKiB = 0;    // the process's peak resident memory
    std::chrono::milliseconds elapsed{0};
};

struct watched_limits {
    std::size_t ceilingKiB = 4u << 20;  // 4 GiB
    std::chrono::seconds time{120};
};

// The resident memory of process `pid` now, in KiB (0 when it is gone).
inline std::size_t residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return static_cast<std::size_t>(std::stoull(line.substr(6)));
    }
    return 0;
}

inline watched_run runWatched(const std::vector<std::string>& command,
                              const std::vector<std::pair<std::string, std::string>>& environment,
                              const std::filesystem::path& errFile, const watched_limits& limits = {}) {
    watched_run result;
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const auto& [name, value] : environment) replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced) variables.push_back(entry);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const auto started = std::chrono::steady_clock::now();
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return result;
    }
    char buffer[4096];
    for (bool open = true; open;) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (::poll(&readable, 1, 20) > 0) {
            const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (got > 0) {
                result.out.append(buffer, static_cast<std::size_t>(got));
            } else {
                open = false;
            }
        }
        if (!result.stopped && (residentKiB(pid) > limits.ceilingKiB ||
                                std::chrono::steady_clock::now() - started > limits.time)) {
            ::kill(pid, SIGKILL);
            result.stopped = true;
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKiB = static_cast<std::size_t>(usage.ru_maxrss);
    std::ifstream err(errFile, std::ios::binary);
    std::ostringstream text;
    text << err.rdbuf();
    result.err = text.str();
    return result;
}

}  // namespace qm_test
