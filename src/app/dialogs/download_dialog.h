#pragma once

namespace lumok {

// "Download Latest TLE data": "Download" fetches the chosen category, loads and saves it, and closes
// the dialog; "Update all" fetches every category with a log line each and stays open; "Go to
// WebSite" shows the service's home page in the desktop's browser. The address field holds the
// service's address, "%s" standing for the category; a changed address is stored when it is used.
void DownloadDialog();

}  // namespace lumok
