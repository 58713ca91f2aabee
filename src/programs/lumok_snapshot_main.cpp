// lumok-snapshot: runs Lumok's window without a display (Qt's off-screen platform) as the program starts
// it, shows the chosen view at the chosen instant and saves the picture the view draws (the 480 by 640 back
// buffer, whatever the screen's size) as a PNG image; two views joined by "+" are drawn side by side as a
// window wide enough for two panes shows them, 960 by 640. The stored settings and the user's data files are read
// from copies, so nothing is ever written into them (nor into the selection file); messages are answered at once
// and printed.
//
// Sections:
//   Views and settings by name
//   The options
//   Applying the options
//   The copy of the store
//   The snapshot

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "app/devices/satellite_frequencies.h"
#include "app/session/current_satellite.h"
#include "app/session/file_name_rule.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "app/shell/commands.h"
#include "app/shell/main_window.h"
#include "elements/element_file.h"
#include "elements/satellite_catalogue.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "gps/read_sentence.h"
#include "orbit/angles.h"
#include "orbit/front_end.h"
#include "platform/data_files.h"
#include "platform/registry.h"
#include "platform/window/application.h"
#include "platform/window/main_window.h"
#include "platform/window/window_driver.h"

namespace lumok {
namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

constexpr const char* kUsage =
    "usage: lumok-snapshot [--view VIEW|VIEW+VIEW] [--file ELEMENTS] [--jd JD]\n"
    "                      [--lat DEG --lon DEG --alt M] [--current N] [--set NAME=VALUE]...\n"
    "                      [--nmea FILE] OUT.png\n"
    "       VIEW: report|sky|gps|map|earth\n";

// Section: Views and settings by name

struct ViewName {
    std::string_view name;
    ViewKind view;
    int command;  // the button that enters it; 0 for the report
};

// A view is drawn once its button works; until then its name is refused.
constexpr std::array kViewNames{
    ViewName{"report", ViewKind::ReportView, 0},
    ViewName{"sky", ViewKind::SkyView, kSkyViewCommand},
    ViewName{"gps", ViewKind::GpsStatusView, kGpsViewCommand},
    ViewName{"map", ViewKind::MapView, kMapViewCommand},
    ViewName{"earth", ViewKind::EarthCentredView, kEarthViewCommand},
};

std::optional<ViewName> FindViewName(std::string_view name) {
    const auto* found =
        std::find_if(kViewNames.begin(), kViewNames.end(), [name](const ViewName& view) { return view.name == name; });
    if (found == kViewNames.end()) {
        return std::nullopt;
    }
    return *found;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The settings that --set may change, by their names in the store; each refuses a value it cannot hold.
struct SettingName {
    std::string_view name;
    std::function<bool(Settings&, std::string_view)> set;
};

template <typename T>
std::function<bool(Settings&, std::string_view)> Setter(T Settings::*field, double low, double high) {
    return [field, low, high](Settings& settings, std::string_view text) {
        const std::optional<double> value = ParseNumber<double>(text);
        if (!value || *value < low || *value > high) {
            return false;
        }
        // A whole-number setting takes whole numbers only.
        if (std::is_integral_v<T> && *value != std::trunc(*value)) {
            return false;
        }
        settings.*field = static_cast<T>(*value);
        return true;
    };
}

std::function<bool(Settings&, std::string_view)> FlagSetter(bool Settings::*field) { return Setter(field, 0, 1); }

// "s4_s8" by its stored number: 0 for SGP4/SDP4, 1 for SGP8/SDP8.
bool SetModelFamily(Settings& settings, std::string_view text) {
    const std::optional<double> value = ParseNumber<double>(text);
    if (value != 0.0 && value != 1.0) {
        return false;
    }
    settings.modelFamily = *value == 1.0 ? ModelFamily::sgp8 : ModelFamily::sgp4;
    return true;
}

const std::vector<SettingName>& SettingNames() {
    static const std::vector<SettingName> names{
        {"GPSCompass", FlagSetter(&Settings::autoCompass)},
        {"SNtoNS", FlagSetter(&Settings::swapNorthSouth)},
        {"Stars_Mag", Setter(&Settings::starsMag, 0, 5)},
        {"SatPredictMag", Setter(&Settings::satPredictMag, 0, 20)},
        {"SatPredictVisible", FlagSetter(&Settings::predictVisibleOnly)},
        {"flag_refraction", FlagSetter(&Settings::applyRefraction)},
        {"uplink", Setter(&Settings::uplink, 0, 1e6)},
        {"downlink", Setter(&Settings::downlink, 0, 1e6)},
        {"flares", FlagSetter(&Settings::iridiumFlares)},
        {"s4_s8", SetModelFamily},
        {"Flag_planets", FlagSetter(&Settings::showPlanets)},
        {"Flag_colors", FlagSetter(&Settings::lightReportColours)},
    };
    return names;
}

// Section: The options

struct Options {
    ViewName view = kViewNames[0];  // the left pane's of a pair
    std::optional<ViewName> rightView;
    std::optional<std::string> elementFile;
    std::optional<double> jd;
    std::optional<double> latitude;   // degrees
    std::optional<double> longitude;  // degrees
    std::optional<double> altitude;   // metres
    std::optional<std::int32_t> current;
    std::vector<std::pair<std::string, std::string>> sets;
    std::optional<std::string> nmeaFile;
    std::string output;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    bool haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            if (haveOutput) {
                return std::nullopt;
            }
            options.output = std::string(arg);
            haveOutput = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        const std::string_view value = args[++i];
        if (arg == "--view") {
            const std::size_t plus = value.find('+');
            const std::optional<ViewName> left = FindViewName(value.substr(0, plus));
            if (!left) {
                return std::nullopt;
            }
            options.view = *left;
            if (plus != std::string_view::npos) {
                options.rightView = FindViewName(value.substr(plus + 1));
                if (!options.rightView || options.rightView->view == left->view) {
                    return std::nullopt;
                }
            }
        } else if (arg == "--file") {
            options.elementFile = std::string(value);
        } else if (arg == "--jd") {
            options.jd = ParseNumber<double>(value);
            if (!options.jd || *options.jd <= 0.0) {
                return std::nullopt;
            }
        } else if (arg == "--lat") {
            options.latitude = ParseNumber<double>(value);
            if (!options.latitude || *options.latitude < -90.0 || *options.latitude > 90.0) {
                return std::nullopt;
            }
        } else if (arg == "--lon") {
            options.longitude = ParseNumber<double>(value);
            if (!options.longitude || *options.longitude < -360.0 || *options.longitude > 360.0) {
                return std::nullopt;
            }
        } else if (arg == "--alt") {
            options.altitude = ParseNumber<double>(value);
            if (!options.altitude || *options.altitude < -1000.0 || *options.altitude > 100000.0) {
                return std::nullopt;
            }
        } else if (arg == "--current") {
            options.current = ParseNumber<std::int32_t>(value);
            if (!options.current || *options.current < 0) {
                return std::nullopt;
            }
        } else if (arg == "--set") {
            const std::size_t equals = value.find('=');
            if (equals == std::string_view::npos) {
                return std::nullopt;
            }
            options.sets.emplace_back(std::string(value.substr(0, equals)), std::string(value.substr(equals + 1)));
        } else if (arg == "--nmea") {
            options.nmeaFile = std::string(value);
        } else {
            return std::nullopt;
        }
    }
    if (!haveOutput) {
        return std::nullopt;
    }
    // A setting's name and value are checked before any window is made.
    Settings trial;
    for (const auto& [name, value] : options.sets) {
        const auto& names = SettingNames();
        const auto found = std::find_if(names.begin(), names.end(), [&wanted = name](const SettingName& setting) {
            return setting.name == wanted;
        });
        if (found == names.end() || !found->set(trial, value)) {
            return std::nullopt;
        }
    }
    return options;
}

// Section: Applying the options

// The sentences of the file decoded into the reading, as the reader thread would.
bool DecodeNmeaFile(const std::string& path, GpsReaderControl& gps) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t next = 0;
    const ReadByteFunction readByte = [&bytes, &next](std::uint8_t& byte) {
        if (next >= bytes.size()) {
            return false;
        }
        byte = static_cast<std::uint8_t>(bytes[next++]);
        return true;
    };
    while (next < bytes.size()) {
        ReadSentence(readByte, kAllSentenceTypes, gps.reading);
    }
    gps.enabled = 1;
    return true;
}

