#include "platform/host_and_port.h"

#include <charconv>

namespace lumok::platform {
namespace {

bool HasNoSeparators(std::string_view host, std::string_view refused) {
    return !host.empty() && host.find_first_of(refused) == std::string_view::npos;
}

std::optional<std::uint16_t> PortText(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return PortNumber(value);
}

}  // namespace

bool IsHostName(std::string_view host) { return HasNoSeparators(host, " \t/[]"); }

std::optional<std::uint16_t> PortNumber(std::int64_t value) {
    if (value < 1 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

std::optional<HostAndPort> ParseHostAndPort(std::string_view text) {
    std::string_view host = text;
    std::optional<std::string_view> port;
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
        if (!after.empty()) {
            port = after.substr(1);
        }
    } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (!HasNoSeparators(host, bracketed ? " \t/[]" : " \t/:[]")) {
        return std::nullopt;
    }
    HostAndPort address{std::string(host)};
    if (port) {
        address.port = PortText(*port);
        if (!address.port) {
            return std::nullopt;
        }
    }
    return address;
}

}  // namespace lumok::platform
