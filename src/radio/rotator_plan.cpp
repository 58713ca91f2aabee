#include "radio/rotator_plan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace lumok {
namespace {

constexpr double kFullCircle = 360.0;
constexpr double kHalfCircle = 180.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kDegree = 0.017453292519943295;  // rad
constexpr double kOnTarget = 1.0;                 // degrees between the antenna and the satellite
constexpr int kFarthestTurns = 2;                 // whole circles a path may be moved by to fit a range

struct Limits {
    double lowest;
    double highest;
};

Limits AzimuthLimits(const RotatorKind& kind) { return {LowestAzimuth(kind.azimuth), HighestAzimuth(kind.azimuth)}; }

double Wrapped(double degrees) {
    const double wrapped = std::fmod(degrees, kFullCircle);
    return wrapped < 0.0 ? wrapped + kFullCircle : wrapped;
}

double SideAzimuth(PlanSide side, double azimuth) {
    return side == PlanSide::flipped ? azimuth + kHalfCircle : azimuth;
}

double SideElevation(PlanSide side, double elevation) {
    return side == PlanSide::flipped ? kHalfCircle - elevation : elevation;
}

// The azimuths of the pass as the side reads them, unwrapped into one run without jumps, the first within 0 to
// 360.
std::vector<double> PathOf(std::span<const SkySample> pass, PlanSide side) {
    std::vector<double> path;
    for (const SkySample& sample : pass) {
        const double azimuth = Wrapped(SideAzimuth(side, sample.azimuth));
        if (path.empty()) {
            path.push_back(azimuth);
        } else {
            // The short way from the last sample: a satellite never moves half a circle in a second.
            path.push_back(path.back() + Wrapped(azimuth - path.back() + kHalfCircle) - kHalfCircle);
        }
    }
    return path;
}

std::vector<double> Turned(std::vector<double> path, int turns) {
    for (double& azimuth : path) {
        azimuth += turns * kFullCircle;
    }
    return path;
}

bool Within(double azimuth, const Limits& limits) { return azimuth >= limits.lowest && azimuth <= limits.highest; }

bool Meets(const std::vector<double>& path, const Limits& limits) {
    const auto [low, high] = std::minmax_element(path.begin(), path.end());
    return *high >= limits.lowest && *low <= limits.highest;
}

PlanKind KindOf(PlanSide side, const std::vector<double>& path, const Limits& limits) {
    if (side == PlanSide::flipped) {
        return PlanKind::flip;
    }
    return *std::max_element(path.begin(), path.end()) > limits.lowest + kFullCircle ? PlanKind::overlap
                                                                                     : PlanKind::direct;
}

// For each i, whether the samples before i (Beginnings) or from i on (Endings) lie within the range.
std::vector<bool> Beginnings(const std::vector<double>& path, const Limits& limits) {
    std::vector<bool> fits(path.size() + 1, true);
    for (std::size_t i = 0; i < path.size(); ++i) {
        fits[i + 1] = fits[i] && Within(path[i], limits);
    }
    return fits;
}

std::vector<bool> Endings(const std::vector<double>& path, const Limits& limits) {
    std::vector<bool> fits(path.size() + 1, true);
    for (std::size_t i = path.size(); i-- > 0;) {
        fits[i] = fits[i + 1] && Within(path[i], limits);
    }
    return fits;
}

// The path of `before` up to i and of `from` from i on.
std::vector<double> Joined(const std::vector<double>& before, const std::vector<double>& from, std::size_t i) {
    std::vector<double> path(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(i));
    path.insert(path.end(), from.begin() + static_cast<std::ptrdiff_t>(i), from.end());
    return path;
}

struct Planning {
    std::span<const SkySample> pass;
    Limits limits;
    std::vector<RotatorPlan>& plans;
};

// The plans of one side that read the whole pass on one run of azimuths, moved by whole turns; those that leave
// the range are held at its end there.
void AddWholePasses(const Planning& planning, PlanSide side) {
    const std::vector<double> path = PathOf(planning.pass, side);
    for (int turns = -kFarthestTurns; turns <= kFarthestTurns; ++turns) {
        std::vector<double> turned = Turned(path, turns);
        if (Meets(turned, planning.limits)) {
            const PlanKind kind = KindOf(side, turned, planning.limits);
            planning.plans.push_back({kind, side, side, 0.0, planning.pass[0].time, std::move(turned)});
        }
    }
}

// The plans of one side that read the pass before an instant on one circle and from it on on the next one round,
// each part within the range: the instant where the satellite stands lowest of those that allow it.
void AddCrossings(const Planning& planning, PlanSide side) {
    const std::span<const SkySample> pass = planning.pass;
    const std::vector<double> path = PathOf(pass, side);
    for (int turns = -kFarthestTurns; turns <= kFarthestTurns; ++turns) {
        const std::vector<double> before = Turned(path, turns);
        const std::vector<bool> beginnings = Beginnings(before, planning.limits);
        for (const int onward : {-1, 1}) {
            const std::vector<double> from = Turned(path, turns + onward);
            const std::vector<bool> endings = Endings(from, planning.limits);
            std::optional<std::size_t> best;
            for (std::size_t i = 1; i < pass.size(); ++i) {
                if (beginnings[i] && endings[i] && (!best || pass[i].elevation < pass[*best].elevation)) {
                    best = i;
                }
            }
            if (best) {
                planning.plans.push_back(
                    {PlanKind::crossing, side, side, pass[*best].time, pass[0].time, Joined(before, from, *best)});
            }
        }
    }
}

// The plans that change sides at the culmination, where the two sides point nearly alike: the antenna goes on
// over the zenith instead of turning half a circle round beneath it.
void AddFlipsAtCulmination(const Planning& planning) {
    const std::span<const SkySample> pass = planning.pass;
    const auto highest = std::max_element(
        pass.begin(), pass.end(), [](const SkySample& a, const SkySample& b) { return a.elevation < b.elevation; });
    const auto top = static_cast<std::size_t>(highest - pass.begin());
    if (top == 0 || top + 1 >= pass.size()) {
        return;
    }
    for (const auto& [first, second] :
         {std::pair{PlanSide::facing, PlanSide::flipped}, std::pair{PlanSide::flipped, PlanSide::facing}}) {
        const std::vector<double> firstPath = PathOf(pass, first);
        const std::vector<double> secondPath = PathOf(pass, second);
        for (int turns = -kFarthestTurns; turns <= kFarthestTurns; ++turns) {
            const std::vector<double> before = Turned(firstPath, turns);
            if (!Beginnings(before, planning.limits)[top]) {
                continue;
            }
            for (int onward = -kFarthestTurns; onward <= kFarthestTurns; ++onward) {
                const std::vector<double> from = Turned(secondPath, onward);
                if (Endings(from, planning.limits)[top]) {
                    planning.plans.push_back(
                        {PlanKind::flip, first, second, pass[top].time, pass[0].time, Joined(before, from, top)});
                }
            }
        }
    }
}

struct Direction {
    double x, y, z;
};

Direction DirectionOf(double azimuth, double elevation) {
    const double a = azimuth * kDegree;
    const double e = elevation * kDegree;
    return {std::cos(e) * std::sin(a), std::cos(e) * std::cos(a), std::sin(e)};
}

double DegreesBetween(const Direction& a, const Direction& b) {
    const double dot = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0, 1.0);
    return std::acos(dot) / kDegree;
}

