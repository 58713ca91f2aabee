#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumok {

inline constexpr std::uint16_t kGpsdDefaultPort = 2947;

// Where a gpsd listens.
struct GpsdAddress {
    std::string host;
    std::uint16_t port = kGpsdDefaultPort;
};

// The gpsd a port's device names: "gpsd" (localhost, port 2947), "gpsd://HOST", "gpsd://HOST:PORT" or
// "gpsd://[IPV6]:PORT". Nothing for a device path, or for a gpsd address without a host or with a port that is
// not 1 to 65535.
std::optional<GpsdAddress> GpsdAddressOf(std::string_view device);

}  // namespace lumok
