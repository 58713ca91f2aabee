#include "gps/gpsd_address.h"

#include <charconv>

namespace lumok {
namespace {

constexpr std::string_view kScheme = "gpsd://";

std::optional<std::uint16_t> PortNumber(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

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
    std::string_view host = rest;
    std::string_view port;
    const bool bracketed = rest.substr(0, 1) == "[";
    if (bracketed) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            return std::nullopt;
        }
        port = after.empty() ? std::string_view() : after.substr(1);
        if (!after.empty() && port.empty()) {
            return std::nullopt;
        }
    } else if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        if (port.empty()) {
            return std::nullopt;
        }
    }
    if (host.empty() || host.find_first_of(bracketed ? " \t/[]" : " \t/:[]") != std::string_view::npos) {
        return std::nullopt;
    }
    GpsdAddress address{std::string(host), kGpsdDefaultPort};
    if (!port.empty()) {
        const std::optional<std::uint16_t> number = PortNumber(port);
        if (!number) {
            return std::nullopt;
        }
        address.port = *number;
    }
    return address;
}

}  // namespace lumok
