#pragma once

namespace lumok::platform {

// Marks the upper halves of the AVX registers unused (vzeroupper) on processors that have them; does
// nothing elsewhere. The window library's start, its event handling and its fills leave them in use;
// until they are cleared every call from our SSE code into the C library's AVX-encoded mathematics
// pays a state transition: one sine plus one cosine took 250 ns instead of 9 ns (our own arithmetic runs
// at its usual speed). The window calls this before it hands an event to the program and after drawing.
void ClearUpperVectorState();

}  // namespace lumok::platform
