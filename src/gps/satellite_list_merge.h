#pragma once

#include "gps/gnss_system.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumok {

struct GpsReading;

// A receiver that tracks several systems sends one satellites-in-view group per system (GPGSV, GLGSV, GAGSV,
// BDGSV, PQGSV, ...) and one GSA per system in each output cycle. This is what the decoder remembers between
// sentences so that the groups share the reading's 16 slots and the GSA sentences one used list:
// - a cycle ends where a talker's first GSV message comes again; each talker's group takes the slots after
//   the groups that came before it in the cycle, as many as its count in view, while slots remain;
// - a receiver of several signals (NMEA 4.10's signal identifier) sends a talker's group once per signal, with
//   the same satellites: only the group of the signal that came first in the cycle is used;
// - satellitesInView is the sum of the counts of the talkers seen in this cycle or the one before;
// - at a cycle's end the slots that it did not take are emptied;
// - GSA sentences that follow one another give one used list, unless one repeats a satellite already there
//   (the same number of a system that may be the same); the list counts every satellite it names, also those
//   past the 16 entries that hold them.
struct SatelliteListMerge {
    struct Group {
        std::array<char, 2> talker{};  // the two letters after the "$"
        char signal = 0;               // NMEA 4.10's signal identifier; 0 without one
        std::size_t firstSlot = 0;
        std::size_t slotCount = 0;
        std::int16_t inView = 0;
        bool inThisCycle = false;
    };
    std::array<Group, 9> groups{};  // one per talker, in order of arrival
    std::size_t groupCount = 0;
    std::size_t nextSlot = 0;    // the first slot that no group has taken in this cycle
    bool lastWasGsa = false;     // the sentence decoded before this one was a GSA
    std::int16_t usedCount = 0;  // the satellites that the GSA sentences of the current used list name
};

// The slots that message `message` of talker's group of the signal, whose count in view is inView, may write:
// slot firstSlot + i for the group's i-th satellite, i below slotCount (none for a further signal's group).
// Starts a new cycle where one ends (emptying the slots the ended cycle left) and sets the reading's
// satellitesInView.
struct GroupSlots {
    std::size_t firstSlot = 0;
    std::size_t slotCount = 0;
};
GroupSlots TakeGsvGroupSlots(SatelliteListMerge& merge, std::string_view talker, char signal, int message, int inView,
                             GpsReading& reading);

// Where a GSA sentence's identifiers begin in satellitesUsed: 0 (a fresh list, as from a single-system
// receiver) unless it follows another GSA and repeats none of the list's satellites, then the entry after
// the list's last one. firstIdentifier is the sentence's first non-empty identifier, 0 when there is none,
// and system the system its satellites belong to.
std::size_t FirstGsaEntry(const SatelliteListMerge& merge, const GpsReading& reading, std::int32_t firstIdentifier,
                          GnssSystem system);

}  // namespace lumok
