#pragma once

#include "app/session/session.h"

namespace lumok {

// "Sat selection": which satellites of the loaded catalogue are tracked (the checked rows) and which one
// is current (a highlighted checked row, else the last checked one in the list's order). The list is sorted
// by name and sorts by the column whose header is clicked; the field above it shows only the satellites that
// match what is typed (MatchesSatelliteFilter), and the rows it hides keep their marks. "Sel./Desel." checks
// or clears every row, shown or not; "Select all shown" and "Deselect all shown" only the rows shown. "OK"
// sets the marks to the checked rows and makes the chosen one current; until then the session is untouched.
void SelectionDialog(Session& session);

}  // namespace lumok
