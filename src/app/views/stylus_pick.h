#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/session/tracking_state.h"
#include "elements/satellite_catalogue.h"
#include "sky/pixel.h"

namespace lumok {

// What a view keeps of its last picture for the stylus: where it drew each satellite that a tap may
// make current, in catalogue order, and whether the present contact has been used. A contact acts
// once: on its press, on the picture already shown.
class StylusPick {
public:
    // Near the stylus is less than this many pixels from it, horizontally and vertically.
    explicit StylusPick(std::int32_t nearDistance) : nearDistance_(nearDistance) {}

    // Before a new picture, and when the kept one no longer shows.
    void ForgetPicture() { drawn_.clear(); }
    void Drawn(std::int32_t index, std::int32_t catalogueNumber, Pixel pixel);

    // Whether the press begins a contact the view may act on: not while an earlier press is held,
    // unless a load, an Open or a satellite step (TrackingState::pickResets) came in between.
    bool Press(std::uint32_t pickResets);
    void Release() { pressed_ = false; }

    // The first satellite of the kept picture near the point that the catalogue still holds there,
    // selected.
    std::optional<std::int32_t> SatelliteNear(const SatelliteCatalogue& catalogue, StylusPoint point) const;

private:
    struct DrawnSatellite {
        std::int32_t index = 0;
        std::int32_t catnr = 0;  // the entry's when drawn: a later load may put another there
        Pixel pixel{};
    };

    std::int32_t nearDistance_;
    std::vector<DrawnSatellite> drawn_;  // keeps its capacity from picture to picture
    bool pressed_ = false;
    std::uint32_t pickResetsAtPress_ = 0;
};

}  // namespace lumok
