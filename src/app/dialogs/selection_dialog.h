#pragma once

namespace lumok {

// "Sat selection": which satellites of the loaded catalogue are tracked (the checked rows) and which one
// is current (a highlighted checked row, else the last checked one). "Sel./Desel." changes the marks at
// once, "OK" sets them to the checked rows.
void SelectionDialog();

}  // namespace lumok
