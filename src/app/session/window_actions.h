#pragma once

#include <functional>

namespace lumok {

// What the tracking cycle and the element file commands ask of the main window. The window fills
// them in; an empty one does nothing, so the cycle runs headless.
struct WindowActions {
    // Ask for a repaint of the whole client area, erasing it first or not.
    std::function<void(bool erase)> invalidate{};
    // Back to the standard screen with the menu bar.
    std::function<void()> leaveFullScreen{};
    // Whether the window is divided into two panes now; without it, it shows one view.
    std::function<bool()> showsTwoPanes{};
};

}  // namespace lumok
