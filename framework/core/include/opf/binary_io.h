#pragma once
// Little-endian binary primitives shared by every binary record of the
// framework (values, meta model, object and message records, copy buffer).
//
// Input is read from a byte range that is fully in memory, so every read can
// check how many bytes remain: a count or length that claims more bytes than
// are left fails cleanly instead of allocating or reading past the end.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace opf {

// The bytes are kept until taken, or, given a stream to drain into, go to
// the stream a megabyte at a time (a model file need not be held whole
// beside the stream's copy); flush() then writes the rest, and bytes(),
// take() and size() only see what has not been written yet.
class binary_output {
public:
    binary_output() = default;
    explicit binary_output(std::ostream& drain) : drain_(&drain), drain_at_(drain_size) {}

    void write_byte(std::uint8_t v) {
        bytes_.push_back(static_cast<char>(v));
        written();
    }
    void write_uint16(std::uint16_t v);
    void write_uint32(std::uint32_t v);
    void write_uint64(std::uint64_t v);
    void write_int16(std::int16_t v) { write_uint16(static_cast<std::uint16_t>(v)); }
    void write_int32(std::int32_t v) { write_uint32(static_cast<std::uint32_t>(v)); }
    void write_int64(std::int64_t v) { write_uint64(static_cast<std::uint64_t>(v)); }
    void write_double(double v);
    void write_bytes(const void* data, std::size_t size);
    // uint32 length followed by the bytes, no terminator.
    void write_string(std::string_view s);

    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }
    std::size_t size() const { return bytes_.size(); }
    // Writes the bytes kept to the stream given, if any.
    void flush();

private:
    static constexpr std::size_t drain_size = 1024 * 1024;
    void written() {
        if (bytes_.size() >= drain_at_) flush();
    }

    std::string bytes_;
    std::ostream* drain_ = nullptr;
    std::size_t drain_at_ = static_cast<std::size_t>(-1);
};

class binary_input {
public:
    binary_input(const void* data, std::size_t size) : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}
    explicit binary_input(std::string_view bytes) : binary_input(bytes.data(), bytes.size()) {}
    // The input only views its bytes: a temporary string would be gone
    // before the first read.
    explicit binary_input(std::string&&) = delete;

    // Each read answers false, leaves the target unchanged and marks the
    // input failed when not enough bytes remain. A failed input stays failed.
    // The fixed-size reads are inline: a file's records are mostly such
    // numbers, and a call per number was a measurable part of reading one.
    bool read_byte(std::uint8_t& v) {
        const std::uint8_t* p = take_fixed<1>();
        if (p == nullptr) return false;
        v = p[0];
        return true;
    }
    // A flag is the byte 0 or 1, as every writer writes it: any other byte
    // answers false too (the input is not marked failed, so a reader can
    // tell a damaged flag from a file cut short).
    bool read_bool(bool& v) {
        const std::uint8_t* p = take_fixed<1>();
        if (p == nullptr || p[0] > 1) return false;
        v = p[0] != 0;
        return true;
    }
    bool read_uint16(std::uint16_t& v) {
        const std::uint8_t* p = take_fixed<2>();
        if (p == nullptr) return false;
        v = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
        return true;
    }
    bool read_uint32(std::uint32_t& v) {
        const std::uint8_t* p = take_fixed<4>();
        if (p == nullptr) return false;
        v = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
            (std::uint32_t{p[3]} << 24);
        return true;
    }
    bool read_uint64(std::uint64_t& v) {
        const std::uint8_t* p = take_fixed<8>();
        if (p == nullptr) return false;
        std::uint64_t result = 0;
        for (int i = 7; i >= 0; --i) result = (result << 8) | p[i];
        v = result;
        return true;
    }
    bool read_int16(std::int16_t& v) {
        std::uint16_t u = 0;
        if (!read_uint16(u)) return false;
        v = static_cast<std::int16_t>(u);
        return true;
    }
    bool read_int32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!read_uint32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool read_int64(std::int64_t& v) {
        std::uint64_t u = 0;
        if (!read_uint64(u)) return false;
        v = static_cast<std::int64_t>(u);
        return true;
    }
    bool read_double(double& v) {
        std::uint64_t u = 0;
        if (!read_uint64(u)) return false;
        v = std::bit_cast<double>(u);
        return true;
    }
    bool read_bytes(void* out, std::size_t size);
    bool read_string(std::string& s);
    bool skip(std::size_t size);

    // True when `count` items of at least `min_item_size` bytes each can still
    // follow; marks the input failed otherwise. Used before reserving room for
    // a counted list read from outside input.
    bool can_hold(std::uint64_t count, std::size_t min_item_size);

    std::size_t remaining() const { return failed_ ? 0 : size_ - pos_; }
    // The next of the remaining() bytes, for a reader that decodes several at
    // a time; it then passes over those it took with advance().
    const std::uint8_t* unread() const { return data_ + pos_; }
    // False, and the input failed, when fewer than `n` bytes remain.
    bool advance(std::size_t n) {
        if (n > remaining()) {
            failed_ = true;
            return false;
        }
        pos_ += n;
        return true;
    }
    std::size_t position() const { return pos_; }
    bool at_end() const { return pos_ == size_; }
    bool failed() const { return failed_; }
    void fail() { failed_ = true; }

private:
    bool take(std::size_t n, const std::uint8_t*& p);
    // The next `n` bytes, or null (the input then failed) when fewer remain
    // or the input failed before. Only the refusal leaves the header.
    template <std::size_t n>
    const std::uint8_t* take_fixed() {
        if (failed_ || n > size_ - pos_) return refuse_fixed();
        const std::uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    const std::uint8_t* refuse_fixed();

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace opf
