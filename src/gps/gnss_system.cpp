#include "gps/gnss_system.h"

#include <array>

namespace lumok {
namespace {

struct TalkerSystem {
    std::string_view talker;
    GnssSystem system;
};

constexpr std::array<TalkerSystem, 9> kTalkers{{
    {"GP", GnssSystem::gps},
    {"GL", GnssSystem::glonass},
    {"GA", GnssSystem::galileo},
    {"GB", GnssSystem::beidou},
    {"BD", GnssSystem::beidou},
    {"GQ", GnssSystem::qzss},
    {"GI", GnssSystem::navic},
    {"GN", GnssSystem::unknown},
    {"PQ", GnssSystem::unknown},
}};

}  // namespace

std::optional<GnssSystem> SystemOfTalker(std::string_view talker) {
    for (const TalkerSystem& entry : kTalkers) {
        if (entry.talker == talker) {
            return entry.system;
        }
    }
    return std::nullopt;
}

GnssSystem SystemOfIdentifier(int identifier) {
    if (identifier < static_cast<int>(GnssSystem::gps) || identifier > static_cast<int>(GnssSystem::navic)) {
        return GnssSystem::unknown;
    }
    return static_cast<GnssSystem>(identifier);
}

}  // namespace lumok
