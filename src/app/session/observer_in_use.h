#pragma once

#include "sky/observer.h"

namespace lumok {

// The observer the window computes for: at the default location until the stored settings, the
// position dialog or GPS move it.
extern Observer& observer;

}  // namespace lumok
