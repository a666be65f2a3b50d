// The new text of a model file goes to a temporary file beside the target
// (the same folder, so that the rename stays on one file system and is
// atomic), is flushed to the disk, and only then replaces the old file. A
// save that fails at any step leaves the old file as it was.

#include "models/model_file_write.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nbx::model_files {
namespace {

std::string system_error(const std::string& step, const std::string& path, int error) {
    return step + " " + path + ": " + std::strerror(error);
}

// The mode a newly created file would get, so that a temporary file that
// becomes the model file is not left readable by its owner alone.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced (some
// file systems refuse) does not undo a rename that has happened.
void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);  // best effort, see above
    ::close(fd);
}

}  // namespace

bool replaceFileAtomically(const std::string& path, std::string_view bytes, std::string& reason) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    if (target.filename().empty()) {
        reason = "no file name in " + path;
        return false;
    }
    std::error_code error;
    if (fs::is_directory(target, error)) {
        reason = "cannot replace " + path + ": it is a folder";
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    mode_t mode = new_file_mode();
    if (struct stat existing{}; ::stat(path.c_str(), &existing) == 0) mode = existing.st_mode & 07777;

    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        reason = system_error("cannot create a file in", folder.string(), errno);
        return false;
    }
    const auto fail = [&](const std::string& step) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        reason = system_error(step, temporary, saved);
        return false;
    };
    if (!write_all(fd, bytes)) return fail("cannot write");
    if (::fchmod(fd, mode) != 0) return fail("cannot set the permissions of");
    if (::fsync(fd) != 0) return fail("cannot flush");
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        reason = system_error("cannot close", temporary, saved);
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        reason = system_error("cannot replace", path, saved);
        return false;
    }
    sync_folder(folder.string());
    return true;
}

}  // namespace nbx::model_files
