#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumok {

// Where Hamlib's daemons listen unless told otherwise.
inline constexpr std::uint16_t kRigctldDefaultPort = 4532;
inline constexpr std::uint16_t kRotctldDefaultPort = 4533;

// Where a rigctld or rotctld listens.
struct HamlibAddress {
    std::string host;
    std::uint16_t port = 0;
    friend bool operator==(const HamlibAddress&, const HamlibAddress&) = default;
};

// "HOST", "HOST:PORT" or "[IPV6]:PORT"; a missing port is defaultPort. Nothing for an empty host, a host with
// blanks or slashes, or a port that is not 1 to 65535.
std::optional<HamlibAddress> HamlibAddressOf(std::string_view text, std::uint16_t defaultPort);

// A host name or numeric address (IPv6 without brackets) as the settings keep it.
bool IsHamlibHost(std::string_view host);

// The port as the settings keep it: 1 to 65535, else nothing.
std::optional<std::uint16_t> HamlibPort(std::int64_t value);

// "HOST:PORT", brackets around an IPv6 host.
std::string HamlibAddressText(const HamlibAddress& address);

}  // namespace lumok
