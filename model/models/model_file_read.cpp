// A model file is read whole into memory, at once: its size is known, so
// the buffer is made once and filled by a few large reads. What cannot be
// a model file is refused on its first bytes, before the rest is read: a
// sparse gigabyte of zeros costs one small read, not a gigabyte.

#include "models/model_file_read.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "models/posix_file.h"

namespace nbx::model_files {
namespace {

constexpr std::size_t first_read = 4096;
// The binary header: GUID, last id, last udp id, the meta model version
// and minor version, the number of meta type entries.
constexpr std::size_t binary_header_size = 36;
constexpr std::size_t version_at = 24;
constexpr std::size_t meta_type_count_at = 32;
constexpr std::size_t meta_type_entry_size = 8;

std::uint32_t uint32_at(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) value |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + k])} << (8 * k);
    return value;
}

bool xml_start(std::string_view bytes) {
    const auto byte = [&](std::size_t i) -> unsigned {
        return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0x100u;
    };
    const unsigned first = byte(0);
    if (first == '<' || first == ' ' || first == '\t' || first == '\r' || first == '\n') return true;
    if (first == 0xEF) return byte(1) == 0xBB && byte(2) == 0xBF;        // UTF-8 byte order mark
    if (first == 0xFE || first == 0xFF) return byte(1) == (first ^ 1u);  // UTF-16 byte order marks
    return first == 0x00 && byte(1) == '<';                              // UTF-16, big-endian, without a mark
}

// What the header of a binary file must hold to be a model's: refused here,
// it is never read whole.
bool plausible_binary_header(std::string_view first, std::size_t file_size, std::string& reason) {
    if (file_size < binary_header_size) {
        reason = "the file is too short to be a model file";
        return false;
    }
    const auto major = static_cast<std::int32_t>(uint32_at(first, version_at));
    const auto minor = static_cast<std::int32_t>(uint32_at(first, version_at + 4));
    if (major < 1 || minor < 0) {
        reason = "the file is no model file (its header names meta model version " + std::to_string(major) + "." +
                 std::to_string(minor) + ")";
        return false;
    }
    const std::uint64_t entries = uint32_at(first, meta_type_count_at);
    if (entries * meta_type_entry_size > file_size - binary_header_size) {
        reason = "the model header is damaged (it counts more meta types than the file can hold)";
        return false;
    }
    return true;
}

// Reads up to `size` bytes; fewer only at the end of the file.
bool read_fully(int fd, char* into, std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, into + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool recogniseForm(std::string_view first_bytes, file_form& form, std::string& reason) {
    // The three high bytes of the binary form's meta model version; in XML
    // text, UTF-8 or UTF-16, they could only be a NUL character.
    if (first_bytes.size() >= version_at + 4 &&
        first_bytes.substr(version_at + 1, 3) == std::string_view("\0\0\0", 3)) {
        form = file_form::binary;
        return true;
    }
    if (xml_start(first_bytes)) {
        form = file_form::xml;
        return true;
    }
    reason = "the file is neither a binary nor an XML model file";
    return false;
}

bool readModelFile(const std::string& path, model_file_bytes& file, std::string& reason) {
    // Opened without waiting: a FIFO would block the open until a writer came.
    const file_descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        reason = std::string("the file cannot be opened (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        reason = std::string("the file cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        reason = "it is a folder";
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = "it is not a regular file";
        return false;
    }
    if (status.st_size == 0) {
        // Files the system makes up (those of /proc and /sys) say they are
        // empty and hold bytes, or fail every read: neither is a model file.
        char probe = 0;
        const ssize_t got = ::read(fd.get(), &probe, 1);
        reason = got == 0 ? "the file is empty" : "it is not a regular file (a file of the system, of no known size)";
        return false;
    }
    // The first bytes alone decide whether the rest is worth its memory.
    const auto size = static_cast<std::size_t>(status.st_size);
    std::array<char, first_read> first_bytes{};
    std::size_t head = 0;
    if (!read_fully(fd.get(), first_bytes.data(), std::min(size, first_read), head)) {
        reason = std::string("the file cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    const std::string_view first(first_bytes.data(), head);
    if (!recogniseForm(first, file.form, reason)) return false;
    if (file.form == file_form::binary && !plausible_binary_header(first, size, reason)) return false;
    file.data = opf::large_blocks::make_array_for_overwrite<char>(size);
    std::copy(first.begin(), first.end(), file.data.get());
    std::size_t rest = 0;
    if (head < size && !read_fully(fd.get(), file.data.get() + head, size - head, rest)) {
        reason = std::string("the file cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    if (head + rest != size) {
        reason = "the file became shorter while it was read";
        return false;
    }
    file.size = size;
    file.stamp = stamp_of(status);
    file.path = real_path(path);
    return true;
}

}  // namespace nbx::model_files
