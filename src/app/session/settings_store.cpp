// Sections:
//   The stored values' names
//   Reading and writing one value
//   The settings key and saving a group
//   Loading and saving the settings
//   The window placement
//   The panes' views
//   The store itself

#include "app/session/settings_store.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/session/settings.h"
#include "orbit/front_end.h"
#include "platform/little_endian.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "radio/hamlib_address.h"
#include "radio/rotator_kind.h"

namespace lumok {
namespace {

using platform::GetLittleEndian;
using platform::PutLittleEndian;
using platform::RegistryAccess;
using platform::RegistryKey;

// Section: The stored values' names

constexpr std::string_view kSoftwareKey = "Software";
// The key is opened beneath kSoftwareKey, in two steps; see OpenSettingsKey.
constexpr std::string_view kLumokKey = "Lumok";

// Loading and saving share these constants. A value stored under an earlier spelling would read as
// missing after a rename, and its field would silently keep what it held.
constexpr std::string_view kLat = "Lat";
constexpr std::string_view kLon = "Lon";
constexpr std::string_view kAlt = "Alt";
constexpr std::string_view kCity = "City";
constexpr std::string_view kGpsPort = "GPSPort";
constexpr std::string_view kGpsSpeed = "GPSSpeed";
constexpr std::string_view kGpsCompass = "GPSCompass";
constexpr std::string_view kGpsTrack = "GPSTrack";
constexpr std::string_view kSnToNs = "SNtoNS";
constexpr std::string_view kStarsMag = "Stars_Mag";
constexpr std::string_view kSatPredictMag = "SatPredictMag";
constexpr std::string_view kSatPredictVisible = "SatPredictVisible";
constexpr std::string_view kFlagRefraction = "flag_refraction";
constexpr std::string_view kUplink = "uplink";
constexpr std::string_view kDownlink = "downlink";
constexpr std::string_view kFlares = "flares";
constexpr std::string_view kS4S8 = "s4_s8";
constexpr std::string_view kFlagPlanets = "Flag_planets";
constexpr std::string_view kFlagColors = "Flag_colors";
constexpr std::string_view kSatDisplay = "Sat_Display";
constexpr std::string_view kLastOpen = "Last_Open";
constexpr std::string_view kElementService = "Elements_Service";
constexpr std::string_view kHomePage = "Home_Page";
constexpr std::string_view kRigOn = "Rig_On";
constexpr std::string_view kRigHost = "Rig_Host";
constexpr std::string_view kRigPort = "Rig_Port";
constexpr std::string_view kRigSplit = "Rig_Split";
constexpr std::string_view kRigStep = "Rig_Step";
constexpr std::string_view kRotOn = "Rot_On";
constexpr std::string_view kRotHost = "Rot_Host";
constexpr std::string_view kRotPort = "Rot_Port";
constexpr std::string_view kRotStep = "Rot_Step";
constexpr std::string_view kRotMinElevation = "Rot_Min_Elv";
constexpr std::string_view kParkAzimuth = "Park_Azm";
constexpr std::string_view kParkElevation = "Park_Elv";
constexpr std::string_view kRotAzRange = "Rot_Az_Range";
constexpr std::string_view kRotElRange = "Rot_El_Range";
constexpr std::string_view kRotSpeed = "Rot_Speed";
constexpr std::string_view kRotPreposition = "Rot_Prepos";
constexpr std::string_view kWindowPlacement = "Window_Placement";
// Left, top, width, height and the maximised mark. Both directions size their buffers from this
// count, 5 * 4 = 20 bytes, and a stored value of another length is not read.
constexpr std::size_t kPlacementValues = 5;
constexpr std::string_view kPaneViews = "Pane_Views";

constexpr std::string_view kSetAsideFormat =
    "The settings could not be read. The damaged file was kept as {}. Lumok starts with default settings.";
// The file's path fills the first pair of braces and the failure's reason the second.
constexpr std::string_view kRefusedSaveFormat = "The settings could not be saved to {}: {}.";

// Section: Reading and writing one value

// A stored value is taken only with its own byte count, and a non-finite number not at all
// (no field of the settings can mean NaN or infinity).
template <typename T>
std::optional<T> ReadStored(const RegistryKey& key, std::string_view name) {
    std::array<std::byte, sizeof(T)> bytes{};
    // A missing value and one of the wrong length end the same way, so callers cannot tell them
    // apart and need not.
    if (!platform::ReadBinaryValue(key, name, bytes)) {
        return std::nullopt;
    }
    const T value = GetLittleEndian<T>(bytes);
    // Decided at compile time, so the finiteness test is built for floating-point types alone and
    // integers pass through as they are.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

// The field's own type decides how many bytes are expected. Changing a field from 32 to 16 bits
// therefore makes the values already stored unreadable, and the field keeps its earlier content.
template <typename T>
void ReadValue(const RegistryKey& key, std::string_view name, T& field) {
    if (const std::optional<T> stored = ReadStored<T>(key, name)) {
        field = *stored;
    }
}

// T is deduced from the argument, so the argument's type sets the stored width. It must be the
// type that the matching read uses, or the next load will skip the value.
template <typename T>
void WriteValue(const RegistryKey& key, std::string_view name, T field) {
    std::array<std::byte, sizeof(T)> bytes{};
    PutLittleEndian(field, std::span<std::byte, sizeof(T)>(bytes));
    platform::WriteBinaryValue(key, name, bytes);
}

// A switch is stored as the number 0 or 1, of the width Stored. Another number (left by another tool) reads
// as the switch's users have always read it: some took anything but 0 as on, the others only 1.
enum class SwitchOn : std::uint8_t { unlessZero, onlyAtOne };

// Stored must have the width the switch was written with. The rule matters only for numbers other
// than 0 and 1: a stored 2 turns an unlessZero switch on and an onlyAtOne switch off. A missing
// value leaves the switch alone.
template <typename Stored>
void ReadSwitch(const RegistryKey& key, std::string_view name, SwitchOn on, bool& field) {
    if (const std::optional<Stored> stored = ReadStored<Stored>(key, name)) {
        field = on == SwitchOn::unlessZero ? *stored != 0 : *stored == 1;
    }
}

template <typename Stored>
void WriteSwitch(const RegistryKey& key, std::string_view name, bool field) {
    // The cast keeps the width right: without it the conditional yields an int, and a one-byte
    // switch would be written at int's width and then refused on reading.
    WriteValue(key, name, static_cast<Stored>(field ? 1 : 0));
}

// "s4_s8": only 1 selects SGP8/SDP8.
void ReadModelFamily(const RegistryKey& key, ModelFamily& field) {
    // Every other number, such as 0 or 7, selects SGP4, while a missing value keeps the field.
    // Saving writes the enumerator's number, so the round trip depends on sgp8 being numbered 1.
    if (const std::optional<std::int32_t> stored = ReadStored<std::int32_t>(key, kS4S8)) {
        field = *stored == 1 ? ModelFamily::sgp8 : ModelFamily::sgp4;
    }
}

// A rotator's range is stored as its kind's number; a number that is none of the kinds reads as the default.
template <typename Range>
void ReadRange(const RegistryKey& key, std::string_view name, std::optional<Range> (*fromNumber)(std::int32_t),
               Range fallback, Range& field) {
    // There are three outcomes: no stored value leaves the field, a known number sets it, and an
    // unknown number replaces it with the fallback instead of keeping what was there.
    if (const std::optional<std::int32_t> stored = ReadStored<std::int32_t>(key, name)) {
        field = fromNumber(*stored).value_or(fallback);
    }
}

// The model family and the ranges are stored as their enumerators' numbers, 4 bytes.
template <typename Enumeration>
void WriteNumberOf(const RegistryKey& key, std::string_view name, Enumeration value) {
    // The cast fixes the width at four bytes whatever type underlies the enumeration, because
    // ReadRange and ReadModelFamily ask for exactly that.
    WriteValue(key, name, static_cast<std::int32_t>(value));
}

// "Last_Open" is the whole buffer, 260 units of two bytes, whatever follows the terminator.
using LastOpenBytes = std::array<std::byte, kLastOpenUnits * sizeof(char16_t)>;

// The bytes land in a local buffer first, so a missing or wrongly sized value leaves the whole of
// the old file name in place, never a mixture of the two.
void ReadLastOpen(const RegistryKey& key, Settings& userSettings) {
    LastOpenBytes bytes{};
    if (!platform::ReadBinaryValue(key, kLastOpen, bytes)) {
        return;
    }
    const std::span<const std::byte> stored(bytes);
    for (std::size_t i = 0; i < userSettings.lastOpen.size(); ++i) {
        // Unit i occupies bytes 2i and 2i + 1, so unit 3 comes from bytes 6 and 7.
        userSettings.lastOpen[i] = GetLittleEndian<char16_t>(stored.subspan(2 * i).first<2>());
    }
}

// Writes the full buffer and not just the text, since ReadLastOpen accepts only the full length.
void WriteLastOpen(const RegistryKey& key, const Settings& userSettings) {
    LastOpenBytes bytes{};
    const std::span<std::byte> out(bytes);
    for (std::size_t i = 0; i < userSettings.lastOpen.size(); ++i) {
        PutLittleEndian(userSettings.lastOpen[i], out.subspan(2 * i).first<2>());
    }
    platform::WriteBinaryValue(key, kLastOpen, bytes);
}

// An address is stored as its whole setting: its UTF-8 text, zero-padded.
using AddressBytes = std::array<std::byte, kAddressBytes>;

// Replaces the field only when the value has the full length and its text passes the given check.
// Otherwise the earlier address, such as the default, stays in use.
void ReadAddress(const RegistryKey& key, std::string_view name, bool (*valid)(std::string_view),
                 AddressSetting& field) {
    AddressBytes bytes{};
    if (!platform::ReadBinaryValue(key, name, bytes)) {
        return;
    }
    AddressSetting stored{};
    // The last byte is deliberately not copied. It stays zero from the initialisation, so the text
    // is terminated even if the stored bytes fill the whole value.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        stored[i] = static_cast<char>(bytes[i]);
    }
    // The check runs on the local copy, so a refused address never reaches the settings, even
    // briefly.
    if (valid(AddressText(stored))) {
        field = stored;
    }
}

// Copies the setting byte for byte, padding included. The field may not be longer than
// kAddressBytes, which sizes the buffer.
void WriteAddress(const RegistryKey& key, std::string_view name, const AddressSetting& field) {
    AddressBytes bytes{};
    for (std::size_t i = 0; i < field.size(); ++i) {
        bytes[i] = static_cast<std::byte>(field[i]);
    }
    platform::WriteBinaryValue(key, name, bytes);
}

// Section: The settings key and saving a group

struct SettingsKey {
    // Parent of the key below. OpenSettingsKey fills the pair and CloseSettingsKey closes it;
    // after a failed open the caller has nothing to close.
    RegistryKey software;
    RegistryKey lumok;
};

// Opens both levels or neither. It does not try to create a missing key; that is the job of
// EnsureSettingsKey, so until the key exists loads and saves fail here.
bool OpenSettingsKey(RegistryAccess access, SettingsKey& key) {
    if (!platform::OpenRegistryKey(platform::CurrentUserKey(), kSoftwareKey, access, key.software)) {
        return false;
    }
    if (!platform::OpenRegistryKey(key.software, kLumokKey, access, key.lumok)) {
        // The parent is already open at this point and the caller will not call CloseSettingsKey
        // after a failure, so it has to be closed here.
        platform::CloseRegistryKey(key.software);
        return false;
    }
    return true;
}

// Closes the child before its parent, the reverse of the opening order. Call it once for each
// successful OpenSettingsKey.
void CloseSettingsKey(SettingsKey& key) {
    platform::CloseRegistryKey(key.lumok);
    platform::CloseRegistryKey(key.software);
}

// Said once per run: every later save would fail for the same reason.
void ReportRefusedSave(bool& reported) {
    if (reported) {
        return;
    }
    // Set before any box is shown, so that another refused save arriving while the box is up stays
    // silent.
    reported = true;
    // A store that was set aside takes precedence: its message replaces the one about the refused
    // save, and the flag above is already used up, so the plain message does not follow later.
    if (ReportSetAsideStore()) {
        return;
    }
    const std::string path = platform::RegistryFile().string();
    const std::string reason = platform::LastRegistryFailure();
    platform::ShowMessageBox(fmt::format(kRefusedSaveFormat, path, reason), "", platform::MessageIcon::error);
}

// The group's writes reach the store together, or the save is refused.
template <typename WriteGroup>
bool Save(Session& session, WriteGroup writeGroup) {
    SettingsKey key;
    // Nothing has been written when this fails, and writeGroup is not called at all.
    if (!OpenSettingsKey(RegistryAccess::write, key)) {
        ReportRefusedSave(session.refusedSaveReported);
        return false;
    }
    platform::BeginRegistryGroup(key.lumok);
    // The callback runs here, before Save returns, which is why the callers' lambdas may capture
    // session members and local buffers by reference. The values it writes count only once the
    // commit below succeeds.
    writeGroup(key.lumok);
    const bool saved = platform::CommitRegistryGroup(key.lumok);
    // The key is closed on both outcomes, and before the report, so it is not held open while the
    // user reads a message box.
    CloseSettingsKey(key);
    if (!saved) {
        ReportRefusedSave(session.refusedSaveReported);
    }
    return saved;
}

}  // namespace

// Section: Loading and saving the settings

std::int32_t LoadSettings(Session& session) {
    // Each read below touches its own field and ignores failure, so one unusable value does not
    // stop the rest. Fields keep what the session held before, which is why defaults must be in
    // place before the call.
    SettingsKey key;
    if (!OpenSettingsKey(RegistryAccess::read, key)) {
        // Distinct from 0, which is returned when the store opened but holds no usable city.
        return -1;
    }
    Settings& userSettings = session.settings;
    Observer& site = session.observer;
    // The city is not kept in the session. It is handed back to the caller and comes in again as
    // the argument of SaveLocationSettings.
    std::int32_t city = 0;
    ReadValue(key.lumok, kLat, site.latitude);
    ReadValue(key.lumok, kLon, site.longitude);
    ReadValue(key.lumok, kAlt, site.altitude);
    ReadValue(key.lumok, kCity, city);
    ReadValue(key.lumok, kGpsPort, userSettings.gpsPort);
    ReadValue(key.lumok, kGpsSpeed, userSettings.gpsSpeed);
    // The rule is chosen per value and must not be made uniform: a stored 2 turns autoCompass on
    // here but trackGps off on the next line.
    ReadSwitch<std::int32_t>(key.lumok, kGpsCompass, SwitchOn::unlessZero, userSettings.autoCompass);
    ReadSwitch<std::int32_t>(key.lumok, kGpsTrack, SwitchOn::onlyAtOne, userSettings.trackGps);
    ReadSwitch<std::int32_t>(key.lumok, kSnToNs, SwitchOn::unlessZero, userSettings.swapNorthSouth);
    ReadValue(key.lumok, kStarsMag, userSettings.starsMag);
    ReadValue(key.lumok, kSatPredictMag, userSettings.satPredictMag);
    ReadSwitch<std::int32_t>(key.lumok, kSatPredictVisible, SwitchOn::onlyAtOne, userSettings.predictVisibleOnly);
    ReadSwitch<std::int32_t>(key.lumok, kFlagRefraction, SwitchOn::onlyAtOne, userSettings.applyRefraction);
    ReadValue(key.lumok, kUplink, userSettings.uplink);
    ReadValue(key.lumok, kDownlink, userSettings.downlink);
    ReadSwitch<std::int32_t>(key.lumok, kFlares, SwitchOn::onlyAtOne, userSettings.iridiumFlares);
    ReadModelFamily(key.lumok, userSettings.modelFamily);
    // The one switch stored in a single byte; the others take four. Reading it at four bytes would
    // make every saved value look missing.
    ReadSwitch<std::uint8_t>(key.lumok, kFlagPlanets, SwitchOn::unlessZero, userSettings.showPlanets);
    ReadSwitch<std::int32_t>(key.lumok, kFlagColors, SwitchOn::onlyAtOne, userSettings.lightReportColours);
    ReadValue(key.lumok, kSatDisplay, session.tracking.currentSatellite);
    ReadLastOpen(key.lumok, userSettings);
    // The two download addresses have different checks: this one must pass as a service template,
    // the home page as a web address.
    ReadAddress(key.lumok, kElementService, IsServiceTemplate, userSettings.elementService);
    ReadAddress(key.lumok, kHomePage, IsWebAddress, userSettings.homePage);
    ReadSwitch<std::int32_t>(key.lumok, kRigOn, SwitchOn::onlyAtOne, userSettings.rigEnabled);
    ReadAddress(key.lumok, kRigHost, IsHamlibHost, userSettings.rigHost);
    ReadValue(key.lumok, kRigPort, userSettings.rigPort);
    ReadSwitch<std::int32_t>(key.lumok, kRigSplit, SwitchOn::onlyAtOne, userSettings.splitUplink);
    ReadValue(key.lumok, kRigStep, userSettings.rigStep);
    ReadSwitch<std::int32_t>(key.lumok, kRotOn, SwitchOn::onlyAtOne, userSettings.rotatorEnabled);
    ReadAddress(key.lumok, kRotHost, IsHamlibHost, userSettings.rotHost);
    ReadValue(key.lumok, kRotPort, userSettings.rotPort);
    ReadValue(key.lumok, kRotStep, userSettings.rotStep);
    ReadValue(key.lumok, kRotMinElevation, userSettings.rotMinElevation);
    ReadValue(key.lumok, kParkAzimuth, userSettings.parkAzimuth);
    ReadValue(key.lumok, kParkElevation, userSettings.parkElevation);
    // The fallback comes from kDefaultSettings and not from the field, so an unknown number gives
    // the default range even if the session held another one.
    ReadRange(key.lumok, kRotAzRange, AzimuthRangeFromNumber, kDefaultSettings.rotatorAzimuthRange,
              userSettings.rotatorAzimuthRange);
    ReadRange(key.lumok, kRotElRange, ElevationRangeFromNumber, kDefaultSettings.rotatorElevationRange,
              userSettings.rotatorElevationRange);
    ReadValue(key.lumok, kRotSpeed, userSettings.rotSpeed);
    ReadValue(key.lumok, kRotPreposition, userSettings.rotPreposition);
    CloseSettingsKey(key);
    return city;
}

// Lets a caller learn the city without disturbing the session, whose settings LoadSettings would
// overwrite.
std::int32_t LoadStoredCity() {
    SettingsKey key;
    if (!OpenSettingsKey(RegistryAccess::read, key)) {
        return -1;
    }
    // Zero is what remains when the value is missing or has the wrong length.
    std::int32_t city = 0;
    ReadValue(key.lumok, kCity, city);
    CloseSettingsKey(key);
    return city;
}

bool SaveDisplaySettings(Session& session) {
    // The captured references name members of the session, which outlives the call. The names and
    // widths written must match those in LoadSettings.
    return Save(session, [&userSettings = session.settings, &tracking = session.tracking](const RegistryKey& key) {
        WriteSwitch<std::int32_t>(key, kSnToNs, userSettings.swapNorthSouth);
        WriteValue(key, kStarsMag, userSettings.starsMag);
        WriteValue(key, kSatPredictMag, userSettings.satPredictMag);
        WriteSwitch<std::int32_t>(key, kSatPredictVisible, userSettings.predictVisibleOnly);
        WriteSwitch<std::int32_t>(key, kFlagRefraction, userSettings.applyRefraction);
        WriteValue(key, kUplink, userSettings.uplink);
        WriteValue(key, kDownlink, userSettings.downlink);
        WriteSwitch<std::int32_t>(key, kFlares, userSettings.iridiumFlares);
        WriteNumberOf(key, kS4S8, userSettings.modelFamily);
        WriteSwitch<std::uint8_t>(key, kFlagPlanets, userSettings.showPlanets);
        WriteSwitch<std::int32_t>(key, kFlagColors, userSettings.lightReportColours);
        // The current satellite belongs to two groups, this one and SaveLastFileSettings, so
        // whichever is saved last decides what the next load finds.
        WriteValue(key, kSatDisplay, tracking.currentSatellite);
    });
}

bool SaveLocationSettings(Session& session, std::int32_t cityIndex) {
    // City and coordinates go in one group, so a save that fails cannot leave a new city beside
    // the old latitude and longitude.
    return Save(session, [cityIndex, &site = session.observer](const RegistryKey& key) {
        WriteValue(key, kCity, cityIndex);
        WriteValue(key, kLat, site.latitude);
        WriteValue(key, kLon, site.longitude);
        WriteValue(key, kAlt, site.altitude);
    });
}

bool SaveLastFileSettings(Session& session) {
    // The satellite is an index into the loaded catalogue and means little without its file.
    // Writing both in one group keeps the index from being paired with another file's name.
    return Save(session, [&session](const RegistryKey& key) {
        WriteLastOpen(key, session.settings);
        WriteValue(key, kSatDisplay, session.tracking.currentSatellite);
    });
}

// Port, speed and the two switches are committed together, so a new port is not stored with an old
// speed.
bool SaveGpsSettings(Session& session) {
    return Save(session, [&userSettings = session.settings](const RegistryKey& key) {
        WriteValue(key, kGpsPort, userSettings.gpsPort);
        WriteValue(key, kGpsSpeed, userSettings.gpsSpeed);
        WriteSwitch<std::int32_t>(key, kGpsCompass, userSettings.autoCompass);
        WriteSwitch<std::int32_t>(key, kGpsTrack, userSettings.trackGps);
    });
}

bool SaveDownloadSettings(Session& session) {
    // The text is written as it stands. The checks are on the reading side, where ReadAddress
    // ignores an address that does not pass.
    return Save(session, [&userSettings = session.settings](const RegistryKey& key) {
        WriteAddress(key, kElementService, userSettings.elementService);
        WriteAddress(key, kHomePage, userSettings.homePage);
    });
}

bool SaveRadioSettings(Session& session) {
    // Radio and rotator form a single group, so a failure on either side's values keeps both sides
    // as they were stored.
    return Save(session, [&userSettings = session.settings](const RegistryKey& key) {
        WriteSwitch<std::int32_t>(key, kRigOn, userSettings.rigEnabled);
        WriteAddress(key, kRigHost, userSettings.rigHost);
        WriteValue(key, kRigPort, userSettings.rigPort);
        WriteSwitch<std::int32_t>(key, kRigSplit, userSettings.splitUplink);
        WriteValue(key, kRigStep, userSettings.rigStep);
        WriteSwitch<std::int32_t>(key, kRotOn, userSettings.rotatorEnabled);
        WriteAddress(key, kRotHost, userSettings.rotHost);
        WriteValue(key, kRotPort, userSettings.rotPort);
        WriteValue(key, kRotStep, userSettings.rotStep);
        WriteValue(key, kRotMinElevation, userSettings.rotMinElevation);
        WriteValue(key, kParkAzimuth, userSettings.parkAzimuth);
        WriteValue(key, kParkElevation, userSettings.parkElevation);
        // The ranges need WriteNumberOf, not WriteValue, so that they are stored as four-byte
        // numbers, the only form ReadRange takes.
        WriteNumberOf(key, kRotAzRange, userSettings.rotatorAzimuthRange);
        WriteNumberOf(key, kRotElRange, userSettings.rotatorElevationRange);
        WriteValue(key, kRotSpeed, userSettings.rotSpeed);
        WriteValue(key, kRotPreposition, userSettings.rotPreposition);
    });
}

// Section: The window placement

std::optional<platform::WindowPlacement> LoadWindowPlacement() {
    SettingsKey key;
    if (!OpenSettingsKey(RegistryAccess::read, key)) {
        return std::nullopt;
    }
    // Exactly 20 bytes, five values of four bytes each; a shorter or longer value is treated as no
    // placement.
    std::array<std::byte, kPlacementValues * sizeof(std::int32_t)> bytes{};
    const bool read = platform::ReadBinaryValue(key.lumok, kWindowPlacement, bytes);
    // Closed before the result is examined, so that the early returns below need no clean-up.
    CloseSettingsKey(key);
    if (!read) {
        return std::nullopt;
    }
    std::array<std::int32_t, kPlacementValues> values{};
    const std::span<const std::byte> stored(bytes);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] =
            GetLittleEndian<std::int32_t>(stored.subspan(i * sizeof(std::int32_t)).first<sizeof(std::int32_t)>());
    }
    // The order is the stored layout and must agree with the array built in SaveWindowPlacement.
    const auto [left, top, width, height, maximised] = values;
    // Sizes beyond any screen are refused with the empty ones, so that the right edge cannot overflow.
    constexpr std::int32_t kLargestSide = 1 << 16;
    // Negative positions are allowed, since a monitor may lie left of or above the primary one.
    // With these bounds the largest right edge is 65536 + 65536 = 131072, far inside 32 bits,
    // whereas an unchecked left of 2147483647 would overflow with a width of 1.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        (maximised != 0 && maximised != 1) || left < -kLargestSide || left > kLargestSide || top < -kLargestSide ||
        top > kLargestSide) {
        return std::nullopt;
    }
    // Turns the stored size back into edges: left -200 with width 800 gives a right edge of 600.
    return platform::WindowPlacement{{left, top, left + width, top + height}, maximised == 1};
}

