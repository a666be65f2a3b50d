#include "nbx/binary_blob.h"

#include <cstring>
#include <utility>

namespace nbx {

NBXBinary::NBXBinary(std::int32_t length, const void* source) { setData(source, length); }

NBXBinary::NBXBinary(const NBXBinary& other) { setData(other.data(), other.len()); }

NBXBinary& NBXBinary::operator=(const NBXBinary& other) {
    if (this != &other) setData(other.data(), other.len());
    return *this;
}

NBXBinary::NBXBinary(NBXBinary&& other) noexcept
    : bytes_(std::move(other.bytes_)), length_(std::exchange(other.length_, 0)) {}

NBXBinary& NBXBinary::operator=(NBXBinary&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    length_ = std::exchange(other.length_, 0);
    return *this;
}

void NBXBinary::setLen(std::int32_t length) { setData(nullptr, length); }

void NBXBinary::setData(const void* source, std::int32_t length) {
    if (length <= 0) {
        bytes_.reset();
        length_ = 0;
        return;
    }
    // Value-initialised: zero bytes where there is no source.
    auto bytes = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(length));
    if (source != nullptr) std::memcpy(bytes.get(), source, static_cast<std::size_t>(length));
    bytes_ = std::move(bytes);
    length_ = length;
}

bool NBXBinary::operator==(const NBXBinary& other) const {
    return length_ == other.length_ && (length_ == 0 || std::memcmp(data(), other.data(), length_) == 0);
}

}  // namespace nbx
