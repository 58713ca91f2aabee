#include "app/session/file_name_rule.h"

namespace lumok {

void ApplyFileNameRule(Session& session, std::string_view path, bool atStart) {
    const std::size_t separator = path.rfind('/');
    const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
    if (name.starts_with("iridium") || (!atStart && name.starts_with("Iridium"))) {
        session.tracking.iridiumMode = true;
    } else {
        session.settings.iridiumFlares = false;
    }
}

}  // namespace lumok