bool SaveWindowPlacement(Session& session, const platform::WindowPlacement& placement) {
    const platform::Rect& geometry = placement.geometry;
    // Stores a size in place of the right and bottom edges, so edges 100 and 900 become left 100
    // and width 800. An empty rectangle would be written but refused by the next load.
    const std::array<std::int32_t, kPlacementValues> values{geometry.left, geometry.top, geometry.right - geometry.left,
                                                            geometry.bottom - geometry.top,
                                                            placement.maximised ? 1 : 0};
    std::array<std::byte, kPlacementValues * sizeof(std::int32_t)> bytes{};
    const std::span<std::byte> out(bytes);
    for (std::size_t i = 0; i < values.size(); ++i) {
        PutLittleEndian(values[i], out.subspan(i * sizeof(std::int32_t)).first<sizeof(std::int32_t)>());
    }
    // The bytes are complete before the store is opened, so the callback has a single value to
    // write. Capturing the local buffer by reference is sound because Save runs the callback
    // before it returns.
    return Save(session,
                [&bytes](const RegistryKey& key) { platform::WriteBinaryValue(key, kWindowPlacement, bytes); });
}

// Section: The panes' views

bool LoadPaneViews(PaneViews& panes) {
    // Either both panes change or neither does: whichever way this fails, the caller's panes keep
    // their views.
    SettingsKey key;
    if (!OpenSettingsKey(RegistryAccess::read, key)) {
        return false;
    }
    std::array<std::byte, 2 * sizeof(std::int16_t)> bytes{};
    const bool read = platform::ReadBinaryValue(key.lumok, kPaneViews, bytes);
    CloseSettingsKey(key);
    if (!read) {
        return false;
    }
    const std::span<const std::byte> stored(bytes);
    // ViewKind has a fixed 16-bit underlying type, so the cast is defined for any stored number,
    // even one that names no view. Judging the result is left to IsShowablePair.
    const auto left = static_cast<ViewKind>(GetLittleEndian<std::int16_t>(stored.first<sizeof(std::int16_t)>()));
    const auto right = static_cast<ViewKind>(GetLittleEndian<std::int16_t>(stored.last<sizeof(std::int16_t)>()));
    if (!IsShowablePair(left, right)) {
        return false;
    }
    // Assigned only after the pair as a whole has been accepted, because two views are judged
    // together and not one by one.
    panes.left = left;
    panes.right = right;
    return true;
}

