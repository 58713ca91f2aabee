#include "gps/gpsd_address.h"

#include "platform/host_and_port.h"

#include <algorithm>
#include <cstddef>

namespace lumok {
namespace {

constexpr std::string_view kScheme = "gpsd://";

}  // namespace

std::optional<GpsdAddress> GpsdAddressOf(std::string_view device) {
    if (device == "gpsd") {
        return GpsdAddress{"localhost", kGpsdDefaultPort, {}};
    }
    if (device.substr(0, kScheme.size()) != kScheme) {
        return std::nullopt;
    }
    const std::string_view rest = device.substr(kScheme.size());
    // Host names and bracketed IPv6 addresses hold no slash: the first one begins the device's path.
    const std::size_t slash = std::min(rest.find('/'), rest.size());
    std::string_view path = rest.substr(slash);
    if (path == "/") {
        path = {};
    }
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    if (std::any_of(path.begin(), path.end(), isControl)) {
        return std::nullopt;
    }
    const std::optional<platform::HostAndPort> address = platform::ParseHostAndPort(rest.substr(0, slash));
    if (!address) {
        return std::nullopt;
    }
    return GpsdAddress{address->host, address->port.value_or(kGpsdDefaultPort), std::string(path)};
}

}  // namespace lumok
