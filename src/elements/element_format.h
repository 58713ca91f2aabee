#pragma once

#include <string_view>

namespace lumok {

enum class ElementFormat {
    twoLine,  // name line, then NORAD lines 1 and 2, per satellite
    ommCsv,   // Orbit Mean-Elements Message as CSV: a header row of keywords, one row per satellite
    ommJson,  // Orbit Mean-Elements Message as JSON: an array of objects keyed by the same keywords
};

// The format of an element text, told from the text itself: a JSON text starts with "[" or "{", an
// OMM CSV text with a header row naming at least one OMM keyword; anything else is two-line text.
ElementFormat DetectElementFormat(std::string_view text);

}  // namespace lumok
