#include "predict/next_pass.h"

#include <cstddef>
#include <vector>

#include "predict/element_set_tests.h"
#include "predict/pass_details.h"
#include "predict/run_prediction.h"

namespace lumok {
namespace {

constexpr std::uint32_t kSearchHours = 24;
constexpr double kSearchAgainAfter = 600.0 / 86400.0;  // days

PredictionStart StartOf(JulianDate jd) {
    PredictionStart start;
    CalendarFromJulianDate(jd, start.year, start.month, start.day);
    TimeOfDayFromJulianDate(jd, start.hour, start.minute, start.second);
    return start;
}

}  // namespace

std::optional<PassTimes> FindNextPass(const SatelliteCatalogue& catalogue, std::int32_t satellite, ModelFamily family,
                                      JulianDate from, Observer& site) {
    const ElementSet* entry = CatalogueEntry(catalogue, satellite);
    if (entry == nullptr || entry->catnr == 0 || IsGeostationary(*entry)) {
        return std::nullopt;
    }
    std::vector<std::int32_t> selection(static_cast<std::size_t>(satellite) + 1, 0);
    selection.back() = 1;
    PredictionRequest search;
    search.start = StartOf(from);
    search.hours = kSearchHours;
    search.family = family;
    search.selection = selection;
    const PredictionTable table = RunPrediction(catalogue, search, site, {});
    const PassDetailsRequest describe{SpanOf(search), PredictionMode::passes, family};
    for (const PredictionResult& result : table.results) {
        const PassDetails details = DescribeResult(catalogue, result, describe, site);
        // The search starts at the whole second before `from`: a pass may have set in between.
        if (details.kind == DetailsKind::pass && details.set.time > from) {
            return PassTimes{details.rise.time, details.set.time};
        }
    }
    return std::nullopt;
}

const std::optional<PassTimes>& NextPassSearch::At(const SatelliteCatalogue& catalogue, std::int32_t satellite,
                                                   ModelFamily family, JulianDate jd, const Observer& site) {
    const ElementSet* entry = CatalogueEntry(catalogue, satellite);
    const Key key{satellite,    entry != nullptr ? *entry : ElementSet{}, family, site.latitude, site.longitude,
                  site.altitude};
    const bool holds =
        key_ == key && jd >= searchedAt_ && (pass_ ? jd < pass_->set : jd < searchedAt_ + kSearchAgainAfter);
    if (holds) {
        return pass_;
    }
    Observer copy = site;
    key_ = key;
    searchedAt_ = jd;
    pass_ = FindNextPass(catalogue, satellite, family, jd, copy);
    return pass_;
}

}  // namespace lumok
