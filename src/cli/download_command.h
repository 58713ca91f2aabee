#pragma once

#include "elements/satellite_catalogue.h"

namespace lumok {

// lumok-cli download CATEGORY|all [--service TEMPLATE] [--documents DIR]: fetches the category (its
// name, "stations", or its index) as the window's "Download" does, or every category ("all") as its
// "Update all" does, from the service address TEMPLATE ("%s" for the category; the window's default
// when absent), and saves the copies into DIR (the documents folder when absent). The messages go to
// standard error, the log lines to standard output. argv holds the arguments after the subcommand
// name. 0 when every category asked for was loaded and saved, 1 on any failure, 2 for a usage error.
int RunDownloadCommand(int argc, char** argv);

// The same, loading into the catalogue given.
int RunDownloadCommandInto(int argc, char** argv, SatelliteCatalogue& catalogue);

}  // namespace lumok
