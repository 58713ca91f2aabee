/*
 * Checks how the settings are kept in the registry's SQLite file: what each save writes, what a
 * load takes back, and what happens when the store is missing, damaged, locked or not writable.
 * The fixture points the registry at a file in a temporary folder and restores the earlier one
 * afterwards. A typical test makes the key with EnsureSettingsKey, saves a group, clears the
 * memory with ResetMemory and loads; without the reset the values could come from the session.
 * Some tests write raw bytes through LumokKey, hold the store with a second connection, or run
 * another process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "orbit/front_end.h"
#include "platform/little_endian.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform_test_files.h"
#include "radio/rotator_kind.h"
#include "sky/observer.h"
#include "test_case_names.h"

namespace lumok {
namespace {

namespace fs = std::filesystem;
using platform::RegistryAccess;
using platform::RegistryKey;
using test::Bytes;
using test::FileBytes;
using test::WriteFile;

// Every stored value with its byte count.
struct StoredValue {
    const char* name;
    std::size_t bytes;
};
// The sizes are the stored widths, and StoredNames looks for these names alone: the radio, window
// and pane values are not among them. Last_Open is 260 UTF-16 units of two bytes each.
constexpr std::array<StoredValue, 21> kStoredValues = {{
    {"Lat", 8},
    {"Lon", 8},
    {"Alt", 8},
    {"City", 4},
    {"GPSPort", 4},
    {"GPSSpeed", 4},
    {"GPSCompass", 4},
    {"GPSTrack", 4},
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
}};

using Names = std::set<std::string>;

struct Location {
    double latitude;
    double longitude;
    double altitude;
    // The comparison is exact, so a coordinate has to come back from the store without any
    // rounding.
    bool operator==(const Location&) const = default;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    Session session_;

    Location ObserverLocation() const {
        return {session_.observer.latitude, session_.observer.longitude, session_.observer.altitude};
    }

    // Values unlike any default, for every stored field.
    void SetDistinctiveValues() {
        session_.observer.latitude = -0.5;
        session_.observer.longitude = 2.25;
        session_.observer.altitude = 1.5;
        session_.settings.gpsPort = 7;
        session_.settings.gpsSpeed = 10;
        session_.settings.autoCompass = false;
        session_.settings.trackGps = true;
        session_.settings.swapNorthSouth = true;
        session_.settings.starsMag = 3;
        session_.settings.satPredictMag = 12;
        session_.settings.predictVisibleOnly = true;
        session_.settings.applyRefraction = true;
        session_.settings.uplink = 145.8;
        session_.settings.downlink = 435.25;
        session_.settings.iridiumFlares = true;
        session_.settings.modelFamily = ModelFamily::sgp8;
        session_.settings.showPlanets = true;
        session_.settings.lightReportColours = true;
        // A failed ASSERT returns from this helper alone, so the current satellite would then keep
        // its old value.
        ASSERT_TRUE(SetLastOpenPath(session_.settings, "/home/u/Documents/iridium.txt"));
        session_.tracking.currentSatellite = 42;
    }

    // The display group as a save numbered `n` leaves it, so that a loaded state names its save.
    void SetDisplayGroup(std::int32_t n) {
        // The fields change with different periods, so neighbouring saves differ in several of
        // them, and the frequencies and the current satellite follow n itself. For n = 5: north
        // and south swapped, both magnitudes 5, uplink 5.25, downlink 5.5, SGP4, and the other
        // switches off.
        session_.settings.swapNorthSouth = n % 2 == 1;
        session_.settings.starsMag = static_cast<std::int16_t>(n % 6);
        session_.settings.satPredictMag = n % 21;
        session_.settings.predictVisibleOnly = n % 2 == 0;
        session_.settings.applyRefraction = n % 3 == 1;
        session_.settings.uplink = n + 0.25;
        session_.settings.downlink = n + 0.5;
        session_.settings.iridiumFlares = n % 5 == 1;
        session_.settings.modelFamily = n % 7 < 3 ? ModelFamily::sgp8 : ModelFamily::sgp4;
        session_.settings.showPlanets = n % 4 >= 2;
        session_.settings.lightReportColours = n % 3 == 0;
        session_.tracking.currentSatellite = n;
    }

    void SetUp() override {
        dir_ = test::MakeTemporaryFolder("lumok-settings");
        ASSERT_FALSE(dir_.empty());
        // Only the outer folder exists at this point, so a test meets no configuration folder
        // until it or the store makes one. The earlier registry file is remembered for TearDown.
        configDir_ = dir_ / "config" / "lumok";
        file_ = configDir_ / "registry.sqlite3";
        previousFile_ = platform::InstallRegistryFile(file_);
        ResetMemory();
    }

    void TearDown() override {
        std::error_code ignored;
        // A test may have left the folder read-only, which would keep remove_all from deleting
        // what is in it. The error is ignored because not every test leaves a folder there.
        fs::permissions(configDir_, fs::perms::owner_all, ignored);
        platform::InstallRegistryFile(previousFile_);
        fs::remove_all(dir_);
        ResetMemory();
    }

    // The state of a start before the load: the defaults, and nothing reported yet.
    void ResetMemory() {
        // Both of these are reports held over from an earlier save or start: a refused save is
        // told once per run, and a set-aside store waits to be told. Clearing them lets each case
        // begin like a new run.
        session_.refusedSaveReported = false;
        platform::TakeSetAsideStore();
        session_.settings = Settings{};
        session_.observer.latitude = kDefaultObserverLatitude;
        session_.observer.longitude = kDefaultObserverLongitude;
        session_.observer.altitude = kDefaultObserverAltitude;
        session_.tracking = TrackingState{};
    }

    // The key has to exist already, or the expectations fail. They are EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    static RegistryKey LumokKey(RegistryAccess access) {
        RegistryKey software;
        RegistryKey lumok;
        EXPECT_TRUE(platform::OpenRegistryKey(platform::CurrentUserKey(), "Software", access, software));
        EXPECT_TRUE(platform::OpenRegistryKey(software, "Lumok", access, lumok));
        return lumok;
    }

    // The names of the values present with their own byte count.
    static Names StoredNames() {
        const RegistryKey key = LumokKey(RegistryAccess::read);
        Names names;
        for (const StoredValue& value : kStoredValues) {
            std::vector<std::byte> buffer(value.bytes);
            if (platform::ReadBinaryValue(key, value.name, buffer)) {
                names.insert(value.name);
            }
        }
        return names;
    }

    static std::vector<std::byte> StoredBytes(const char* name, std::size_t size) {
        const RegistryKey key = LumokKey(RegistryAccess::read);
        std::vector<std::byte> buffer(size);
        EXPECT_TRUE(platform::ReadBinaryValue(key, name, buffer)) << name;
        return buffer;
    }

    // Checks that a load that fails changes nothing in memory.
    void ExpectLoadFailsAndChangesNothing() {
        const Settings before = session_.settings;
        const Location location = ObserverLocation();
        const std::int32_t current = session_.tracking.currentSatellite;
        // LoadSettings answers with the stored City number, or 0 without one, so -1 is set apart
        // for a load that fails.
        EXPECT_EQ(LoadSettings(session_), -1);
        EXPECT_EQ(session_.settings, before);
        EXPECT_EQ(ObserverLocation(), location);
        EXPECT_EQ(session_.tracking.currentSatellite, current);
    }

    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> found;
        // The configuration folder has to exist: the iterator throws otherwise. The name of a
        // store set aside begins with the store's own name and ".damaged-".
        for (const auto& entry : fs::directory_iterator(configDir_)) {
            if (entry.path().filename().string().starts_with("registry.sqlite3.damaged-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir_;
    fs::path configDir_;
    fs::path file_;
    fs::path previousFile_;
};

TEST_F(SettingsStoreTest, FirstStartCreatesTheKeyReadsNothingAndTheFirstOkWritesItsGroup) {
    // Distinctive values come first so that a failing load which put defaults into memory would be
    // noticed.
    SetDistinctiveValues();
    ExpectLoadFailsAndChangesNothing();  // no store at all
    SaveDisplaySettings(session_);       // no key: nothing is written
    ExpectLoadFailsAndChangesNothing();

    ResetMemory();
    EnsureSettingsKey();
    EXPECT_EQ(LoadSettings(session_), 0);
    EXPECT_EQ(session_.settings, Settings{});
    EXPECT_EQ(ObserverLocation(),
              (Location{kDefaultObserverLatitude, kDefaultObserverLongitude, kDefaultObserverAltitude}));
    // Making the key and loading store no default: a value appears once a save writes its group.
    EXPECT_EQ(StoredNames(), Names{});

    EnsureSettingsKey();  // a second time changes nothing
    EXPECT_EQ(StoredNames(), Names{});
    SaveGpsSettings(session_);
    EXPECT_EQ(StoredNames(), (Names{"GPSPort", "GPSSpeed", "GPSCompass", "GPSTrack"}));
}

TEST_F(SettingsStoreTest, EachSaveWritesExactlyItsGroup) {
    struct Case {
        const char* what;
        bool (*save)(Session&);
        Names written;
    };
    // Sat_Display belongs to two groups, so both the display save and the last-file save write it.
    // The location save takes a city number as well, so a lambda gives it the signature of the
    // others.
    const std::vector<Case> cases = {
        {"display",
         SaveDisplaySettings,
         {"SNtoNS", "Stars_Mag", "SatPredictMag", "SatPredictVisible", "flag_refraction", "uplink", "downlink",
          "flares", "s4_s8", "Flag_planets", "Flag_colors", "Sat_Display"}},
        {"location", [](Session& session) { return SaveLocationSettings(session, 3); }, {"City", "Lat", "Lon", "Alt"}},
        {"last file", SaveLastFileSettings, {"Last_Open", "Sat_Display"}},
        {"GPS", SaveGpsSettings, {"GPSPort", "GPSSpeed", "GPSCompass", "GPSTrack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a store, or the names written by the case before would be
        // counted too.
        fs::remove_all(configDir_);
        EnsureSettingsKey();
        SetDistinctiveValues();
        EXPECT_TRUE(c.save(session_));
        EXPECT_EQ(StoredNames(), c.written);
    }
}

TEST_F(SettingsStoreTest, EverySavedValueLoadsBackAndAnUnsavedChangeIsUndoneByALoad) {
    EnsureSettingsKey();
    SetDistinctiveValues();
    const Settings saved = session_.settings;
    const Location location = ObserverLocation();
    SaveDisplaySettings(session_);
    SaveLocationSettings(session_, 17);
    SaveLastFileSettings(session_);
    SaveGpsSettings(session_);

    // From here on the expected values can come only from the file. 17 is the City number given to
    // the location save.
    ResetMemory();
    EXPECT_EQ(LoadSettings(session_), 17);
    EXPECT_EQ(session_.settings, saved);
    EXPECT_EQ(ObserverLocation(), location);
    EXPECT_EQ(session_.tracking.currentSatellite, 42);

    // Making a satellite current sets the frequencies in memory only; the Position dialog's load
    // brings the stored ones back.
    session_.settings.uplink = 145.0;
    session_.settings.downlink = 145.0;
    EXPECT_EQ(LoadSettings(session_), 17);
    EXPECT_EQ(session_.settings.uplink, 145.8);
    EXPECT_EQ(session_.settings.downlink, 435.25);
}

TEST_F(SettingsStoreTest, ValuesAreStoredWithTheirWidthsInLittleEndianOrder) {
    EnsureSettingsKey();
    session_.settings.starsMag = 3;
    session_.settings.showPlanets = true;
    // In two's complement -2 is 0xFFFFFFFE, stored as FE FF FF FF. The city 0x01020304 has four
    // different bytes, so a wrong byte order would show.
    session_.settings.gpsPort = -2;
    session_.observer.altitude = 1.0;
    ASSERT_TRUE(SetLastOpenPath(session_.settings, "/\xC3\xBC"));
    SaveDisplaySettings(session_);
    SaveGpsSettings(session_);
    SaveLocationSettings(session_, 0x01020304);
    SaveLastFileSettings(session_);

    EXPECT_EQ(StoredBytes("Stars_Mag", 2), Bytes({0x03, 0x00}));
    EXPECT_EQ(StoredBytes("Flag_planets", 1), Bytes({0x01}));
    EXPECT_EQ(StoredBytes("GPSPort", 4), Bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(StoredBytes("City", 4), Bytes({0x04, 0x03, 0x02, 0x01}));
    // IEEE 754 binary64: 138.0 is 0x4061400000000000, 1.0 is 0x3FF0000000000000.
    EXPECT_EQ(StoredBytes("uplink", 8), Bytes({0, 0, 0, 0, 0, 0x40, 0x61, 0x40}));
    EXPECT_EQ(StoredBytes("Alt", 8), Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    // UTF-16LE over the whole buffer: '/', U+00FC, then zeros.
    std::vector<std::byte> lastOpen(520, std::byte{0});
    // Unit i takes bytes 2i and 2i + 1, low byte first, so the second unit starts at byte 2 and
    // its high byte at 3 stays zero.
    lastOpen[0] = std::byte{0x2F};
    lastOpen[2] = std::byte{0xFC};
    EXPECT_EQ(StoredBytes("Last_Open", 520), lastOpen);
}

TEST_F(SettingsStoreTest, ValuesWrittenByAnotherToolLoadOnlyWithTheirOwnByteCount) {
    EnsureSettingsKey();
    {
        // The key lives only inside this block, so it is gone before the load opens the store
        // itself.
        const RegistryKey key = LumokKey(RegistryAccess::write);
        const auto write = [&key](const char* name, const std::vector<std::byte>& bytes) {
            ASSERT_TRUE(platform::WriteBinaryValue(key, name, bytes)) << name;
        };
        write("Stars_Mag", Bytes({2, 0, 0, 0}));                           // 4 bytes for a 2-byte value
        write("Flag_planets", Bytes({1}));                                 // its own byte count
        write("GPSPort", Bytes({5, 0}));                                   // too short: would fill half the field
        write("Flag_colors", Bytes({1, 0, 0, 0, 0, 0, 0, 0}));             // too long
        write("SatPredictMag", Bytes({25, 0, 0, 0}));                      // out of the editor's range
        write("uplink", Bytes({0, 0, 0, 0, 0, 0, 0xE0, 0x3F}));            // 0.5, out of the editor's range
        write("Last_Open", std::vector<std::byte>(520, std::byte{0x61}));  // 'a' units, no terminator
    }
    EXPECT_EQ(LoadSettings(session_), 0) << "a missing City";
    // Four of the seven values have the right width and are taken; the other three leave their
    // fields at the default, without spoiling the load of the rest.
    Settings expected;
    expected.showPlanets = true;
    expected.satPredictMag = 25;  // loading checks no range
    expected.uplink = 0.5;
    expected.lastOpen.fill(u'\x6161');
    EXPECT_EQ(session_.settings, expected);
    // Without a terminator all 260 units are the path: 260 times three bytes is 780.
    EXPECT_EQ(LastOpenPath(session_.settings).size(), 260u * 3);  // U+6161 is three bytes of UTF-8
}

// Another tool may have stored a switch as any number of its width. It reads as the switch's users have
// always read the stored number (some as on unless 0, the others as on at 1 only), and the next save of its
// group writes 0 or 1 of the same width.
TEST_F(SettingsStoreTest, AStoredSwitchReadsAsItsUsersReadItAndIsWrittenBackAsZeroOrOne) {
    struct Switch {
        const char* name;
        std::size_t bytes;
        bool (*on)(const Settings&);
        // Tells the two kinds of switch apart: true where 2 and -1 count as on, false where
        // nothing but 1 does.
        bool otherNumbersAreOn;
        bool (*save)(Session&);
    };
    const Switch switches[] = {
        {"GPSCompass", 4, [](const Settings& s) { return s.autoCompass; }, true, SaveGpsSettings},
        {"GPSTrack", 4, [](const Settings& s) { return s.trackGps; }, false, SaveGpsSettings},
        {"SNtoNS", 4, [](const Settings& s) { return s.swapNorthSouth; }, true, SaveDisplaySettings},
        {"SatPredictVisible", 4, [](const Settings& s) { return s.predictVisibleOnly; }, false, SaveDisplaySettings},
        {"flag_refraction", 4, [](const Settings& s) { return s.applyRefraction; }, false, SaveDisplaySettings},
        {"flares", 4, [](const Settings& s) { return s.iridiumFlares; }, false, SaveDisplaySettings},
        {"s4_s8", 4, [](const Settings& s) { return s.modelFamily == ModelFamily::sgp8; }, false, SaveDisplaySettings},
        {"Flag_planets", 1, [](const Settings& s) { return s.showPlanets; }, true, SaveDisplaySettings},
        {"Flag_colors", 4, [](const Settings& s) { return s.lightReportColours; }, false, SaveDisplaySettings},
        {"Rig_On", 4, [](const Settings& s) { return s.rigEnabled; }, false, SaveRadioSettings},
        {"Rig_Split", 4, [](const Settings& s) { return s.splitUplink; }, false, SaveRadioSettings},
        {"Rot_On", 4, [](const Settings& s) { return s.rotatorEnabled; }, false, SaveRadioSettings},
    };
    for (const Switch& value : switches) {
        for (const std::int32_t stored : {0, 1, 2, -1}) {
            SCOPED_TRACE(testing::Message() << value.name << " stored as " << stored);
            fs::remove_all(configDir_);
            ResetMemory();
            EnsureSettingsKey();
            {
                const RegistryKey key = LumokKey(RegistryAccess::write);
                std::vector<std::byte> bytes(value.bytes);
                for (std::size_t i = 0; i < bytes.size(); ++i) {
                    // Byte i is the number shifted right by 8i bits, taken as unsigned so that -1
                    // gives FF in each byte. The one-byte Flag_planets keeps the low byte only: 2
                    // is stored as 02 and -1 as FF.
                    bytes[i] = static_cast<std::byte>(static_cast<std::uint32_t>(stored) >> (8 * i));
                }
                ASSERT_TRUE(platform::WriteBinaryValue(key, value.name, bytes));
            }
            LoadSettings(session_);
            const bool on = stored == 1 || (stored != 0 && value.otherNumbersAreOn);
            EXPECT_EQ(value.on(session_.settings), on);

            // The save has to write what was understood, not what was stored: 2 in GPSCompass
            // reads as on and becomes 1, while 2 in GPSTrack reads as off and becomes 0.
            ASSERT_TRUE(value.save(session_));
            std::vector<std::byte> written(value.bytes, std::byte{0});
            written[0] = static_cast<std::byte>(on ? 1 : 0);
            EXPECT_EQ(StoredBytes(value.name, value.bytes), written);
        }
    }
}

TEST_F(SettingsStoreTest, AStoredRotatorRangeThatIsNoneOfTheKindsReadsAsTheDefaultKind) {
    const struct {
        std::int32_t azimuthStored;
        AzimuthRange azimuth;
        std::int32_t elevationStored;
        ElevationRange elevation;
    } cases[] = {
        {0, AzimuthRange::from0To360, 0, ElevationRange::from0To90},
        {1, AzimuthRange::from0To450, 1, ElevationRange::from0To180},
        {2, AzimuthRange::fromMinus180To180, 2, ElevationRange::from0To90},
        {3, AzimuthRange::from0To360, -1, ElevationRange::from0To90},
        {-1, AzimuthRange::from0To360, 257, ElevationRange::from0To90},  // not read by their low bytes
        {258, AzimuthRange::from0To360, 3, ElevationRange::from0To90},
    };
    // A load that cut the number to its low byte would take 258 (0x102) for azimuth kind 2 and 257
    // (0x101) for elevation kind 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.azimuthStored << " and " << c.elevationStored);
        fs::remove_all(configDir_);
        ResetMemory();
        session_.settings.rotatorAzimuthRange = AzimuthRange::from0To450;  // unlike the defaults, which the load sets
        session_.settings.rotatorElevationRange = ElevationRange::from0To180;
        EnsureSettingsKey();
        {
            const RegistryKey key = LumokKey(RegistryAccess::write);
            std::array<std::byte, 4> bytes{};
            platform::PutLittleEndian(c.azimuthStored, std::span<std::byte, 4>(bytes));
            ASSERT_TRUE(platform::WriteBinaryValue(key, "Rot_Az_Range", bytes));
            platform::PutLittleEndian(c.elevationStored, std::span<std::byte, 4>(bytes));
            ASSERT_TRUE(platform::WriteBinaryValue(key, "Rot_El_Range", bytes));
        }
        LoadSettings(session_);
        EXPECT_EQ(session_.settings.rotatorAzimuthRange, c.azimuth);
        EXPECT_EQ(session_.settings.rotatorElevationRange, c.elevation);

        // A save replaces the unknown number by the default kind that was read, so a stored 3
        // comes back as 0.
        ASSERT_TRUE(SaveRadioSettings(session_));
        EXPECT_EQ(StoredBytes("Rot_Az_Range", 4), Bytes({static_cast<int>(c.azimuth), 0, 0, 0}));
        EXPECT_EQ(StoredBytes("Rot_El_Range", 4), Bytes({static_cast<int>(c.elevation), 0, 0, 0}));
    }
}

// NaN or infinity in a stored number means a damaged value, not a place or a frequency.
TEST_F(SettingsStoreTest, NumbersThatAreNotFiniteAreIgnoredOnLoading) {
    EnsureSettingsKey();
    for (const double stored : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(stored);
        {
            const RegistryKey key = LumokKey(RegistryAccess::write);
            std::array<std::byte, 8> bytes{};
            platform::PutLittleEndian(stored, std::span<std::byte, 8>(bytes));
            // The same bad number goes into all five floating-point values, and none of them may
            // reach memory. The load itself still succeeds: its 0 means no City is stored.
            for (const char* name : {"Lat", "Lon", "Alt", "uplink", "downlink"}) {
                ASSERT_TRUE(platform::WriteBinaryValue(key, name, bytes)) << name;
            }
        }
        ResetMemory();
        EXPECT_EQ(LoadSettings(session_), 0);
        EXPECT_EQ(session_.settings, Settings{});
        EXPECT_EQ(ObserverLocation(),
                  (Location{kDefaultObserverLatitude, kDefaultObserverLongitude, kDefaultObserverAltitude}));
    }
}

// The window's place: five little-endian 32-bit values; a value that holds no window is no place.
TEST_F(SettingsStoreTest, TheWindowPlacementLoadsBackAndAValueHoldingNoWindowIsNone) {
    EnsureSettingsKey();
    EXPECT_EQ(LoadWindowPlacement(), std::nullopt);
    const platform::WindowPlacement placement{{-20, 30, 980, 1230}, true};
    ASSERT_TRUE(SaveWindowPlacement(session_, placement));
    EXPECT_EQ(LoadWindowPlacement(), placement);
    // The stored form is left, top, width and height, then the maximised mark, not the four edges:
    // 980 - (-20) is 1000, or E8 03, and 1230 - 30 is 1200, or B0 04. The left edge -20 is EC FF
    // FF FF.
    EXPECT_EQ(StoredBytes("Window_Placement", 20),
              Bytes({0xEC, 0xFF, 0xFF, 0xFF, 30, 0, 0, 0, 0xE8, 3, 0, 0, 0xB0, 4, 0, 0, 1, 0, 0, 0}));
    struct Refused {
        const char* name;
        std::vector<std::byte> bytes;
    };
    // Each refused value departs in one respect from a window of 100 by 100 at 0, 0. The left edge
    // of 0x7FFFFFFF would overflow 32 bits once the width is added to it, and the last value is 16
    // bytes long, without the mark.
    for (const Refused& refused :
         {Refused{"no width", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0})},
          Refused{"a negative height",
                  Bytes({0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})},
          Refused{"a width beyond any screen",
                  Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7F, 100, 0, 0, 0, 0, 0, 0, 0})},
          Refused{"a left edge beyond any screen",
                  Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0})},
          Refused{"a maximised mark of 2", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 2, 0, 0, 0})},
          Refused{"too short", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0})}}) {
        {
            const RegistryKey key = LumokKey(RegistryAccess::write);
            ASSERT_TRUE(platform::WriteBinaryValue(key, "Window_Placement", refused.bytes));
        }
        EXPECT_EQ(LoadWindowPlacement(), std::nullopt) << refused.name;
    }
}

// The panes' views: the left one's, then the right one's, as 16-bit ViewKind numbers; a pair that cannot be
// shown leaves the panes as they were.
TEST_F(SettingsStoreTest, ThePaneViewsLoadBackAndAPairThatCannotBeShownIsLeftAside) {
    EnsureSettingsKey();
    PaneViews panes;
    EXPECT_FALSE(LoadPaneViews(panes));
    EXPECT_EQ(panes, PaneViews{});
    session_.panes = {.left = ViewKind::EarthCentredView, .right = ViewKind::MapView, .focus = platform::Pane::right};
    ASSERT_TRUE(SavePaneViews(session_));
    // EarthCentredView is 3 and MapView is 1, each as two bytes with the low one first. The four
    // bytes leave no room for the focus, which is not stored.
    EXPECT_EQ(StoredBytes("Pane_Views", 4), Bytes({3, 0, 1, 0}));
    ASSERT_TRUE(LoadPaneViews(panes));
    EXPECT_EQ(panes, (PaneViews{.left = ViewKind::EarthCentredView, .right = ViewKind::MapView}));
    struct Refused {
        const char* name;
        std::vector<std::byte> bytes;
    };
    for (const Refused& refused :
         {Refused{"the same view twice", Bytes({2, 0, 2, 0})}, Refused{"the start-up view", Bytes({4, 0, 0, 0})},
          Refused{"no view", Bytes({0, 0, 6, 0})}, Refused{"a negative one", Bytes({0xFF, 0xFF, 0, 0})},
          Refused{"too short", Bytes({0, 0, 2})}}) {
        {
            const RegistryKey key = LumokKey(RegistryAccess::write);
            ASSERT_TRUE(platform::WriteBinaryValue(key, "Pane_Views", refused.bytes));
        }
        // A fresh pair for each value, so that a refused load which still wrote one of its halves
        // would show.
        PaneViews kept;
        EXPECT_FALSE(LoadPaneViews(kept)) << refused.name;
        EXPECT_EQ(kept, PaneViews{}) << refused.name;
    }
}

TEST_F(SettingsStoreTest, ALastOpenPathOf259CharactersComesBackWhole) {
    EnsureSettingsKey();
    // The limit counts UTF-16 units and not bytes: the second path is 260 bytes long, but its last
    // character is one unit, so it too takes 259.
    for (const std::string& path : {"/" + std::string(258, 'x'), "/" + std::string(257, 'y') + "\xC3\xBC"}) {
        ResetMemory();
        ASSERT_TRUE(SetLastOpenPath(session_.settings, path));
        SaveLastFileSettings(session_);
        // Memory is emptied so that the path can come back only from the store.
        session_.settings.lastOpen.fill(u'\0');
        ASSERT_EQ(LoadSettings(session_), 0);
        EXPECT_EQ(LastOpenPath(session_.settings), path);
        EXPECT_NE(session_.settings.lastOpen[258], u'\0');
        EXPECT_EQ(session_.settings.lastOpen[259], u'\0');
    }
}

// Another program, or a failing disk, left something that is not a store.
void NotADatabase(const fs::path& file) { WriteFile(file, std::string(4096, '\0') + "not a registry"); }

void OverwrittenPages(const fs::path& file) {
    std::vector<char> bytes = FileBytes(file);
    // More than one page has to exist, or there would be nothing to overwrite and the file would
    // stay whole.
    ASSERT_GT(bytes.size(), 4096u);
    std::fill(bytes.begin() + 4096, bytes.end(), '\xA5');  // page 1 and its header stay intact
    WriteFile(file, std::string_view(bytes.data(), bytes.size()));
}

TEST_F(SettingsStoreTest, ADamagedStoreIsNotReadAndIsKeptAsideWhenANewOneIsStarted) {
    struct Case {
        const char* what;
        void (*damage)(const fs::path&);
    };
    for (const Case& c : {Case{"not a database", NotADatabase}, Case{"overwritten pages", OverwrittenPages}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(configDir_);
        ResetMemory();
        EnsureSettingsKey();
        SetDistinctiveValues();
        SaveDisplaySettings(session_);
        SaveLastFileSettings(session_);
        SaveGpsSettings(session_);
        c.damage(file_);
        const std::vector<char> damaged = FileBytes(file_);

        ResetMemory();
        ExpectLoadFailsAndChangesNothing();
        // A load leaves a damaged file as it is, byte for byte, and sets nothing aside; that
        // happens when the key is ensured or when a save finds the damage.
        EXPECT_EQ(FileBytes(file_), damaged);
        EXPECT_TRUE(SetAsideFiles().empty());

        // The next start: the damaged file is kept, a new store begins.
        EnsureSettingsKey();
        const std::vector<fs::path> aside = SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(FileBytes(aside[0]), damaged);
        // The new store loads as empty: nothing was carried over from the damaged file.
        EXPECT_EQ(LoadSettings(session_), 0);
        EXPECT_EQ(session_.settings, Settings{});
        SaveGpsSettings(session_);
        EXPECT_EQ(StoredNames(), (Names{"GPSPort", "GPSSpeed", "GPSCompass", "GPSTrack"}));
    }
}

TEST_F(SettingsStoreTest, ADamagedStoreFoundByASaveIsKeptAsideAndTheSaveWritesNothing) {
    fs::create_directories(configDir_);
    NotADatabase(file_);
    const std::vector<char> damaged = FileBytes(file_);
    SetDistinctiveValues();
    // There is no key and no readable store, so the save moves the damaged file aside and gives up
    // its own values rather than begin a new set by itself.
    SaveLocationSettings(session_, 4);
    const std::vector<fs::path> aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileBytes(aside[0]), damaged);
    ExpectLoadFailsAndChangesNothing();  // the new store has no key until the next start
}

TEST_F(SettingsStoreTest, ALockedStoreIsNotReadNorWrittenNorSetAside) {
    EnsureSettingsKey();
    SetDistinctiveValues();
    SaveGpsSettings(session_);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well as writing, so even
    // the load has to fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    ResetMemory();
    ExpectLoadFailsAndChangesNothing();
    SaveGpsSettings(session_);  // the defaults would overwrite the stored values
    // A locked store must not be mistaken for a damaged one: setting it aside here would take the
    // other program's file away and lose the stored values.
    EnsureSettingsKey();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(SetAsideFiles().empty());
    // The port 7 of the first save is still there, so the refused save left no trace of its
    // defaults.
    EXPECT_EQ(LoadSettings(session_), 0);
    EXPECT_EQ(session_.settings.gpsPort, 7);
}

// Another program reading the store (a backup, a second tool) keeps every save from committing:
// the first refused save says where and why, once; the later ones only answer false.
TEST_F(SettingsStoreTest, TheFirstRefusedSaveOfARunIsReportedOnceWithTheStoreAndTheReason) {
    EnsureSettingsKey();
    SetDistinctiveValues();
    ASSERT_TRUE(SaveGpsSettings(session_));
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no lock; the SELECT takes the shared one, which lasts until COMMIT. Other
    // readers can go on, but a writer cannot commit while it is held.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM registry_values", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        const platform::MessageBoxRecorder recorder;
        EXPECT_FALSE(SaveDisplaySettings(session_));
        EXPECT_FALSE(SaveLastFileSettings(session_));
        // Two saves were refused and one message is expected, as the session remembers that it has
        // told of the first.
        ASSERT_EQ(recorder.messages().size(), 1u);
        const std::string& text = recorder.messages()[0].text;
        EXPECT_EQ(text, "The settings could not be saved to " + file_.string() + ": database is locked.");
        EXPECT_EQ(recorder.messages()[0].icon, platform::MessageIcon::error);
    }
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    // The refusal lasts no longer than the lock: the same save goes through once the reader has
    // ended.
    EXPECT_TRUE(SaveDisplaySettings(session_));
    ResetMemory();
    EXPECT_EQ(LoadSettings(session_), 0);
    EXPECT_EQ(session_.settings.gpsPort, 7);
    EXPECT_EQ(session_.tracking.currentSatellite, 42);
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeOpenedRefusesTheSaveWithTheReason) {
    fs::create_directories(configDir_.parent_path());
    // A plain file under the folder's name stops both the opening and the making of the store,
    // whatever the user's rights, so this also holds for root.
    WriteFile(configDir_, "a file where the folder should be");
    const platform::MessageBoxRecorder recorder;
    EXPECT_FALSE(SaveLocationSettings(session_, 2));
    EXPECT_FALSE(SaveGpsSettings(session_));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, "The settings could not be saved to " + file_.string() +
                                               ": the store cannot be opened or created: unable to open database "
                                               "file (Not a directory).");
}

TEST_F(SettingsStoreTest, ADamagedStoreSetAsideIsToldOnceWithItsNewName) {
    fs::create_directories(configDir_);
    NotADatabase(file_);
    EnsureSettingsKey();
    const std::vector<fs::path> aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    const platform::MessageBoxRecorder recorder;
    // The first call shows the message and uses up the report, so the second has nothing to tell
    // and answers false.
    EXPECT_TRUE(ReportSetAsideStore());
    EXPECT_FALSE(ReportSetAsideStore());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, "The settings could not be read. The damaged file was kept as " +
                                               aside[0].string() + ". Lumok starts with default settings.");
}

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit (a signal ended it)
    std::string out;
    std::string err;
};

// lumok-first-start, run as scripts/run runs it, with this test's store; `limits` are shell commands
// run before it ("ulimit -f 1").
ProgramRun RunFirstStart(const fs::path& dir, const std::string& limits = "") {
    // The program is looked for beside the running test, which /proc/self/exe names on Linux, so
    // the working directory does not matter.
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "lumok-first-start";
    const fs::path errors = dir / "first-start.err";
    // The shell's own status for a program that a signal ended is 128 and the signal's number.
    const std::string command = limits + (limits.empty() ? "" : "; ") + "XDG_CONFIG_HOME='" +
                                (dir / "config").string() + "' '" + program.string() + "' 2>'" + errors.string() +
                                "'; status=$?; [ $status -gt 128 ] && exit 255; exit $status";
    // The pipe carries the standard output alone, so the errors go through a file that is read at
    // the end. A popen that fails leaves status at -1 and both texts empty.
    ProgramRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char chunk[512];
    // Reading to the end comes before pclose: a program whose output filled the pipe would
    // otherwise wait for a reader.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        run.out.append(chunk, n);
    }
    const int status = pclose(pipe);
    // The command turns a status above 128 into 255, and that becomes -1 here. A program ended by
    // SIGXFSZ, say, has 128 plus the signal's number in the shell, then 255, then -1, so it cannot
    // pass for a failure it reported itself.
    run.status = WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
    const std::vector<char> err = FileBytes(errors);
    run.err.assign(err.begin(), err.end());
    return run;
}

// Against a store that the test holds open for reading: nothing can be recorded, and it must not say
// that it was.
TEST_F(SettingsStoreTest, FirstStartFailsWhenTheSampleCannotBeRecorded) {
    EnsureSettingsKey();
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM registry_values", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const ProgramRun run = RunFirstStart(dir_);
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    // Greater than 0 rather than unequal to 0: -1 would mean that a signal ended the program.
    EXPECT_GT(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("database is locked"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("could not be recorded"), std::string::npos) << run.err;
    EXPECT_TRUE(StoredNames().empty());
}

struct NewStoreFailure {
    std::string_view what;
    std::string_view limits;  // for the program's shell
    bool holdTheFile;         // another program holds the new, empty file's lock
    std::string_view said;    // in what the program says
};

void PrintTo(const NewStoreFailure& c, std::ostream* out) { *out << c.what; }

class FirstStartOnANewStoreTest : public SettingsStoreTest, public testing::WithParamInterface<NewStoreFailure> {};

// A new store that cannot be made: the first start says what stopped it, and exits 1 (a file-size
// limit does not kill it).
TEST_P(FirstStartOnANewStoreTest, SaysWhatFailed) {
    const NewStoreFailure& c = GetParam();
    sqlite3* other = nullptr;
    if (c.holdTheFile) {
        fs::create_directories(configDir_);
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
        // The exclusive transaction locks a file that has no content yet, so the program meets the
        // lock before it can set up a store of its own.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const ProgramRun run = RunFirstStart(dir_, std::string(c.limits));
    if (other != nullptr) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(file_.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    // "not an error" is SQLite's text for SQLITE_OK; finding it would mean that the reason had
    // been replaced by a later success before it was reported.
    EXPECT_EQ(run.err.find("not an error"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Failures, FirstStartOnANewStoreTest,
                         testing::Values(NewStoreFailure{"locked by another program", "", true, "database is locked"},
                                         NewStoreFailure{"a file-size limit as a full disk", "ulimit -f 1", false,
                                                         "File too large"}),
                         test::CaseNameFromWhat());

// Creating a file in the folder shows whether its permissions stop this user (root ignores them).
bool FolderIsWritable(const fs::path& dir) {
    const fs::path probe = dir / "probe";
    std::ofstream out(probe);
    const bool writable = out.is_open();
    out.close();
    std::error_code ignored;
    // The error is ignored because in a folder that refuses the probe there is no file to remove.
    fs::remove(probe, ignored);
    return writable;
}

TEST_F(SettingsStoreTest, AReadOnlyFolderIsReadButNeverWritten) {
    EnsureSettingsKey();
    SetDistinctiveValues();
    const Settings saved = session_.settings;
    SaveDisplaySettings(session_);
    SaveLastFileSettings(session_);
    SaveGpsSettings(session_);
    // Reading and entering stay allowed, so the store can be opened. Saving cannot work even
    // though the file itself is writable, because SQLite has to create its journal beside it.
    fs::permissions(configDir_, fs::perms::owner_read | fs::perms::owner_exec);
    if (FolderIsWritable(configDir_)) {
        GTEST_SKIP() << "permissions do not stop this user from writing (running as root?); "
                        "the unusable-folder test covers the refusal";
    }
    ResetMemory();
    EXPECT_EQ(LoadSettings(session_), 0);
    EXPECT_EQ(session_.settings, saved);

    // These values differ from the saved ones, so a save that got through would show after the
    // load.
    SetDisplayGroup(5);
    SaveDisplaySettings(session_);
    fs::permissions(configDir_, fs::perms::owner_all);
    EXPECT_EQ(LoadSettings(session_), 0);
    EXPECT_EQ(session_.settings, saved);
}

TEST_F(SettingsStoreTest, AReadOnlyFolderWithoutAStoreGetsNone) {
    fs::create_directories(configDir_);
    fs::permissions(configDir_, fs::perms::owner_read | fs::perms::owner_exec);
    if (FolderIsWritable(configDir_)) {
        GTEST_SKIP() << "permissions do not stop this user from writing (running as root?)";
    }
    EnsureSettingsKey();
    SaveGpsSettings(session_);
    ExpectLoadFailsAndChangesNothing();
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(SettingsStoreTest, AFolderThatIsAFileMakesTheStoreUnusableAndStaysAsItWas) {
    fs::create_directories(configDir_.parent_path());
    WriteFile(configDir_, "a file where the folder should be");
    EnsureSettingsKey();
    SetDistinctiveValues();
    SaveDisplaySettings(session_);
    SaveLocationSettings(session_, 2);
    ExpectLoadFailsAndChangesNothing();
    // The text is 33 characters long, and the length is given because the bytes read have no
    // terminator.
    EXPECT_EQ(std::string(FileBytes(configDir_).data(), 33), "a file where the folder should be");
}

// A child saves the display group again and again, telling which saves it finished, until it
// is killed; the store must then hold one whole save.
TEST_F(SettingsStoreTest, ASaveKilledHalfWayLeavesOneWholeGroup) {
    EnsureSettingsKey();
    const fs::path journal = file_.string() + "-journal";
    int killedInsideASave = 0;
    std::int32_t next = 1;
    // Three kills inside a save are enough; 60 rounds bound the test if the timing seldom hits
    // one.
    for (int round = 0; round < 60 && killedInsideASave < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::array<int, 2> channel{};
        ASSERT_EQ(pipe(channel.data()), 0);
        // The child works on its own copy of the session, so the parent knows its saves from the
        // pipe and the store alone.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(channel[0]);
            for (std::int32_t n = next;; ++n) {
                SetDisplayGroup(n);
                SaveDisplaySettings(session_);
                if (write(channel[1], &n, sizeof n) != sizeof n) {
                    // Leaves the child at once, without running the rest of the test or the exit
                    // handlers inherited from the parent.
                    _exit(1);
                }
            }
        }
        // The parent has to close its copy of the write end, or the draining loop below would wait
        // forever: a pipe ends when its last writer has closed it.
        close(channel[1]);
        // Time a few saves, then kill at a moment that moves through a save from round to round.
        std::int32_t finished = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int seen = 0; seen < 4 && read(channel[0], &finished, sizeof finished) == sizeof finished; ++seen) {
        }
        const auto perSave = (std::chrono::steady_clock::now() - start) / 3;
        // Sleeps for a share of one save: 0, 37, 74, then 11 hundredths, and so on. 37 and 100
        // have no common factor, so no share comes twice in 60 rounds.
        std::this_thread::sleep_for(perSave * ((round * 37) % 100) / 100);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
        // Numbers may have reached the pipe after the four that were read for the timing. The last
        // of them is the last save known to be finished.
        for (std::int32_t n = 0; read(channel[0], &n, sizeof n) == sizeof n;) {
            finished = n;
        }
        close(channel[0]);
        // Every finished save deletes its journal: one present now belongs to the save cut off.
        if (fs::exists(journal)) {
            ++killedInsideASave;
        }

        // Loading comes after the journal was looked for, since SQLite rolls an unfinished save
        // back when the store is next read and removes the journal.
        ResetMemory();
        ASSERT_EQ(LoadSettings(session_), 0);
        const std::int32_t loaded = session_.tracking.currentSatellite;
        // finished + 1 is allowed because the kill can fall after a save's commit and before its
        // number is written to the pipe.
        EXPECT_TRUE(loaded == finished || loaded == finished + 1)
            << "loaded save " << loaded << ", last finished " << finished;
        // The loaded state is copied first, as SetDisplayGroup overwrites the session with the
        // values that save number `loaded` was made from.
        const Settings whole = session_.settings;
        SetDisplayGroup(loaded);
        EXPECT_EQ(whole, session_.settings) << "values of different saves";
        // The store may hold save finished + 1, so the next child begins one later and its numbers
        // are not confused with those of this round.
        next = finished + 2;
    }
    EXPECT_GT(killedInsideASave, 0) << "no kill landed inside a save";
}

}  // namespace
}  // namespace lumok
