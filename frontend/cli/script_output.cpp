#include "script_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace dbf::cli {
namespace {

std::string scriptOutputError(const std::string& what) { return what + ": " + std::strerror(errno); }

// The permissions a new file gets from open(..., 0666) under the process's umask.
mode_t newScriptFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeWholeScript(int fd, const std::string& text) {
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool writeScriptFile(const std::string& path, const std::string& text, std::string& reason) {
    std::error_code error;
    std::filesystem::path target(path);
    const std::filesystem::file_status linkStatus = std::filesystem::symlink_status(target, error);
    if (linkStatus.type() == std::filesystem::file_type::symlink) {
        target = std::filesystem::weakly_canonical(target, error);
        if (error) {
            reason = path + ": " + error.message();
            return false;
        }
    }
    struct stat existing {};
    mode_t mode = newScriptFileMode();
    if (::stat(target.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            reason = path + " is no regular file";
            return false;
        }
        mode = existing.st_mode & 07777;
    }

    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        reason = scriptOutputError("cannot write in " + folder.string());
        return false;
    }
    bool written = writeWholeScript(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (!written) reason = scriptOutputError("cannot write " + path);
    if (::close(fd) != 0 && written) {
        written = false;
        reason = scriptOutputError("cannot write " + path);
    }
    if (!written) {
        ::unlink(name.data());
        return false;
    }
    if (::rename(name.data(), target.c_str()) != 0) {
        reason = scriptOutputError("cannot replace " + path);
        ::unlink(name.data());
        return false;
    }
    return true;
}

}  // namespace dbf::cli
