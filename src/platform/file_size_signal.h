#pragma once

namespace lumok::platform {

// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ, which by default ends the
// process at once: no message, and a half-written temporary left behind. Ignored, the write fails
// with EFBIG instead and the writer can say so and clean up. A handler already installed stays.
void IgnoreFileSizeSignal();

}  // namespace lumok::platform
