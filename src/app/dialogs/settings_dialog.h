#pragma once

namespace lumok {

// "Settings": the radio frequencies, the sky view's and the prediction's switches and the model choice;
// "OK" stores them with the display group. There is no way out without "OK".
void SettingsDialog();

}  // namespace lumok
