#pragma once

#include "app/session/session.h"

namespace lumok {

// "Sat selection": which satellites of the loaded catalogue are tracked (the checked rows) and which one
// is current (a highlighted checked row, else the last checked one). "Sel./Desel." checks or clears every
// row; "OK" sets the marks to the checked rows and makes the chosen one current.
void SelectionDialog(Session& session);

}  // namespace lumok
