#include "predict/step_status.h"

namespace lumok {

std::string_view StepStatusText(StepStatus status) {
    switch (status) {
        case StepStatus::Invisible:
        case StepStatus::AboveHorizon:
            return "";
        case StepStatus::Eclipsed:
            return "Eclipsed";
        case StepStatus::InSun:
            return "In sun";
        case StepStatus::Visible:
            return "Visible";
        case StepStatus::Flare:
            return "Flare";
    }
    return "";
}

}  // namespace lumok
