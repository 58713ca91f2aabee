#pragma once

#include <optional>
#include <string>

#include "radio/hamlib_address.h"
#include "radio/hamlib_link.h"
#include "radio/pass_plan.h"
#include "radio/pointing_decision.h"
#include "radio/pointing_settings.h"
#include "radio/radio_commands.h"
#include "timecal/julian_date.h"

namespace lumok {

// The radio's and the rotator's switches and daemons; a link that is off is sent nothing.
struct RadioControlSettings {
    std::optional<HamlibAddress> rig{};  // none: the radio is off
    bool split = false;                  // the uplink goes out as the split's transmit frequency
    double rigStepHz = 10.0;
    std::optional<HamlibAddress> rotator{};  // none: the rotator is off
    PointingSettings pointing{};
    friend bool operator==(const RadioControlSettings&, const RadioControlSettings&) = default;
};

// Where the satellite is and what is heard from it at this instant: degrees, and the Doppler-shifted
// frequencies in MHz.
struct SkyTarget {
    JulianDate time = 0.0;
    double azimuth = 0.0;
    double elevation = 0.0;
    double downlinkMHz = 0.0;
    double uplinkMHz = 0.0;
};

// What one step handed to the links.
struct SentCommands {
    std::optional<RigCommand> rig{};
    std::optional<RotatorCommand> rotator{};
};

// The control loop of a radio and a rotator that follow one satellite: each step hands a link the command worth
// sending, and the link's thread takes it to the daemon; the rotator follows the pass's plan. Owned by one
// thread.
class RadioControl {
public:
    explicit RadioControl(LinkTimings timings = {});

    // Starts the links that are switched on (again when their daemon changed) and stops the others; a link
    // started afresh is sent its next command whatever the step.
    void Apply(const RadioControlSettings& settings);
    void Stop();

    SentCommands Follow(const SkyTarget& target, const std::optional<PassPlan>& plan);

    const RadioControlSettings& Settings() const { return settings_; }
    LinkStatus RigStatus() const { return rig_.Status(); }
    LinkStatus RotatorStatus() const { return rotator_.Status(); }

private:
    HamlibLink rig_;
    HamlibLink rotator_;
    RadioControlSettings settings_{};
    std::optional<RigCommand> sentRig_{};
    RotatorFollower rotatorFollower_{};
};

// The commands as the daemons read them, blanks between: "F 145800000 I 435300000 P 123.45 12.30"; empty
// when nothing was sent.
std::string SentCommandsText(const SentCommands& sent);

}  // namespace lumok
