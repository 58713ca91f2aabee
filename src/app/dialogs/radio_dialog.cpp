#include "app/dialogs/radio_dialog.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/dialogs/dialog_fields.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "platform/message_box.h"
#include "platform/window/dialog.h"
#include "radio/hamlib_address.h"
#include "radio/hamlib_link.h"
#include "radio/radio_control.h"
#include "radio/rotator_kind.h"

namespace lumok {
namespace {

using platform::Control;
using platform::ControlKind;

enum RadioControlId : int {
    kRigBox = 1101,
    kRigHostField = 1102,
    kRigPortField = 1103,
    kSplitBox = 1104,
    kRigStepField = 1105,
    kRigTestButton = 1106,
    kRotBox = 1111,
    kRotHostField = 1112,
    kRotPortField = 1113,
    kRotStepField = 1114,
    kMinElevationField = 1115,
    kParkAzimuthField = 1116,
    kParkElevationField = 1117,
    kRotTestButton = 1118,
    kStateField = 1120,
    kAzimuthRangeList = 1121,
    kElevationRangeList = 1122,
    kSpeedField = 1123,
    kPrepositionField = 1124,
};

// The lists' entries in the order of the ranges' numbers.
constexpr std::array kAzimuthRanges{AzimuthRange::from0To360, AzimuthRange::from0To450,
                                    AzimuthRange::fromMinus180To180};
constexpr std::array kElevationRanges{ElevationRange::from0To90, ElevationRange::from0To180};
constexpr double kFastestRotator = 360.0;            // degrees a second
constexpr std::uint32_t kLongestPreposition = 3600;  // seconds

constexpr std::string_view kBadAddressFormat = "The {} address needs a host name and a port from 1 to 65535.";

Control Label(const char* words) { return {.kind = ControlKind::text, .text = words}; }
Control Field(int id) { return {.kind = ControlKind::edit, .id = id}; }
Control PortField(int id) { return {.kind = ControlKind::digitsEdit, .id = id}; }
Control List(int id) { return {.kind = ControlKind::dropDownList, .id = id}; }
Control Box(int id, const char* words) { return {.kind = ControlKind::checkBox, .id = id, .text = words}; }
Control Button(int id, const char* words) { return {.kind = ControlKind::button, .id = id, .text = words}; }

platform::DialogDescription Layout() {
    return {
        .title = "Radio",
        .sections =
            {
                {.group = "Radio (rigctld)",
                 .rows = {{Box(kRigBox, "Tune the radio"), Box(kSplitBox, "Uplink by split")},
                          {Label("Host"), Field(kRigHostField), Label("Port"), PortField(kRigPortField)},
                          {Label("Step [Hz]"), Field(kRigStepField), Button(kRigTestButton, "Test radio")}}},
                {.group = "Rotator (rotctld)",
                 .rows = {{Box(kRotBox, "Point the rotator")},
                          {Label("Host"), Field(kRotHostField), Label("Port"), PortField(kRotPortField)},
                          {Label("Step [deg]"), Field(kRotStepField), Label("Min. elv. [deg]"),
                           Field(kMinElevationField)},
                          {Label("Park azm. [deg]"), Field(kParkAzimuthField), Label("Park elv. [deg]"),
                           Field(kParkElevationField)},
                          {Label("Azm. range [deg]"), List(kAzimuthRangeList), Label("Elv. range [deg]"),
                           List(kElevationRangeList)},
                          {Label("Speed [deg/s]"), Field(kSpeedField), Label("Before rise [s]"),
                           PortField(kPrepositionField)},
                          {Button(kRotTestButton, "Test rotator")}}},
                {.rows = {{{.kind = ControlKind::logText, .id = kStateField}}}},
            },
        .cancel = platform::CancelPath::offered,
    };
}

void Open(const Settings& shown) {
    platform::SetControlChecked(kRigBox, shown.rigEnabled);
    platform::SetControlChecked(kSplitBox, shown.splitUplink);
    platform::SetControlText(kRigHostField, AddressText(shown.rigHost));
    platform::SetControlText(kRigPortField, std::to_string(shown.rigPort));
    ShowDecimalField(kRigStepField, shown.rigStep);
    platform::SetControlChecked(kRotBox, shown.rotatorEnabled);
    platform::SetControlText(kRotHostField, AddressText(shown.rotHost));
    platform::SetControlText(kRotPortField, std::to_string(shown.rotPort));
    ShowDecimalField(kRotStepField, shown.rotStep);
    ShowDecimalField(kMinElevationField, shown.rotMinElevation);
    ShowDecimalField(kParkAzimuthField, shown.parkAzimuth);
    ShowDecimalField(kParkElevationField, shown.parkElevation);
    for (const AzimuthRange range : kAzimuthRanges) {
        platform::AddListEntry(kAzimuthRangeList, AzimuthRangeText(range));
    }
    platform::SelectListEntry(kAzimuthRangeList, static_cast<int>(shown.rotatorAzimuthRange));
    for (const ElevationRange range : kElevationRanges) {
        platform::AddListEntry(kElevationRangeList, ElevationRangeText(range));
    }
    platform::SelectListEntry(kElevationRangeList, static_cast<int>(shown.rotatorElevationRange));
    ShowDecimalField(kSpeedField, shown.rotSpeed);
    platform::SetControlText(kPrepositionField, std::to_string(shown.rotPreposition));
}

std::optional<HamlibAddress> FieldAddress(int hostField, int portField) {
    const std::string host = platform::ControlText(hostField);
    const std::optional<std::uint16_t> port = HamlibPort(ReadUnsignedField(portField));
    if (!IsHamlibHost(host) || host.size() >= kAddressBytes || !port) {
        return std::nullopt;
    }
    return HamlibAddress{host, *port};
}

void SayBadAddress(const char* device) {
    platform::ShowMessageBox(fmt::format(kBadAddressFormat, device), "", platform::MessageIcon::error);
}

std::string StatusLine(std::string_view name, const LinkStatus& status) {
    std::string line = std::string(name) + ": " + std::string(LinkStateText(status.state));
    if (!status.answer.empty()) {
        line += " (" + status.answer + ")";
    }
    return line;
}

// A number outside its range keeps the setting's value.
void TakeDecimal(int field, double lowest, double highest, double& setting) {
    const double value = ReadDecimalField(field);
    if (value >= lowest && value <= highest) {
        setting = value;
    }
}

void TakeAddress(int hostField, int portField, const char* device, AddressSetting& host, std::int32_t& port) {
    const std::optional<HamlibAddress> address = FieldAddress(hostField, portField);
    if (!address) {
        SayBadAddress(device);
        return;
    }
    host = MakeAddressSetting(address->host);
    port = address->port;
}

// The session's edited with the fields' values.
Settings EditedSettings(const Settings& before) {
    Settings edited = before;
    edited.rigEnabled = platform::IsControlChecked(kRigBox);
    edited.splitUplink = platform::IsControlChecked(kSplitBox);
    TakeAddress(kRigHostField, kRigPortField, "radio", edited.rigHost, edited.rigPort);
    TakeDecimal(kRigStepField, 0.0, 1e6, edited.rigStep);
    edited.rotatorEnabled = platform::IsControlChecked(kRotBox);
    TakeAddress(kRotHostField, kRotPortField, "rotator", edited.rotHost, edited.rotPort);
    TakeDecimal(kRotStepField, 0.0, 90.0, edited.rotStep);
    TakeDecimal(kMinElevationField, -90.0, 90.0, edited.rotMinElevation);
    TakeDecimal(kParkAzimuthField, -360.0, 360.0, edited.parkAzimuth);
    TakeDecimal(kParkElevationField, 0.0, 90.0, edited.parkElevation);
    edited.rotatorAzimuthRange =
        AzimuthRangeFromNumber(platform::SelectedListEntry(kAzimuthRangeList)).value_or(edited.rotatorAzimuthRange);
    edited.rotatorElevationRange = ElevationRangeFromNumber(platform::SelectedListEntry(kElevationRangeList))
                                       .value_or(edited.rotatorElevationRange);
    const double speed = ReadDecimalField(kSpeedField);
    if (speed > 0.0 && speed <= kFastestRotator) {
        edited.rotSpeed = speed;
    }
    const std::uint32_t preposition = ReadUnsignedField(kPrepositionField);
    if (preposition <= kLongestPreposition) {
        edited.rotPreposition = static_cast<std::int32_t>(preposition);
    }
    return edited;
}

// The dialog's run: the tests, each a link of its own to the address in the fields, end with it.
struct RadioRun {
    Session& session;
    const RadioLinkActions& links;
    HamlibLink rigTest{HamlibDevice::radio};
    HamlibLink rotatorTest{HamlibDevice::rotator};

