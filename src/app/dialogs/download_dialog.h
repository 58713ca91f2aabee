#pragma once

#include "app/session/session.h"

namespace lumok {

// "Download Latest TLE data": "Download" fetches the chosen category, loads and saves it, and closes
// the dialog; "Update all" fetches every category with a log line each and stays open; "Go to
// WebSite" shows the service's home page in the desktop's browser. The address field holds the
// service's address, "%s" standing for the category; a changed address is set in the session and stored
// when it is used. The downloads act at once: closing the dialog undoes none of them.
void DownloadDialog(Session& session);

}  // namespace lumok
