#include "orbit/propagator.h"

#include <cmath>
#include <type_traits>

#include "elements/working_set.h"
#include "orbit/not_a_number.h"

namespace lumok {
namespace {

using Models = Propagator::Models;

Models StartModel(const ElementSet& working, ModelFamily family) {
    const bool deep = working.deep != 0;
    switch (family) {
        case ModelFamily::sgp4:
            return deep ? Models{std::in_place_type<Sdp4>, working} : Models{std::in_place_type<Sgp4>, working};
        case ModelFamily::sgp8:
            return deep ? Models{std::in_place_type<Sdp8>, working} : Models{std::in_place_type<Sgp8>, working};
    }
    return std::monostate{};
}

ElementSet WorkingSetOf(const ElementSet& entry) {
    ElementSet working;
    CopyToWorkingSet(entry, working);
    working.deep = PrepareElementSet(working);
    return working;
}

Propagation Refused(PropagationError error) { return {{kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN}, error}; }

// Kilometres, and whether the state is an orbit.
void Scale(Propagation& p) {
    ScaleState(p.position, p.velocity);
    p.error = IsOrbitState(p.position, p.velocity) ? PropagationError::none : PropagationError::noOrbit;
}

bool InRange(MinutesSinceEpoch time) { return std::fabs(time.minutes) <= kLongestTimeSinceEpoch; }

template <typename Model>
Propagation Propagate(const Model& model, double tsince, const ElementSet& working, DeepSpaceHistory& history) {
    Propagation p;
    if constexpr (std::is_same_v<Model, Sdp4> || std::is_same_v<Model, Sdp8>) {
        model.Propagate(tsince, working, history, p.position, p.velocity);
    } else {
        model.Propagate(tsince, working, p.position, p.velocity);
    }
    Scale(p);
    return p;
}

DeepSpaceHistory StartingHistoryOf(const Models& model) {
    if (const Sdp4* sdp4 = std::get_if<Sdp4>(&model)) {
        return sdp4->StartingHistory();
    }
    if (const Sdp8* sdp8 = std::get_if<Sdp8>(&model)) {
        return sdp8->StartingHistory();
    }
    return {};
}

}  // namespace

Propagator::Propagator(const ElementSet& entry, ModelFamily family)
    : working_(WorkingSetOf(entry)),
      family_(family),
      epoch_(EpochToJulianDate(working_.epoch)),
      model_(StartModel(working_, family)),
      history_(StartingHistoryOf(model_)) {}

Propagation Propagator::At(JulianDate jd) const { return At(SinceEpoch(jd)); }

Propagation Propagator::ContinueTo(JulianDate jd) { return ContinueTo(SinceEpoch(jd)); }

Propagation Propagator::At(MinutesSinceEpoch time) const {
    DeepSpaceHistory fresh = StartingHistoryOf(model_);
    return PropagateWith(time, fresh);
}

Propagation Propagator::ContinueTo(MinutesSinceEpoch time) { return PropagateWith(time, history_); }

void Propagator::Restart() { history_ = StartingHistoryOf(model_); }

Propagation Propagator::PropagateWith(MinutesSinceEpoch time, DeepSpaceHistory& history) const {
    return std::visit(
        [&](const auto& model) {
            using Model = std::decay_t<decltype(model)>;
            if constexpr (std::is_same_v<Model, std::monostate>) {
                return Refused(PropagationError::noSuchModel);
            } else if (!InRange(time)) {
                return Refused(PropagationError::timeOutOfRange);
            } else {
                return Propagate(model, time.minutes, working_, history);
            }
        },
        model_);
}

SimpleOrbit Propagator::Simple() const {
    if (const Sgp4* sgp4 = std::get_if<Sgp4>(&model_)) {
        return sgp4->Simple();
    }
    if (const Sgp8* sgp8 = std::get_if<Sgp8>(&model_)) {
        return sgp8->Simple();
    }
    return SimpleOrbit::yes;
}

}  // namespace lumok
