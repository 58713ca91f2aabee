#include "radio/hamlib_address.h"

#include "platform/host_and_port.h"

namespace lumok {

bool IsHamlibHost(std::string_view host) { return platform::IsHostName(host); }

std::optional<std::uint16_t> HamlibPort(std::int64_t value) { return platform::PortNumber(value); }

std::optional<HamlibAddress> HamlibAddressOf(std::string_view text, std::uint16_t defaultPort) {
    const std::optional<platform::HostAndPort> address = platform::ParseHostAndPort(text);
    if (!address) {
        return std::nullopt;
    }
    return HamlibAddress{address->host, address->port.value_or(defaultPort)};
}

std::string HamlibAddressText(const HamlibAddress& address) {
    const bool ipv6 = address.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

}  // namespace lumok
