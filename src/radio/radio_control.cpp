#include "radio/radio_control.h"

#include "radio/hamlib_protocol.h"
#include "radio/tuning_decision.h"

namespace lumok {
namespace {

void ApplyTo(HamlibLink& link, const std::optional<HamlibAddress>& wanted, const std::optional<HamlibAddress>& was) {
    if (!wanted) {
        link.Stop();
    } else if (!link.IsRunning() || wanted != was) {
        link.Start(*wanted);
    }
}

void AppendCommand(std::string& text, std::string command) {
    if (!command.empty() && command.back() == '\n') {
        command.pop_back();
    }
    text += (text.empty() ? "" : " ") + command;
}

}  // namespace

RadioControl::RadioControl(LinkTimings timings)
    : rig_(HamlibDevice::radio, timings), rotator_(HamlibDevice::rotator, timings) {}

void RadioControl::Apply(const RadioControlSettings& settings) {
    const bool rigRestarts = !rig_.IsRunning() || settings.rig != settings_.rig;
    const bool rotatorRestarts = !rotator_.IsRunning() || settings.rotator != settings_.rotator;
    ApplyTo(rig_, settings.rig, settings_.rig);
    ApplyTo(rotator_, settings.rotator, settings_.rotator);
    if (rigRestarts || settings.split != settings_.split) {
        sentRig_.reset();
    }
    if (rotatorRestarts || settings.pointing != settings_.pointing) {
        rotatorFollower_.Reset();
    }
    settings_ = settings;
}

void RadioControl::Stop() {
    rig_.Stop();
    rotator_.Stop();
    settings_.rig.reset();
    settings_.rotator.reset();
}

SentCommands RadioControl::Follow(const SkyTarget& target, const std::optional<PassPlan>& plan) {
    SentCommands sent;
    if (settings_.rig) {
        const std::optional<RigCommand> tuning =
            TuningFor(target.downlinkMHz, settings_.split ? std::optional<double>(target.uplinkMHz) : std::nullopt);
        if (tuning) {
            sent.rig = NextRigCommand(sentRig_, *tuning, settings_.rigStepHz);
        }
        if (sent.rig) {
            rig_.Send(*sent.rig);
            sentRig_ = sent.rig;
        }
    }
    if (settings_.rotator) {
        const std::optional<RotatorCommand> pointing =
            PointingFor(plan, target.time, target.azimuth, target.elevation, settings_.pointing);
        if (pointing) {
            sent.rotator = rotatorFollower_.Next(*pointing, settings_.pointing);
        }
        if (sent.rotator) {
            rotator_.Send(*sent.rotator);
        }
    }
    return sent;
}

std::string SentCommandsText(const SentCommands& sent) {
    std::string text;
    if (sent.rig) {
        AppendCommand(text, SetFrequencyCommand(sent.rig->downlinkHz));
        if (sent.rig->uplinkHz) {
            AppendCommand(text, SetSplitFrequencyCommand(*sent.rig->uplinkHz));
        }
    }
    if (sent.rotator) {
        AppendCommand(text, SetPositionCommand(sent.rotator->azimuth, sent.rotator->elevation));
    }
    return text;
}

}  // namespace lumok
