#include "predict/pass_details_table.h"

namespace lumok {

PassDetailsTable DescribePredictionTable(const SatelliteCatalogue& catalogue, const PredictionTable& table,
                                         const PredictionRequest& request, const Observer& site) {
    const PassDetailsRequest details{SpanOf(request), ModeOf(request), request.family};
    Observer observer = site;
    PassDetailsTable described;
    described.entries.reserve(table.results.size());
    for (const PredictionResult& result : table.results) {
        described.entries.push_back(DescribeResult(catalogue, result, details, observer));
    }
    return described;
}

}  // namespace lumok
