#include "app/dialogs/settings_dialog.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "app/dialogs/dialog_fields.h"
#include "app/views/format_text.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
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

// The switches that the boxes set, stored as whole numbers of two widths: 1 checked, 0 not.
struct SwitchBox {
    int id;
    std::variant<std::int32_t*, std::uint8_t*> field;
};

std::array<SwitchBox, 8> SwitchBoxes() {
    return {{{kIridiumFlaresBox, &settings.flares},
             {kNorthSouthSwapBox, &settings.snToNs},
             {kPredictVisibleBox, &settings.satPredictVisible},
             {kRefractionBox, &settings.flagRefraction},
             {kSgp8Box, &settings.s4s8},
             {kPlanetsBox, &settings.flagPlanets},
             {kColorsBox, &settings.flagColors},
             {kTestBox, &settings.modelComparison}}};
}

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
                          {text("Stars mag until (0-5)"), {.kind = ControlKind::dropDownList, .id = kStarsMagnitudeList}}}},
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
        .cancel = platform::CancelPath::none,
    };
}

void Open() {
    ShowDecimalField(kUplinkField, settings.uplink);
    ShowDecimalField(kDownlinkField, settings.downlink);
    platform::SetControlText(kMinimumMagnitudeField,
                             FormatText("%u", static_cast<unsigned>(settings.satPredictMag)));
    for (const SwitchBox& box : SwitchBoxes()) {
        std::visit([&box](auto* value) { platform::SetControlChecked(box.id, *value == 1); }, box.field);
    }
    for (int magnitude = 0; magnitude < kStarMagnitudes; ++magnitude) {
        platform::AddListEntry(kStarsMagnitudeList, std::to_string(magnitude));
    }
    platform::SelectListEntry(kStarsMagnitudeList, settings.starsMag);
}

void Accept() {
    settings.uplink = FrequencyOrDefault(ReadDecimalField(kUplinkField), kDefaultSettings.uplink);
    settings.downlink = FrequencyOrDefault(ReadDecimalField(kDownlinkField), kDefaultSettings.downlink);
    const std::uint32_t magnitude = ReadUnsignedField(kMinimumMagnitudeField);
    settings.satPredictMag =
        static_cast<std::int32_t>(magnitude > kFaintestPredictedMagnitude ? kFaintestPredictedMagnitude : magnitude);
    for (const SwitchBox& box : SwitchBoxes()) {
        std::visit([&box](auto* value) { *value = platform::IsControlChecked(box.id) ? 1 : 0; }, box.field);
    }
    // A stored magnitude outside the list selects nothing, and then stays.
    settings.starsMag = static_cast<std::int16_t>(SelectedEntryOr(kStarsMagnitudeList, settings.starsMag));
    SaveDisplaySettings(programSession);
}

}  // namespace

void SettingsDialog() { platform::RunDialog(Layout(), {.open = Open, .accept = Accept}); }

}  // namespace lumok
