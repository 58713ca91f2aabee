#pragma once

#include <string_view>

#include "app/session/session.h"

namespace lumok {

// Looks at the file name after the path's last "/": opened through "Open", a name beginning with
// "iridium" or "Iridium" turns the Iridium mode on; at start only "iridium" does. Any other name
// switches the setting "flares" off and leaves the Iridium mode as it is.
void ApplyFileNameRule(Session& session, std::string_view path, bool atStart);

}  // namespace lumok
