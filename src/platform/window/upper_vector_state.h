#pragma once

namespace lumok::platform {

// Marks the upper halves of the AVX registers unused (vzeroupper) on processors that have them; does
// nothing elsewhere. Parts of the window library's start and event handling leave them in use; until
// they are cleared every SSE instruction of the program pays for it: one sine plus one cosine of the C
// library took 250 ns instead of 9 ns. The window calls this before it hands an event to the program.
void ClearUpperVectorState();

}  // namespace lumok::platform
