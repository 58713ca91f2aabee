#pragma once

namespace lumok::platform {

// Puts the calling thread below the user interface's priority where the system allows it; a refusal is ignored.
void LowerCurrentThreadPriority();

}  // namespace lumok::platform
