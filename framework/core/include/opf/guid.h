#pragma once
// A 16-byte GUID in its memory layout: uint32 Data1, uint16 Data2, uint16
// Data3, 8 bytes Data4. Binary files store it little-endian in that order.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace opf {

struct guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend bool operator==(const guid&, const guid&) = default;
    friend auto operator<=>(const guid&, const guid&) = default;

    bool is_null() const { return *this == guid{}; }

    // A new random (version 4) GUID.
    static guid generate();

    // Registry form: braces, 8-4-4-4-12 upper-case hexadecimal digits (38 characters).
    std::string to_string() const;
    // Parses the registry form (hex digits of either case); nothing else.
    static std::optional<guid> parse(std::string_view text);

    // The 16 bytes as stored in files (Data1..Data3 little-endian).
    std::array<std::uint8_t, 16> to_bytes() const;
    static guid from_bytes(const std::array<std::uint8_t, 16>& bytes);
};

}  // namespace opf