// Through its button, as a person would, so that a view is drawn once its button works.
bool EnterView(const ViewName& view, Session& session, ViewSet& views) {
    if (view.command == 0) {
        return true;
    }
    const std::optional<bool> enabled = platform::MenuCommandEnabled(view.command);
    if (!enabled || !*enabled) {
        return false;
    }
    ExecuteCommand(session, views, view.command);
    return true;
}

// Two back buffers side by side at scale 1.
constexpr platform::Size kTwoPaneArea{2 * kBackBufferSize.width, kBackBufferSize.height};

// Everything the options change after the window's creation; false (with a usage message) for a value
// that cannot be used.
bool ApplyOptions(const Options& options, Session& session, ViewSet& views) {
    if (options.elementFile) {
        ++session.tracking.pickResets;
        session.tracking.currentSatellite = 0;
        session.tracking.iridiumMode = false;
        if (!ReadElementFile(session.catalogue, *options.elementFile)) {
            return false;
        }
        ApplyFileNameRule(session, *options.elementFile, false);
        // Now, so that a frequency the options set is not looked up over at the next tick.
        MakeSatelliteCurrent(session, 0);
        FollowCurrentSatelliteFrequencies(session);
    }
    for (const auto& [name, value] : options.sets) {
        for (const SettingName& setting : SettingNames()) {
            if (setting.name == name) {
                setting.set(session.settings, value);
            }
        }
    }
    if (options.current) {
        if (*options.current >= session.catalogue.count) {
            return false;
        }
        MakeSatelliteCurrent(session, *options.current);
        FollowCurrentSatelliteFrequencies(session);
    }
    if (options.latitude) {
        session.observer.latitude = *options.latitude * kDegreesToRadians;
    }
    if (options.longitude) {
        session.observer.longitude = *options.longitude * kDegreesToRadians;
    }
    if (options.altitude) {
        session.observer.altitude = *options.altitude / 1000.0;
    }
    if (options.jd) {
        session.tracking.timeMode = TimeMode::Paused;
        session.tracking.pauseTime = *options.jd;
        session.tracking.currentTime = *options.jd;
    }
    if (options.nmeaFile && !DecodeNmeaFile(*options.nmeaFile, session.gps)) {
        return false;
    }
    if (!options.rightView) {
        return EnterView(options.view, session, views);
    }
    // Each pane's view entered with the focus on its pane, the left one's last, as a person's choice would
    // leave them; then the window made wide enough for both at scale 1.
    session.panes = {.left = options.view.view, .right = options.rightView->view, .focus = platform::Pane::right};
    session.tracking.view = options.rightView->view;
    if (!EnterView(*options.rightView, session, views)) {
        return false;
    }
    session.panes.focus = platform::Pane::left;
    session.tracking.view = options.view.view;
    if (!EnterView(options.view, session, views)) {
        return false;
    }
    LeaveFullScreen();
    platform::ResizeDrawingArea(kTwoPaneArea);
    platform::ProcessEvents();
    return platform::MainWindowShowsTwoPanes();
}

