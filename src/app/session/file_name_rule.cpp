#include "app/session/file_name_rule.h"

#include "app/session/settings.h"
#include "app/session/tracking_state.h"

namespace lumok {


void ApplyFileNameRule(std::string_view path, bool atStart) {
    const std::size_t separator = path.rfind('/');
    const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
    if (name.starts_with("iridium") || (!atStart && name.starts_with("Iridium"))) {
        trackingState.iridiumMode = true;
    } else {
        settings.flares = 0;
    }
}

}  // namespace lumok