bool SavePaneViews(Session& session) {
    std::array<std::byte, 2 * sizeof(std::int16_t)> bytes{};
    const std::span<std::byte> out(bytes);
    // The left view takes the first two bytes and the right one the last two: MapView (1) with
    // SkyView (2) is stored as 01 00 02 00.
    PutLittleEndian(static_cast<std::int16_t>(session.panes.left), out.first<sizeof(std::int16_t)>());
    PutLittleEndian(static_cast<std::int16_t>(session.panes.right), out.last<sizeof(std::int16_t)>());
    return Save(session, [&bytes](const RegistryKey& key) { platform::WriteBinaryValue(key, kPaneViews, bytes); });
}

// Section: The store itself

bool ReportSetAsideStore() {
    // No flag is kept here: saying it once rests on TakeSetAsideStore handing the path over a
    // single time. ReportRefusedSave may therefore have used the message up before start-up asks,
    // or the other way round.
    const std::optional<std::filesystem::path> aside = platform::TakeSetAsideStore();
    if (!aside) {
        return false;
    }
    platform::ShowMessageBox(fmt::format(kSetAsideFormat, aside->string()), "", platform::MessageIcon::error);
    return true;
}

// Prepares the key that OpenSettingsKey expects and keeps nothing open; each later load or save
// opens the keys again. Creation is tried only when opening for writing fails.
bool EnsureSettingsKey() {
    RegistryKey software;
    if (!platform::OpenRegistryKey(platform::CurrentUserKey(), kSoftwareKey, RegistryAccess::write, software)) {
        return false;
    }
    RegistryKey lumok;
    // A key that is there needs no write, which another program's lock would refuse.
    const bool created = platform::OpenRegistryKey(software, kLumokKey, RegistryAccess::write, lumok) ||
                         platform::CreateRegistryKey(software, kLumokKey, lumok);
    platform::CloseRegistryKey(lumok);
    platform::CloseRegistryKey(software);
    return created;
}

}  // namespace lumok
