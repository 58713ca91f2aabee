#include "elements/element_loader.h"

#include <algorithm>

#include "elements/element_parser.h"
#include "elements/line_reader.h"
#include "elements/satellite_catalogue.h"

namespace lumok {
namespace {

ElementLoadListener loadListener = nullptr;

std::string_view ScannedPart(std::string_view text) {
    const bool overLong = text.size() / kElementGroupBytes > static_cast<std::size_t>(kMaxSatellites);
    return overLong ? text.substr(0, kElementScanLimit) : text;
}

bool ReadGroup(std::string_view text) {
    return ReadTextLine(text, catalogue.nameLine) && ReadTextLine(text, catalogue.line1) &&
           ReadTextLine(text, catalogue.line2);
}

}  // namespace

ElementLoadListener SetElementLoadListener(ElementLoadListener listener) {
    const ElementLoadListener previous = loadListener;
    loadListener = listener;
    return previous;
}

int LoadElementText(std::string_view text) {
    catalogue.count = 0;
    std::ranges::fill(catalogue.selected, 0);
    ResetTextLineReader();
    const std::string_view scanned = ScannedPart(text);
    for (int index = 0; index < kMaxSatellites && ReadGroup(scanned); ++index) {
        if (!ParseElementSet(LineText(catalogue.nameLine), LineText(catalogue.line1), LineText(catalogue.line2),
                             index)) {
            break;
        }
        catalogue.count = index + 1;
    }
    std::fill_n(catalogue.selected.begin(), catalogue.count, 1);
    if (loadListener != nullptr) {
        loadListener();
    }
    return catalogue.count;
}

}  // namespace lumok
