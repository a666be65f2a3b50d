// The new text of a model file goes to a temporary file beside the target
// (the same folder, so that the rename stays on one file system and is
// atomic), is flushed to the disk, and only then replaces the old file. A
// save that fails at any step leaves the old file as it was, and a save
// that is killed leaves nothing that the next save or load of the model
// does not remove (model_file_temporary.h).
//
// Saves of the same file by programs of ours take turns: each holds a lock
// on the file it replaces while it checks for another writer and renames.

#include "models/model_file_write.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "models/model_file_temporary.h"
#include "models/posix_file.h"
#include "nbx/file_replacement.h"

namespace nbx::model_files {
namespace {

constexpr int max_link_depth = 40;  // as the system's own walk
constexpr auto lock_wait = std::chrono::seconds(10);

std::string error_text(int error) { return std::strerror(error); }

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

// No write permission bit at all (which even root respects here, as the
// user meant it), or none for us.
bool read_only(const struct stat& status, const std::string& path) {
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
}

// Whatever is at the target before anything is written: false, with the
// reason, for what a save must not replace.
bool replaceable(const std::string& path, const std::string& target, const struct stat& status, std::string& reason) {
    if (S_ISDIR(status.st_mode)) {
        reason = "cannot replace " + path + ": it is a folder";
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = "cannot replace " + path + ": it is not a regular file";
        return false;
    }
    if (read_only(status, target)) {
        reason = "cannot save " + path + ": the file is read-only";
        return false;
    }
    if (status.st_nlink > 1) {
        const auto others = static_cast<unsigned long long>(status.st_nlink - 1);
        reason = "cannot save " + path + ": the file has " + std::to_string(others) + " other hard link" +
                 (others == 1 ? "" : "s") + ", which a save would part from it; save it under another name";
        return false;
    }
    return true;
}

// Waits a while for another save of the same file to finish.
bool lock_for_saving(int fd) {
    const auto until = std::chrono::steady_clock::now() + lock_wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return true;  // no locks here: nothing to wait for
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The owner and group of the file a save replaces, where we may give
// them; the mode always (after the owner, which clears set-id bits), less
// the set-id bits: they granted rights to the old contents, and writing
// into such a file clears them as well.
bool keep_owner_and_mode(int fd, const struct stat* existing) {
    if (existing != nullptr && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())) {
        if (::fchown(fd, existing->st_uid, existing->st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), existing->st_gid);  // the group alone, if that is allowed
    }
    const mode_t mode =
        existing != nullptr ? existing->st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID) : new_file_mode();
    return ::fchmod(fd, mode) == 0;
}

}  // namespace

bool followLinks(const std::string& path, std::string& target) {
    namespace fs = std::filesystem;
    std::string current = path;
    for (int depth = 0; depth < max_link_depth; ++depth) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            target = current;
            return true;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t size = ::readlink(current.c_str(), link.data(), link.size());
        if (size < 0) {
            target = current;
            return true;
        }
        link.resize(static_cast<std::size_t>(size));
        const fs::path link_path(link);
        current = link_path.is_absolute() ? link : (fs::path(current).parent_path() / link_path).string();
    }
    return false;
}

bool replaceFileAtomically(const std::string& path, std::string_view bytes, const save_request& request,
                           saved_file& saved, std::string& reason) {
    namespace fs = std::filesystem;
    std::string target;
    if (!followLinks(path, target)) {
        reason = "cannot save " + path + ": too many levels of symbolic links";
        return false;
    }
    const fs::path target_path(target);
    const std::string name = target_path.filename().string();
    if (name.empty() || name == "." || name == "..") {
        reason = "cannot save " + path + ": no file name";
        return false;
    }
    const std::string folder = target_path.has_parent_path() ? target_path.parent_path().string() : ".";

    struct stat existing {};
    const bool exists = ::lstat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        reason = "cannot save " + path + ": " + error_text(errno);
        return false;
    }
    if (exists && !replaceable(path, target, existing, reason)) return false;
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        const int error = errno;
        if (exists && error == EACCES)
            reason = "cannot save " + path + ": the folder " + folder +
                     " may not be written, although the file may (a save writes the new model beside the old one, "
                     "then replaces it)";
        else
            reason = "cannot save " + path + ": " + error_text(error);
        return false;
    }
    remove_stale_temporaries(folder, name);

    // Another save of this file waits until we are done, and then finds
    // the file changed.
    const file_descriptor lock(exists ? ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC) : -1);
    if (lock.get() >= 0 && !lock_for_saving(lock.get())) {
        reason = "cannot save " + path + ": another program is saving it";
        return false;
    }
    if (exists && request.last_seen && !request.overwrite && request.last_seen->path == real_path(target)) {
        struct stat now {};
        if (::stat(target.c_str(), &now) == 0 && stamp_of(now) != request.last_seen->stamp) {
            reason = "cannot save " + path +
                     ": another program changed the file since it was opened or last saved, and a save would "
                     "lose those changes";
            return false;
        }
    }

    temporary_file temporary(folder, name, request.unnamed_temporary, reason);
    if (!temporary.open()) {
        reason = "cannot save " + path + ": " + reason;
        return false;
    }
    const auto fail = [&](const std::string& step) {
        reason = step + " " + path + ": " + error_text(errno);
        return false;
    };
    if (!write_all(temporary.fd(), bytes)) return fail("cannot write");
    if (!keep_owner_and_mode(temporary.fd(), exists ? &existing : nullptr))
        return fail("cannot set the permissions of");
    if (::fsync(temporary.fd()) != 0) return fail("cannot flush");
    if (!temporary.install(name, exists)) {
        if (!exists && errno == EEXIST) {
            reason = "cannot save " + path + ": another program created the file while it was saved";
            return false;
        }
        return fail("cannot replace");
    }
    sync_folder(folder);
    struct stat written {};
    if (::fstat(temporary.fd(), &written) == 0) saved.stamp = stamp_of(written);
    saved.path = real_path(target);
    return true;
}

}  // namespace nbx::model_files

namespace nbx {

bool replaceFile(const std::string& path, std::string_view bytes, std::string& reason) {
    model_files::saved_file saved;
    return model_files::replaceFileAtomically(path, bytes, model_files::save_request{}, saved, reason);
}

bool sameExistingFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace nbx
