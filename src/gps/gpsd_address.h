#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumok {

inline constexpr std::uint16_t kGpsdDefaultPort = 2947;

// Where a gpsd listens, and the one receiver of gpsd's that is watched (its device path; empty for all).
struct GpsdAddress {
    std::string host;
    std::uint16_t port = kGpsdDefaultPort;
    std::string device;
};

// The gpsd a port's device names: "gpsd" (localhost, port 2947), "gpsd://HOST", "gpsd://HOST:PORT" or
// "gpsd://[IPV6]:PORT", each optionally followed by the path of one of gpsd's devices ("/dev/ttyACM0"). Nothing
// for a device path, for a gpsd address without a host or with a port that is not 1 to 65535, or for a device
// path with a control character.
std::optional<GpsdAddress> GpsdAddressOf(std::string_view device);

}  // namespace lumok
