#include "predict/pass_details_table.h"

#include <cstddef>

namespace lumok {

PassDetailsTable DescribePredictionTable(const SatelliteCatalogue& catalogue, const PredictionTable& table,
                                         const PredictionRequest& request, Observer& site) {
    const PassDetailsRequest details{SpanOf(request), ModeOf(request), request.family};
    PassDetailsTable described;
    for (std::int32_t i = 0; i < table.count; ++i) {
        const std::size_t entry = static_cast<std::size_t>(i);
        described.entries[entry] = DescribeResult(catalogue, table.results[entry], details, site);
        ++described.count;
    }
    return described;
}

}  // namespace lumok
