#include "app/dialogs/settings_dialog.h"

#include <fmt/core.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/dialogs/dialog_fields.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "orbit/front_end.h"
#include "platform/window/dialog.h"

namespace lumok {
namespace {

using platform::Control;
using platform::ControlKind;

enum SettingsControl : int {
    kUplinkField = 1001,
    kDownlinkField = 1002,
    kMinimumMagnitudeField = 1004,
    kTestBox = 1026,
    kStarsMagnitudeList = 1048,
    kRefractionBox = 1049,
    kPredictVisibleBox = 1050,
    kColorsBox = 1055,
    kNorthSouthSwapBox = 1057,
    kIridiumFlaresBox = 1061,
    kSgp8Box = 1062,
    kPlanetsBox = 1064,
};

constexpr double kLowestFrequency = 1.0;
constexpr double kHighestFrequency = 10000000.0;
constexpr std::uint32_t kFaintestPredictedMagnitude = 20;
constexpr int kStarMagnitudes = 6;  // "0" to "5"

double FrequencyOrDefault(double value, double fallback) {
    return value > kHighestFrequency || value < kLowestFrequency ? fallback : value;
}

// The switches that the boxes set.
struct SwitchBox {
    int id;
    bool Settings::*field;
};

constexpr std::array<SwitchBox, 7> kSwitchBoxes{{{kIridiumFlaresBox, &Settings::iridiumFlares},
                                                 {kNorthSouthSwapBox, &Settings::swapNorthSouth},
                                                 {kPredictVisibleBox, &Settings::predictVisibleOnly},
                                                 {kRefractionBox, &Settings::applyRefraction},
                                                 {kPlanetsBox, &Settings::showPlanets},
                                                 {kColorsBox, &Settings::lightReportColours},
                                                 {kTestBox, &Settings::modelComparison}}};

platform::DialogDescription Layout() {
    const auto text = [](const char* words) { return Control{.kind = ControlKind::text, .text = words}; };
    const auto box = [](int id, const char* words) {
        return Control{.kind = ControlKind::checkBox, .id = id, .text = words};
    };
    return {
        .title = "Settings",
        .sections =
            {
                {.rows = {{text("Uplink"), {.kind = ControlKind::digitsEdit, .id = kUplinkField}, text("MHz")},
                          {text("Downlink"), {.kind = ControlKind::digitsEdit, .id = kDownlinkField}, text("MHz")}}},
                {.group = "Sky view",
                 .rows = {{box(kNorthSouthSwapBox, "N-S swap")},
                          {box(kRefractionBox, "Atm. refraction")},
                          {text("Stars mag until (0-5)"),
                           {.kind = ControlKind::dropDownList, .id = kStarsMagnitudeList}}}},
                {.group = "Predict",
                 .rows = {{box(kIridiumFlaresBox, "Iridium flares")},
                          {box(kPredictVisibleBox, "Predict vis.")},
                          {text("Minimum Mag. to predict (0 -20)"),
                           {.kind = ControlKind::edit, .id = kMinimumMagnitudeField}}}},
                {.rows = {{box(kSgp8Box, "Turn on SGP8/SDP8")},
                          {box(kPlanetsBox, "Planets")},
                          {box(kColorsBox, "Colors")},
                          {box(kTestBox, "test")}}},
            },
        .cancel = platform::CancelPath::offered,
    };
}

void Open(const Settings& shown) {
    ShowStoredNumberField(kUplinkField, shown.uplink);
    ShowStoredNumberField(kDownlinkField, shown.downlink);
    platform::SetControlText(kMinimumMagnitudeField, fmt::format("{}", static_cast<unsigned>(shown.satPredictMag)));
    for (const SwitchBox& box : kSwitchBoxes) {
        platform::SetControlChecked(box.id, shown.*box.field);
    }
    platform::SetControlChecked(kSgp8Box, shown.modelFamily == ModelFamily::sgp8);
    for (int magnitude = 0; magnitude < kStarMagnitudes; ++magnitude) {
        platform::AddListEntry(kStarsMagnitudeList, std::to_string(magnitude));
    }
    platform::SelectListEntry(kStarsMagnitudeList, shown.starsMag);
}

// The session's settings with the fields' values.
Settings EditedSettings(const Settings& before) {
    Settings edited = before;
    edited.uplink = FrequencyOrDefault(ReadDecimalField(kUplinkField), kDefaultSettings.uplink);
    edited.downlink = FrequencyOrDefault(ReadDecimalField(kDownlinkField), kDefaultSettings.downlink);
    const std::uint32_t magnitude = ReadUnsignedField(kMinimumMagnitudeField);
    edited.satPredictMag =
        static_cast<std::int32_t>(magnitude > kFaintestPredictedMagnitude ? kFaintestPredictedMagnitude : magnitude);
    for (const SwitchBox& box : kSwitchBoxes) {
        edited.*box.field = platform::IsControlChecked(box.id);
    }
    edited.modelFamily = platform::IsControlChecked(kSgp8Box) ? ModelFamily::sgp8 : ModelFamily::sgp4;
    // A stored magnitude outside the list selects nothing, and then stays.
    edited.starsMag = static_cast<std::int16_t>(SelectedEntryOr(kStarsMagnitudeList, edited.starsMag));
    return edited;
}

}  // namespace

void SettingsDialog(Session& session) {
    platform::RunDialog(Layout(), {.open = [&session] { Open(session.settings); },
                                   .accept =
                                       [&session] {
                                           session.settings = EditedSettings(session.settings);
                                           SaveDisplaySettings(session);
                                       }});
}

}  // namespace lumok
