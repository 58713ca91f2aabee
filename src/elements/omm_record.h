#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "elements/element_set.h"

namespace lumok {

// The OMM keywords that the reader knows, in the order the element-set service writes them.
enum class OmmKeyword : std::size_t {
    objectName,
    objectId,
    epoch,
    meanMotion,
    eccentricity,
    inclination,
    raOfAscNode,
    argOfPericenter,
    meanAnomaly,
    ephemerisType,
    classificationType,
    noradCatId,
    elementSetNo,
    revAtEpoch,
    bstar,
    meanMotionDot,
    meanMotionDdot,
};

inline constexpr std::array<std::string_view, 17> kOmmKeywords = {
    "OBJECT_NAME",    "OBJECT_ID",         "EPOCH",        "MEAN_MOTION",     "ECCENTRICITY",        "INCLINATION",
    "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY", "EPHEMERIS_TYPE",  "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
    "ELEMENT_SET_NO", "REV_AT_EPOCH",      "BSTAR",        "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT",
};

// The keyword that the text names exactly (blanks around it ignored).
std::optional<OmmKeyword> FindOmmKeyword(std::string_view name);

// One OMM record as text, keyword by keyword; a keyword the record does not hold is empty.
struct OmmRecord {
    std::array<std::optional<std::string>, kOmmKeywords.size()> values{};

    std::optional<std::string>& operator[](OmmKeyword keyword) { return values[static_cast<std::size_t>(keyword)]; }
    const std::optional<std::string>& operator[](OmmKeyword keyword) const {
        return values[static_cast<std::size_t>(keyword)];
    }
};

// Fills an element set in file units from an OMM record, as the two-line reader would from the same
// set. False when a keyword that the set needs is missing or unreadable, or the catalogue number is
// not above 0; the identifier, the ephemeris type, the classification and the second derivative are
// not needed, as the two-line reader does not read them either.
bool ElementSetFromOmm(const OmmRecord& record, ElementSet& set);

}  // namespace lumok
