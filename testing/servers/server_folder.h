#pragma once
// The throwaway folder of one test server (its data, socket and logs) and
// its guard: a small process that waits for the test program to end, in any
// way, and then stops the server and removes the folder. So a crashed or
// killed test leaves no server running and nothing behind.

#include <sys/types.h>
#include <string>
#include <vector>

namespace qm_testing {

class server_folder {
public:
    server_folder() = default;
    server_folder(const server_folder&) = delete;
    server_folder& operator=(const server_folder&) = delete;
    // Removes the folder and ends the guard.
    ~server_folder();

    // A fresh folder in the temporary folder, given to `account` when this
    // process runs as root (the servers refuse to run as root). False, with
    // the reason, when it cannot be made.
    bool create(const std::string& prefix, const std::string& account, std::string& why_not);
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Starts the guard; `stop_command` is what stops the server if the test
    // program ends without doing so.
    void guard(const std::vector<std::string>& stop_command);

private:
    std::string path_;
    int guard_pipe_ = -1;  // its closing (by us, or by the end of this process) wakes the guard
    pid_t guard_pid_ = -1;
};

}  // namespace qm_testing
