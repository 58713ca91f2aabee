#include "gps/gpsd_address.h"

#include "platform/host_and_port.h"

namespace lumok {
namespace {

constexpr std::string_view kScheme = "gpsd://";

}  // namespace

std::optional<GpsdAddress> GpsdAddressOf(std::string_view device) {
    if (device == "gpsd") {
        return GpsdAddress{"localhost", kGpsdDefaultPort};
    }
    if (device.substr(0, kScheme.size()) != kScheme) {
        return std::nullopt;
    }
    std::string_view rest = device.substr(kScheme.size());
    if (!rest.empty() && rest.back() == '/') {
        rest.remove_suffix(1);
    }
    const std::optional<platform::HostAndPort> address = platform::ParseHostAndPort(rest);
    if (!address) {
        return std::nullopt;
    }
    return GpsdAddress{address->host, address->port.value_or(kGpsdDefaultPort)};
}

}  // namespace lumok
