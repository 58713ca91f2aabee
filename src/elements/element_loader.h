#pragma once

#include <cstddef>
#include <string_view>

namespace lumok {

// Texts longer than 400 groups of this many bytes are scanned only up to kElementScanLimit.
inline constexpr std::size_t kElementGroupBytes = 185;
inline constexpr std::size_t kElementScanLimit = 74000;

// Called after every load: the views clear their stylus pick and reset their transformation.
using ElementLoadListener = void (*)();

// Installs the listener and returns the previous one; nullptr removes it.
ElementLoadListener SetElementLoadListener(ElementLoadListener listener);

// Replaces the catalogue with the three-line groups of the text, selects them all and returns the
// count. Reading stops at 400 satellites, at an incomplete group or at a catalogue number of 0.
int LoadElementText(std::string_view text);

}  // namespace lumok
