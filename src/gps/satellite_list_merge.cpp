#include "gps/satellite_list_merge.h"

#include "gps/gps_reading.h"

#include <algorithm>

namespace lumok {
namespace {

void EmptySlots(GpsReading& reading, std::size_t first) {
    for (std::size_t slot = first; slot < kGpsSlotCount; ++slot) {
        reading.prn[slot] = 0;
        reading.snr[slot] = 0;
        reading.azimuth[slot] = 0.0;
        reading.elevation[slot] = 0.0;
        reading.slotSystem[slot] = GnssSystem::unknown;
    }
}

// The talkers of the ended cycle stay (their counts go on counting until their next group); the others go.
void StartCycle(SatelliteListMerge& merge, GpsReading& reading) {
    EmptySlots(reading, merge.nextSlot);
    const auto kept = std::remove_if(merge.groups.begin(), merge.groups.begin() + merge.groupCount,
                                     [](const SatelliteListMerge::Group& group) { return !group.inThisCycle; });
    merge.groupCount = static_cast<std::size_t>(kept - merge.groups.begin());
    for (std::size_t index = 0; index < merge.groupCount; ++index) {
        merge.groups[index].inThisCycle = false;
    }
    merge.nextSlot = 0;
}

}  // namespace

GroupSlots TakeGsvGroupSlots(SatelliteListMerge& merge, std::string_view talkerLetters, char signal, int message,
                             int inView, GpsReading& reading) {
    std::array<char, 2> talker{};
    talkerLetters.copy(talker.data(), talker.size());
    const auto end = merge.groups.begin() + merge.groupCount;
    auto group = std::find_if(merge.groups.begin(), end,
                              [talker](const SatelliteListMerge::Group& entry) { return entry.talker == talker; });
    if (group != end && group->inThisCycle && group->signal != signal) {
        return {};
    }
    if (group != end && group->inThisCycle && message == 1) {
        StartCycle(merge, reading);
        group = std::find_if(merge.groups.begin(), merge.groups.begin() + merge.groupCount,
                             [talker](const SatelliteListMerge::Group& entry) { return entry.talker == talker; });
    }
    if (group == merge.groups.begin() + merge.groupCount) {
        if (merge.groupCount == merge.groups.size()) {
            return {};
        }
        group->talker = talker;
        ++merge.groupCount;
    }
    if (!group->inThisCycle) {
        // A group met first at a later message (its first was lost, or the stream began there) still takes
        // its place from here.
        group->inThisCycle = true;
        group->signal = signal;
        group->firstSlot = merge.nextSlot;
        group->slotCount = std::min(static_cast<std::size_t>(std::max(inView, 0)), kGpsSlotCount - merge.nextSlot);
        merge.nextSlot += group->slotCount;
    }
    group->inView = static_cast<std::int16_t>(inView);
    int sum = 0;
    for (std::size_t index = 0; index < merge.groupCount; ++index) {
        sum += merge.groups[index].inView;
    }
    reading.satellitesInView = static_cast<std::int16_t>(sum);
    return {group->firstSlot, group->slotCount};
}

std::size_t FirstGsaEntry(const SatelliteListMerge& merge, const GpsReading& reading, std::int32_t firstIdentifier,
                          GnssSystem system) {
    const auto& used = reading.satellitesUsed;
    bool repeated = false;
    for (std::size_t entry = 0; entry < kGpsSlotCount && firstIdentifier != 0; ++entry) {
        repeated = repeated || (used[entry] == firstIdentifier && SystemsMatch(reading.usedSystem[entry], system));
    }
    if (!merge.lastWasGsa || repeated) {
        return 0;
    }
    const auto last = std::find_if(used.rbegin(), used.rend(), [](std::int32_t entry) { return entry != 0; });
    return static_cast<std::size_t>(used.rend() - last);
}

}  // namespace lumok
