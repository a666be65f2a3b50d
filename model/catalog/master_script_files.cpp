// The files of master scripts.

#include "catalog/master_script_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

namespace nbx::catalog {
namespace {

// Larger than any built-in text can become; a bigger file is the user's without reading it.
constexpr std::uintmax_t largest_master_script = 1u << 20;

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file beside `path` that no one else uses; -1 when none can be made.
int create_temporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "." +
                                          std::to_string(++counter) + ".tmp");
        // O_EXCL: never write into a file that is already there, nor through a link.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

char hex_digit(unsigned value) { return "0123456789abcdef"[value & 0xF]; }

std::optional<std::uint64_t> read_hex(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else
            return std::nullopt;
        value = value << 4 | digit;
    }
    return value;
}

}  // namespace

std::string masterScriptFileBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) bytes += '\r';
        bytes += text[i];
    }
    bytes += "\r\n";
    return bytes;
}

std::uint64_t contentFingerprint(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

void written_scripts_record::read(const std::filesystem::path& folder) {
    written_.clear();
    std::ifstream in(folder / file_name, std::ios::binary);
    std::string line;
    // Each line: sixteen hex digits, one blank, the file's relative path.
    while (std::getline(in, line)) {
        if (line.size() < 18 || line[16] != ' ') continue;
        if (const std::optional<std::uint64_t> fingerprint = read_hex(std::string_view(line).substr(0, 16)))
            written_[line.substr(17)] = *fingerprint;
    }
}

std::optional<std::uint64_t> written_scripts_record::lastWritten(const std::string& relative) const {
    const auto found = written_.find(relative);
    if (found == written_.end()) return std::nullopt;
    return found->second;
}

void written_scripts_record::wrote(const std::string& relative, std::uint64_t fingerprint) {
    written_[relative] = fingerprint;
}

bool written_scripts_record::write(const std::filesystem::path& folder) const {
    std::vector<std::pair<std::string, std::uint64_t>> lines(written_.begin(), written_.end());
    std::sort(lines.begin(), lines.end());  // the same record gives the same file
    std::string text;
    for (const auto& [relative, fingerprint] : lines) {
        for (int shift = 60; shift >= 0; shift -= 4) text += hex_digit(static_cast<unsigned>(fingerprint >> shift));
        text += ' ';
        text += relative;
        text += '\n';
    }
    return replaceFile(folder / file_name, text);
}

existing_file whoseFile(const std::filesystem::path& path, const std::string& relative, std::string_view bytes,
                        const written_scripts_record& record) {
    std::error_code failed;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, failed);
    if (status.type() == std::filesystem::file_type::not_found) return existing_file::none;
    // A link the user put in the file's place is theirs; a folder or anything
    // else there cannot be replaced by a file.
    if (status.type() == std::filesystem::file_type::symlink) return existing_file::users;
    if (failed || status.type() != std::filesystem::file_type::regular) return existing_file::unreadable;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (failed) return existing_file::unreadable;
    if (size > largest_master_script) return existing_file::users;
    std::ifstream in(path, std::ios::binary);
    if (!in) return existing_file::unreadable;
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return existing_file::unreadable;
    if (content == bytes) return existing_file::ours;
    const std::optional<std::uint64_t> last = record.lastWritten(relative);
    return last && *last == contentFingerprint(content) ? existing_file::ours : existing_file::users;
}

bool replaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temporary;
    const int fd = create_temporary(path, temporary);
    if (fd < 0) return false;
    const bool written = write_all(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (written && closed && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::error_code ignored;  // the temporary file is gone or was never there: nothing more to do
    std::filesystem::remove(temporary, ignored);
    return false;
}

}  // namespace nbx::catalog
