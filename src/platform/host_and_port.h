#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumok::platform {

// A network address as people write it.
struct HostAndPort {
    std::string host;                     // an IPv6 address without its brackets
    std::optional<std::uint16_t> port{};  // none when the text gives none
};

// "HOST", "HOST:PORT", "[IPV6]" or "[IPV6]:PORT". Nothing for an empty host, a host with blanks, slashes or
// brackets (or a colon outside brackets), or a port that is not 1 to 65535 (an empty one after the colon too).
std::optional<HostAndPort> ParseHostAndPort(std::string_view text);

// A host name or numeric address, an IPv6 address written without brackets.
bool IsHostName(std::string_view host);

// The port 1 to 65535, else nothing.
std::optional<std::uint16_t> PortNumber(std::int64_t value);

}  // namespace lumok::platform