// Seconds in which a rotator that stands at the plan's first point at the first sample and turns no faster than
// it can is more than a degree off the satellite.
double SecondsOffTarget(const RotatorPlan& plan, std::span<const SkySample> pass, const RotatorKind& kind) {
    RotatorCommand antenna = PlannedPointing(plan, kind, pass[0].time, pass[0].azimuth, pass[0].elevation);
    double off = 0.0;
    for (std::size_t i = 1; i < pass.size(); ++i) {
        const SkySample& sample = pass[i];
        const double seconds = (sample.time - pass[i - 1].time) * kSecondsPerDay;
        const RotatorCommand wanted = PlannedPointing(plan, kind, sample.time, sample.azimuth, sample.elevation);
        antenna = TurnToward(antenna, wanted, kind.degreesPerSecond * seconds);
        const double apart = DegreesBetween(DirectionOf(antenna.azimuth, antenna.elevation),
                                            DirectionOf(sample.azimuth, sample.elevation));
        if (apart > kOnTarget) {
            off += seconds;
        }
    }
    return off;
}

}  // namespace

RotatorPlan PlanPass(std::span<const SkySample> pass, const RotatorKind& kind) {
    if (pass.empty()) {
        return {};
    }
    std::vector<RotatorPlan> plans;
    const Planning planning{pass, AzimuthLimits(kind), plans};
    std::vector<PlanSide> sides{PlanSide::facing};
    if (kind.elevation == ElevationRange::from0To180) {
        sides.push_back(PlanSide::flipped);
        AddFlipsAtCulmination(planning);
    }
    for (const PlanSide side : sides) {
        AddWholePasses(planning, side);
        AddCrossings(planning, side);
    }
    if (plans.empty()) {
        return {};
    }
    std::size_t chosen = 0;
    double chosenOff = SecondsOffTarget(plans[0], pass, kind);
    for (std::size_t i = 1; i < plans.size(); ++i) {
        const double off = SecondsOffTarget(plans[i], pass, kind);
        // Within half a second counts as equal: the samples are whole seconds apart.
        if (off < chosenOff - 0.5 || (off < chosenOff + 0.5 && plans[i].kind < plans[chosen].kind)) {
            chosen = i;
            chosenOff = off;
        }
    }
    return std::move(plans[chosen]);
}

RotatorCommand PlannedPointing(const RotatorPlan& plan, const RotatorKind& kind, JulianDate jd, double azimuth,
                               double elevation) {
    const Limits limits = AzimuthLimits(kind);
    const PlanSide side = jd >= plan.change ? plan.sideAfter : plan.sideBefore;
    const double sideAzimuth = SideAzimuth(side, azimuth);
    double read = limits.lowest + Wrapped(sideAzimuth - limits.lowest);
    if (!plan.path.empty()) {
        const double second = std::round((jd - plan.first) * kSecondsPerDay);
        const auto index = static_cast<std::size_t>(std::clamp(second, 0.0, static_cast<double>(plan.path.size() - 1)));
        const double near = plan.path[index];
        read = sideAzimuth + kFullCircle * std::round((near - sideAzimuth) / kFullCircle);
    }
    return {std::clamp(read, limits.lowest, limits.highest),
            std::clamp(SideElevation(side, elevation), 0.0, HighestElevation(kind.elevation))};
}

RotatorCommand TurnToward(const RotatorCommand& from, const RotatorCommand& to, double maxDegrees) {
    return {from.azimuth + std::clamp(to.azimuth - from.azimuth, -maxDegrees, maxDegrees),
            from.elevation + std::clamp(to.elevation - from.elevation, -maxDegrees, maxDegrees)};
}

}  // namespace lumok
