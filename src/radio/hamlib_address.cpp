#include "radio/hamlib_address.h"

#include <charconv>

namespace lumok {
namespace {

bool IsHostName(std::string_view host, bool bracketed) {
    return !host.empty() && host.find_first_of(bracketed ? " \t/[]" : " \t/:[]") == std::string_view::npos;
}

}  // namespace

bool IsHamlibHost(std::string_view host) { return IsHostName(host, true); }

std::optional<std::uint16_t> HamlibPort(std::int64_t value) {
    if (value < 1 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

std::optional<HamlibAddress> HamlibAddressOf(std::string_view text, std::uint16_t defaultPort) {
    std::string_view host = text;
    std::string_view port;
    bool hasPort = false;
    const bool bracketed = text.starts_with('[');
    if (bracketed) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = text.substr(1, close - 1);
        const std::string_view after = text.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            return std::nullopt;
        }
        hasPort = !after.empty();
        port = hasPort ? after.substr(1) : std::string_view();
    } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        hasPort = true;
    }
    if (!IsHostName(host, bracketed)) {
        return std::nullopt;
    }
    HamlibAddress address{std::string(host), defaultPort};
    if (hasPort) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        const std::optional<std::uint16_t> number = HamlibPort(value);
        if (port.empty() || error != std::errc() || end != port.data() + port.size() || !number) {
            return std::nullopt;
        }
        address.port = *number;
    }
    return address;
}

std::string HamlibAddressText(const HamlibAddress& address) {
    const bool ipv6 = address.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

}  // namespace lumok