    // The running links while they are on, and the tests once started.
    void ShowStates() const {
        std::string text;
        const auto add = [&text](std::string line) { text += (text.empty() ? "" : "\n") + line; };
        const RadioControl& radio = session.radio;
        const RadioControlSettings& running = radio.Settings();
        add(running.rig ? StatusLine("Radio", radio.RigStatus()) : "Radio: off");
        add(running.rotator ? StatusLine("Rotator", radio.RotatorStatus()) : "Rotator: off");
        if (running.rotator) {
            add("Plan: " + links.planText());
        }
        if (rigTest.IsRunning()) {
            add(StatusLine("Radio test", rigTest.Status()));
        }
        if (rotatorTest.IsRunning()) {
            add(StatusLine("Rotator test", rotatorTest.Status()));
        }
        if (text != platform::ControlText(kStateField)) {
            platform::SetControlText(kStateField, text);
        }
    }

    void StartTest(HamlibLink& link, int hostField, int portField, const char* device) {
        const std::optional<HamlibAddress> address = FieldAddress(hostField, portField);
        if (!address) {
            SayBadAddress(device);
            return;
        }
        link.Start(*address);
        ShowStates();
    }

    void Accept() {
        session.settings = EditedSettings(session.settings);
        SaveRadioSettings(session);
        links.applySettings();
    }

    void OnCommand(int control) {
        switch (control) {
            case kRigTestButton:
                StartTest(rigTest, kRigHostField, kRigPortField, "radio");
                return;
            case kRotTestButton:
                StartTest(rotatorTest, kRotHostField, kRotPortField, "rotator");
                return;
            default:
                return;
        }
    }
};

}  // namespace

void RadioDialog(Session& session, const RadioLinkActions& links) {
    RadioRun run{.session = session, .links = links};
    platform::RunDialog(Layout(), {.open =
                                       [&run] {
                                           Open(run.session.settings);
                                           run.ShowStates();
                                       },
                                   .command = [&run](int control) { run.OnCommand(control); },
                                   .accept = [&run] { run.Accept(); },
                                   .refresh = [&run] { run.ShowStates(); }});
}

}  // namespace lumok
