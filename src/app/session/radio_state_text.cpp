/*
 * Builds the radio row from the session without changing it. The settings decide which devices are
 * named, the clock decides whether link states are given at all, and the rotator's plan is added
 * last.
 */
#include "app/session/radio_state_text.h"

#include <optional>
#include <string_view>

#include "app/session/tracking_state.h"
#include "radio/hamlib_link.h"
#include "radio/pass_plan.h"
#include "radio/pointing_decision.h"

namespace lumok {
namespace {

constexpr std::string_view kRadioIdleText = "Radio idle (simulated time)";
constexpr std::string_view kRotatorIdleText = "Rotator idle (simulated time)";
constexpr std::string_view kBothIdleText = "Radio and rotator idle (simulated time)";

std::string StateText(std::string_view device, const LinkStatus& status) {
    return std::string(device) + " " + std::string(LinkStateText(status.state));
}

// Nothing is sent while the clock is not the real one, whatever the links' state.
std::string IdleText(bool rig, bool rotator) {
    if (rig && rotator) {
        return std::string(kBothIdleText);
    }
    return std::string(rig ? kRadioIdleText : kRotatorIdleText);
}

}  // namespace

std::string RadioStateText(const Session& session) {
    const RadioControl& radio = session.radio;
    const bool rig = radio.Settings().rig.has_value();
    const bool rotator = radio.Settings().rotator.has_value();
    if (!rig && !rotator) {
        return {};
    }
    // Tested before the links are asked, so a connected radio still reads as idle in simulated
    // time.
    if (session.tracking.timeMode != TimeMode::RealTime) {
        return IdleText(rig, rotator);
    }
    const std::optional<PassPlan>& plan = session.rotatorPlanner.Plan();
    std::string text;
    if (rig) {
        text = StateText("Radio", radio.RigStatus());
    }
    if (rotator) {
        // The two spaces part the rotator from the radio and are left out when the rotator stands
        // alone.
        text += (text.empty() ? "" : "  ") + StateText("Rotator", radio.RotatorStatus());
        // The plan is dereferenced on the strength of this test, so PlanInUse must be true only
        // when there is a plan.
        if (PlanInUse(plan, session.tracking.currentTime)) {
            text += ", " + PlanText(*plan, session.tracking.localOffset);
        }
    }
    return text;
}

}  // namespace lumok
