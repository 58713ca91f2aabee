// The settings store's values as another program may have left them: any bytes, of any length,
// under every value name. Loading keeps every number finite and every text readable.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "app/session/tracking_state.h"
#include "fuzz_folder.h"
#include "fuzz_input.h"
#include "platform/registry.h"
#include "sky/observer.h"

namespace {

// The session the runs share, as the window's program holds one.
lumok::Session& TheSession() {
    static lumok::Session session;
    return session;
}

}  // namespace

namespace {

using namespace lumok;

// Each value name with its own byte count.
struct StoredValue {
    std::string_view name;
    std::size_t bytes;
};
constexpr StoredValue kStoredValues[] = {
    {"Lat", 8},
    {"Lon", 8},
    {"Alt", 8},
    {"City", 4},
    {"GPSPort", 4},
    {"GPSSpeed", 4},
    {"GPSCompass", 4},
    {"SNtoNS", 4},
    {"Stars_Mag", 2},
    {"SatPredictMag", 4},
    {"SatPredictVisible", 4},
    {"flag_refraction", 4},
    {"uplink", 8},
    {"downlink", 8},
    {"flares", 4},
    {"s4_s8", 4},
    {"Flag_planets", 1},
    {"Flag_colors", 4},
    {"Sat_Display", 4},
    {"Last_Open", 520},
};

platform::RegistryKey OpenLumokKey() {
    platform::RegistryKey software;
    platform::RegistryKey lumok;
    if (!platform::OpenRegistryKey(platform::CurrentUserKey(), "Software", platform::RegistryAccess::write, software) ||
        !platform::OpenRegistryKey(software, "Lumok", platform::RegistryAccess::write, lumok)) {
        std::abort();
    }
    return lumok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::InstallRegistryFile(fuzz::ProgramFolder() / "registry.sqlite3");
    EnsureSettingsKey();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    {
        const platform::RegistryKey key = OpenLumokKey();
        platform::BeginRegistryGroup(key);
        for (const StoredValue& value : kStoredValues) {
            // Mostly the value's own byte count, sometimes another.
            const std::uint8_t choice = input.TakeByte();
            const std::size_t length = choice < 200 ? value.bytes : choice % (value.bytes + 2);
            std::vector<std::byte> bytes(length);
            for (std::byte& byte : bytes) {
                byte = std::byte{input.TakeByte()};
            }
            platform::WriteBinaryValue(key, value.name, bytes);
        }
        platform::CommitRegistryGroup(key);
    }
    TheSession().settings = Settings{};
    TheSession().observer.latitude = kDefaultObserverLatitude;
    TheSession().observer.longitude = kDefaultObserverLongitude;
    TheSession().observer.altitude = kDefaultObserverAltitude;
    LoadSettings(TheSession());  // its answer is the stored "City", whatever that holds
    LastOpenPath(TheSession().settings);
    for (const double number :
         {TheSession().observer.latitude, TheSession().observer.longitude, TheSession().observer.altitude,
          TheSession().settings.uplink, TheSession().settings.downlink}) {
        if (!std::isfinite(number)) {
            std::abort();
        }
    }
    return 0;
}
