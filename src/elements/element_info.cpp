#include "elements/element_info.h"

#include <cstdio>

#include "elements/working_set.h"
#include "platform/message_box.h"

namespace lumok {
namespace {

constexpr double kMinutesPerDay = 1440.0;

int FormatInfo(char* out, std::size_t size, const ElementSet& set) {
    return std::snprintf(out, size,
                         " Norad# %d\r\n Epoch %5.8f days \r\n elset %d\r\n Inclination %3.4f\r\n"
                         " Ra of A. Node %3.4f\r\n Eccentricity %3.7f\r\n Arg. of Peri. %3.4f\r\n"
                         " Mean anomaly %3.4f\r\n Rot. per d. %3.8f\r\n Period (%4.4fmin)\r\n xndt2o %3.8f\r\n"
                         " bstar %2.9f 1/r revnum %i\r\n",
                         set.catnr, set.epoch, set.elset, set.xincl, set.xnodeo, set.eo, set.omegao, set.xmo, set.xno,
                         kMinutesPerDay / set.xno, set.xndt2o, set.bstar, set.revnum);
}

}  // namespace

std::string ElementInfoText(const ElementSet& set) {
    const int length = FormatInfo(nullptr, 0, set);
    if (length < 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    FormatInfo(text.data(), text.size() + 1, set);
    return text;
}

void ShowElementInfo(const SatelliteCatalogue& catalogue, int index) {
    ElementSet scratch;
    if (CopyToWorkingSet(catalogue, index, scratch)) {
        platform::ShowMessageBox(ElementInfoText(scratch), "Tle info", platform::MessageIcon::none);
    }
}

}  // namespace lumok
