#pragma once

#include "elements/element_set.h"

namespace lumok {

// Copies catalogue entry index into a working set: the name and every field read from the text,
// with the period set to 0; the deep-space flag is left for the propagation front end.
// False, and the working set untouched, for an index outside the table.
bool CopyToWorkingSet(int index, ElementSet& working);

}  // namespace lumok
