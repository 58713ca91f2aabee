#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumok {

// An OMM name is kept whole up to 80 characters; a two-line name line gives at most 24.
inline constexpr int kNameBytes = 81;
// The views show the first 24 bytes of a name, as many as a name line gives.
inline constexpr std::size_t kDisplayedNameBytes = 24;

// One satellite's two-line element set. A catalogue entry always holds file units;
// a working set holds model units, as a started propagator keeps it (see orbit/propagator.h).
struct ElementSet {
    double epoch = 0.0;   // yyddd.dddddddd
    double xndt2o = 0.0;  // rev/day^2 (half the first derivative, as the file gives it) | rad/min^2
    double xndd6o = 0.0;  // never read from the text | rad/min^3
    double bstar = 0.0;   // per earth radius
    double xincl = 0.0;   // deg | rad
    double xnodeo = 0.0;  // deg | rad
    double eo = 0.0;
    double omegao = 0.0;  // deg | rad
    double xmo = 0.0;     // deg | rad
    double xno = 0.0;     // rev/day | rad/min
    std::int32_t catnr = 0;
    std::int32_t elset = 0;
    std::int32_t revnum = 0;
    std::array<char, kNameBytes> name{};
    double period = 0.0;    // minutes, from the recovered mean motion
    std::int32_t deep = 0;  // 1 when the period is 225 minutes or more

    bool operator==(const ElementSet&) const = default;
};

}  // namespace lumok
