#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumok {

// The satellite systems, numbered as NMEA 4.10 numbers them in GSA's system field. Since NMEA 4.10 each system
// numbers its satellites from 1, so a number names a satellite only together with its system.
enum class GnssSystem : std::uint8_t {
    unknown = 0,
    gps = 1,
    glonass = 2,
    galileo = 3,
    beidou = 4,
    qzss = 5,
    navic = 6,
};

// The system that a talker (the two letters after the "$") speaks for; nothing for a talker whose sentences
// are not decoded. "GP" GPS, "GL" GLONASS, "GA" Galileo, "GB" and "BD" BeiDou (the second as older receivers
// name it), "GQ" QZSS, "GI" NavIC; "GN" (several systems) and "PQ" (a Quectel receiver's BeiDou and QZSS
// together) speak for no single system: unknown.
std::optional<GnssSystem> SystemOfTalker(std::string_view talker);

// GSA's system field of NMEA 4.10: 1 to 6; unknown for anything else.
GnssSystem SystemOfIdentifier(int identifier);

// Whether two satellites' systems may be the same one: equal, or either of them unknown.
constexpr bool SystemsMatch(GnssSystem a, GnssSystem b) {
    return a == b || a == GnssSystem::unknown || b == GnssSystem::unknown;
}

}  // namespace lumok
