#pragma once
// Datatype 12 "Binary": a blob of bytes (a diagram image, say), copied deeply.

#include <cstdint>
#include <memory>

namespace nbx {

class NBXBinary {
public:
    // The empty blob: length 0, no bytes.
    NBXBinary() = default;
    // A copy of `length` bytes from `source`; a null source gives that many
    // zero bytes, a length of 0 or less the empty blob.
    NBXBinary(std::int32_t length, const void* source);
    NBXBinary(const NBXBinary& other);
    NBXBinary& operator=(const NBXBinary& other);
    NBXBinary(NBXBinary&& other) noexcept;
    NBXBinary& operator=(NBXBinary&& other) noexcept;
    ~NBXBinary() = default;

    // Replaces the bytes by `length` zero bytes (none for 0 or less).
    void setLen(std::int32_t length);
    // Replaces the bytes by a copy of `length` bytes from `source`, as the
    // constructor does.
    void setData(const void* source, std::int32_t length);

    std::int32_t len() const { return length_; }
    // The first byte; null for the empty blob.
    const void* data() const { return bytes_.get(); }
    void* data() { return bytes_.get(); }

    // Equal lengths and identical bytes.
    bool operator==(const NBXBinary& other) const;
    bool operator!=(const NBXBinary& other) const { return !(*this == other); }

private:
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::int32_t length_ = 0;
};

}  // namespace nbx
