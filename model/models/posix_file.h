#pragma once
// Small helpers of the model file readers and writers over the system's
// file calls.

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace nbx::model_files {

// An open file descriptor, closed when it goes.
class file_descriptor {
public:
    explicit file_descriptor(int fd) : fd_(fd) {}
    ~file_descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    file_descriptor(const file_descriptor&) = delete;
    file_descriptor& operator=(const file_descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The path with every symbolic link and "." or ".." resolved; the path as
// given when it cannot be (it does not exist).
inline std::string real_path(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string text(resolved);
    std::free(resolved);
    return text;
}

}  // namespace nbx::model_files
