#include "cli/elements_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/element_file_input.h"
#include "cli/exit_status.h"
#include "elements/line_reader.h"
#include "elements/satellite_catalogue.h"
#include "predict/csv_field.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

constexpr const char* kHeader =
    "index,catalog,name,epoch,epoch_jd,ndot,bstar,inclination_deg,raan_deg,eccentricity,argp_deg,"
    "mean_anomaly_deg,mean_motion_rev_per_day,element_set,revolution,selected\n";

void PrintEntry(const SatelliteCatalogue& catalogue, int index) {
    const ElementSet& set = catalogue.entries[static_cast<std::size_t>(index)];
    std::printf("%d,%d,%s,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%d,%d,%d\n", index, set.catnr,
                CsvField(LineText(set.name)).c_str(), set.epoch, EpochToJulianDate(set.epoch), set.xndt2o, set.bstar,
                set.xincl, set.xnodeo, set.eo, set.omegao, set.xmo, set.xno, set.elset, set.revnum,
                catalogue.selected[static_cast<std::size_t>(index)]);
}

}  // namespace

int RunElementsCommand(int argc, char** argv) {
    if (argc != 1) {
        return kUsageError;
    }
    SatelliteCatalogue catalogue;
    if (!ReadCommandElementFile(catalogue, argv[0])) {
        return kExitFailure;
    }
    std::fputs(kHeader, stdout);
    for (int index = 0; index < catalogue.count; ++index) {
        PrintEntry(catalogue, index);
    }
    return kExitSuccess;
}

}  // namespace lumok
