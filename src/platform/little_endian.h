#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace lumok::platform {

template <std::size_t Size>
struct UnsignedOfSize;
template <>
struct UnsignedOfSize<1> {
    using Type = std::uint8_t;
};
template <>
struct UnsignedOfSize<2> {
    using Type = std::uint16_t;
};
template <>
struct UnsignedOfSize<4> {
    using Type = std::uint32_t;
};
template <>
struct UnsignedOfSize<8> {
    using Type = std::uint64_t;
};

// The files and values the device wrote hold its little-endian bytes (doubles as IEEE 754
// binary64), whatever the byte order of the machine that reads them.
template <typename T>
void PutLittleEndian(T value, std::span<std::byte, sizeof(T)> bytes) {
    const auto bits = std::bit_cast<typename UnsignedOfSize<sizeof(T)>::Type>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<std::byte>((bits >> (8 * i)) & 0xFF);
    }
}

template <typename T>
T GetLittleEndian(std::span<const std::byte, sizeof(T)> bytes) {
    typename UnsignedOfSize<sizeof(T)>::Type bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bits |= static_cast<decltype(bits)>(static_cast<decltype(bits)>(bytes[i]) << (8 * i));
    }
    return std::bit_cast<T>(bits);
}

}  // namespace lumok::platform
