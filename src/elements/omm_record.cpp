#include "elements/omm_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "elements/omm_epoch.h"
#include "platform/trimmed_text.h"

namespace lumok {
namespace {

// A whole decimal number as the service writes it (".1845686", "-.22483E-4", "15.5"); nothing for
// any other text, or one that is not finite.
std::optional<double> Decimal(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    std::string_view text = platform::Trimmed(*value);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

// A whole number that fits the record's 32-bit field; "25544.0" is refused like "25544x".
std::optional<std::int32_t> Integer(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    const std::string_view text = platform::Trimmed(*value);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<OmmKeyword> FindOmmKeyword(std::string_view name) {
    const auto found = std::ranges::find(kOmmKeywords, platform::Trimmed(name));
    if (found == kOmmKeywords.end()) {
        return std::nullopt;
    }
    return static_cast<OmmKeyword>(found - kOmmKeywords.begin());
}

bool ElementSetFromOmm(const OmmRecord& record, ElementSet& set) {
    const std::optional<std::string>& name = record[OmmKeyword::objectName];
    const std::optional<double> epoch =
        record[OmmKeyword::epoch] ? TwoLineEpochFromOmm(platform::Trimmed(*record[OmmKeyword::epoch])) : std::nullopt;
    const std::optional<double> meanMotion = Decimal(record[OmmKeyword::meanMotion]);
    const std::optional<double> eccentricity = Decimal(record[OmmKeyword::eccentricity]);
    const std::optional<double> inclination = Decimal(record[OmmKeyword::inclination]);
    const std::optional<double> node = Decimal(record[OmmKeyword::raOfAscNode]);
    const std::optional<double> perigee = Decimal(record[OmmKeyword::argOfPericenter]);
    const std::optional<double> anomaly = Decimal(record[OmmKeyword::meanAnomaly]);
    const std::optional<std::int32_t> catalogueNumber = Integer(record[OmmKeyword::noradCatId]);
    const std::optional<std::int32_t> elementSet = Integer(record[OmmKeyword::elementSetNo]);
    const std::optional<std::int32_t> revolution = Integer(record[OmmKeyword::revAtEpoch]);
    const std::optional<double> bstar = Decimal(record[OmmKeyword::bstar]);
    const std::optional<double> meanMotionDot = Decimal(record[OmmKeyword::meanMotionDot]);
    if (!name || !epoch || !meanMotion || !eccentricity || !inclination || !node || !perigee || !anomaly ||
        !catalogueNumber || !elementSet || !revolution || !bstar || !meanMotionDot || *catalogueNumber <= 0) {
        return false;
    }
    set = ElementSet{};
    std::copy_n(name->begin(), std::min(name->size(), set.name.size() - 1), set.name.begin());
    set.epoch = *epoch;
    set.xndt2o = *meanMotionDot;  // the service's value is the two-line field, half the derivative
    set.bstar = *bstar;
    set.xincl = *inclination;
    set.xnodeo = *node;
    set.eo = *eccentricity;
    set.omegao = *perigee;
    set.xmo = *anomaly;
    set.xno = *meanMotion;
    set.catnr = *catalogueNumber;
    set.elset = *elementSet;
    set.revnum = *revolution;
    return true;
}

}  // namespace lumok