// Section: The copy of the store

// A copy of the user's store and data folder, so that the run reads the stored settings and the user's
// files (the selection among them) and can write nothing back.
class StoreCopy {
public:
    StoreCopy() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumok-snapshot-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder_ = pattern;
        const std::filesystem::path store = platform::RegistryFile();
        const std::filesystem::path copy = folder_ / "registry.sqlite3";
        std::error_code ignored;
        std::filesystem::copy_file(store, copy, ignored);
        previous_ = platform::InstallRegistryFile(copy);
        if (const std::optional<std::filesystem::path> data = platform::UserDataFolder()) {
            std::filesystem::copy(*data, folder_ / "data", std::filesystem::copy_options::recursive, ignored);
        }
        platform::InstallUserDataFolder(folder_ / "data");
        installed_ = true;
    }
    ~StoreCopy() {
        if (installed_) {
            platform::InstallRegistryFile(previous_);
            platform::InstallUserDataFolder(std::nullopt);
        }
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    StoreCopy(const StoreCopy&) = delete;
    StoreCopy& operator=(const StoreCopy&) = delete;

    bool Installed() const { return installed_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    bool installed_ = false;
};

// Section: The snapshot

void PrintMessages() {
    for (const platform::AnsweredMessageBox& box : platform::TakeAnsweredMessageBoxes()) {
        std::fprintf(stderr, "lumok-snapshot: message \"%s\"\n", box.text.c_str());
    }
}

int Snapshot(const Options& options) {
    const StoreCopy store;
    if (!store.Installed()) {
        std::fputs("lumok-snapshot: no temporary folder for the settings\n", stderr);
        return kFailure;
    }
    const auto session = std::make_unique<Session>();
    const auto views = std::make_unique<ViewSet>();
    if (!CreateMainWindow(*session, *views)) {
        PrintMessages();
        return kFailure;
    }
    // The first tick leaves the start-up view for the report, as the program does.
    platform::FireTimer(kTrackingTimerId);
    int status = 0;
    if (!ApplyOptions(options, *session, *views)) {
        std::fputs(kUsage, stderr);
        status = kUsageError;
    } else {
        platform::FireTimer(kTrackingTimerId);
        platform::ProcessEvents();
        const bool saved = options.rightView ? platform::SavePanesImage(options.output)
                                             : platform::SaveBackBufferImage(options.output);
        if (!saved) {
            std::fprintf(stderr, "lumok-snapshot: %s not saved\n", options.output.c_str());
            status = kFailure;
        }
    }
    platform::DestroyMainWindow();
    platform::ProcessEvents();
    PrintMessages();
    return status;
}

}  // namespace
}  // namespace lumok

int main(int argc, char** argv) {
    const std::optional<lumok::Options> options = lumok::ParseOptions(argc, argv);
    if (!options) {
        std::fputs(lumok::kUsage, stderr);
        return lumok::kUsageError;
    }
    if (!lumok::platform::StartHeadlessApplication()) {
        std::fputs("lumok-snapshot: no off-screen display\n", stderr);
        return lumok::kFailure;
    }
    // The picture shows the ticks fired here, however long a slow machine takes to draw it.
    lumok::platform::SetTimerTicks(lumok::platform::TimerTicks::onlyWhenFired);
    const int status = lumok::Snapshot(*options);
    lumok::platform::EndApplication();
    return status;
}
