#pragma once

#include "app/session/session.h"

namespace lumok {

// "Settings": the radio frequencies, the sky view's and the prediction's switches and the model choice;
// "OK" sets them in the session and stores them with the display group. There is no "Cancel" button; the
// title bar's close leaves the session as it was.
void SettingsDialog(Session& session);

}  // namespace lumok
