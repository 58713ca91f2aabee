#include "app/session/radio_state_text.h"

#include <optional>
#include <string_view>

#include "radio/hamlib_link.h"
#include "radio/pass_plan.h"
#include "radio/pointing_decision.h"

namespace lumok {
namespace {

std::string StateText(std::string_view device, const LinkStatus& status) {
    return std::string(device) + " " + std::string(LinkStateText(status.state));
}

}  // namespace

std::string RadioStateText(const Session& session) {
    const RadioControl& radio = session.radio;
    const std::optional<PassPlan>& plan = session.rotatorPlanner.Plan();
    std::string text;
    if (radio.Settings().rig) {
        text = StateText("Radio", radio.RigStatus());
    }
    if (radio.Settings().rotator) {
        text += (text.empty() ? "" : "  ") + StateText("Rotator", radio.RotatorStatus());
        if (PlanInUse(plan, session.tracking.currentTime)) {
            text += ", " + PlanText(*plan, session.tracking.localOffset);
        }
    }
    return text;
}

}  // namespace lumok
