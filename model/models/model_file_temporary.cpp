// Temporary files of saves: unnamed where the file system has them, else
// short names derived from the model file's name; locked while their save
// runs, so that what a killed save left is told from a save in progress.
// While a temporary file has a name, the name is also kept where a signal
// handler can reach it without allocating or locking.

#include "models/model_file_temporary.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "nbx/file_replacement.h"

namespace nbx::model_files {
namespace {

constexpr std::size_t random_part = 6;  // as mkstemp's XXXXXX

std::uint32_t name_hash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string in_folder(const std::string& folder, const std::string& name) { return folder + "/" + name; }

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when `path` names the file open as `fd`.
bool names(const std::string& path, int fd) {
    struct stat open_file {};
    struct stat named {};
    return ::fstat(fd, &open_file) == 0 && ::lstat(path.c_str(), &named) == 0 && same_file(open_file, named);
}

std::string random_letters() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::minstd_rand generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(letters) - 2);
    std::string text(random_part, 'a');
    for (char& c : text) c = letters[pick(generator)];
    return text;
}

// Gives the open file a name in the folder: through /proc, or, where that
// is not mounted, by the descriptor itself (which needs a privilege).
bool link_open_file(int fd, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) return false;
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

// The names of the temporary files that exist now, for a signal handler.
// A slot is claimed by one thread at a time; the handler reads only the
// slots whose path is complete. A save that finds every slot taken (more
// saves at once than slots) goes on without: its file is left to the next
// save, as after a kill.
enum slot_state : int { slot_free, slot_filling, slot_named };
struct named_temporary_slot {
    std::atomic<int> state{slot_free};
    char path[PATH_MAX];
};
constexpr int slot_count = 8;
named_temporary_slot named_temporaries[slot_count];
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

int keep_name(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < slot_count; ++i) {
        int expected = slot_free;
        if (!named_temporaries[i].state.compare_exchange_strong(expected, slot_filling)) continue;
        std::memcpy(named_temporaries[i].path, path.c_str(), path.size() + 1);
        named_temporaries[i].state.store(slot_named);
        return i;
    }
    return -1;
}

void forget_name(int& slot) {
    if (slot >= 0) named_temporaries[slot].state.store(slot_free);
    slot = -1;
}

// Only what is safe in a signal handler.
void remove_named_temporaries() {
    for (named_temporary_slot& slot : named_temporaries)
        if (slot.state.load() == slot_named) (void)::unlink(slot.path);
}

// Holds back the signals that remove named temporaries while a name is
// given and not yet kept, so that none comes in between.
class ending_signals_held {
public:
    ending_signals_held() {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal_number);
        held_ = ::pthread_sigmask(SIG_BLOCK, &ending, &previous_) == 0;
    }
    ~ending_signals_held() {
        if (held_) (void)::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    ending_signals_held(const ending_signals_held&) = delete;
    ending_signals_held& operator=(const ending_signals_held&) = delete;

private:
    sigset_t previous_{};
    bool held_ = false;
};

extern "C" void remove_named_temporaries_and_end(int signal_number) {
    const int saved_errno = errno;
    remove_named_temporaries();
    // The default action ends the process, with the signal as its cause.
    (void)std::signal(signal_number, SIG_DFL);
    (void)std::raise(signal_number);
    errno = saved_errno;
}

}  // namespace

std::string temporary_prefix(const std::string& name) {
    char hash[9];
    std::snprintf(hash, sizeof(hash), "%08x", name_hash(name));
    return "." + std::string(hash) + ".qmsave-";
}

temporary_file::temporary_file(const std::string& folder, const std::string& name, bool unnamed_allowed,
                               std::string& reason)
    : folder_(folder), prefix_(temporary_prefix(name)) {
    if (unnamed_allowed) {
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            unnamed_ = true;
            (void)::flock(fd_, LOCK_EX);  // held once it has a name: never taken for stale
            return;
        }
        // No unnamed files on this file system (or kernel): a named one.
    }
    // A file that a cleaner removed in the instant between its creation and
    // its lock is given up for another.
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::string path = in_folder(folder, prefix_ + std::string(random_part, 'X'));
        const ending_signals_held held;
        fd_ = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd_ < 0) break;
        // A file system without locks leaves the file unlocked: no cleaner
        // can lock it either, so it is never taken for stale.
        (void)::flock(fd_, LOCK_EX);
        if (names(path, fd_)) {
            name_ = path.substr(folder.size() + 1);
            slot_ = keep_name(path);
            return;
        }
        ::close(fd_);
        fd_ = -1;
    }
    reason = std::string("cannot create a file in the folder ") + folder + ": " + std::strerror(errno);
}

temporary_file::~temporary_file() {
    if (!installed_ && !name_.empty()) ::unlink(in_folder(folder_, name_).c_str());
    forget_name(slot_);
    if (fd_ >= 0) ::close(fd_);  // lets go of the lock
}

bool temporary_file::give_name() {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = prefix_ + random_letters();
        const ending_signals_held held;
        if (link_open_file(fd_, in_folder(folder_, name))) {
            name_ = name;
            slot_ = keep_name(in_folder(folder_, name));
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool temporary_file::install(const std::string& name, bool replace) {
    const std::string target = in_folder(folder_, name);
    if (unnamed_ && name_.empty()) {
        // A new file: it appears whole under its name, or not at all.
        if (!replace) return installed_ = link_open_file(fd_, target);
        if (!give_name()) return false;
    }
    const std::string from = in_folder(folder_, name_);
    if (replace) {
        installed_ = ::rename(from.c_str(), target.c_str()) == 0;
    } else if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        installed_ = true;
    } else if (errno == EINVAL || errno == ENOSYS) {
        // A file system without an exclusive rename: a hard link fails as
        // well when the name is taken.
        if (::link(from.c_str(), target.c_str()) == 0) {
            ::unlink(from.c_str());
            installed_ = true;
        }
    }
    if (installed_) forget_name(slot_);
    return installed_;
}

void remove_stale_temporaries(const std::string& folder, const std::string& name) {
    const std::string prefix = temporary_prefix(name);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entry_name(entry->d_name);
        if (entry_name.size() != prefix.size() + random_part || !entry_name.starts_with(prefix)) continue;
        const std::string path = in_folder(folder, std::string(entry_name));
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat status {};
        // Locked: a save is writing it. Unlocked: its save was killed.
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            names(path, fd))
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace nbx::model_files

namespace nbx {

void removeUnfinishedReplacementsOnSignals() {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction ending {};
        ending.sa_handler = &model_files::remove_named_temporaries_and_end;
        sigemptyset(&ending.sa_mask);
        (void)::sigaction(signal_number, &ending, nullptr);
    }
}

}  // namespace nbx
