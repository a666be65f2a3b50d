// Little-endian primitives, written and read byte by byte so that the file
// format does not depend on the host's byte order or struct layout.

#include "opf/binary_io.h"

#include <bit>
#include <cstring>
#include <ostream>

namespace opf {

namespace {

template <class Unsigned>
void append_little_endian(std::string& bytes, Unsigned v) {
    char out[sizeof(Unsigned)];
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) out[i] = static_cast<char>(v >> (8 * i));
    bytes.append(out, sizeof out);
}

}  // namespace

void binary_output::write_uint16(std::uint16_t v) {
    append_little_endian(bytes_, v);
    written();
}

void binary_output::write_uint32(std::uint32_t v) {
    append_little_endian(bytes_, v);
    written();
}

void binary_output::write_uint64(std::uint64_t v) {
    append_little_endian(bytes_, v);
    written();
}

void binary_output::write_double(double v) { write_uint64(std::bit_cast<std::uint64_t>(v)); }

void binary_output::write_bytes(const void* data, std::size_t size) {
    bytes_.append(static_cast<const char*>(data), size);
    written();
}

void binary_output::write_string(std::string_view s) {
    write_uint32(static_cast<std::uint32_t>(s.size()));
    bytes_.append(s.data(), s.size());
    written();
}

void binary_output::flush() {
    if (drain_ == nullptr || bytes_.empty()) return;
    drain_->write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    bytes_.clear();
}

bool binary_input::take(std::size_t n, const std::uint8_t*& p) {
    if (failed_ || n > size_ - pos_) {
        failed_ = true;
        return false;
    }
    p = data_ + pos_;
    pos_ += n;
    return true;
}

const std::uint8_t* binary_input::refuse_fixed() {
    failed_ = true;
    return nullptr;
}

bool binary_input::read_bytes(void* out, std::size_t size) {
    const std::uint8_t* p = nullptr;
    if (!take(size, p)) return false;
    if (size != 0) std::memcpy(out, p, size);
    return true;
}

bool binary_input::read_string(std::string& s) {
    // The length is checked against what is left before anything is
    // allocated, so a corrupt length cannot ask for gigabytes.
    std::uint32_t length = 0;
    if (!read_uint32(length)) return false;
    const std::uint8_t* p = nullptr;
    if (!take(length, p)) return false;
    s.assign(reinterpret_cast<const char*>(p), length);
    return true;
}

bool binary_input::skip(std::size_t size) {
    const std::uint8_t* p = nullptr;
    return take(size, p);
}

bool binary_input::can_hold(std::uint64_t count, std::size_t min_item_size) {
    if (failed_) return false;
    if (min_item_size == 0) return true;
    if (count > (size_ - pos_) / min_item_size) {
        failed_ = true;
        return false;
    }
    return true;
}

}  // namespace opf
