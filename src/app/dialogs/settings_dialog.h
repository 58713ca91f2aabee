#pragma once

#include "app/session/session.h"

namespace lumok {

// "Settings": the radio frequencies, the sky view's and the prediction's switches and the model choice;
// "OK" sets them in the session and stores them with the display group; "Cancel", Escape and the title
// bar's close leave the session as it was.
void SettingsDialog(Session& session);

}  // namespace lumok
